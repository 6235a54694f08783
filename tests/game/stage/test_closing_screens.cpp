// The screens that close a try, drawn with the sample data's pictures. One
// heading serves all three: the continue prompt after a death, the game-over
// screen after giving up, and the results after the ending, with the try
// count, the words beside it, the first-try line and the play clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "stage_fixture.h"

namespace {

constexpr int SCAN_X = 45;
constexpr int SCAN_DOWN = 80;

constexpr int KILL_FRAME = 3;                           // the hero's life runs out in this frame
constexpr int PROMPT_FRAME = KILL_FRAME + 1 + 151 + 5;  // the continue prompt has been up a few frames
constexpr int RESULT_FRAME = 5;                         // the frame whose end shows the results

struct ClosingCase {
    const char* golden;
    int tries;
    std::function<void(int now)> script;
    int captureFrame;
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.golden; }

void Tap(int frame, int now, int scanCode) {
    if (now == frame) HeadlessSetKey(scanCode, 1);
    if (now == frame + 1) HeadlessSetKey(scanCode, 0);
}

class ClosingScreenGolden : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingScreenGolden, ReadsRightInItsPlace) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    const ClosingCase& c = GetParam();
    StageFixture fixture;
    // The fixture's room and sounds, with the sample pictures: the fixture
    // writes only maps and sounds, so the linked picture folder stays untouched.
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::string(VM_DATA_DIR) + "/grp", "grp", ec);
    ASSERT_FALSE(ec) << ec.message();
    g_tryCount = c.tries;
    g_playTime = PlayTime{1, 23, 45, 6};
    std::string diff = "not captured";
    SetFrameScript([&](int now) {
        c.script(now);
        if (now == c.captureFrame) diff = CompareWithGolden(c.golden);
    });
    HeadlessCloseWindowAtFrame(c.captureFrame);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(diff, "");
}

void Die(int now) {
    if (now == KILL_FRAME) g_player.pendingDamage = 10000;
}

INSTANTIATE_TEST_SUITE_P(Screens, ClosingScreenGolden,
                         ::testing::Values(ClosingCase{"continue_prompt", 4, Die, PROMPT_FRAME},
                                           ClosingCase{"game_over", 4,
                                                       [](int now) {
                                                           Die(now);
                                                           Tap(PROMPT_FRAME, now, SCAN_DOWN);
                                                           Tap(PROMPT_FRAME + 4, now, SCAN_X);
                                                       },
                                                       PROMPT_FRAME + 20},
                                           ClosingCase{"results_first_try", 1,
                                                       [](int now) {
                                                           if (now == RESULT_FRAME) g_stageResult = STAGE_RESULT_ENDING;
                                                       },
                                                       RESULT_FRAME + 7},
                                           ClosingCase{"results", 12,
                                                       [](int now) {
                                                           if (now == RESULT_FRAME) g_stageResult = STAGE_RESULT_ENDING;
                                                       },
                                                       RESULT_FRAME + 7}),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
