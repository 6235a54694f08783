// The head-up display: the life gauge, the inventory bar with the key
// compass, and the title card of an area. Everything but the gauge's bars is
// placed in fixed sprite slots and drawn by DrawSprites.
#include "game/stage/hud.h"

#include "game/game_state.h"
#include "platform.h"

int g_lifeBlinkCounter = 0;
int g_compassBlinkCounter = 0;

namespace {

constexpr int SLOT_LIFE_DIGITS = 200;
constexpr int SLOT_MAX_LIFE_DIGITS = 203;
constexpr int SLOT_LIFE_LABEL = 206;
constexpr int SLOT_KEY_ICON = 210;
constexpr int SLOT_TRUE_EQUIPMENT = 211;
constexpr int SLOT_EQUIPMENT = 212;
constexpr int SLOT_MAGIC_CHARGE = 219;
constexpr int SLOT_TREASURE = 220;
constexpr int SLOT_BAR_DIGITS = 240;
constexpr int SLOT_BAR_LAST = 249;
constexpr int TREASURE_PLACES = 18;

// Where the HUD shows its pieces, in screen pixels. The life gauge's bars
// at the bottom left, its label and counters on the row above them.
constexpr int GAUGE_LEFT = 32;
constexpr int GAUGE_TOP = 196;
constexpr int GAUGE_BOTTOM = 204;
constexpr int GAUGE_LENGTH = 100;
constexpr int LIFE_ROW_Y = 188;
constexpr int LIFE_LABEL_X = GAUGE_LEFT;
constexpr int LIFE_DIGITS_X = 104;      // the shown life, hundreds first
constexpr int MAX_LIFE_DIGITS_X = 136;  // the max life
constexpr int DIGIT_PITCH = 8;
// The inventory bar: the key, the true equipment and the six equipment parts
// in a row right of the counters; the magic charges under the max life.
constexpr int ICON_ROW_Y = 192;
constexpr int KEY_ICON_X = 168;
constexpr int TRUE_EQUIPMENT_X = 184;
constexpr int EQUIPMENT_X = 216;
constexpr int ICON_PITCH = 16;
constexpr int MAGIC_CHARGE_X = 136;
constexpr int MAGIC_CHARGE_Y = 196;
constexpr int MAGIC_CHARGE_DIGITS_X = 144;
// The treasures along the bottom edge, each count below its icon's right half.
constexpr int TREASURE_ROW_X = 8;
constexpr int TREASURE_ROW_Y = 216;
constexpr int TREASURE_COUNT_OFFSET_X = 8;
constexpr int TREASURE_COUNT_Y = 228;
// The title card in the middle of the screen: heading, stage row, area row,
// each number's tens and ones after its label.
constexpr int CARD_X = 120;
constexpr int CARD_HEADING_Y = 80;
constexpr int CARD_STAGE_Y = 112;
constexpr int CARD_AREA_Y = 128;
constexpr int CARD_TENS_X = 176;
constexpr int CARD_ONES_X = 184;
constexpr int CARD_LAST_AREA_LABEL_X = 160;  // the area label after the last area's word
constexpr int SLOT_CARD_HEADING = 200;
constexpr int SLOT_CARD_STAGE_LABEL = 201;
constexpr int SLOT_CARD_AREA_LABEL = 202;
constexpr int SLOT_CARD_STAGE_TENS = 203;
constexpr int SLOT_CARD_STAGE_ONES = 204;
constexpr int SLOT_CARD_AREA_TENS = 205;  // or the last area's word
constexpr int SLOT_CARD_AREA_ONES = 206;
constexpr int LABEL_LAST_AREA = 10;

const int32_t* ItemIcon(int kind) { return ImageTableEntry(g_itemImages, ITEM_ICON_COUNT, kind); }

// Layer of a sprite that blinks while it is the highlighted pickup: shown two
// frames, hidden two, starting hidden.
int HighlightLayer(bool highlighted) {
    const PickupHighlight& hl = g_pickupHighlight;
    if (highlighted && hl.framesLeft > 0) return (hl.framesLeft % 4) / 2;
    return 1;
}

// Width in pixels of value on a full bar of 100 for maxLife. A max life of 0
// or less (never given by the game, but the gauge must not divide by it)
// shows an empty bar.
int GaugeWidth(int value, int maxLife) {
    if (maxLife <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(value) * GAUGE_LENGTH / maxLife);
}

bool IsThreeAreaItem(int kind) { return kind == 8 || kind == 12 || kind == 14 || kind == 15; }
constexpr int KIND_KEY_COMPASS = 7;

}  // namespace

