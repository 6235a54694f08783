// The stage overview scene driven frame by frame with scripted keys: arrival
// on a stage, walking to an area and entering it, coming back after a clear
// or an escape, and the advance to the next stage with its save.
#include <fstream>
#include <string>
#include <vector>

#include "front_end_fixture.h"
#include "game/overview/overview_map.h"
#include "overview_map_fixture.h"

namespace {

using front_end_test::CountStarts;
using front_end_test::FrontEndTest;
using front_end_test::KeyScript;
using front_end_test::LastStartOf;
using stage_map_test::Marker;
using stage_map_test::RestX;
using stage_map_test::RestY;
using stage_map_test::WriteStageMap;

// Short names for the key codes, so each script reads as a frame and a direction.
constexpr int LEFT = GAME_KEY_LEFT;
constexpr int RIGHT = GAME_KEY_RIGHT;
constexpr int UP = GAME_KEY_UP;
constexpr int DOWN = GAME_KEY_DOWN;

// Stage 1 of the fixtures, row 10 to 12:
//   col:  5 6 7 8 9 10
//   row10 1 1 7 1 1 1     arrival at 5, escape-of-15 at 6, escape-of-1 at 8,
//   row11     2           return-of-1 at 9, entrance 1 at 10;
//   row12     2           return-of-15 at (7, 11), entrance 15 at (7, 12).
// Icons: area 1 (kind 1) at (10, 7), area 15 (kind 2) at (3, 14).
void WriteStage1() {
    // Rows 0 to 9 stay empty; a character's position in a row string is its column, so the five
    // leading dots of row 10 are columns 0 to 4.
    std::vector<std::string> paths(13);
    paths[10] = ".....117111";
    paths[11] = ".......2";
    paths[12] = ".......2";
    // Each triple is column, row, code, and the list follows the layout in the comment above in
    // the same order: the path cells of row 10, then rows 11 and 12, then the two cells of each
    // icon.
    WriteStageMap(1, paths,
                  {{5, 10, 16},
                   {6, 10, 48},
                   {7, 10, 0},
                   {8, 10, 49},
                   {9, 10, 17},
                   {10, 10, 1},
                   {7, 11, 31},
                   {7, 12, 15},
                   {10, 6, 1},
                   {10, 7, 33},
                   {3, 13, 15},
                   {3, 14, 34}});
}

// A short stage: arrival at (5, 10), entrance 2 one cell to the right.
void WriteShortStage(int stage) {
    // Eleven rows so that row 10 exists; only columns 5 and 6 carry path.
    std::vector<std::string> paths(11);
    paths[10] = ".....11";
    WriteStageMap(stage, paths, {{5, 10, 16}, {6, 10, 2}, {12, 3, 2}, {12, 4, 35}});
}

// The number a HUD counter shows in three digit slots.
int HudNumber(int firstSlot) {
    // The three slots are read with the most significant digit first, so slots showing glyphs 0,
    // 9, 9 give ((0 * 10 + 9) * 10 + 9) = 99.
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        const int32_t* image = g_spriteSlots[firstSlot + i].image;
        // A slot with no image reads as digit 0; otherwise the digit is the glyph's index in
        // g_digitGlyphs, taken mod 10.
        const int digit = image == nullptr ? 0 : int(image - g_digitGlyphs) % 10;
        value = value * 10 + digit;
    }
    return value;
}
// The max life counter starts three slots after the shown life counter, so each has its own three
// digits.
constexpr int SLOT_SHOWN_LIFE = 200;
constexpr int SLOT_MAX_LIFE = 203;

// Reads all of save.dat and returns the 32-bit value at the offset, or -12345 when the file is
// missing or too short, so a missing save fails the comparison instead of reading past the end.
int32_t ReadSaveInt(int offset) {
    std::ifstream in("save.dat", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (int(bytes.size()) < offset + 4) return -12345;
    uint32_t v = 0;
    // Bytes are folded from offset + 3 down to offset, so they are read little-endian: bytes 02 00
    // 00 00 give 2.
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[offset + i]);
    return int32_t(v);
}
constexpr int SAVE_STAGE_OFFSET = 16;
constexpr int SAVE_AREA_OFFSET = 264;

