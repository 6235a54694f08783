// The ending, run from stage play as the final gate requests it: its phases
// and their timing against the lengths of its tunes, the text windows, the
// results it leads to, and closing the window in each part.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fmf_fixture.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "stage_fixture.h"
#include "test_support.h"

namespace {

constexpr int REQUEST_PUMP = 5;  // the final gate asks for the ending in this frame
constexpr int FANFARE_FRAMES = 30;

// A text map of the given width whose cell (row, col) holds value(row, col).
void WriteTextMap(const std::string& path, int width, int height, const std::function<int(int, int)>& value) {
    WriteFmf(path, FmfHeader{uint32_t(width), uint32_t(height), 1},
             [value](int, int row, int col) { return value(row, col); });
}

// What a run of the ending looked like, pump by pump.
struct EndingTrace {
    int firstPump[4] = {-1, -1, -1, -1};  // first pump at which each phase was seen
    int resultsPump = -1;                 // first pump with the results on screen
    int scrollBeforeFade = -1;            // s in the last end-roll frame
    int lastStaffScroll = -1;
    int textWidth[4] = {-1, -1, -1, -1};  // g_textMap width seen in each phase
    bool heroHeld = true;                 // hero pose and place in every frame of phases 0..2
    bool cameraHeld = true;
    int maxStaffScroll = 0;
};

class EndingTest : public ::testing::Test {
protected:
    // The fanfare lasts FANFARE_FRAMES; an ending tune of 0 frames has no file.
    void Prepare(int endTuneFrames, int staffTuneFrames) {
        fixture_ = std::make_unique<StageFixture>();
        if (endTuneFrames > 0) WriteSilentWav(TunePath(MUSIC_END01), endTuneFrames);
        if (staffTuneFrames > 0) WriteSilentWav(TunePath(MUSIC_END02), staffTuneFrames);
        WriteTextMap("mapdata/end_roll.fmf", 7, 120, [](int row, int) { return row % 100; });
        WriteTextMap("mapdata/staff_roll.fmf", 9, 148, [](int row, int) { return row % 100; });
        g_gameCleared = 0;
    }

    // Runs stage play, requests the ending and follows it; unless the window
    // is to close, X on the results screen 10 frames after it appeared.
    int RunTraced(EndingTrace* t, int closeAt = 0) {
        const bool pressX = closeAt == 0;
        SetFrameScript([t, pressX](int now) {
            if (now == REQUEST_PUMP) g_endingRequested = 1;
            if (now <= REQUEST_PUMP) return;
            if (g_stageResult == STAGE_RESULT_ENDING) {
                if (t->resultsPump < 0) t->resultsPump = now;
                HeadlessSetKey(GAME_KEY_X, pressX && now == t->resultsPump + 10);
                return;
            }
            const int phase = g_ending.phase;
            if (phase < 0 || phase > 3) return;
            if (t->firstPump[phase] < 0) {
                t->firstPump[phase] = now;
                t->textWidth[phase] = g_textMap.width;
            }
            if (phase == ENDING_END_ROLL) t->scrollBeforeFade = g_ending.scroll;
            if (phase == ENDING_STAFF_ROLL) {
                t->lastStaffScroll = g_ending.scroll;
                if (g_ending.scroll > t->maxStaffScroll) t->maxStaffScroll = g_ending.scroll;
            }
            // From the second ending frame on, every frame of phases 0..2 has
            // placed the hero and the camera.
            if (phase <= ENDING_FADE && now > REQUEST_PUMP + 1) {
                const PlayerRecord& p = g_player;
                if (p.x != 2004 || p.y != 160 || p.facing != 1 || p.pose != 1 || p.animFrame != 9 ||
                    p.drawOffsetX != -16 || p.drawOffsetY != -24) {
                    t->heroHeld = false;
                }
                if (g_camera.x != 1888 || g_camera.y != 40) t->cameraHeld = false;
            }
        });
        HeadlessCloseWindowAtFrame(closeAt);
        return fixture_->Run();
    }