void DrawLifeGauge(int maxLife, int life, int healPool, int shownLife) {
    g_lifeBlinkCounter = healPool > 0 ? (g_lifeBlinkCounter + 1) % 4 : 0;
    const uint32_t lifeColour = PackColor((g_lifeBlinkCounter / 2) * 255, 255, 255);

    PaintRect(GAUGE_LEFT, GAUGE_TOP, GAUGE_LEFT + GaugeWidth(shownLife, maxLife), GAUGE_BOTTOM, PackColor(255, 0, 0),
              1);
    PaintRect(GAUGE_LEFT, GAUGE_TOP, GAUGE_LEFT + GaugeWidth(life, maxLife), GAUGE_BOTTOM, lifeColour, 1);
    PaintRect(GAUGE_LEFT, GAUGE_TOP, GAUGE_LEFT + GAUGE_LENGTH + 1, GAUGE_BOTTOM, PackColor(255, 255, 255), 0);

    SetScreenSprite(SLOT_LIFE_LABEL, LIFE_LABEL_X, LIFE_ROW_Y, &g_labelImages[LABEL_LIFE_GAUGE], 2);

    const int style = life <= maxLife / 4 ? DIGIT_WARNING_BASE : 0;
    const int divisors[3] = {100, 10, 1};
    for (int i = 0; i < 3; ++i) {
        SetScreenSprite(SLOT_LIFE_DIGITS + i, LIFE_DIGITS_X + DIGIT_PITCH * i, LIFE_ROW_Y,
                        DigitGlyph(style + DigitOf(shownLife, divisors[i])), 1);
        SetScreenSprite(SLOT_MAX_LIFE_DIGITS + i, MAX_LIFE_DIGITS_X + DIGIT_PITCH * i, LIFE_ROW_Y,
                        DigitGlyph(style + DigitOf(maxLife, divisors[i])), 1);
    }
}

int ComputeCompassGlyph() {
    if (g_keyPosition.x == 0 && g_keyPosition.y == 0) return 0;
    if (g_sceneState != SCENE_ATTRACT && g_progress.area == LAST_AREA) return 0;

    const int cx = g_player.x + g_player.width / 2;
    const int cy = g_player.y + g_player.height / 2;
    const int kx = g_keyPosition.x;
    const int ky = g_keyPosition.y;
    int h = kx < cx ? -1 : 1;
    int v = ky < cy ? -1 : 1;
    if (cx - 160 < kx && kx < cx + 128) h = 0;
    if (cy - 56 < ky && ky < cy + 40) v = 0;

    if (h == 0 && v == 0) {
        g_compassBlinkCounter = (g_compassBlinkCounter + 1) % 8;
        return g_compassBlinkCounter >= 4 ? 5 : 0;
    }
    // Numeric-keypad order: 7 8 9 above, 4 6 beside, 1 2 3 below.
    static const int glyphs[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    return glyphs[v + 1][h + 1];
}

void DrawInventoryBar(const Inventory& inventory) {
    PickupHighlight& hl = g_pickupHighlight;

    // Key: while it is carried the compass has nothing to point at.
    if (inventory[INV_KEY] > 0) {
        g_keyPosition.x = 0;
        g_keyPosition.y = 0;
        SetScreenSprite(SLOT_KEY_ICON, KEY_ICON_X, ICON_ROW_Y, ItemIcon(ITEM_KEY), HighlightLayer(hl.slot == INV_KEY));
    } else {
        ReleaseSpriteSlot(SLOT_KEY_ICON);
    }

    if (inventory[INV_TRUE_EQUIPMENT] > 0) {
        SetScreenSprite(SLOT_TRUE_EQUIPMENT, TRUE_EQUIPMENT_X, ICON_ROW_Y,
                        ItemIcon(int{INV_TRUE_EQUIPMENT} + ITEM_FIRST_SLOT),
                        HighlightLayer(hl.slot == INV_TRUE_EQUIPMENT));
    } else {
        ReleaseSpriteSlot(SLOT_TRUE_EQUIPMENT);
    }

    // Equipment: the highest tier owned of each part wins.
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        for (int tier = 0; tier < EQUIP_TIER_COUNT; ++tier) {
            const int s = EquipSlot(part, tier);
            if (inventory[s] > 0) {
                SetScreenSprite(SLOT_EQUIPMENT + part, EQUIPMENT_X + ICON_PITCH * part, ICON_ROW_Y,
                                ItemIcon(s + ITEM_FIRST_SLOT), HighlightLayer(hl.slot == s));
            }
        }
    }

    // Treasures: a 19th and later entry takes the first places again.
    int list[TREASURE_PLACES] = {};
    int listed = 0;
    for (int s = 1; s <= 22; ++s) {
        if (s == INV_TRUE_EQUIPMENT || inventory[s] <= 0) continue;
        list[listed % TREASURE_PLACES] = s + ITEM_FIRST_SLOT;
        ++listed;
    }
    for (int slot = SLOT_TREASURE; slot <= SLOT_BAR_LAST; ++slot) {
        ReleaseSpriteSlot(slot);
    }
    int digitSlot = SLOT_BAR_DIGITS;
    const int places = listed < TREASURE_PLACES ? listed : TREASURE_PLACES;
    for (int i = 0; i < places; ++i) {
        const int k = list[i];
        const int x = TREASURE_ROW_X + ICON_PITCH * i;
        SetScreenSprite(SLOT_TREASURE + i, x, TREASURE_ROW_Y, ItemIcon(k),
                        HighlightLayer(hl.slot + ITEM_FIRST_SLOT == k));
        if (digitSlot > SLOT_BAR_LAST) continue;
        if (IsThreeAreaItem(k)) {
            const int n = inventory[k - ITEM_FIRST_SLOT];
            SetScreenSprite(digitSlot++, x + TREASURE_COUNT_OFFSET_X, TREASURE_COUNT_Y, DigitGlyph(n > 9 ? 9 : n), 1);
        } else if (k == KIND_KEY_COMPASS) {
            SetScreenSprite(digitSlot++, x + TREASURE_COUNT_OFFSET_X, TREASURE_COUNT_Y,
                            ImageTableEntry(g_smallGlyphs, SMALL_GLYPH_COUNT, ComputeCompassGlyph()), 1);
        }
    }

    // Magic charges: hidden in the last area and on the last stage outside
    // the attract parade.
    const bool spells =
        inventory[INV_SHOCKWAVE_SPELL] > 0 || inventory[INV_QUAKE_SPELL] > 0 || inventory[INV_SCREEN_SPELL] > 0;
    const bool shownHere =
        g_sceneState == SCENE_ATTRACT || (g_progress.area != LAST_AREA && g_progress.stage != STAGE_COUNT);
    if (spells && shownHere) {
        SetScreenSprite(SLOT_MAGIC_CHARGE, MAGIC_CHARGE_X, MAGIC_CHARGE_Y, &g_smallGlyphs[SMALL_GLYPH_MAGIC_CHARGE],
                        HighlightLayer(hl.slot == INV_MAGIC_CHARGES));
        int charges = inventory[INV_MAGIC_CHARGES];
        if (charges > 99) charges = 99;
        if (digitSlot + 1 <= SLOT_BAR_LAST) {
            SetScreenSprite(digitSlot++, MAGIC_CHARGE_DIGITS_X, MAGIC_CHARGE_Y,
                            DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(charges, 10)), 1);
            SetScreenSprite(digitSlot++, MAGIC_CHARGE_DIGITS_X + DIGIT_PITCH, MAGIC_CHARGE_Y,
                            DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(charges, 1)), 1);
        }
    } else {
        ReleaseSpriteSlot(SLOT_MAGIC_CHARGE);
    }

    if (hl.framesLeft > 0) --hl.framesLeft;
}

