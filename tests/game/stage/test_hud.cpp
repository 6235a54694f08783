// The head-up display: the life gauge's bars and digits, the inventory bar
// with its highlight, treasure list, compass and magic charges, and the
// title card.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Fixture for the HUD drawing calls: each test starts from a reset headless game with both blink
// counters at 0, no pickup highlight, no key position, stage play on stage 3 area 2, a hero of
// full size and an empty back screen.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        // DrawLifeGauge and the compass advance these counters on each call, so the blink tests
        // count their frames from 0.
        g_lifeBlinkCounter = 0;
        g_compassBlinkCounter = 0;
        g_pickupHighlight = PickupHighlight{};
        g_keyPosition = KeyPosition{};
        g_sceneState = SCENE_STAGE_PLAY;
        // Stage 3 area 2 is neither stage 12 nor area 15, so the compass and the magic charges are
        // drawn unless a test moves there.
        g_progress.stage = 3;
        g_progress.area = 2;
        g_player = PlayerRecord{};
        // The compass measures from the hero's centre, so the hero needs its real size; the
        // compass cases put that centre at (1012, 1016) for a hero at (1000, 1000).
        g_player.width = PLAYER_WIDTH;
        g_player.height = PLAYER_HEIGHT;
        // Cleared so the pixel reads of IsRed and Rgb see only what the test draws.
        ClearRenderTarget(nullptr);
    }
    // True only for pure red (255, 0, 0); any other shade, the white frame included, fails.
    static bool IsRed(int x, int y) {
        int r, g, b;
        BackScreenRgb(x, y, &r, &g, &b);
        return r == 255 && g == 0 && b == 0;
    }
    static void Rgb(int x, int y, int* r, int* g, int* b) { BackScreenRgb(x, y, r, g, b); }
};

// ---- life gauge ----------------------------------------------------------------