// Every test starts on stage 1 with an empty area table, a fresh walker, no pending refill and no
// escape, so nothing one test leaves in these globals reaches the next.
class StageMapSceneTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The area table is global; clearing it lets a test tell whether the scene rebuilt it or
        // kept it.
        for (AreaEntry& entry : g_areas) entry = AreaEntry{};
        g_mapWalker = MapWalker{};
        g_mapRefill = 0;
        g_mapEntering = 0;
        g_escapedArea = 0;
        g_tryCount = 1;
        WriteStage1();
    }
    // The table, the escape flag and the refill are cleared before the base teardown, so no other
    // suite sees them.
    void TearDown() override {
        for (AreaEntry& entry : g_areas) entry = AreaEntry{};
        g_escapedArea = 0;
        g_mapRefill = 0;
        FrontEndTest::TearDown();
    }

    // The scene reads and writes these fields of g_progress in place through the pointers, which
    // is why the tests check g_progress afterwards.
    static int Run() {
        Progress& p = g_progress;
        return RunStageMapScene(&p.maxLifeBase, &p.maxLife, &p.life, &p.stage, &p.area, &p.inventory);
    }

    // The state a visit leaves behind when the stage's table was built on
    // arrival: every icon of the map present.
    static void ArrivedEarlierOn(int stage) {
        // The table is built from the map, then the images are released, so the scene must load
        // its own pictures while it keeps the table as a return visit would.
        LoadStageMap(stage);
        BuildAreaTable();
        ReleaseAllImages();
    }
};

// A scene that ends as SCENE_STAGE_PLAY before the frame 400 close has entered an area; closing
// the window ends it as SCENE_QUIT.
TEST_F(StageMapSceneTest, ArriveWalkToAnAreaAndEnterIt) {
    g_areas[9] = AreaEntry{1, 0, 1, 1, 1};  // left over from another stage
    int standingAtJunction = 0;
    int firstEnteringFrame = 0;
    std::vector<int> blinkLayers;
    // The tap at frame 5 walks two cells to the junction at column 7. The tap at frame 60 walks on
    // to entrance 1 at column 10. The callback samples state on every frame.
    KeyScript().Tap(5, RIGHT).Tap(60, RIGHT).Install([&](int frame) {
        const MapWalker& w = g_mapWalker;
        if (frame == 55) {
            standingAtJunction = w.x == RestX(7) && w.y == RestY(10) && w.direction == WALK_STANDING;
        }
        // Each frame of entering records the walker's layer, so the blink can be checked frame by
        // frame.
        if (g_mapEntering == 1) {
            if (firstEnteringFrame == 0) firstEnteringFrame = frame;
            blinkLayers.push_back(g_spriteSlots[SLOT_MAP_WALKER].layer);
        }
    });
    HeadlessCloseWindowAtFrame(400);
    ASSERT_EQ(Run(), SCENE_STAGE_PLAY);
    const int returnFrame = HeadlessGetFrameCount();

    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_progress.area, 1);
    EXPECT_EQ(g_progress.life, 120) << "life 0 plus the arrival refill, cut to max life";
    EXPECT_EQ(g_progress.maxLifeBase, 120);
    EXPECT_EQ(standingAtJunction, 1) << "a right step onto the junction stops there";
    // Entering must come from the second tap, not from the first walk.
    ASSERT_GT(firstEnteringFrame, 60);
    EXPECT_EQ(returnFrame, firstEnteringFrame + 30) << "the figure blinks for 30 frames, then the area starts";
    ASSERT_GE(blinkLayers.size(), 4u);
    // Every recorded layer differs from the one before, so the figure flips visibility on each
    // frame of the blink.
    for (size_t i = 1; i < blinkLayers.size(); ++i) EXPECT_NE(blinkLayers[i], blinkLayers[i - 1]);

    // The stage's own table: areas 1 and 15 only.
    EXPECT_EQ(g_areas[1].present, 1);
    EXPECT_EQ(g_areas[15].present, 1);
    EXPECT_EQ(g_areas[15].kind, 2);
    // The leftover entry for area 9 is gone: the table was rebuilt from stage 1 alone.
    EXPECT_EQ(g_areas[9].present, 0);

    // Arrival music once, at its volume; footsteps while walking.
    EXPECT_EQ(CountStarts(g_bgm[BGM_STAGE_MAP].handle), 1);
    ASSERT_NE(LastStartOf(g_bgm[BGM_STAGE_MAP].handle), nullptr);
    EXPECT_EQ(LastStartOf(g_bgm[BGM_STAGE_MAP].handle)->volume, 140);
    EXPECT_GE(CountStarts(g_seHandles[SE_FOOTSTEP]), 1);
    ASSERT_NE(LastStartOf(g_seHandles[SE_FOOTSTEP]), nullptr);
    EXPECT_EQ(LastStartOf(g_seHandles[SE_FOOTSTEP])->volume, 160);
    EXPECT_EQ(LastStartOf(g_seHandles[SE_FOOTSTEP])->pan, 0);
}

