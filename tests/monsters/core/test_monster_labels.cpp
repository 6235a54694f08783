// Name and hit-point labels over the monsters, checked on the back screen.
#include <cstring>
#include <ostream>

#include "game/stage/area_assets.h"
#include "game/stage/camera.h"
#include "monster_fixture.h"
#include "platform.h"

namespace {

// Colours that survive the 5-6-5 back screen exactly: every channel 0, the
// middle value or 255. Index 1..26.
struct Colour {
    int r;
    int g;
    int b;
};
// Builds colour i from its three base-3 digits: i % 3 picks red, (i / 3) % 3 green and (i / 9) % 3
// blue, with red and blue sharing one table. So i 0 is black, which is what a cleared back screen
// reads, and i 12 gives (0, 130, 132).
Colour PaletteColour(int i) {
    const int rs[3] = {0, 132, 255};
    const int gs[3] = {0, 130, 255};
    return Colour{rs[i % 3], gs[(i / 3) % 3], rs[(i / 9) % 3]};
}

// With glyph codes 0..9 the glyph colours run 1..10, and the digit colours start at 11, so a
// cell's colour alone tells a name glyph from a hit-point digit.
constexpr int GLYPH_COLOUR_BASE = 1;   // glyph code c is colour 1 + c (codes 0..9 used)
constexpr int DIGIT_COLOUR_BASE = 11;  // digit d is colour 11 + d

// Searches all 27 palette colours in order. A pixel that matches none of them gives -1, so a
// blended or wrong colour fails the comparisons instead of passing as some index.
int ColourIndexAt(int x, int y) {
    int r, g, b;
    BackScreenRgb(x, y, &r, &g, &b);
    for (int i = 0; i < 27; ++i) {
        const Colour c = PaletteColour(i);
        if (c.r == r && c.g == g && c.b == b) return i;
    }
    return -1;
}

// The name of kind 5 lives in text-map rows 10 and 11 (2 * KIND and 2 * KIND + 1).
constexpr int KIND = 5;
constexpr int MX = 100;  // the monster: centre x 108 with width 16
constexpr int MY = 120;

class MonsterLabelsTest : public MonsterTest {
protected:
    // Every test starts with a cleared 13-column text map and solid 8 x 8 images of distinct
    // colours for glyph codes 1..9 and for each digit. It also gets one monster of kind 5 with 7
    // hit points at (100, 120) and a cleared back screen.
    void SetUp() override {
        MonsterTest::SetUp();
        std::memset(&g_textMap, 0, sizeof g_textMap);
        g_textMap.width = 13;
        // 200 rows reach row 168, which the sealed guardian test writes.
        g_textMap.height = 200;
        // Glyph 0 keeps handle 0, so empty text-map cells draw nothing.
        for (int32_t& glyph : g_fontGlyphs) glyph = 0;
        for (int c = 1; c < 10; ++c) {
            const Colour col = PaletteColour(GLYPH_COLOUR_BASE + c);
            g_fontGlyphs[c] = MakeSolidImage(8, 8, col.r, col.g, col.b);
        }
        for (int d = 0; d < MONSTER_DIGIT_COUNT; ++d) {
            const Colour col = PaletteColour(DIGIT_COLOUR_BASE + d);
            g_monsterDigits[d] = MakeSolidImage(8, 8, col.r, col.g, col.b);
        }
        // Kind 5's name: code 1 first and code 2 last on the first line,
        // code 3 fourth on the second.
        g_textMap.cells[2 * KIND][0] = 1;
        g_textMap.cells[2 * KIND][12] = 2;
        g_textMap.cells[2 * KIND + 1][3] = 3;
        slot_ = FindFreeMonsterSlot();
        MonsterRecord& m = g_monsters[slot_];
        m.kind = KIND;
        m.hp = 7;
        m.x = MX;
        m.y = MY;
        m.width = 16;
        m.height = 16;
        // Clearing leaves every pixel at palette index 0, which the blank checks below rely on.
        ClearRenderTarget(nullptr);
    }
    MonsterRecord& Monster() { return g_monsters[slot_]; }
    // The colour index at the middle of the 8 x 8 cell whose top-left is (x, y).
    static int CellAt(int x, int y) { return ColourIndexAt(x + 4, y + 4); }
    static int Glyph(int code) { return GLYPH_COLOUR_BASE + code; }
    static int Digit(int d) { return DIGIT_COLOUR_BASE + d; }
    // Samples every second pixel of the 320 x 240 screen, which still lands inside every 8 x 8
    // cell. Any pixel other than index 0, including an unknown colour (-1), counts as drawn.
    static bool ScreenIsBlank() {
        for (int y = 0; y < 240; y += 2)
            for (int x = 0; x < 320; x += 2)
                if (ColourIndexAt(x, y) != 0) return false;
        return true;
    }
    int slot_ = 0;
};

// Mode 3 draws hit points only, one cell row above the monster. The last digit sits at cx + 4
// (112), and the places to its left stay blank rather than showing zeros.
TEST_F(MonsterLabelsTest, ModeThreeDrawsTheHitPointsWithoutLeadingZeros) {
    DrawMonsterLabels(3);
    EXPECT_EQ(CellAt(108 + 4, MY - 8), Digit(7));
    EXPECT_EQ(CellAt(108 - 4, MY - 8), 0);
    EXPECT_EQ(CellAt(108 - 12, MY - 8), 0);
    EXPECT_EQ(CellAt(56, MY - 24), 0);  // no name
}

struct HpCase {
    int hp;
    int digits[4];  // at cx - 20, cx - 12, cx - 4, cx + 4; -1 = none
};

std::ostream& operator<<(std::ostream& os, const HpCase& c) { return os << "hp " << c.hp; }

class HitPointDigitsTest : public MonsterLabelsTest, public ::testing::WithParamInterface<HpCase> {};

// Places run right to left from cx + 4, 8 pixels apart. Example: 250 puts 0 at cx + 4, 5 at cx - 4
// and 2 at cx - 12, and leaves cx - 20 blank.
TEST_P(HitPointDigitsTest, DigitsSitRightOfTheirPlaces) {
    const HpCase c = GetParam();
    Monster().hp = c.hp;
    DrawMonsterLabels(3);
    const int xs[4] = {108 - 20, 108 - 12, 108 - 4, 108 + 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CellAt(xs[i], MY - 8), c.digits[i] < 0 ? 0 : Digit(c.digits[i])) << "place " << i;
    }
}