TEST_F(Hud, ShownLifeBarAndDigits) {
    // Max life 120, life 0, no heal pool, shown value 75: the bar length and the digits come from
    // the shown value, while the digit colour comes from the life, so life 0 picks the warning set
    // although 75 is above a quarter.
    DrawLifeGauge(120, 0, 0, 75);
    // 75 x 100 / 120 = 62 pixels of red from x 32.
    EXPECT_TRUE(IsRed(33, 200));  // column 32 is the white frame
    // Red covers 62 columns from x 32, x 32..93, so 93 is the last red column and 94 the first
    // that is not.
    EXPECT_TRUE(IsRed(93, 200));
    EXPECT_FALSE(IsRed(94, 200));
    // 75 is padded to three digits, 075; the max 120 gives 1, 2, 0.
    const int shown[3] = {0, 7, 5};
    const int max[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        // Life 0 is at most a quarter: the warning style.
        EXPECT_EQ(g_spriteSlots[200 + i].image, &g_digitGlyphs[10 + shown[i]]);
        // Shown digits sit 8 pixels apart from x 104, max digits from x 136, on the row at y 188.
        EXPECT_EQ(g_spriteSlots[200 + i].x, 104 + 8 * i);
        EXPECT_EQ(g_spriteSlots[203 + i].image, &g_digitGlyphs[10 + max[i]]);
        EXPECT_EQ(g_spriteSlots[203 + i].x, 136 + 8 * i);
        EXPECT_EQ(g_spriteSlots[203 + i].y, 188);
    }
    EXPECT_EQ(g_spriteSlots[206].image, &g_labelImages[0]);
    EXPECT_EQ(g_spriteSlots[206].layer, 2);
    // The white frame of a full bar ends at x 132.
    int r, g, b;
    // White sums to 3 x 255 = 765 and black to 0; 132 is x 32 plus the 100 columns of a full bar.
    Rgb(132, 200, &r, &g, &b);
    EXPECT_EQ(r + g + b, 3 * 255);
    Rgb(133, 200, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}

// One gauge case: life, max life, and whether the digits should come from the warning glyph set
// (base 10) or the normal one (base 0).
struct WarningCase {
    int life;
    int maxLife;
    bool warning;
};

class LifeWarning : public Hud, public ::testing::WithParamInterface<WarningCase> {};

// Draws with the shown value equal to the life and no pool, then checks the ones digit of the life
// in slot 202 and of the max in slot 205, so the max digits change colour too.
TEST_P(LifeWarning, DigitsTurnToTheWarningColourAtAQuarter) {
    const WarningCase& c = GetParam();
    DrawLifeGauge(c.maxLife, c.life, 0, c.life);
    const int base = c.warning ? 10 : 0;
    EXPECT_EQ(g_spriteSlots[202].image, &g_digitGlyphs[base + c.life % 10]);
    EXPECT_EQ(g_spriteSlots[205].image, &g_digitGlyphs[base + c.maxLife % 10]);
}

// 30 of 120 is exactly a quarter and warns, 31 does not; with 241, whose quarter is 60.25, 60
// warns and 61 does not.
INSTANTIATE_TEST_SUITE_P(Quarter, LifeWarning,
                         ::testing::Values(WarningCase{30, 120, true}, WarningCase{31, 120, false},
                                           WarningCase{0, 120, true}, WarningCase{120, 120, false},
                                           WarningCase{60, 241, true}, WarningCase{61, 241, false}),
                         [](const ::testing::TestParamInfo<WarningCase>& info) {
                             // Names such as Life30Of120; no two cases share both numbers, so the
                             // names are unique.
                             return "Life" + std::to_string(info.param.life) + "Of" +
                                    std::to_string(info.param.maxLife);
                         });

// With a heal pool each call bumps g_lifeBlinkCounter, wrapping after 3, and picks the bar colour
// from it; x 40 lies inside the 50 columns of life 50 of 100.
TEST_F(Hud, LifeBarFlashesCyanAndWhiteWhileHealing) {
    // Counts 1, 2, 3, 0, 1 with a pool: cyan on 0 and 1, white on 2 and 3.
    const bool white[] = {false, true, true, false, false};
    for (bool w : white) {
        DrawLifeGauge(100, 50, 10, 50);
        int r, g, b;
        Rgb(40, 200, &r, &g, &b);
        // Cyan is (0, 255, 255) and white (255, 255, 255), so only the red channel tells them
        // apart.
        EXPECT_EQ(r, w ? 255 : 0);
        EXPECT_EQ(g, 255);
        EXPECT_EQ(b, 255);
    }
    // An empty pool sets the counter back to 0 and the bar loses its white phase.
    DrawLifeGauge(100, 50, 0, 50);
    EXPECT_EQ(g_lifeBlinkCounter, 0);
    int r, g, b;
    Rgb(40, 200, &r, &g, &b);
    EXPECT_EQ(r, 0);
}

// A max life of 0 would be the divisor of the bar length; the gauge draws no bar at all instead,
// nothing at x 33 or x 40.
TEST_F(Hud, ZeroMaxLifeDrawsEmptyBarsInsteadOfDividing) {
    DrawLifeGauge(0, 50, 0, 50);
    EXPECT_FALSE(IsRed(33, 200));
    int r, g, b;
    Rgb(40, 200, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(g_spriteSlots[203].image, &g_digitGlyphs[0]);
    DrawLifeGauge(-5, 50, 0, -3);  // nor does a negative one index past the digits
    // Shown value -3 leaves the first shown digit at glyph 0 instead of reaching before the glyph
    // table.
    EXPECT_EQ(g_spriteSlots[200].image, &g_digitGlyphs[0]);
}

// ---- inventory bar --------------------------------------------------------------

TEST_F(Hud, KeyAndTrueEquipmentIconsAndTheKeyClearsTheCompassTarget) {
    Inventory inv{};
    g_keyPosition = KeyPosition{300, 400};
    // Without the key or the true equipment, slots 210 and 211 stay hidden and the key position
    // stays as the compass target.
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[210].layer, 0);
    EXPECT_EQ(g_spriteSlots[211].layer, 0);
    EXPECT_EQ(g_keyPosition.x, 300);

    inv[INV_KEY] = 1;
    inv[INV_TRUE_EQUIPMENT] = 1;
    DrawInventoryBar(inv);
    // The key is item image 6 at x 168; the true equipment, image 10, sits 16 pixels to its right
    // at x 184.
    EXPECT_EQ(g_spriteSlots[210].image, &g_itemImages[6]);
    EXPECT_EQ(g_spriteSlots[210].x, 168);
    EXPECT_EQ(g_spriteSlots[210].layer, 1);
    EXPECT_EQ(g_spriteSlots[211].image, &g_itemImages[10]);
    EXPECT_EQ(g_spriteSlots[211].x, 184);
    // Owning the key zeroes g_keyPosition, which leaves the compass without a target.
    EXPECT_EQ(g_keyPosition.x, 0);
    EXPECT_EQ(g_keyPosition.y, 0);
}

// Each equipment part shows only its highest owned tier, in slot 212 + part at x 216 + 16 x part,
// with the item image of that tier's inventory slot plus 6.
TEST_F(Hud, HighestShieldTierShowsAndOnlyItsHighlightBlinks) {
    Inventory inv{};
    inv[EquipSlot(EQUIP_SHIELD, 1)] = 1;
    inv[EquipSlot(EQUIP_SHIELD, 3)] = 1;
    g_pickupHighlight = PickupHighlight{EquipSlot(EQUIP_SHIELD, 1), 4};
    DrawInventoryBar(inv);
    const SpriteSlot& s = g_spriteSlots[212 + EQUIP_SHIELD];
    EXPECT_EQ(s.image, &g_itemImages[EquipSlot(EQUIP_SHIELD, 3) + 6]);
    EXPECT_EQ(s.x, 216 + 16 * EQUIP_SHIELD);
    EXPECT_EQ(s.layer, 1);  // the tier-1 highlight blinks nothing
    // The highlight counts down by one per call even when it blinks nothing, 4 to 3.
    EXPECT_EQ(g_pickupHighlight.framesLeft, 3);

    // Highlighting the shown piece: hidden two frames, shown two, from hidden.
    g_pickupHighlight = PickupHighlight{EquipSlot(EQUIP_SHIELD, 3), 8};
    // The pattern puts the piece on layer 1 when framesLeft / 2 is odd before the call (7, 6, 3,
    // 2) and hides it when even (8, 5, 4, 1); once the count is 0 it stays shown.
    const int layers[] = {0, 1, 1, 0, 0, 1, 1, 0, 1, 1};  // framesLeft 8, 7, ..., 1, then 0
    for (int layer : layers) {
        DrawInventoryBar(inv);
        EXPECT_EQ(g_spriteSlots[212 + EQUIP_SHIELD].layer, layer);
    }
}

// A part owned at no tier leaves its sprite slot exactly as it was.
TEST_F(Hud, APartWithoutAnyTierKeepsItsSlot) {
    Inventory inv{};
    // Planted values the test can recognise afterwards: x 5, y 6, item image 3, layer 4.
    g_spriteSlots[212 + EQUIP_BOOTS] = SpriteSlot{5, 6, &g_itemImages[3], 0, 4, 0, 0};
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[212 + EQUIP_BOOTS].x, 5);
    EXPECT_EQ(g_spriteSlots[212 + EQUIP_BOOTS].layer, 4);
}