// Two cells to the junction are 16 steps: the last step shows the second
// frame of the right-walking pair (7); standing, the figure drops back to the
// pair's standing frame (6).
TEST_F(StageMapSceneTest, StandingFigureShowsTheStandingFrameOfItsPair) {
    bool sawSecondWalkingFrame = false;
    int standingFrame = -1;
    const int32_t* standingImage = nullptr;
    // Only one tap: the walk ends on the junction, and the close at frame 56 follows the sample at
    // frame 55.
    KeyScript().Tap(5, RIGHT).Install([&](int frame) {
        const MapWalker& w = g_mapWalker;
        // Frame 7 must appear during the walk, before frame 50.
        if (frame < 50 && w.frame == 7) sawSecondWalkingFrame = true;
        if (frame == 55) {
            standingFrame = w.x == RestX(7) && w.direction == WALK_STANDING ? w.frame : -1;
            standingImage = g_spriteSlots[SLOT_MAP_WALKER].image;
        }
    });
    HeadlessCloseWindowAtFrame(56);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_TRUE(sawSecondWalkingFrame);
    EXPECT_EQ(standingFrame, 6);
    // The slot's image follows the walker frame: row 0, column 6 of the figure images.
    EXPECT_EQ(standingImage, &g_mapPlayerImages[0][6]);
}

// Life starts at 0 and max life at 160 on a stage with no other setup, so the counter runs visibly
// from 0 up to 160.
TEST_F(StageMapSceneTest, ArrivalLifeCountsUpOnePointPerFrame) {
    WriteShortStage(3);
    g_progress.stage = 3;
    g_progress.maxLifeBase = 160;
    g_progress.maxLife = 160;
    int shownAt101 = -1;
    int shownAt161 = -1;
    int shownAt170 = -1;
    int maxShown = -1;
    KeyScript().Install([&](int frame) {
        if (frame == 101) shownAt101 = HudNumber(SLOT_SHOWN_LIFE);
        if (frame == 161) shownAt161 = HudNumber(SLOT_SHOWN_LIFE);
        if (frame == 170) {
            shownAt170 = HudNumber(SLOT_SHOWN_LIFE);
            maxShown = HudNumber(SLOT_MAX_LIFE);
        }
    });
    HeadlessCloseWindowAtFrame(171);
    EXPECT_EQ(Run(), SCENE_QUIT);
    // From frame 101 to frame 161 the shown value rises from 99 to 159, 60 points in 60 frames. By
    // frame 170 it has stopped at the max of 160.
    EXPECT_EQ(shownAt101, 99);
    EXPECT_EQ(shownAt161, 159);
    EXPECT_EQ(shownAt170, 160);
    EXPECT_EQ(maxShown, 160);
}

TEST_F(StageMapSceneTest, EnteringBeforeTheRefillEndsTakesThePendingLifeAlong) {
    WriteShortStage(3);
    g_progress.stage = 3;
    g_progress.maxLifeBase = 160;
    g_progress.maxLife = 160;
    // The tap at frame 3 walks one cell onto entrance 2, long before a 160-point count could
    // finish.
    KeyScript().Tap(3, RIGHT).Install();
    HeadlessCloseWindowAtFrame(150);
    ASSERT_EQ(Run(), SCENE_STAGE_PLAY);
    EXPECT_LT(HeadlessGetFrameCount(), 100);
    EXPECT_EQ(g_progress.area, 2);
    // The full 160 is written back even though the display counted only part of it. For example,
    // leaving at frame 40 has shown 39 points and leaves 121 in g_mapRefill.
    EXPECT_EQ(g_progress.life, 160);
    // One point a frame up to the frame that leaves the scene; the rest is
    // still pending and goes along in the life written back.
    EXPECT_EQ(g_mapRefill, 160 - (HeadlessGetFrameCount() - 1));
}

