// The sealed guardian of stage 12 (area 2) beaten with keys alone: from a
// save at stage 12 holding the guardian key and the guard against special
// attacks, the bot walks the overview to the vault, wakes the guardian with
// a blow, raises its guard against the laser (a laser hit landing on the
// raised guard is the proof), fells the guardian within one to three
// minutes of fighting, takes the key it drops and leaves through the door.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/hero/items.h"
#include "key_bot_game.h"
#include "test_support.h"

namespace {

constexpr int STAGE = 12;
constexpr int VAULT_AREA = 2;
constexpr int FRAME_LIMIT = 20000;
constexpr int FIGHT_FRAMES_MIN = 60 * 60;   // one minute
constexpr int FIGHT_FRAMES_MAX = 180 * 60;  // three minutes

TEST(KeyBotSealedGuardianTest, WakesItGuardsItsLaserFellsItWithinTheBudgetAndLeaves) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    ResetHeadlessGame();
    TempWorkDir dir{true};
    Progress progress = SampleProgressAtStage(STAGE);
    ASSERT_GT(progress.inventory[INV_GUARDIAN_KEY], 0) << "the earlier stages give no guardian key";
    const bool guardGiven = progress.inventory[INV_GUARD_SPECIALS] == 0;
    if (guardGiven) progress.inventory[INV_GUARD_SPECIALS] = 3;
    WriteBotSave(progress);

    const BotGameRun run = PlayAreasFromSave({VAULT_AREA}, FRAME_LIMIT);
    std::printf("%s%s", DescribeBotRun(run).c_str(),
                guardGiven ? "(the guard against special attacks was given: no earlier stage offers it)\n" : "");
    ASSERT_EQ(run.areas.size(), 1u) << run.stuck;
    const BotAreaRun& vault = run.areas[0];
    EXPECT_TRUE(vault.cleared) << DescribeBotRun(run);
    EXPECT_EQ(vault.bossesBeaten, 1) << "the guardian was not felled";
    EXPECT_GE(vault.bossFrames, FIGHT_FRAMES_MIN) << "the fight was over in less than a minute";
    EXPECT_LE(vault.bossFrames, FIGHT_FRAMES_MAX) << "the fight took more than three minutes";
    EXPECT_GT(vault.laserGuards, 0) << "no laser hit landed on the raised guard";
    EXPECT_EQ(vault.deaths, 0);
}

}  // namespace