struct CounterCase {
    int slot;
    int count;
    int digit;
};

class ThreeAreaItem : public Hud, public ::testing::WithParamInterface<CounterCase> {};

// A lone counted item takes the first treasure place, slot 220 at (8, 216), with its count as a
// normal digit in slot 240 at (16, 228); counts above 9 show 9 and slot 241 stays hidden.
TEST_P(ThreeAreaItem, ShowsItsCounterUpToNine) {
    const CounterCase& c = GetParam();
    Inventory inv{};
    inv[c.slot] = c.count;
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[220].image, &g_itemImages[c.slot + 6]);
    EXPECT_EQ(g_spriteSlots[220].x, 8);
    EXPECT_EQ(g_spriteSlots[220].y, 216);
    EXPECT_EQ(g_spriteSlots[240].image, &g_digitGlyphs[c.digit]);
    EXPECT_EQ(g_spriteSlots[240].x, 16);
    EXPECT_EQ(g_spriteSlots[240].y, 228);
    EXPECT_EQ(g_spriteSlots[241].layer, 0);
}

// Counts 12 and 10 are capped to 9; 9, 3 and 1 show as they are.
INSTANTIATE_TEST_SUITE_P(Counters, ThreeAreaItem,
                         ::testing::Values(CounterCase{INV_GHOST_SIGHT_3F, 12, 9},
                                           CounterCase{INV_GHOST_SIGHT_3F, 3, 3}, CounterCase{INV_LIGHT_3F, 9, 9},
                                           CounterCase{INV_DOOR_SIGHT, 1, 1}, CounterCase{INV_KEY_SIGHT, 10, 9}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                             return "Slot" + std::to_string(info.param.slot) + "Count" +
                                    std::to_string(info.param.count);
                         });

