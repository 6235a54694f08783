// The attract parade, driven frame by frame through the headless back end:
// its walk, its blinking label, its length and its exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmf_fixture.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "stage_fixture.h"
#include "test_support.h"

namespace {

constexpr int PARADE_FRAMES = 8000;
constexpr int WALK_FRAMES = 7250;

// Object-layer markers of the parade map, by (column, row) and code.
struct Marker {
    int col;
    int row;
    int code;
};

// A 60 x 30 map with a floor on row 20; zone 3 fills columns 10..19 of rows
// 10..19, so a point on row 14 (centre row 16) walks through it.
void WriteParadeMap(const std::vector<Marker>& markers) {
    WriteFmf("mapdata/stage1_0.fmf", FmfHeader{60, 30, 5}, [markers](int layer, int row, int col) {
        if (layer == MAP_LAYER_ATTRIBUTES) {
            if (row >= 20) return CELL_WALL;
            if (row >= 10 && col >= 10 && col <= 19) return 3;
            return CELL_OPEN;
        }
        if (layer == MAP_LAYER_OBJECTS) {
            int value = 0;
            for (const Marker& m : markers) {
                if (m.col == col && m.row == row) value = m.code;
            }
            return value;
        }
        return 0;
    });
}

class AttractParadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        WriteSilentWav(BgmClipPath(BGM_TITLE), 30);
        LoadSounds();
        HeadlessClearSoundLog();
        g_sceneState = SCENE_ATTRACT;
        g_player = PlayerRecord{};
    }
    void TearDown() override { ReleaseScript(); }

    // Title-tune starts and their volumes.
    static std::vector<int> TitleTuneVolumes() {
        std::vector<int> volumes;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
            const HeadlessSoundStart* s = HeadlessGetSoundStart(i);
            if (s->clip == g_bgm[BGM_TITLE].handle) volumes.push_back(s->volume);
        }
        return volumes;
    }

    TempWorkDir dir_;
};

struct KeyExitCase {
    const char* name;
    int key;
    int frame;  // pump at which the key goes down
};

void PrintTo(const KeyExitCase& c, std::ostream* os) { *os << c.name; }

class ParadeKeyExitTest : public AttractParadeTest, public ::testing::WithParamInterface<KeyExitCase> {};

TEST_P(ParadeKeyExitTest, KeyReturnsToTheTitleMenuWithTheTitleTune) {
    const KeyExitCase& c = GetParam();
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    const int key = c.key;
    const int at = c.frame;
    SetFrameScript([key, at](int frame) { HeadlessSetKey(key, frame == at ? 1 : 0); });
    HeadlessCloseWindowAtFrame(at + 100);
    const int probe = MakeSolidImage(8, 8, 255, 0, 0);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_TITLE_MENU);
    EXPECT_EQ(HeadlessGetFrameCount(), at) << "leaves in the frame the key went down";
    EXPECT_EQ(TitleTuneVolumes(), std::vector<int>{150});
    EXPECT_EQ(IsSoundPlaying(g_bgm[BGM_TITLE].handle), 1);
    EXPECT_EQ(BlitImage(0, 0, probe, 1), -1) << "every image was released";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ParadeKeyExitTest,
    ::testing::Values(KeyExitCase{"ZInTheFirstFrame", GAME_KEY_Z, 1}, KeyExitCase{"XInTheFirstFrame", GAME_KEY_X, 1},
                      KeyExitCase{"ZLater", GAME_KEY_Z, 300}, KeyExitCase{"XLater", GAME_KEY_X, 777}),
    [](const ::testing::TestParamInfo<KeyExitCase>& info) { return std::string(info.param.name); });

TEST_F(AttractParadeTest, KeysOtherThanZAndXAndHeldKeysDoNotLeave) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    // C and Esc tap; Z is already held when the parade starts, so it never
    // counts as pressed.
    HoldKeys({GAME_KEY_Z});
    SetFrameScript([](int frame) {
        HeadlessSetKey(GAME_KEY_C, frame == 10);
        HeadlessSetKey(GAME_KEY_ESC, frame == 20);
    });
    g_keyHold[GAME_KEY_Z] = 5;
    HeadlessCloseWindowAtFrame(40);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    EXPECT_TRUE(TitleTuneVolumes().empty());
}

