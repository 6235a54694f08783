// Name and hit-point labels drawn over the monsters, straight onto the back
// screen after the sprites.
#include "game/frame/scene.h"
#include "game/hero/items.h"
#include "game/stage/area_assets.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_families.h"
#include "monsters/field/patrollers_crawlers_ghosts.h"
#include "monsters/monsters.h"
#include "platform.h"

namespace {

constexpr int LABEL_MODE_OFF = 0;
constexpr int LABEL_MODE_FULL = 1;
constexpr int LABEL_MODE_NAME = 2;
constexpr int LABEL_MODE_HP = 3;
constexpr int GLYPH_SIZE = 8;
constexpr int NAME_LEFT = 52;  // centres a line of 13 glyphs
constexpr int SEALED_NAME_ROW = 168;
// The name's two lines stand this far above the monster's top: above the
// hit points when both are shown, right above it when alone.
constexpr int NAME_RAISE_OVER_HP = 24;
constexpr int NAME_RAISE = 16;
// Up to four digits of hit points, the thousands digit 20 pixels left of the
// label's centre; leading zeros are not drawn.
constexpr int HP_DIGITS = 4;
constexpr int HP_LEFT = -20;

// A cell of the monster-name text map; rows and columns outside the record
// read as glyph 0, like rows past the file's height.
int NameCell(int col, int row) {
    if (col < 0 || col >= MAP_COLS || row < 0 || row >= MAP_ROWS) return 0;
    return g_textMap.cells[row][col];
}

// The ghosts are the kinds the ghost behaviour runs.
bool IsGhost(int kind) {
    const MonsterFamily* family = FindMonsterFamily(kind);
    return family != nullptr && family->update == UpdateGhost;
}

bool HasNoLabel(const MonsterRecord& m) {
    const int k = m.kind;
    if (NameCell(0, 2 * k) == NO_LABEL_GLYPH) return true;
    if (m.hp < 1 || m.x == 0 || m.y == 0 || m.variant != 0 || m.hidden != 0) return true;
    if (IsGhost(k) && g_inventory[INV_GHOST_SIGHT_3F] <= 0 && g_inventory[INV_GHOST_SIGHT] <= 0 &&
        g_sceneState != SCENE_ATTRACT) {
        return true;
    }
    return false;
}

void DrawNameLine(int row, int left, int y) {
    int width = g_textMap.width;
    if (width > MAP_COLS) width = MAP_COLS;
    for (int i = 0; i < width; ++i) {
        const int x = left + GLYPH_SIZE * i;
        if (x >= SCREEN_WIDTH) break;  // the rest of the line is off screen too
        BlitImage(x, y, GetFontGlyphImage(NameCell(i, row)), 1);
    }
}

void DrawHitPoints(int hp, int cx, int y) {
    const int digits[HP_DIGITS] = {(hp / 1000) % 10, (hp / 100) % 10, (hp / 10) % 10, hp % 10};
    bool shown = false;
    for (int i = 0; i < HP_DIGITS; ++i) {
        shown = shown || digits[i] > 0 || i == HP_DIGITS - 1;
        if (shown) BlitImage(cx + HP_LEFT + GLYPH_SIZE * i, y, g_monsterDigits[digits[i]], 1);
    }
}

}  // namespace

void DrawMonsterLabels(int mode) {
    if (mode != LABEL_MODE_FULL && mode != LABEL_MODE_NAME && mode != LABEL_MODE_HP) return;
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        const MonsterRecord& m = g_monsters[slot];
        if (m.kind < 0 || m.kind >= MONSTER_KIND_COUNT || HasNoLabel(m)) continue;
        // Shake offsets are left out: labels stay still while the view shakes.
        const int cx = m.x + m.width / 2 - g_camera.x + g_camera.screenX;
        const int top = m.y - g_camera.y + g_camera.screenY;
        if (mode == LABEL_MODE_FULL || mode == LABEL_MODE_NAME) {
            const bool sealed = m.kind == MONSTER_SEALED_GUARDIAN && m.state == 0;
            const int row = sealed ? SEALED_NAME_ROW : 2 * m.kind;
            const int raise = mode == LABEL_MODE_FULL ? NAME_RAISE_OVER_HP : NAME_RAISE;
            DrawNameLine(row, cx - NAME_LEFT, top - raise);
            DrawNameLine(row + 1, cx - NAME_LEFT, top - raise + GLYPH_SIZE);
        }
        if (mode == LABEL_MODE_FULL || mode == LABEL_MODE_HP) DrawHitPoints(m.hp, cx, top - GLYPH_SIZE);
    }
}