// Owns every inventory slot 1 to 22 except the true equipment, more than the 18 places of the
// treasure row, with a key position set so the compass could have a target.
TEST_F(Hud, TreasureListWrapsAfterEighteenAndTheCompassDropsOut) {
    Inventory inv{};
    for (int s = 1; s <= 22; ++s) {
        if (s != INV_TRUE_EQUIPMENT) inv[s] = 1;
    }
    g_keyPosition = KeyPosition{500, 500};
    DrawInventoryBar(inv);
    // Slots 20, 21 and 22 (images 26 to 28) take the first three places, ahead of slot 5.
    EXPECT_EQ(g_spriteSlots[220].image, &g_itemImages[26]);
    EXPECT_EQ(g_spriteSlots[221].image, &g_itemImages[27]);
    EXPECT_EQ(g_spriteSlots[222].image, &g_itemImages[28]);
    EXPECT_EQ(g_spriteSlots[223].image, &g_itemImages[11]);  // slot 5, the fourth entry
    EXPECT_EQ(g_spriteSlots[237].image, &g_itemImages[25]);  // slot 19, the 18th place
    // Places are 16 pixels apart from x 8, so the 18th sits at 8 + 16 x 17 = 280.
    EXPECT_EQ(g_spriteSlots[237].x, 8 + 16 * 17);
    // Visible digit slots 240..249 may hold other glyphs, but none of the compass glyphs, small
    // glyphs 0 to 9.
    for (int slot = 240; slot <= 249; ++slot) {
        if (g_spriteSlots[slot].layer == 0) continue;
        const int32_t* img = g_spriteSlots[slot].image;
        EXPECT_FALSE(img >= &g_smallGlyphs[0] && img < &g_smallGlyphs[10]) << "compass glyph in slot " << slot;
    }
}

// A redraw after the items are gone must hide every treasure and digit slot 220..249 rather than
// leave the previous frame's sprites.
TEST_F(Hud, TreasureSlotsAreClearedWhenItemsAreGone) {
    Inventory inv{};
    inv[INV_LIGHT] = 1;
    inv[INV_LIGHT_3F] = 2;
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[221].layer, 1);
    inv = Inventory{};
    DrawInventoryBar(inv);
    for (int slot = 220; slot <= 249; ++slot) EXPECT_EQ(g_spriteSlots[slot].layer, 0) << slot;
}

// One compass case: a name, the key's offset from the hero's centre, the area and scene to draw
// in, and the small glyph expected in slot 240.
struct CompassCase {
    const char* name;
    int dx;  // key position relative to the hero's centre
    int dy;
    int area;
    int scene;
    int glyph;
};

class KeyCompass : public Hud, public ::testing::WithParamInterface<CompassCase> {};

// With only the key compass owned, it is the first treasure (item image 7) and its direction glyph
// goes to slot 240 at x 16.
TEST_P(KeyCompass, PointsTowardTheKey) {
    const CompassCase& c = GetParam();
    g_player.x = 1000;
    g_player.y = 1000;
    g_progress.area = c.area;
    g_sceneState = c.scene;
    g_keyPosition = KeyPosition{1012 + c.dx, 1016 + c.dy};
    Inventory inv{};
    inv[INV_KEY_COMPASS] = 1;
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[220].image, &g_itemImages[7]);
    EXPECT_EQ(g_spriteSlots[240].image, &g_smallGlyphs[c.glyph]);
    EXPECT_EQ(g_spriteSlots[240].x, 16);
}