    // Starts of a clip at a volume: count and pump of the first.
    static int StartsAtVolume(int volume, int* firstPump) {
        int count = 0;
        *firstPump = -1;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
            const HeadlessSoundStart* s = HeadlessGetSoundStart(i);
            if (s->volume != volume) continue;
            if (count == 0) *firstPump = s->frame;
            ++count;
        }
        return count;
    }

    std::unique_ptr<StageFixture> fixture_;
};

struct TimingCase {
    const char* name;
    int endTuneFrames;    // 0: no file
    int staffTuneFrames;  // 0: no file
    int endRollFrames;    // frames from the end roll's first frame to the fade's
    int staffRollFrames;  // frames from the fade's first frame to the results
    int slack;            // frames a tune's end may fall either side
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class EndingTimingTest : public EndingTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(EndingTimingTest, PhasesFollowTheRollsAndTheirTunes) {
    const TimingCase& c = GetParam();
    Prepare(c.endTuneFrames, c.staffTuneFrames);
    EndingTrace t;
    EXPECT_EQ(RunTraced(&t), SCENE_PRESS_KEY_RETURN);

    // The fanfare starts with the ending and holds the first phase.
    EXPECT_EQ(t.firstPump[ENDING_FANFARE], REQUEST_PUMP + 1);
    EXPECT_NEAR(t.firstPump[ENDING_END_ROLL] - REQUEST_PUMP, FANFARE_FRAMES + 1, 1);
    EXPECT_EQ(t.textWidth[ENDING_END_ROLL], 7) << "end roll loaded";
    EXPECT_EQ(t.textWidth[ENDING_FADE], 9) << "staff roll loaded with the fade";

    const int endRoll = t.firstPump[ENDING_FADE] - t.firstPump[ENDING_END_ROLL];
    EXPECT_NEAR(endRoll, c.endRollFrames, c.slack);
    EXPECT_GE(endRoll, 3240) << "the end roll never ends before 648 pixels";
    EXPECT_GE(t.scrollBeforeFade, 647);
    // The fade runs the scroll counter from 1000 to 2550, one step a frame.
    EXPECT_EQ(t.firstPump[ENDING_STAFF_ROLL] - t.firstPump[ENDING_FADE], 1549);

    const int staffRoll = t.resultsPump - t.firstPump[ENDING_FADE];
    EXPECT_NEAR(staffRoll, c.staffRollFrames, c.slack);
    // Without a tune to wait for, the last staff-roll pump sees the roll one
    // pixel short of its stop; a long tune holds it at the stop.
    EXPECT_EQ(t.maxStaffScroll, c.staffRollFrames > 4357 ? 936 : 935);

    EXPECT_TRUE(t.heroHeld);
    EXPECT_TRUE(t.cameraHeld);
    EXPECT_EQ(g_gameCleared, 1);
    EXPECT_EQ(g_stageResult, STAGE_RESULT_ENDING);

    // Fanfare 150 and the end-roll (120) and staff-roll (130) tunes, each
    // started once, when their files exist.
    int pump = 0;
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_ENDING_FANFARE].handle, &pump), 1);
    EXPECT_EQ(pump, REQUEST_PUMP);
    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
        const HeadlessSoundStart* s = HeadlessGetSoundStart(i);
        if (s->clip == g_bgm[BGM_ENDING_FANFARE].handle) {
            EXPECT_EQ(s->volume, 150) << "the fanfare at its volume";
        }
    }
    EXPECT_EQ(StartsAtVolume(120, &pump), c.endTuneFrames > 0 ? 1 : 0);
    if (c.endTuneFrames > 0) {
        EXPECT_EQ(pump, t.firstPump[ENDING_END_ROLL] - 1);
    }
    EXPECT_EQ(StartsAtVolume(130, &pump), c.staffTuneFrames > 0 ? 1 : 0);
    if (c.staffTuneFrames > 0) {
        EXPECT_EQ(pump, t.firstPump[ENDING_FADE] - 1);
    }
}