// 1005 keeps its inner zeros. For 12345 the four checked places hold 2, 3, 4 and 5; the place the
// 1 would take is not checked.
INSTANTIATE_TEST_SUITE_P(Values, HitPointDigitsTest,
                         ::testing::Values(HpCase{250, {-1, 2, 5, 0}}, HpCase{10, {-1, -1, 1, 0}},
                                           HpCase{1005, {1, 0, 0, 5}}, HpCase{12345, {2, 3, 4, 5}},
                                           HpCase{100, {-1, 1, 0, 0}}));

// The name's left edge is cx - 52: 13 cells of 8 pixels make 104, half of which is 52, so the
// first line starts at 56. Code 2 in column 12 lands at 56 + 96, and the two name lines sit at MY
// - 24 and MY - 16.
TEST_F(MonsterLabelsTest, ModeOneStacksTheNameOverTheHitPoints) {
    DrawMonsterLabels(1);
    const int left = 108 - 52;
    EXPECT_EQ(CellAt(left, MY - 24), Glyph(1));
    EXPECT_EQ(CellAt(left + 8 * 12, MY - 24), Glyph(2));
    EXPECT_EQ(CellAt(left + 8 * 3, MY - 16), Glyph(3));
    EXPECT_EQ(CellAt(108 + 4, MY - 8), Digit(7));
}

// Without hit points the name moves down 8 pixels and takes the line the digits would use.
TEST_F(MonsterLabelsTest, ModeTwoPutsTheNameRightAboveTheMonster) {
    DrawMonsterLabels(2);
    const int left = 108 - 52;
    EXPECT_EQ(CellAt(left, MY - 16), Glyph(1));
    EXPECT_EQ(CellAt(left + 8 * 3, MY - 8), Glyph(3));
    EXPECT_EQ(CellAt(108 + 4, MY - 8), 0);  // no hit points
}

// The left edge stays at cx - 52 for a 20-column map, so column 19 lands 152 pixels to the right
// instead of the name being centred again.
TEST_F(MonsterLabelsTest, WiderTextMapRunsOnToTheRight) {
    g_textMap.width = 20;
    g_textMap.cells[2 * KIND][19] = 4;
    DrawMonsterLabels(2);
    EXPECT_EQ(CellAt(108 - 52 + 8 * 19, MY - 16), Glyph(4));
}