// Glyphs follow a keypad: 7 8 9 above, 4 and 6 level, 1 2 3 below, 5 for here. dy -56 counts as
// up, 39 as level, 40 as down; dx 127 is still centred and 128 right. Area 15 shows glyph 0 in
// stage play, but the attract scene still points.
INSTANTIATE_TEST_SUITE_P(Directions, KeyCompass,
                         ::testing::Values(CompassCase{"Right", 200, 0, 2, SCENE_STAGE_PLAY, 6},
                                           CompassCase{"UpLeftAtTheLimits", -160, -56, 2, SCENE_STAGE_PLAY, 7},
                                           CompassCase{"Up", 0, -56, 2, SCENE_STAGE_PLAY, 8},
                                           CompassCase{"UpRight", 128, -56, 2, SCENE_STAGE_PLAY, 9},
                                           CompassCase{"Left", -161, 39, 2, SCENE_STAGE_PLAY, 4},
                                           CompassCase{"DownLeft", -300, 40, 2, SCENE_STAGE_PLAY, 1},
                                           CompassCase{"Down", 127, 40, 2, SCENE_STAGE_PLAY, 2},
                                           CompassCase{"DownRight", 128, 40, 2, SCENE_STAGE_PLAY, 3},
                                           CompassCase{"LastAreaShowsNothing", 200, 0, 15, SCENE_STAGE_PLAY, 0},
                                           CompassCase{"ParadeShowsTheLastAreaToo", 200, 0, 15, SCENE_ATTRACT, 6}),
                         [](const ::testing::TestParamInfo<CompassCase>& info) {
                             return std::string(info.param.name);
                         });

// g_keyPosition is zero from SetUp, so there is no target and glyph 0 is drawn.
TEST_F(Hud, CompassShowsNothingWithoutAKeyPosition) {
    Inventory inv{};
    inv[INV_KEY_COMPASS] = 1;
    DrawInventoryBar(inv);
    EXPECT_EQ(g_spriteSlots[240].image, &g_smallGlyphs[0]);
}

// Counters 1..3 show glyph 0, 4..7 glyph 5, 8..11 glyph 0 and 12 glyph 5 again, so here is lit
// when counter / 4 is odd.
TEST_F(Hud, HereGlyphBlinksFourFramesOnFourOff) {
    g_player.x = 1000;
    g_player.y = 1000;
    Inventory inv{};
    inv[INV_KEY_COMPASS] = 1;
    const int expected[] = {0, 0, 0, 5, 5, 5, 5, 0, 0, 0, 0, 5};  // counter 1, 2, 3, 4, ...
    for (int glyph : expected) {
        // Offset (100, 30) is under the 128 and 40 thresholds of the compass cases in both
        // directions, so the compass reports here.
        g_keyPosition = KeyPosition{1012 + 100, 1016 + 30};
        DrawInventoryBar(inv);
        EXPECT_EQ(g_spriteSlots[240].image, &g_smallGlyphs[glyph]);
    }
}

// One charge case: the spell owned (-1 for none), the charges, where and in which scene to draw,
// whether the icon shows, and the two digits expected.
struct ChargeCase {
    const char* name;
    int spellSlot;
    int charges;
    int stage;
    int area;
    int scene;
    bool shown;
    int tens;
    int ones;
};

class MagicCharges : public Hud, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(MagicCharges, ShownWithASpellOutsideTheLastAreaAndStage) {
    const ChargeCase& c = GetParam();
    g_progress.stage = c.stage;
    g_progress.area = c.area;
    g_sceneState = c.scene;
    Inventory inv{};
    // A negative spellSlot leaves every spell unowned.
    if (c.spellSlot >= 0) inv[c.spellSlot] = 1;
    inv[INV_MAGIC_CHARGES] = c.charges;
    DrawInventoryBar(inv);
    // Slot 219 is the charge icon, small glyph 10 at (136, 196).
    const SpriteSlot& icon = g_spriteSlots[219];
    EXPECT_EQ(icon.layer, c.shown ? 1 : 0);
    if (!c.shown) return;
    EXPECT_EQ(icon.image, &g_smallGlyphs[10]);
    EXPECT_EQ(icon.x, 136);
    EXPECT_EQ(icon.y, 196);
    // The spell icon itself takes the first treasure place; charges use the
    // first two bar digit slots.
    EXPECT_EQ(g_spriteSlots[240].image, &g_digitGlyphs[20 + c.tens]);
    EXPECT_EQ(g_spriteSlots[240].x, 144);
    EXPECT_EQ(g_spriteSlots[241].image, &g_digitGlyphs[20 + c.ones]);
    EXPECT_EQ(g_spriteSlots[241].x, 152);
}