// From the fade's first pump: 1549 more fade frames (the frame that entered
// the fade came before it), then 2808 staff-roll frames: the results appear
// 4357 pumps later at the least.
INSTANTIATE_TEST_SUITE_P(Tunes, EndingTimingTest,
                         ::testing::Values(TimingCase{"MissingTunesKeepTheMinimumLengths", 0, 0, 3240, 4357, 0},
                                           TimingCase{"ShortTunesEndInSilence", 600, 900, 3240, 4357, 0},
                                           TimingCase{"LongTunesHoldBothRolls", 3600, 5000, 3600, 5000, 2}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(EndingTest, ResultsFollowTheStaffRoll) {
    Prepare(0, 0);
    g_progress.inventory[INV_KEY] = 1;
    EndingTrace t;
    EXPECT_EQ(RunTraced(&t), SCENE_PRESS_KEY_RETURN);
    EXPECT_EQ(HeadlessGetFrameCount(), t.resultsPump + 10) << "X on the results leaves at once";
    EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
    EXPECT_EQ(g_spriteSlots[250].image, &g_labelImages[9]);
    EXPECT_EQ(g_spriteSlots[251].image, &g_labelImages[21]);
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle), 1) << "the results tune";
    // The hero as the ending left him.
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].x, 2004 - 16);
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].y, 160 - 24);
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].mirror, 1);
}

TEST_F(EndingTest, ClosingTheWindowInAnyPhaseQuitsWithoutAResult) {
    // Pumps after the request: the fanfare, the end roll, the fade, the
    // first staff-roll pump, the staff roll, and the results screen.
    const int closes[] = {1, 40, 3300, 4400, 4820, 6000, 7632};
    for (int offset : closes) {
        Prepare(0, 0);
        EndingTrace t;
        const int closeAt = REQUEST_PUMP + offset;
        EXPECT_EQ(RunTraced(&t, closeAt), SCENE_QUIT) << "closed at " << offset;
        EXPECT_EQ(HeadlessGetFrameCount(), closeAt) << "closed at " << offset;
        EXPECT_EQ(g_gameCleared, 1) << "closed at " << offset;
        const bool onResults = t.resultsPump > 0;
        EXPECT_EQ(onResults, offset == 7632) << "closed at " << offset;
        EXPECT_EQ(g_stageResult, onResults ? STAGE_RESULT_ENDING : STAGE_RESULT_NONE) << "closed at " << offset;
        fixture_.reset();
    }
}

// ---- the text window ------------------------------------------------------------

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        for (int32_t& g : g_fontGlyphs) g = -1;
        g_fontGlyphs[1] = MakeSolidImage(8, 8, 255, 255, 255);
        g_fontGlyphs[2] = MakeSolidImage(8, 8, 0, 0, 255);
        g_textMap.width = 3;
        g_textMap.height = 4;
        for (auto& row : g_textMap.cells)
            for (int32_t& cell : row) cell = 0;
        ClearRenderTarget(nullptr);
    }
    void TearDown() override { ReleaseAllImages(); }

    static int Red(int x, int y) {
        int r, g, b;
        BackScreenRgb(x, y, &r, &g, &b);
        return r;
    }
    static int Blue(int x, int y) {
        int r, g, b;
        BackScreenRgb(x, y, &r, &g, &b);
        return b;
    }
    TempWorkDir dir_;
};

struct WindowCase {
    int s;
    int cellRow;  // the text row holding glyph 1 in column 1
    int topY;     // where that glyph's top row should be drawn
};

TEST_F(TextWindowTest, RowsScrollByPixelsFromTheRowOfS) {
    const WindowCase cases[] = {{0, 0, 0},   {0, 2, 16},   {5, 0, -5},    {13, 1, -5},
                                {13, 3, 11}, {240, 30, 0}, {240, 60, 240}};
    for (const WindowCase& c : cases) {
        SetUp();
        g_textMap.cells[c.cellRow][1] = 1;
        DrawTextWindow(c.s);
        for (int y = c.topY - 1; y <= c.topY + 8; ++y) {
            if (y < 0 || y >= 240) continue;
            const int expected = (y >= c.topY && y < c.topY + 8) ? 255 : 0;
            EXPECT_EQ(Red(8, y), expected) << "s " << c.s << " row " << c.cellRow << " y " << y;
            EXPECT_EQ(Red(15, y), expected);
            EXPECT_EQ(Red(7, y), 0) << "column 0 stays blank";
            EXPECT_EQ(Red(16, y), 0) << "column 2 stays blank";
        }
    }
}