TEST_F(AttractParadeTest, LeftAloneItWalksThenStandsAndReturnsToThePressKeyTitle) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    std::vector<int> xs(PARADE_FRAMES + 1, -1);
    std::vector<int> ys(PARADE_FRAMES + 1, -1);
    // At pump n the point is where frame n - 1 left it.
    SetFrameScript([&](int frame) {
        if (frame <= PARADE_FRAMES) {
            xs[frame] = g_player.x;
            ys[frame] = g_player.y;
        }
    });
    const int probe = MakeSolidImage(8, 8, 255, 0, 0);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_PRESS_KEY);
    EXPECT_EQ(HeadlessGetFrameCount(), PARADE_FRAMES);
    EXPECT_TRUE(TitleTuneVolumes().empty()) << "the parade plays no tune";
    EXPECT_EQ(BlitImage(0, 0, probe, 1), -1) << "every image was released";

    // The start cell (2, 14) puts the point at (16, 112); one pixel a frame
    // outside zone 3.
    EXPECT_EQ(xs[2], 17);
    EXPECT_EQ(ys[2], 112);
    EXPECT_EQ(xs[65], 80) << "64 frames bring the box's left edge to the zone";
    // The whole box lies in the zone for x = 80..136: the first step leaves
    // 80 at once, each later pixel takes two frames.
    EXPECT_EQ(xs[66], 81);
    EXPECT_EQ(xs[67], 81);
    EXPECT_EQ(xs[68], 82);
    EXPECT_EQ(xs[177], 136);
    EXPECT_EQ(xs[178], 137);
    EXPECT_EQ(xs[179], 138) << "out of the zone: one pixel a frame again";
    // 7250 walking frames, 56 of them standing inside the zone; the walk
    // carries the point far past the 480-pixel map, where nothing is read.
    EXPECT_EQ(g_player.x, 16 + WALK_FRAMES - 56);
    EXPECT_EQ(xs[WALK_FRAMES + 1], 16 + WALK_FRAMES - 56);
    for (int f = WALK_FRAMES + 1; f <= PARADE_FRAMES; ++f) {
        ASSERT_EQ(xs[f], xs[WALK_FRAMES + 1]) << "the point stands still at pump " << f;
    }
    EXPECT_EQ(g_player.y, 112);
}

