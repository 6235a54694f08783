// The item-select start driven frame by frame with scripted keys: the cursor
// over the 6 x 4 grid and START, switching pieces on and off, and the new
// game it starts.
#include <fstream>
#include <string>
#include <vector>

#include "front_end_fixture.h"
#include "game/menus/item_select.h"

namespace {

using front_end_test::CountStarts;
using front_end_test::FrontEndTest;
using front_end_test::KeyScript;
using front_end_test::LastStartOf;

constexpr int LEFT = GAME_KEY_LEFT;
constexpr int RIGHT = GAME_KEY_RIGHT;
constexpr int UP = GAME_KEY_UP;
constexpr int DOWN = GAME_KEY_DOWN;
constexpr int X = GAME_KEY_X;
constexpr int Z = GAME_KEY_Z;
// START is a cursor position alongside the cell numbers 0 to 23, used in the expected cursor
// places.
constexpr int START = ITEM_SELECT_START;

// One key every second frame from frame 3; returns the frame after the last.
int TapInTurn(KeyScript& script, const std::vector<int>& keys) {
    // Keys tap on frames 3, 5, 7 and so on. Three keys end at frame 7, and the function returns 9.
    int frame = 3;
    for (int key : keys) {
        script.Tap(frame, key);
        frame += 2;
    }
    return frame;
}

// Keys that move the cursor from cell 0 to cell n, switch it on with X and
// return to cell 0 through START.
void ChooseFromCell0(std::vector<int>& keys, int n) {
    // Trace for n = 14: two RIGHTs reach column 2 and two DOWNs reach row 2. Then X, then two
    // DOWNs go through row 3 to START, and one more DOWN goes to cell 0.
    for (int i = 0; i < n % 6; ++i) keys.push_back(RIGHT);
    for (int i = 0; i < n / 6; ++i) keys.push_back(DOWN);
    keys.push_back(X);
    // From row n / 6 it takes 4 - n / 6 DOWNs to pass the last row and reach START. The DOWN
    // pushed after this loop goes from START to cell 0, which lets the next choice start from cell
    // 0 again.
    for (int i = n / 6; i < 4; ++i) keys.push_back(DOWN);
    keys.push_back(DOWN);
}

// Cells sit on a 24-pixel grid from (88, 68), six to a row, so cell 14 (column 2, row 2) is at
// (136, 116). START has its own place.
void CursorPlace(int n, int* x, int* y) {
    if (n == START) {
        *x = 112;
        *y = 176;
        return;
    }
    *x = (n % 6) * 24 + 88;
    *y = (n / 6) * 24 + 68;
}

// tryCount is 9 before each test, so a reset of the try count to 1 can be seen.
class ItemSelectTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        g_tryCount = 9;
    }
};

struct CursorCase {
    const char* name;
    std::vector<int> keys;
    int cell;
};

// gtest prints a parameter through PrintTo; only the case name is printed.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class ItemSelectCursorTest : public ItemSelectTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ItemSelectCursorTest, CursorMovesAndWrapsThroughStart) {
    const CursorCase& c = GetParam();
    KeyScript script;
    // after is the frame following the last tap, or 3 when there are no keys.
    const int after = TapInTurn(script, c.keys);
    int x = -1, y = -1;
    // The cursor is read at after + 1, two frames after the last tap. The window closes on the
    // frame after that, which makes the scene return SCENE_QUIT.
    script.Install([&](int frame) {
        if (frame == after + 1) {
            x = g_spriteSlots[SLOT_MENU_CURSOR].x;
            y = g_spriteSlots[SLOT_MENU_CURSOR].y;
        }
    });
    HeadlessCloseWindowAtFrame(after + 2);
    EXPECT_EQ(RunItemSelectScene(), SCENE_QUIT);
    int ex = 0, ey = 0;
    CursorPlace(c.cell, &ex, &ey);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
    EXPECT_EQ(g_spriteSlots[SLOT_MENU_CURSOR].image, &g_cursorImage);
    // The cursor sound starts again on every move, so the number of starts equals the number of
    // keys.
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), int(c.keys.size())) << "one cursor sound per move";
}