// Screen position is world minus camera plus screen origin: x 108 - 40 + 8 = 76 and y 120 - 30 + 4
// = 94. The shake offsets of 5 and -3 appear nowhere in the expected cells.
TEST_F(MonsterLabelsTest, LabelsFollowTheCameraButNotItsShake) {
    g_camera.x = 40;
    g_camera.y = 30;
    g_camera.screenX = 8;
    g_camera.screenY = 4;
    g_camera.shakeOffsetX = 5;
    g_camera.shakeOffsetY = -3;
    DrawMonsterLabels(1);
    const int cx = 108 - 40 + 8;
    const int top = MY - 30 + 4;
    EXPECT_EQ(CellAt(cx - 52, top - 24), Glyph(1));
    EXPECT_EQ(CellAt(cx + 4, top - 8), Digit(7));
}

// NO_LABEL_GLYPH in the name's first cell suppresses the whole label, hit points included, in
// every mode 0..3.
TEST_F(MonsterLabelsTest, NoLabelGlyphHidesNameAndHitPoints) {
    g_textMap.cells[2 * KIND][0] = NO_LABEL_GLYPH;
    for (int mode = 0; mode <= 3; ++mode) DrawMonsterLabels(mode);
    EXPECT_TRUE(ScreenIsBlank());
}

struct SkipCase {
    const char* what;
    void (*change)(MonsterRecord& m);
};

std::ostream& operator<<(std::ostream& os, const SkipCase& c) { return os << c.what; }

class SkippedRecordTest : public MonsterLabelsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedRecordTest, GetsNoLabel) {
    GetParam().change(Monster());
    DrawMonsterLabels(1);
    EXPECT_TRUE(ScreenIsBlank()) << GetParam().what;
}

// Each case changes one field of an otherwise labelled monster: hp 0 frees it, x or y 0 parks it,
// and a non-zero variant or hidden value skips it.
INSTANTIATE_TEST_SUITE_P(Records, SkippedRecordTest,
                         ::testing::Values(SkipCase{"free", [](MonsterRecord& m) { m.hp = 0; }},
                                           SkipCase{"parked at x 0", [](MonsterRecord& m) { m.x = 0; }},
                                           SkipCase{"parked at y 0", [](MonsterRecord& m) { m.y = 0; }},
                                           SkipCase{"a sub-type", [](MonsterRecord& m) { m.variant = 1; }},
                                           SkipCase{"hidden", [](MonsterRecord& m) { m.hidden = 1; }}));

// Kind 27's name is in row 54 (2 * 27). Either sight item alone shows it, since the inventory is
// reset each pass, and so does the attract scene with an empty inventory. The screen is cleared
// before each draw so the earlier glyph cannot pass the check.
TEST_F(MonsterLabelsTest, GhostsNeedASeeingItemOutsideTheParade) {
    Monster().kind = 27;
    g_textMap.cells[54][0] = 5;
    DrawMonsterLabels(2);
    EXPECT_TRUE(ScreenIsBlank());
    for (int item : {INV_GHOST_SIGHT_3F, INV_GHOST_SIGHT}) {
        g_inventory = Inventory{};
        g_inventory[item] = 1;
        ClearRenderTarget(nullptr);
        DrawMonsterLabels(2);
        EXPECT_EQ(CellAt(108 - 52, MY - 16), Glyph(5));
    }
    g_inventory = Inventory{};
    g_sceneState = SCENE_ATTRACT;
    ClearRenderTarget(nullptr);
    DrawMonsterLabels(2);
    EXPECT_EQ(CellAt(108 - 52, MY - 16), Glyph(5));
}

// While the guardian's state is 0 its name comes from row 168 instead of its own row; state 1
// switches to row 2 * kind.
TEST_F(MonsterLabelsTest, SealedGuardianShowsItsSecondNameUntilItWakes) {
    Monster().kind = MONSTER_SEALED_GUARDIAN;
    g_textMap.cells[2 * MONSTER_SEALED_GUARDIAN][0] = 6;
    g_textMap.cells[168][0] = 7;
    DrawMonsterLabels(2);
    EXPECT_EQ(CellAt(108 - 52, MY - 16), Glyph(7));
    Monster().state = 1;
    ClearRenderTarget(nullptr);
    DrawMonsterLabels(2);
    EXPECT_EQ(CellAt(108 - 52, MY - 16), Glyph(6));
}

// Modes outside 1..3 draw nothing, whether 0 or out of range.
TEST_F(MonsterLabelsTest, ModeZeroAndUnknownModesDrawNothing) {
    DrawMonsterLabels(0);
    DrawMonsterLabels(4);
    DrawMonsterLabels(-1);
    EXPECT_TRUE(ScreenIsBlank());
}

}  // namespace