struct StartCase {
    const char* name;
    std::vector<Marker> markers;
    int x;
    int y;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ParadeStartTest : public AttractParadeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ParadeStartTest, WalkStartsOnTheLastRightFacingStartCell) {
    const StartCase& c = GetParam();
    WriteParadeMap(c.markers);
    int x = -1, y = -1;
    SetFrameScript([&](int frame) {
        if (frame == 2) {
            x = g_player.x;
            y = g_player.y;
        }
    });
    HeadlessCloseWindowAtFrame(2);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    // One frame walked, outside any zone.
    EXPECT_EQ(x, c.x + 1);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ParadeStartTest,
    ::testing::Values(
        StartCase{"NoMarkerWalksFromTheOrigin", {}, 0, 0},
        StartCase{"OneMarker", {{30, 5, MARKER_START_RIGHT}}, 240, 40},
        StartCase{"LastInRowMajorOrderWins", {{40, 3, MARKER_START_RIGHT}, {5, 8, MARKER_START_RIGHT}}, 40, 64},
        StartCase{"LeftFacingMarkerIsNotAStart", {{4, 6, MARKER_START_RIGHT}, {20, 12, MARKER_START_LEFT}}, 32, 48},
        StartCase{"OnlyALeftFacingMarker", {{20, 12, MARKER_START_LEFT}}, 0, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(AttractParadeTest, PressKeyLabelBlinksFromTheSecondHalfOfItsPeriod) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    std::vector<int> layers;
    SetFrameScript([&](int frame) {
        if (frame >= 2) layers.push_back(g_spriteSlots[SLOT_PRESS_KEY_LABEL].layer);
    });
    HeadlessCloseWindowAtFrame(80);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    ASSERT_EQ(layers.size(), 79u);
    // Shown for 12 frames, hidden for 16, shown for 16, hidden for 16, ...
    for (int k = 0; k < 79; ++k) {
        const int expected = k < 12 ? 1 : ((k - 12) / 16) % 2;
        EXPECT_EQ(layers[k], expected) << "frame " << k;
    }
    const SpriteSlot& s = g_spriteSlots[SLOT_PRESS_KEY_LABEL];
    EXPECT_EQ(s.x, 88);
    EXPECT_EQ(s.y, 168);
    EXPECT_EQ(s.image, &g_labelImages[1]);
    EXPECT_EQ(s.worldCoords, 0);
}

TEST_F(AttractParadeTest, ClosingTheWindowReturnsQuitAtOnce) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    for (int close : {1, 2, 500}) {
        ResetHeadlessGame();
        g_sceneState = SCENE_ATTRACT;
        HeadlessCloseWindowAtFrame(close);
        const int probe = MakeSolidImage(8, 8, 255, 0, 0);
        EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT) << "closed at " << close;
        EXPECT_EQ(HeadlessGetFrameCount(), close);
        EXPECT_EQ(BlitImage(0, 0, probe, 1), -1);
    }
}

TEST_F(AttractParadeTest, ViewFollowsThePointAndStaysInsideTheMap) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    int early = -1;
    SetFrameScript([&](int frame) {
        if (frame == 100) early = g_camera.x;
    });
    HeadlessCloseWindowAtFrame(1000);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    EXPECT_EQ(early, 0) << "the point is still left of the dead zone's right edge";
    // The point is far past the 480-pixel map: the view rests on its edge.
    EXPECT_EQ(g_camera.x, 480 - 320);
}

TEST_F(AttractParadeTest, EntryResetsTheKeyPositionAndLeftoversOfTheLastScene) {
    WriteParadeMap({{2, 14, MARKER_START_RIGHT}});
    g_keyPosition = KeyPosition{300, 200};
    g_player.life = 0;
    g_player.x = 999;
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) g_spriteSlots[i].layer = 3;
    bool seen = false;
    SetFrameScript([&](int frame) {
        if (frame != 1) return;
        seen = true;
        EXPECT_EQ(g_keyPosition.x, 0);
        EXPECT_EQ(g_keyPosition.y, 0);
        EXPECT_EQ(g_spriteSlots[150].layer, 0);
        EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].layer, 0) << "the hero is never drawn";
        EXPECT_EQ(g_loadedStage, 1);
        EXPECT_EQ(g_loadedArea, 0);
    });
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].layer, 0);
}

// The sample parade at several points of its walk: its monsters named, the
// press-key label shown (it is shown on all of these frames).
TEST(AttractParadeGolden, SampleParade) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    ResetHeadlessGame();
    TempWorkDir dir(true);
    LoadSounds();
    g_sceneState = SCENE_ATTRACT;
    g_tryCount = 3;
    g_camera = Camera{};
    struct Shot {
        int frame;
        const char* golden;
        std::string diff;
    };
    std::vector<Shot> shots = {{301, "attract_parade", "not captured"},
                               {1485, "attract_parade_1485", "not captured"},
                               {3501, "attract_parade_3501", "not captured"},
                               {5485, "attract_parade_5485", "not captured"}};
    SetFrameScript([&](int frame) {
        for (Shot& s : shots) {
            if (frame == s.frame) s.diff = CompareWithGolden(s.golden);
        }
    });
    HeadlessCloseWindowAtFrame(shots.back().frame);
    EXPECT_EQ(RunAttractParadeScene(), SCENE_QUIT);
    ReleaseScript();
    for (const Shot& s : shots) EXPECT_EQ(s.diff, "") << s.golden;
}

}  // namespace