// The cases trace the wrap rules. The end of a row leads to the next row. Up from the top row,
// left from cell 0 and down from the last row lead to START. From START, right or down go to cell
// 0, up goes to cell 18 and left to cell 23.
INSTANTIATE_TEST_SUITE_P(
    Moves, ItemSelectCursorTest,
    ::testing::Values(CursorCase{"StartsOnCell0", {}, 0}, CursorCase{"RightAlongTheRow", {RIGHT, RIGHT}, 2},
                      CursorCase{"RightFromTheRowsEndToTheNextRow", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT}, 6},
                      CursorCase{"DownOneRow", {DOWN}, 6}, CursorCase{"UpFromCell2IsStart", {RIGHT, RIGHT, UP}, START},
                      CursorCase{"DownFromStartIsCell0", {UP, DOWN}, 0},
                      CursorCase{"DownFromCell20IsStart", {RIGHT, RIGHT, DOWN, DOWN, DOWN, DOWN}, START},
                      CursorCase{"LeftFromCell0IsStart", {LEFT}, START},
                      CursorCase{"RightFromStartIsCell0", {LEFT, RIGHT}, 0},
                      CursorCase{"UpFromStartIsCell18", {LEFT, UP}, 18},
                      CursorCase{"LeftFromStartIsCell23", {LEFT, LEFT}, 23}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

// Cell n is stored in g_progress.inventory[30 + n], as 3 when switched on and 0 when off.
TEST_F(ItemSelectTest, XSwitchesAPieceOnAndZSwitchesItOff) {
    KeyScript script;
    script.Tap(3, X);                             // cell 0 on
    script.Tap(5, RIGHT).Tap(7, X);               // cell 1 on
    script.Tap(9, Z);                             // cell 1 off
    // With X and Z on the same frame, cell 2 ends up off.
    script.Tap(11, RIGHT).Tap(13, X).Tap(13, Z);  // cell 2: on and off in one frame
    script.Tap(15, RIGHT).Tap(17, Z);             // cell 3 was never on
    script.Install();
    HeadlessCloseWindowAtFrame(30);
    EXPECT_EQ(RunItemSelectScene(), SCENE_QUIT);
    EXPECT_EQ(g_progress.inventory[30], 3);
    EXPECT_EQ(g_progress.inventory[31], 0);
    EXPECT_EQ(g_progress.inventory[32], 0);
    EXPECT_EQ(g_progress.inventory[33], 0);
    // X lands on cells 0, 1 and 2, giving three pickup sounds, including cell 2's, which Z then
    // undoes.
    EXPECT_EQ(CountStarts(g_seHandles[SE_ITEM_PICKUP]), 3) << "one switch-on sound per X on a cell";
    // Switching off never restarts its sound while it plays (1 second here):
    // the three Z presses within 8 frames start it once.
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
    ASSERT_NE(LastStartOf(g_seHandles[SE_ITEM_PICKUP]), nullptr);
    EXPECT_EQ(LastStartOf(g_seHandles[SE_ITEM_PICKUP])->volume, 160);
    EXPECT_EQ(LastStartOf(g_seHandles[SE_ITEM_PICKUP])->pan, 0);
    EXPECT_EQ(g_itemSelectMode, 0) << "no game started yet";
}

// The non-default values set here show that START replaces the whole progress. LEFT moves from
// cell 0 to START, and X confirms.
TEST_F(ItemSelectTest, StartWithNothingChosenBeginsAPlainNewGame) {
    g_progress.stage = 7;
    g_progress.highestStage = 9;
    g_progress.area = 5;
    g_progress.life = 99;
    g_progress.inventory[INV_KEY] = 1;
    g_progress.inventory[40] = 2;
    g_playTime = PlayTime{1, 2, 3, 4};
    g_pickupHighlight = PickupHighlight{31, 50};
    KeyScript script;
    TapInTurn(script, {LEFT, X});
    script.Install();
    HeadlessCloseWindowAtFrame(100);
    EXPECT_EQ(RunItemSelectScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_itemSelectMode, 1);
    EXPECT_EQ(g_tryCount, 1);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_progress.highestStage, 1);
    EXPECT_EQ(g_progress.area, 0);
    EXPECT_EQ(g_progress.life, 0);
    EXPECT_EQ(g_progress.maxLifeBase, 120);
    EXPECT_EQ(g_progress.maxLife, 120);
    // Only slots 24 to 29 get 1; the key and slot 40 set above are cleared.
    for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
        EXPECT_EQ(g_progress.inventory[slot], slot >= 24 && slot < 30 ? 1 : 0) << "slot " << slot;
    }
    EXPECT_EQ(g_playTime.hours, 0);
    EXPECT_EQ(g_playTime.frames, 0);
    EXPECT_EQ(g_pickupHighlight.framesLeft, 0);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
    EXPECT_NE(IsSoundPlaying(g_areaTune.handle), 1) << "the tune stops at START";
    EXPECT_FALSE(std::ifstream("save.dat").good()) << "the scene itself never saves";
}