struct HelmetCase {
    const char* name;
    // Each listed tier's inventory slot is set to 1; the others keep their values.
    std::vector<int> tiers;  // helmet tiers owned
    int maxLifeBase;
    // The value put in g_progress.maxLife before the scene; the scene must leave it there.
    int maxLifePassed;
    // The life after the arrival refill, which fills up to the max life the scene works out.
    int expected;
};

// Prints only the case name in gtest messages.
void PrintTo(const HelmetCase& c, std::ostream* os) { *os << c.name; }

class StageMapHelmetTest : public StageMapSceneTest, public ::testing::WithParamInterface<HelmetCase> {};

TEST_P(StageMapHelmetTest, MaxLifeFollowsTheHelmetsWithTheSpecialOneLast) {
    const HelmetCase& c = GetParam();
    WriteShortStage(2);
    g_progress.stage = 2;
    g_progress.maxLifeBase = c.maxLifeBase;
    g_progress.maxLife = c.maxLifePassed;
    // The base helmet slot is cleared, so a case that lists no tier owns no helmet at all.
    g_progress.inventory[EquipSlot(EQUIP_HELMET, 0)] = 0;
    for (int tier : c.tiers) g_progress.inventory[EquipSlot(EQUIP_HELMET, tier)] = 1;
    KeyScript().Tap(3, RIGHT).Install();
    HeadlessCloseWindowAtFrame(150);
    ASSERT_EQ(Run(), SCENE_STAGE_PLAY);
    EXPECT_EQ(g_progress.life, c.expected) << "arrival fills life to max life";
    EXPECT_EQ(g_progress.maxLife, c.maxLifePassed) << "max life is not written back";
}

INSTANTIATE_TEST_SUITE_P(Helmets, StageMapHelmetTest,
                         ::testing::Values(HelmetCase{"BaseHelmet", {0}, 120, 77, 120},
                                           HelmetCase{"NoHelmetKeepsThePassedValue", {}, 120, 77, 77},
                                           HelmetCase{"Tier1", {0, 1}, 125, 1, 144},
                                           HelmetCase{"Tier2", {0, 2}, 120, 1, 168},
                                           HelmetCase{"Tier3", {0, 1, 3}, 120, 1, 192},
                                           HelmetCase{"SpecialTestedLast", {0, 3, 4}, 120, 1, 96},
                                           HelmetCase{"CappedAt500", {0, 3}, 400, 1, 500}),
                         [](const ::testing::TestParamInfo<HelmetCase>& info) { return std::string(info.param.name); });

