// The sealed guardian in its vault on the sample data (stage 12 area 2),
// played by keys with the stage-12 gear: woken with the guardian key, it
// sweeps through a hero who stands in the middle of the vault instead of
// keeping away from him, and its first laser, guarded with the guard charm,
// costs him nothing, while the same stance without the charm does not stop it.
#include <gtest/gtest.h>

#include <string>

#include "game/frame/frame.h"
#include "game/frame/sound.h"
#include "game/game_state.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "monsters/monsters.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

constexpr int VAULT_MIDDLE_X = 304;  // the hero's centre: the middle of the vault (x 240..367)
constexpr int FRAME_LIMIT = 3000;    // the first laser ends about 1300 frames after the guardian wakes

int FindLive(int kind) {
    for (int slot = 1; slot < MAX_MONSTERS; ++slot)
        if (g_monsters[slot].hp != 0 && g_monsters[slot].kind == kind) return slot;
    return 0;
}

struct VaultRun {
    int passes = 0;         // times the guardian's middle crossed the hero's before its laser
    int laserContacts = 0;  // frames the laser met him, guarded or not
    int laserDamage = 0;    // life they cost
    bool laserOver = false;
};

VaultRun RunToTheFirstLaser(bool guardCharm) {
    ResetHeadlessGame();
    TempWorkDir dir{true};
    LoadSounds();
    PrepareSampleProgress(12, 2);
    g_progress.maxLifeBase = 230;
    g_progress.maxLife = 368;
    g_progress.life = 368;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part)
        for (int tier = EQUIP_TIER_BASE; tier <= EQUIP_TIER_3; ++tier) g_progress.inventory[EquipSlot(part, tier)] = 1;
    g_progress.inventory[INV_GUARDIAN_KEY] = 1;
    g_progress.inventory[INV_GUARD_SPECIALS] = guardCharm ? 1 : 0;

    VaultRun run;
    int lastSide = 0, laserSeen = 0, lastLife = 0;
    bool swing = false;
    PlaySampleArea(
        [&](int) {
            PlayerRecord& p = g_player;
            const int guardian = FindLive(MONSTER_SEALED_GUARDIAN);
            if (guardian == 0) return false;
            const MonsterRecord& g = g_monsters[guardian];
            const int laser = FindLive(MONSTER_LASER_BEAM);
            if (laser != 0 && p.lastHitBy == laser) {
                ++run.laserContacts;
                run.laserDamage += lastLife - p.life;
            }
            p.lastHitBy = 0;  // so each hit shows once; only the grappler reads it
            lastLife = p.life;
            if (laserSeen != 0 && laser == 0) {
                run.laserOver = true;
                return false;
            }
            laserSeen = laser;
            const int heroX = p.x + p.width / 2, guardianX = g.x + g.width / 2;
            const int toward = guardianX >= heroX ? GAME_KEY_RIGHT : GAME_KEY_LEFT;
            if (g.state == 0) {  // walk up to it sealed and strike it
                swing = !swing;
                if (p.x + p.width < g.x + 12) {
                    HoldKeys({GAME_KEY_RIGHT});
                } else {
                    HoldKeys(swing ? std::initializer_list<int>{GAME_KEY_X} : std::initializer_list<int>{});
                }
                return true;
            }
            const int side = guardianX < heroX ? -1 : 1;
            if (g.state >= 3 && g.state <= 4 && lastSide != 0 && side != lastSide) ++run.passes;
            lastSide = side;
            if (g.state >= 5) {  // charging, then the laser: face it and guard
                HoldKeys((p.facing == FACING_RIGHT) == (toward == GAME_KEY_RIGHT)
                             ? std::initializer_list<int>{GAME_KEY_Z}
                             : std::initializer_list<int>{toward});
            } else if (heroX < VAULT_MIDDLE_X - 2) {
                HoldKeys({GAME_KEY_RIGHT});
            } else if (heroX > VAULT_MIDDLE_X + 2) {
                HoldKeys({GAME_KEY_LEFT});
            } else {
                HoldKeys({});
            }
            return true;
        },
        FRAME_LIMIT);
    return run;
}

TEST(GuardianVaultTest, ItSweepsThroughTheHeroAndItsLaserIsGuardedWithTheGuardCharm) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    for (const bool charm : {true, false}) {
        SCOPED_TRACE(charm ? "with the guard charm" : "without it");
        const VaultRun run = RunToTheFirstLaser(charm);
        ASSERT_TRUE(run.laserOver) << "no laser within " << FRAME_LIMIT << " frames";
        // 1000 patrol frames, a sweep of 80 pixels at 4 a frame each way.
        EXPECT_GE(run.passes, 30) << "it kept away from the hero instead of sweeping through him";
        EXPECT_GT(run.laserContacts, 0);
        if (charm) {
            EXPECT_EQ(run.laserDamage, 0);
        } else {
            EXPECT_GT(run.laserDamage, 0);
        }
    }
}

}  // namespace
