// Treasure chests: the chest that holds an item (or the exit door) and opens
// for a hero standing beside it, and the biting chest left for a mimic.
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/floor_items.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

namespace {

enum ChestState : int {
    CHEST_SETTLING = 0,
    CHEST_FALLING = 1,
    CHEST_RESTING = 2,
    CHEST_BITING = 3,
    CHEST_OPENED = 4,
};

// ---- shapes ---------------------------------------------------------------------
// A chest's box (its lower 24 x 16, at its left) and its bite (the 24 x 24 at
// its left) do not turn with it: placed as written whichever way it faces.
// Its biting picture leans 8 pixels toward a hero on its right and stands
// at its corner for one on its left; the row's width of 40 (not the 32 of
// the sheet) makes those two places mirror images of each other.
constexpr ShapeBox CHEST_BOX = {0, 8, 24, 16};
constexpr MonsterShape CHEST_SHAPE = {32, 24, CHEST_BOX, CHEST_BOX, {0, 0, 32}};
constexpr ShapeBox CHEST_BITE = {0, 0, 24, 24};
constexpr PicturePlace BITING_PICTURE = {-8, 0, 40};

constexpr int CHEST_SHIFT = 8;
constexpr int CHEST_SHIFTS = 8;  // a ninth look still in a wall moves it to the hero:
constexpr int AT_HERO_DX = -12;  // its top-left this far from his centre
constexpr int AT_HERO_DY = -24;
constexpr int CHEST_RIGHT_COLUMN = 3;  // its rightmost 8 pixels
constexpr int CHEST_FLOOR_ROW = 3;     // the row under its 24 pixels
constexpr int CHEST_FALL_SPEED = 2;
constexpr int FRAME_CLOSED = 0;
constexpr int FRAME_OPEN = 2;
constexpr int FRAME_UNSEEN = 3;  // no tile: the disguised key chest
constexpr int BITE_FRAMES = 50;
constexpr int OPEN_FRAMES = 60;
constexpr int OPEN_BLINK_FROM = 40;
constexpr int DOOR_OFFSET_X = 20;
constexpr int ITEM_OFFSET_X = 8;
constexpr int CHEST_OPEN_VOLUME = 160;
constexpr int BITE_KNOCKBACK = 20;
constexpr int CHEST_FEET_DY = 8;     // a hero beside it has his centre this far below its top
constexpr int CHEST_REACH_LEFT = 8;  // he may stand this far left of its left edge
constexpr int KEY_DISGUISE_LEVEL = 6;

bool IsDisguised(const MonsterRecord& m) {
    return m.carriedItem == ITEM_KEY && GetMonsterLevel() >= KEY_DISGUISE_LEVEL && g_inventory[INV_KEY_SIGHT] == 0;
}

int ClosedFrame(const MonsterRecord& m) { return IsDisguised(m) ? FRAME_UNSEEN : FRAME_CLOSED; }

void GuardUnlessRecoiling(MonsterRecord& m) {
    if (m.guard < 2) m.guard = 1;
}

// Out of the walls, 8 pixels a look: right from a wall at its top-left,
// left from one at its rightmost column.
void PushOutOfWalls(MonsterRecord& m) {
    const int cw = g_areaMap.chipWidth;
    const int ch = g_areaMap.chipHeight;
    for (int look = 0;; ++look) {
        const int col = m.x / cw;
        const int row = m.y / ch;
        const bool wallLeft = IsAreaWallCell(col, row);
        const bool wallRight = !wallLeft && IsAreaWallCell(col + CHEST_RIGHT_COLUMN, row);
        if (!wallLeft && !wallRight) return;
        if (look == CHEST_SHIFTS) {
            m.x = HeroCentreX() + AT_HERO_DX;
            m.y = HeroCentreY() + AT_HERO_DY;
            return;
        }
        m.x += wallLeft ? CHEST_SHIFT : -CHEST_SHIFT;
    }
}

// Returns true when the chest was freed.
bool RunOpened(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (IsDisguised(m)) {
        FreeMonster(slot);
        return true;
    }
    m.frame = FRAME_OPEN;
    if (m.animCounter < OPEN_BLINK_FROM) m.hidden = (m.animCounter % 4) / 2;
    --m.animCounter;
    if (m.animCounter <= 0) {
        FreeMonster(slot);
        return true;
    }
    return false;
}

// The chest's opening leaves its draw offset and its bite to its states (a
// chest that settles after a bite keeps both until it is back at rest), so
// it is written here rather than with OpenMonsterFrame; it is shown,
// untouchable and pushes nobody until its state says otherwise.
void OpenChestFrame(MonsterRecord& m) {
    m.width = CHEST_SHAPE.width;
    m.height = CHEST_SHAPE.height;
    PlaceFixedBoxes(m, CHEST_SHAPE);
    m.invulnerable = 1;
    m.notSolid = 1;
    m.hidden = 0;
}

void RunBiting(MonsterRecord& m) {
    const MonsterKind& k = g_monsterKinds[m.kind];
    m.hasHitPlayer = 0;
    m.invulnerable = 0;
    m.facing = FacingToward(HeroCentreX() >= CentreX(m));
    PlaceMonsterPicture(m, BITING_PICTURE);
    GuardUnlessRecoiling(m);
    SetBlow(m, k.attack, IMPACT_HEAVY_PUSH, BITE_KNOCKBACK);
    SetFixedAttackBox(m, 0, CHEST_BITE);
    m.frame = (m.animCounter % 8) / 4;
    --m.animCounter;
    if (m.animCounter <= 0) m.state = CHEST_SETTLING;
}

// Returns true when the chest was freed.
bool RunResting(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_LEFT;
    PlaceMonsterPicture(m, CHEST_SHAPE.picture);
    m.invulnerable = 0;
    GuardUnlessRecoiling(m);
    if (m.kind == MONSTER_BITING_CHEST && g_inventory[INV_MIMIC_BREAKER] > 0) m.guard = 0;
    ClearAttackBoxes(m);

    const int pcx = HeroCentreX();
    const bool beside = HeroCentreY() == m.y + CHEST_FEET_DY && m.x - CHEST_REACH_LEFT < pcx && pcx < m.x + m.width;
    if (beside) {
        if (m.kind == MONSTER_BITING_CHEST) {
            m.state = CHEST_BITING;
            m.animCounter = BITE_FRAMES;
        } else {
            PlaySoundEffect(SE_CHEST_OPEN, CHEST_OPEN_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
            m.state = CHEST_OPENED;
            m.animCounter = OPEN_FRAMES;
            if (m.carriedItem == ITEM_EXIT_DOOR) {
                PlaceExitDoor(m.x + DOOR_OFFSET_X, m.y);
            } else {
                SpawnFloorItem(m.carriedItem, m.x + ITEM_OFFSET_X, m.y);
            }
        }
    }
    if (m.state == CHEST_BITING) {
        RunBiting(m);
        return false;
    }
    if (m.state == CHEST_OPENED) return RunOpened(slot);
    m.frame = ClosedFrame(m);
    return false;
}

}  // namespace

void UpdateTreasureChest(int slot) {
    MonsterRecord* live = FindLiveMonster(slot);
    if (live == nullptr) return;
    MonsterRecord& m = *live;
    // Full hit points come from the table; never 0, which would make the
    // chest a free record that still holds its sprite.
    const int32_t fullHp = g_monsterKinds[m.kind].hp >= 1 ? g_monsterKinds[m.kind].hp : 1;
    OpenChestFrame(m);

    if (m.state == CHEST_SETTLING) {
        PushOutOfWalls(m);
        m.state = CHEST_FALLING;
        if (m.carriedItem == ITEM_EXIT_DOOR) {
            PlaceExitDoor(m.x + DOOR_OFFSET_X, m.y);
            FreeMonster(slot);
            return;
        }
    }
    if (m.state == CHEST_FALLING) {
        m.hp = fullHp;
        const int col = m.x / g_areaMap.chipWidth;
        const int row = m.y / g_areaMap.chipWidth + CHEST_FLOOR_ROW;  // cells are square
        if (!IsAreaWallCell(col, row)) {
            m.y += CHEST_FALL_SPEED;
            m.frame = ClosedFrame(m);
            return;
        }
        m.y -= m.y % g_areaMap.chipHeight;
        m.state = CHEST_RESTING;
    }
    // A chest's hit points are full again in every frame it acts.
    m.hp = fullHp;
    switch (m.state) {
        case CHEST_RESTING:
            RunResting(slot);
            break;
        case CHEST_BITING:
            RunBiting(m);
            break;
        case CHEST_OPENED:
            RunOpened(slot);
            break;
        default:
            break;  // a state no chest enters: it stays as it is
    }
}