struct ChoiceCase {
    const char* name;
    std::vector<int> cells;
    int easy;
    int maxLife;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ItemSelectChoiceTest : public ItemSelectTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Each chosen cell is switched on with ChooseFromCell0, which returns to cell 0, so LEFT then X
// confirms at START. Max life is the base divided by 10, times the best helmet's factor. Tier 1
// gives 12 * 12 = 144, tier 2 gives 12 * 14 = 168, tier 3 gives 12 * 16 = 192, and easy tier 3
// gives 24 * 16 = 384. The special helmet gives 12 * 8 = 96, even with tier 3 chosen.
TEST_P(ItemSelectChoiceTest, ChosenPiecesStartTheGameWithTheBestHelmetsLife) {
    const ChoiceCase& c = GetParam();
    g_easyMode = c.easy;
    std::vector<int> keys;
    for (int cell : c.cells) ChooseFromCell0(keys, cell);
    keys.push_back(LEFT);
    keys.push_back(X);
    KeyScript script;
    TapInTurn(script, keys);
    script.Install();
    // Frame 400 leaves room for every key: three cells take at most 35 keys, at two frames each.
    HeadlessCloseWindowAtFrame(400);
    ASSERT_EQ(RunItemSelectScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.maxLife, c.maxLife);
    EXPECT_EQ(g_progress.maxLifeBase, c.easy ? 240 : 120);
    for (int n = 0; n < ITEM_SELECT_CELL_COUNT; ++n) {
        bool chosen = false;
        for (int cell : c.cells) chosen = chosen || cell == n;
        EXPECT_EQ(g_progress.inventory[30 + n], chosen ? 3 : 0) << "cell " << n;
    }
    EXPECT_EQ(g_itemSelectMode, 1);
}

// Helmet cells: tier 1 is cell 2, tier 2 cell 8, tier 3 cell 14, special 20.
INSTANTIATE_TEST_SUITE_P(
    Choices, ItemSelectChoiceTest,
    ::testing::Values(ChoiceCase{"NothingChosen", {}, 0, 120}, ChoiceCase{"NothingChosenEasy", {}, 1, 240},
                      ChoiceCase{"Tier1Helmet", {2}, 0, 144}, ChoiceCase{"Tier2Helmet", {8}, 0, 168},
                      ChoiceCase{"Tier3Helmet", {14}, 0, 192}, ChoiceCase{"Tier3HelmetEasy", {14}, 1, 384},
                      ChoiceCase{"SpecialHelmetWinsOverTier3", {14, 20}, 0, 96},
                      ChoiceCase{"OtherPiecesLeaveMaxLife", {0, 7, 23}, 0, 120}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Tier 3 on a base of 400 gives 40 * 16 = 640, which is cut to 500. A base of 129 gives 12 * 16 =
// 192, so the division drops the remainder before the factor is applied.
TEST(ItemSelectMaxLifeTest, CappedAt500) {
    Inventory inventory{};
    inventory[EquipSlot(EQUIP_HELMET, 3)] = 3;
    EXPECT_EQ(ItemSelectMaxLife(inventory, 400, 400), 500);
    EXPECT_EQ(ItemSelectMaxLife(inventory, 129, 1), 192) << "the base divides by 10 first";
    EXPECT_EQ(ItemSelectMaxLife(Inventory{}, 120, 700), 500);
}

// Entry alone, with no keys, places the labels, starts the area tune and resets the progress. The
// window closes on frame 3.
TEST_F(ItemSelectTest, LabelsTuneAndDefaultsAtEntry) {
    g_progress.stage = 7;
    g_easyMode = 1;
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(RunItemSelectScene(), SCENE_QUIT);
    struct Label {
        int slot;
        int x;
        int y;
        int label;
    };
    for (const Label& l : {Label{201, 120, 40, 11}, Label{202, 176, 40, 23}, Label{203, 120, 176, 2},
                           Label{264, 8, 0, 20}, Label{299, 88, 0, 25}}) {
        const SpriteSlot& s = g_spriteSlots[l.slot];
        EXPECT_EQ(s.x, l.x) << "slot " << l.slot;
        EXPECT_EQ(s.y, l.y) << "slot " << l.slot;
        EXPECT_EQ(s.image, &g_labelImages[l.label]) << "slot " << l.slot;
        EXPECT_EQ(s.layer, 1) << "slot " << l.slot;
    }
    EXPECT_EQ(g_itemSelectMode, 0) << "the label shows before the mode is set";
    EXPECT_EQ(g_progress.stage, 1) << "the new-game defaults replace the progress at entry";
    EXPECT_EQ(g_progress.maxLifeBase, 240);
    EXPECT_EQ(g_tryCount, 1);
    // The tune loops with a 2420 ms loop point at volume 130, the same values the options sound
    // test gives track 10.
    ASSERT_GT(g_areaTune.handle, 0);
    EXPECT_EQ(g_areaTune.loopMs, 2420);
    EXPECT_EQ(g_areaTune.volume, 130);
    const HeadlessSoundStart* tune = LastStartOf(g_areaTune.handle);
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->volume, 130);
    EXPECT_EQ(tune->mode, SOUND_PLAY_LOOP);
    EXPECT_FALSE(std::ifstream("save.dat").good());
}

TEST_F(ItemSelectTest, EasyLabelOnlyInEasyMode) {
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(RunItemSelectScene(), SCENE_QUIT);
    // Without easy mode slot 264 still shows but slot 299 is hidden. In the test above, with easy
    // mode on, both show.
    EXPECT_EQ(g_spriteSlots[264].layer, 1);
    EXPECT_EQ(g_spriteSlots[299].layer, 0);
}

TEST_F(ItemSelectTest, PiecesNotChosenAreDarkened) {
    // A plain white item sheet, so each drawn cell's brightness shows whether it was darkened.
    WriteSolidPng("grp/item.png", 96, 160, 255, 255, 255);
    KeyScript().Tap(3, X).Install();
    HeadlessCloseWindowAtFrame(6);
    EXPECT_EQ(RunItemSelectScene(), SCENE_QUIT);
    int r = 0, g = 0, b = 0;
    // Cells are drawn from (96, 64), 24 pixels apart per column and row and 16 pixels square; each
    // sample is taken 8 pixels in.
    BackScreenRgb(96 + 8, 64 + 8, &r, &g, &b);  // cell 0, chosen
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    BackScreenRgb(120 + 8, 64 + 8, &r, &g, &b);  // cell 1, not chosen
    EXPECT_GT(r, 100);
    EXPECT_LT(r, 200);
    // Cell 23's last pixel is at (231, 151). One pixel to its right, nothing is drawn.
    BackScreenRgb(96 + 5 * 24 + 15, 64 + 3 * 24 + 15, &r, &g, &b);  // cell 23's last pixel
    EXPECT_LT(r, 200);
    BackScreenRgb(96 + 5 * 24 + 16, 64 + 3 * 24 + 8, &r, &g, &b);  // just right of it
    EXPECT_EQ(r, 0);
}

}  // namespace