void ShowAreaTitleCard(int stage, int area) {
    SetScreenSprite(SLOT_CARD_HEADING, CARD_X, CARD_HEADING_Y, &g_labelImages[LABEL_TITLE_CARD], 1);
    SetScreenSprite(SLOT_CARD_STAGE_LABEL, CARD_X, CARD_STAGE_Y, &g_labelImages[LABEL_STAGE], 1);
    if (DigitOf(stage, 10) != 0) {
        SetScreenSprite(SLOT_CARD_STAGE_TENS, CARD_TENS_X, CARD_STAGE_Y,
                        DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(stage, 10)), 1);
    }
    SetScreenSprite(SLOT_CARD_STAGE_ONES, CARD_ONES_X, CARD_STAGE_Y,
                    DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(stage, 1)), 1);
    if (area < LAST_AREA) {
        SetScreenSprite(SLOT_CARD_AREA_LABEL, CARD_X, CARD_AREA_Y, &g_labelImages[LABEL_AREA], 1);
        if (DigitOf(area, 10) != 0) {
            SetScreenSprite(SLOT_CARD_AREA_TENS, CARD_TENS_X, CARD_AREA_Y,
                            DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(area, 10)), 1);
        }
        SetScreenSprite(SLOT_CARD_AREA_ONES, CARD_ONES_X, CARD_AREA_Y,
                        DigitGlyph(DIGIT_SECOND_STYLE_BASE + DigitOf(area, 1)), 1);
    } else {
        SetScreenSprite(SLOT_CARD_AREA_TENS, CARD_X, CARD_AREA_Y, &g_labelImages[LABEL_LAST_AREA], 1);
        SetScreenSprite(SLOT_CARD_AREA_LABEL, CARD_LAST_AREA_LABEL_X, CARD_AREA_Y, &g_labelImages[LABEL_AREA], 1);
    }
    DrawHudTryCount();
    DrawHudPlayTime();
    PlaceModeLabels();
    DrawSprites();
}