// 37 shows 3 and 7; 150 is capped at 99; 40 charges without a spell show nothing.
INSTANTIATE_TEST_SUITE_P(
    Charges, MagicCharges,
    ::testing::Values(ChargeCase{"Shown", INV_QUAKE_SPELL, 37, 3, 2, SCENE_STAGE_PLAY, true, 3, 7},
                      ChargeCase{"CappedAt99", INV_SHOCKWAVE_SPELL, 150, 3, 2, SCENE_STAGE_PLAY, true, 9, 9},
                      ChargeCase{"HiddenInTheLastArea", INV_SCREEN_SPELL, 5, 3, 15, SCENE_STAGE_PLAY, false, 0, 0},
                      ChargeCase{"HiddenOnTheLastStage", INV_SCREEN_SPELL, 5, 12, 3, SCENE_STAGE_PLAY, false, 0, 0},
                      ChargeCase{"ParadeShowsThemAnywhere", INV_SCREEN_SPELL, 5, 12, 15, SCENE_ATTRACT, true, 0, 5},
                      ChargeCase{"HiddenWithoutASpell", -1, 40, 3, 2, SCENE_STAGE_PLAY, false, 0, 0}),
    [](const ::testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

// ---- title card -------------------------------------------------------------------

TEST_F(Hud, TitleCardShowsStageAndAreaWithoutLeadingZeros) {
    // Stage 12, area 3: labels 4 and 5 in slots 200 and 201, stage digits 1 and 2 as glyphs 21 and
    // 22 from x 176, label 6 at x 120, and the area's 3 as glyph 23 in slot 206 at y 128.
    ShowAreaTitleCard(12, 3);
    EXPECT_EQ(g_spriteSlots[200].image, &g_labelImages[4]);
    EXPECT_EQ(g_spriteSlots[201].image, &g_labelImages[5]);
    EXPECT_EQ(g_spriteSlots[203].image, &g_digitGlyphs[21]);
    EXPECT_EQ(g_spriteSlots[203].x, 176);
    EXPECT_EQ(g_spriteSlots[204].image, &g_digitGlyphs[22]);
    EXPECT_EQ(g_spriteSlots[202].image, &g_labelImages[6]);
    EXPECT_EQ(g_spriteSlots[202].x, 120);
    EXPECT_EQ(g_spriteSlots[205].layer, 0);  // tens digit 0 is not shown
    EXPECT_EQ(g_spriteSlots[206].image, &g_digitGlyphs[23]);
    EXPECT_EQ(g_spriteSlots[206].y, 128);
}

TEST_F(Hud, TitleCardOfTheLastAreaHasNoNumber) {
    // Stage 4 in area 15: the stage's tens 0 is hidden and its 4 is glyph 24; label 10 takes the
    // area number's place at x 120, label 6 moves to x 160, and slot 206 stays hidden.
    ShowAreaTitleCard(4, 15);
    EXPECT_EQ(g_spriteSlots[203].layer, 0);
    EXPECT_EQ(g_spriteSlots[204].image, &g_digitGlyphs[24]);
    EXPECT_EQ(g_spriteSlots[205].image, &g_labelImages[10]);
    EXPECT_EQ(g_spriteSlots[205].x, 120);
    EXPECT_EQ(g_spriteSlots[202].image, &g_labelImages[6]);
    EXPECT_EQ(g_spriteSlots[202].x, 160);
    EXPECT_EQ(g_spriteSlots[206].layer, 0);
}

}  // namespace