TEST_F(TextWindowTest, CodesWithoutAPictureAndRowsPastTheRecordDrawNothing) {
    g_textMap.width = 40;
    g_textMap.cells[0][0] = 2;
    g_textMap.cells[0][1] = 160;
    g_textMap.cells[0][2] = 255;
    g_textMap.cells[0][3] = 2;
    g_textMap.cells[0][4] = 1000;
    g_textMap.cells[0][5] = -5;
    DrawTextWindow(0);
    EXPECT_EQ(Blue(32, 0), 0);
    EXPECT_EQ(Blue(40, 0), 0);
    EXPECT_EQ(Blue(0, 0), 255);
    EXPECT_EQ(Blue(8, 0), 0);
    EXPECT_EQ(Blue(16, 0), 0);
    EXPECT_EQ(Blue(24, 0), 255);
    // A window reaching past the last row of the record reads glyph 0 there
    // (blank here); the rows inside the record still draw.
    g_textMap.cells[MAP_ROWS - 1][0] = 2;
    ClearRenderTarget(nullptr);
    DrawTextWindow((MAP_ROWS - 1) * 8);
    EXPECT_EQ(Blue(0, 0), 255);
    EXPECT_EQ(Blue(0, 8), 0);
    ClearRenderTarget(nullptr);
    DrawTextWindow(100000);
    EXPECT_EQ(Blue(0, 0), 0);
}

TEST_F(TextWindowTest, AWideMapDrawsAcrossTheWholeScreen) {
    g_textMap.width = MAP_COLS;
    // Row 29 is the last one fully on screen (y 232..239).
    for (int col = 0; col < MAP_COLS; ++col) g_textMap.cells[29][col] = 2;
    DrawTextWindow(0);
    EXPECT_EQ(Blue(0, 239), 255);
    EXPECT_EQ(Blue(319, 239), 255);
}

// ---- pictures -------------------------------------------------------------------

// The ending over a sample area: the end roll's first lines rising over the
// darkened area with the hero in his closing pose (scroll 80), then the
// staff roll's credits on black (scroll 200).
TEST(EndingGolden, EndRollAndStaffRoll) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    ResetHeadlessGame();
    TempWorkDir dir(true);
    LoadSounds();
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress = Progress{};
    g_progress.maxLifeBase = 120;
    g_progress.maxLife = 120;
    g_progress.life = 120;
    g_progress.stage = 1;
    g_progress.area = 1;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    }
    g_tryCount = 1;
    g_playTime = PlayTime{};
    g_optionShowPlayTime = 1;
    g_optionMonsterInfo = 0;
    g_easyMode = 0;
    g_itemSelectMode = 0;
    g_camera = Camera{};
    g_player = PlayerRecord{};
    g_ending = EndingState{};
    int requested = -1;
    int rollStart = -1;
    int staffStart = -1;
    std::string rollDiff = "not captured";
    std::string staffDiff = "not captured";
    SetFrameScript([&](int now) {
        // The intro is over once the start jingle has stopped.
        if (requested < 0 && now > 3 && IsSoundPlaying(g_bgm[BGM_AREA_JINGLE].handle) != 1) {
            requested = now;
            g_endingRequested = 1;
            return;
        }
        if (requested < 0) return;
        if (rollStart < 0 && g_ending.phase == ENDING_END_ROLL) rollStart = now;
        if (rollStart > 0 && now == rollStart + 400) rollDiff = CompareWithGolden("ending_end_roll");
        if (staffStart < 0 && g_ending.phase == ENDING_STAFF_ROLL) staffStart = now;
        if (staffStart > 0 && now == staffStart + 600) {
            staffDiff = CompareWithGolden("ending_staff_roll");
            HeadlessCloseWindowAtFrame(now + 1);
        }
    });
    HeadlessCloseWindowAtFrame(20000);  // a safety net only
    EXPECT_EQ(RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage,
                                g_progress.area, &g_progress.inventory),
              SCENE_QUIT);
    ReleaseScript();
    EXPECT_EQ(rollDiff, "");
    EXPECT_EQ(staffDiff, "");
}

}  // namespace