struct ClearCase {
    const char* name;
    int stage;
    int easy;
    int life;
    int maxLifeBase;
    int expectedLife;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class StageMapClearTest : public StageMapSceneTest, public ::testing::WithParamInterface<ClearCase> {};

// The scene comes back to stage 1 after area 1 was cleared; which stage's refill applies comes
// from g_progress.stage.
TEST_P(StageMapClearTest, BackFromAClearedAreaRefillsByStage) {
    const ClearCase& c = GetParam();
    ArrivedEarlierOn(1);  // other stages fall back to the stage 1 map
    g_easyMode = c.easy;
    g_progress.stage = c.stage;
    g_progress.area = 1;
    g_progress.life = c.life;
    g_progress.maxLifeBase = c.maxLifeBase;
    // This leftover does not add to the result: on stage 1 life goes from 30 to 70, a gain of 40
    // with no 3 in it.
    g_mapRefill = 3;  // whatever was left from the last visit
    std::vector<int> iconLayers;
    int placedOnReturnMarker = 0;
    const int32_t* standingImage = nullptr;
    // LEFT at frame 3 walks from the return marker at column 9 back to the junction at column 7.
    // DOWN at frame 50 walks down to entrance 15 at (7, 12).
    KeyScript().Tap(3, LEFT).Tap(50, DOWN).Install([&](int frame) {
        // On the first frames the walker must already stand on the return marker of area 1.
        if (frame == 2) placedOnReturnMarker = g_mapWalker.x == RestX(9) && g_mapWalker.y == RestY(10);
        if (frame == 45) standingImage = g_spriteSlots[SLOT_MAP_WALKER].image;
        // The slot after SLOT_AREA_ICON_FIRST holds the icon of area 1; its layer is sampled on
        // frames 2 to 75.
        if (frame >= 2 && frame <= 75) iconLayers.push_back(g_spriteSlots[SLOT_AREA_ICON_FIRST + 1].layer);
    });
    HeadlessCloseWindowAtFrame(300);
    ASSERT_EQ(Run(), SCENE_STAGE_PLAY);
    EXPECT_EQ(placedOnReturnMarker, 1);
    // 16 pixels to the left end on the odd frame of the pair; standing shows the even one.
    EXPECT_EQ(standingImage, &g_mapPlayerImages[0][4]);
    // The area written back is the one just entered, 15, not the cleared area 1.
    EXPECT_EQ(g_progress.area, 15);
    EXPECT_EQ(g_progress.stage, c.stage);
    EXPECT_EQ(g_progress.life, c.expectedLife);
    // A cleared area is removed from the table.
    EXPECT_EQ(g_areas[1].present, 0);
    // The cleared icon blinks for 60 frames (30 shown), then stays hidden.
    int shown = 0;
    // From sample 61 on, the icon must stay hidden, and 30 samples in all show it.
    for (size_t i = 0; i < iconLayers.size(); ++i) {
        if (iconLayers[i] != 0) ++shown;
        if (i >= 61) {
            EXPECT_EQ(iconLayers[i], 0);
        }
    }
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(CountStarts(g_bgm[BGM_STAGE_MAP].handle), 0) << "the arrival music plays on arrival only";
}

INSTANTIATE_TEST_SUITE_P(Refills, StageMapClearTest,
                         ::testing::Values(ClearCase{"Stage1", 1, 0, 30, 120, 70},
                                           ClearCase{"Stage5", 5, 0, 30, 200, 102},
                                           ClearCase{"CutToMaxLife", 5, 0, 190, 200, 200},
                                           ClearCase{"EasyModeFillsUp", 1, 1, 10, 240, 240},
                                           ClearCase{"Stage12", 12, 0, 0, 300, 128}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// Area 1 counts as cleared here because there is no escape flag, so its entrance at column 10 must
// not start it.
TEST_F(StageMapSceneTest, ClearedEntranceDoesNothingButKeysStillWork) {
    ArrivedEarlierOn(1);
    g_progress.area = 1;
    g_progress.life = 100;
    int onEntrance = 0;
    // RIGHT at frame 3 walks from column 9 onto the entrance. LEFT at frame 40 walks off it again.
    KeyScript().Tap(3, RIGHT).Tap(40, LEFT).Install([&](int frame) {
        if (frame == 38) onEntrance = g_mapWalker.x == RestX(10) && g_mapWalker.direction == WALK_STANDING;
    });
    HeadlessCloseWindowAtFrame(60);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(onEntrance, 1);
    // Standing on the cleared entrance never set the entering flag.
    EXPECT_EQ(g_mapEntering, 0);
    EXPECT_LT(g_mapWalker.x, RestX(10)) << "walking on after a key";
    EXPECT_EQ(g_progress.area, 1) << "closing the window leaves area 1 for the save";
}

// With the escape flag set for area 1, the return counts as an escape, not a clear.
TEST_F(StageMapSceneTest, ComeBackAfterAnEscape) {
    ArrivedEarlierOn(1);
    g_escapedArea = 1;
    g_progress.area = 1;
    g_progress.life = 50;
    // The refill still pending when area 1 was entered; the expected life of 75 is 50 plus these
    // 25.
    g_mapRefill = 25;  // pending when the area was entered
    int placedOnEscapeMarker = 0;
    // RIGHT at frame 3 walks from the escape marker at column 8 to entrance 1 at column 10, and
    // the area is entered again.
    KeyScript().Tap(3, RIGHT).Install([&](int frame) {
        if (frame == 2) placedOnEscapeMarker = g_mapWalker.x == RestX(8) && g_mapWalker.y == RestY(10);
    });
    HeadlessCloseWindowAtFrame(300);
    ASSERT_EQ(Run(), SCENE_STAGE_PLAY);
    EXPECT_EQ(placedOnEscapeMarker, 1);
    // The escape flag is used up on the return.
    EXPECT_EQ(g_escapedArea, 0);
    EXPECT_EQ(g_progress.area, 1) << "the area left is still on the map";
    EXPECT_EQ(g_progress.life, 75) << "the pending refill is given again";
    EXPECT_EQ(g_areas[1].present, 1);
    EXPECT_EQ(CountStarts(g_bgm[BGM_STAGE_MAP].handle), 0);
}

// An escape from area 15 places the walker on the escape marker of area 15 and does not advance
// the stage.
TEST_F(StageMapSceneTest, EscapingTheBossAreaKeepsTheStage) {
    ArrivedEarlierOn(1);
    g_escapedArea = 1;
    g_progress.stage = 1;
    g_progress.area = 15;
    HeadlessCloseWindowAtFrame(5);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_mapWalker.x, RestX(6)) << "marker 48 below stage 12";
    EXPECT_EQ(g_mapWalker.y, RestY(10));
    EXPECT_EQ(g_areas[15].present, 1);
    // The save file is written only at a stage advance.
    EXPECT_FALSE(std::ifstream("save.dat").good()) << "no advance, no save";
}

TEST_F(StageMapSceneTest, AfterTheLastAreaTheStageAdvancesAndIsSaved) {
    ArrivedEarlierOn(1);
    // The stage 2 map has its arrival marker at (20, 20) and icons for areas 3 and 4; the stage 1
    // areas must not carry over.
    std::vector<std::string> paths(21);
    paths[20] = "....................11";
    WriteStageMap(2, paths, {{20, 20, 16}, {30, 5, 3}, {30, 6, 33}, {25, 9, 4}, {25, 10, 36}});
    g_progress.stage = 1;
    g_progress.area = 15;
    g_progress.life = 44;
    // An advance happens on the first frames, so a close at frame 10 already sees stage 2 set up.
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(g_progress.stage, 2);
    EXPECT_EQ(g_progress.area, 1) << "closing the window leaves area 1";
    EXPECT_EQ(ReadSaveInt(SAVE_STAGE_OFFSET), 2) << "saved at the advance";
    // The save holds area 0, while g_progress.area reads 1 after the close; the two are checked
    // separately.
    EXPECT_EQ(ReadSaveInt(SAVE_AREA_OFFSET), 0);
    EXPECT_EQ(g_mapStage, 2);
    EXPECT_EQ(g_mapWalker.x, RestX(20));
    EXPECT_EQ(g_mapWalker.y, RestY(20));
    EXPECT_EQ(g_areas[3].present, 1);
    EXPECT_EQ(g_areas[4].present, 1);
    EXPECT_EQ(g_areas[4].kind, 4);
    // The table was rebuilt for stage 2: only its own areas 3 and 4 remain.
    EXPECT_EQ(g_areas[1].present, 0);
    EXPECT_EQ(g_areas[15].present, 0);
    EXPECT_EQ(CountStarts(g_bgm[BGM_STAGE_MAP].handle), 1) << "arrival on the new stage";
}

TEST_F(StageMapSceneTest, AfterTheLastAreaOfStage12TheStageStays) {
    // Stage 12 has no map of its own here, so the stage 1 map from ArrivedEarlierOn serves.
    ArrivedEarlierOn(1);
    g_progress.stage = 12;
    g_progress.area = 15;
    HeadlessCloseWindowAtFrame(5);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(g_progress.stage, 12);
    EXPECT_EQ(g_areas[15].present, 0);
    // The blink timer starts at 60 and has run for 4 frames before the close at frame 5.
    EXPECT_EQ(g_areas[15].blinkTimer, 60 - 4);
    EXPECT_EQ(g_mapWalker.x, RestX(7)) << "on the return marker of area 15";
    EXPECT_EQ(g_mapWalker.y, RestY(11));
    EXPECT_FALSE(std::ifstream("save.dat").good());
}

struct KeysCase {
    const char* name;
    std::vector<int> keys;
    // dx and dy are -1, 0 or 1.
    int dx;  // sign of the figure's movement
    int dy;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class StageMapKeysTest : public StageMapSceneTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(StageMapKeysTest, LaterKeyWinsWherePathsLead) {
    const KeysCase& c = GetParam();
    // A junction open left, right and up, with nothing below.
    std::vector<std::string> paths(11);
    paths[8] = ".....2";
    paths[9] = ".....2";
    paths[10] = "....141";
    WriteStageMap(4, paths, {{5, 10, 16}});
    g_progress.stage = 4;
    KeyScript script;
    // Every key is tapped on frame 3, so each case tests which of two keys on the same frame the
    // walker follows. The vector order is the order of the Tap calls.
    for (int key : c.keys) script.Tap(3, key);
    script.Install();
    HeadlessCloseWindowAtFrame(20);
    EXPECT_EQ(Run(), SCENE_QUIT);
    const int dx = g_mapWalker.x - RestX(5);
    const int dy = g_mapWalker.y - RestY(10);
    // Only the sign of each offset is compared, so the case does not depend on how far the walker
    // got by frame 20.
    EXPECT_EQ((dx > 0) - (dx < 0), c.dx);
    EXPECT_EQ((dy > 0) - (dy < 0), c.dy);
}

INSTANTIATE_TEST_SUITE_P(Keys, StageMapKeysTest,
                         ::testing::Values(KeysCase{"LeftAndUpWalksUp", {LEFT, UP}, 0, -1},
                                           KeysCase{"LeftAndRightWalksRight", {LEFT, RIGHT}, 1, 0},
                                           KeysCase{"UpAndDownWithoutADownPathWalksUp", {UP, DOWN}, 0, -1},
                                           KeysCase{"DownWithoutAPathStays", {DOWN}, 0, 0}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST_F(StageMapSceneTest, StageNumberLabelAndDigits) {
    for (int stage : {10, 2}) {
        // Each stage gets a fresh game, so the slots drawn for stage 10 cannot leak into the
        // checks for stage 2.
        ResetHeadlessGame();
        WriteShortStage(stage);
        g_progress.stage = stage;
        g_progress.area = 0;
        HeadlessCloseWindowAtFrame(3);
        EXPECT_EQ(Run(), SCENE_QUIT);
        // Slot 250 holds the label, 251 the tens digit and 252 the units digit.
        const SpriteSlot& label = g_spriteSlots[250];
        EXPECT_EQ(label.image, &g_labelImages[LABEL_STAGE]);
        EXPECT_EQ(label.x, 32);
        EXPECT_EQ(label.y, 24);
        EXPECT_EQ(label.layer, 1);
        EXPECT_EQ(g_spriteSlots[251].layer, stage >= 10 ? 1 : 0) << "tens only when not 0";
        // The tens glyph is set even when its layer hides it, so stage 2 points at glyph 0.
        EXPECT_EQ(g_spriteSlots[251].image, &g_digitGlyphs[stage / 10]);
        EXPECT_EQ(g_spriteSlots[251].x, 80);
        EXPECT_EQ(g_spriteSlots[252].image, &g_digitGlyphs[stage % 10]);
        EXPECT_EQ(g_spriteSlots[252].x, 88);
        EXPECT_EQ(g_spriteSlots[252].y, 24);
    }
}

TEST_F(StageMapSceneTest, MapItemsOptionShowsTheItemsOfEachArea) {
    WriteShortStage(6);
    // The only object in the map of stage 6, area 2, is at row 1, column 2, with value 80 + 7; it
    // must show as mini item image 7.
    WriteFmf("mapdata/stage6_2.fmf", FmfHeader{4, 2, 4},
             [](int l, int r, int c) { return l == MAP_LAYER_OBJECTS && r == 1 && c == 2 ? 80 + 7 : 0; });
    g_progress.stage = 6;
    g_optionMapItems = 1;
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(g_spriteSlots[30].layer, 1);
    EXPECT_EQ(g_spriteSlots[30].image, &g_miniItemImages[7]);
    // The item is drawn 12 pixels right of the area icon's x (16 - 4).
    EXPECT_EQ(g_spriteSlots[30].x, g_areas[2].x + 16 - 4);

    ResetHeadlessGame();  // the option's start-up value is off
    // New game defaults do not switch the option on, so the item slot stays hidden.
    ApplyNewGameDefaults(0);
    g_progress.stage = 6;
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(Run(), SCENE_QUIT);
    EXPECT_EQ(g_spriteSlots[30].layer, 0);
}

TEST_F(StageMapSceneTest, PathsAreDrawnFromTheStageTiles) {
    // The stage tile picture is solid red, so any pixel drawn from it reads back as pure red;
    // back-screen pixel (150, 100) must be covered by a path tile.
    WriteSolidPng("grp/stage.png", 128, 8, 255, 0, 0);
    HeadlessCloseWindowAtFrame(4);
    EXPECT_EQ(Run(), SCENE_QUIT);
    int r = 0, g = 0, b = 0;
    BackScreenRgb(150, 100, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

}  // namespace
