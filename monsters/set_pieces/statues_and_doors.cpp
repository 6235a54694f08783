// The statues, the item doors and the final gate: the set pieces that open the
// way through the last stages and, at the very end, request the ending.
#include "monsters/set_pieces/statues_and_doors.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "game/stage/stage_play.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

// ---- shapes ---------------------------------------------------------------------
// The set pieces turn only to look at the hero: their boxes, pictures and
// blasts stay put whichever way they face, placed as written and never
// mirrored. Each has one box for its body and the sword.

struct SetPieceShape {
    MonsterShape shape;
    int notSolid;      // 1: the hero walks through it
    int invulnerable;  // 1: the sword is not tested against it
};

constexpr ShapeBox GAUNTLET_BODY = {0, 0, 24, 56};  // at the left of its 32-pixel record
constexpr ShapeBox TRIGGER_BODY = {0, 0, 32, 40};
constexpr ShapeBox DOOR_BODY = {0, 0, 24, 32};
constexpr SetPieceShape GAUNTLET_SHAPE = {{32, 40, GAUNTLET_BODY, GAUNTLET_BODY, {0, 0, 24}}, 0, 0};
constexpr SetPieceShape TRIGGER_SHAPE = {{32, 40, TRIGGER_BODY, TRIGGER_BODY, {0, 0, 32}}, 1, 0};
// The item doors and the final gate: a door never blocks and never takes a blow.
constexpr SetPieceShape DOOR_SHAPE = {{24, 32, DOOR_BODY, DOOR_BODY, {0, 0, 24}}, 1, 1};

// The sealed blast reaches from 48 pixels left of the object to 96 right of
// its left edge, whatever its width and facing.
constexpr int BLAST_LEFT = 48;
constexpr int BLAST_TOP = 8;
constexpr int BLAST_WIDTH = 144;
constexpr int BLAST_KNOCKBACK = 20;
constexpr int BLAST_FLASH_FRAMES = 8;
constexpr int BLAST_FLASH_PERIOD = 4;
constexpr int STATUE_BLAST_HEIGHT = 48;

// How near the hero must come: within 32 pixels of either side, and above a
// line 48 pixels below the object's top (or inside its height).
constexpr int NEAR_SIDE = 32;
constexpr int NEAR_BELOW = 48;

constexpr int SEAL_VOLUME = 180;
constexpr int DOOR_VOLUME = 150;

// Effects that are drawn as they are, never mirrored.
constexpr int NOT_MIRRORED = 0;

// Gauntlet statue.
constexpr int CRUMBLE_FRAMES = 100;
constexpr int CRUMBLE_FAST_BLINK_END = 50;

enum GauntletState : int {
    GAUNTLET_SEALED = 0,
    GAUNTLET_CALL_FIRST = 1,
    GAUNTLET_FIRST_FIGHT = 2,
    GAUNTLET_SECOND_FIGHT = 3,
    GAUNTLET_THIRD_FIGHT = 4,
    GAUNTLET_CRUMBLING = 5,
};

// Trigger statue.
constexpr int TRIGGER_GIFT_STAGE = 11;
constexpr int TRIGGER_GATE_STAGE = 12;
constexpr int GIFT_CHEST_DX = 4;
constexpr int GIFT_CHEST_DY = 16;
constexpr int APPEAR_EFFECT_DY = -8;
constexpr int FADE_FRAMES = 140;
constexpr int FADE_FAST_BLINK_END = 70;

enum TriggerState : int {
    TRIGGER_SEALED = 0,
    TRIGGER_GIVE_CHEST = 1,
    TRIGGER_RAISE_GATE = 2,
    TRIGGER_FADING = 3,
};

// Item door and final gate.
constexpr int DOOR_APPEAR_FRAMES = 70;
constexpr int DOOR_OPEN_FRAMES = 70;
constexpr int DOOR_SLOW_BLINK_END = 30;
constexpr int DOOR_FRAME_CLOSED = 0;

enum ItemDoorState : int {
    DOOR_APPEARING = 0,
    DOOR_CLOSED = 1,
    DOOR_OPENING = 2,
    DOOR_OPEN = 3,
};

constexpr int GATE_OPEN_FRAMES = 140;
constexpr int GATE_SLOW_BLINK_END = 70;
constexpr int GATE_FRAME_OPEN = 4;
constexpr int GATE_FRAME_CLOSED = 5;
constexpr int GATE_WALK_STEP = 16;
constexpr int GATE_WALK[] = {0, 1, 2, 3, ANIM_END};
constexpr int GATE_WALK_ENTRIES = static_cast<int>(sizeof GATE_WALK / sizeof GATE_WALK[0]);
// The ending is granted to a hero whose centre stands 24 to 42 pixels left
// of the resting gate.
constexpr int GATE_ASK_FAR = 42;
constexpr int GATE_ASK_NEAR = 24;

enum FinalGateState : int {
    GATE_MAKE_DOORS = 0,
    GATE_CLOSED = 1,
    GATE_OPENING = 2,
    GATE_STEPPING_ASIDE = 3,
    GATE_WAITING = 4,
    GATE_OPEN = 5,
};

bool Owns(int inventorySlot) { return g_inventory[inventorySlot] > 0; }

// The frame's common start of every set piece: shown, in its shape, no
// attack, the first picture of its sheet; solid and open to the sword as the
// piece is.
void OpenSetPieceFrame(MonsterRecord& m, const SetPieceShape& piece) {
    OpenFixedMonsterFrame(m, piece.shape);
    m.notSolid = piece.notSolid;
    m.invulnerable = piece.invulnerable;
    m.sheet = 0;
    m.frame = 0;
}

// The hero's centre within 32 pixels of the object's sides.
bool HeroBesideX(const MonsterRecord& m) {
    const int cx = HeroCentreX();
    return m.x - NEAR_SIDE < cx && cx < m.x + m.width + NEAR_SIDE;
}
// ... and above the line 48 pixels below its top.
bool HeroNearAbove(const MonsterRecord& m) { return HeroBesideX(m) && HeroCentreY() < m.y + NEAR_BELOW; }
// ... and within its height: he walks through it.
bool HeroWithin(const MonsterRecord& m) {
    const int cy = HeroCentreY();
    return HeroBesideX(m) && m.y < cy && cy < m.y + m.height;
}

// A blink while something fades or opens: shown on the frames where the
// counter is a multiple of the period.
bool IsBlinkOff(int counter, int period) { return counter % period != 0; }

// Spawns `kind` at (x, y) in the first free record; the slot, or 0 when no
// record was free or the spawn did not take.
int SpawnInFirstFree(int kind, int x, int y) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return 0;
    SpawnMonster(kind, slot, x, y);
    return g_monsters[slot].hp != 0 ? slot : 0;
}

int SpawnFighter(int kind, int x, int y) {
    const int slot = SpawnInFirstFree(kind, x, y);
    if (slot != 0) g_monsters[slot].carriedItem = ITEM_HEAL;
    return slot;
}

// The seven attribute cells of the statue's column, from its top row down.
// Cells left of or above the map are not written (the accessor drops the
// others).
void SetGauntletCells(const MonsterRecord& m, int value) {
    if (m.x < 0 || m.y < 0) return;
    const int col = m.x / g_areaMap.chipWidth;
    const int row = m.y / g_areaMap.chipHeight;
    for (int i = 0; i < GAUNTLET_CELLS; ++i) SetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row + i, value);
}

bool FighterGone(const MonsterRecord& m) { return FindLiveMonster(m.linked[0]) == nullptr; }

void FreeDecoys(MonsterRecord& m) {
    for (int i = 1; i <= GAUNTLET_DECOYS; ++i) {
        const MonsterRecord* decoy = FindLiveMonster(m.linked[i]);
        // Only the decoy itself is sent away, never a record that took its
        // slot after it was gone.
        if (decoy != nullptr && decoy->kind == MONSTER_GAUNTLET_SECOND_FIGHTER) FreeMonster(m.linked[i]);
        m.linked[i] = 0;
    }
}

// The door kept in a link, when the link still names a live door.
MonsterRecord* LinkedDoor(int slot) {
    MonsterRecord* door = FindLiveMonster(slot);
    return door != nullptr && door->kind == MONSTER_ITEM_DOOR ? door : nullptr;
}

bool DoorIsOpen(int slot) {
    const MonsterRecord* door = LinkedDoor(slot);
    return door != nullptr && door->state == DOOR_OPEN;
}

}  // namespace

bool StandSealed(MonsterRecord& m) {
    m.facing = FacingToward(HeroCentreX() >= CentreX(m));
    m.hasHitPlayer = 0;
    if (m.guard > 1) return true;
    m.guard = 1;
    return false;
}

void BlastSealed(MonsterRecord& m, int blastHeight) {
    m.attackDamage = m.attack;
    m.impactKind = IMPACT_HEAVY_PUSH;
    m.knockback = BLAST_KNOCKBACK;
    SetFixedAttackBox(m, 0, ShapeBox{-BLAST_LEFT, BLAST_TOP, BLAST_WIDTH, blastHeight});
    g_camera.flashFramesLeft = BLAST_FLASH_FRAMES;
    g_camera.flashPeriod = BLAST_FLASH_PERIOD;
}

void UpdateGauntletStatue(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenSetPieceFrame(m, GAUNTLET_SHAPE);
    SetGauntletCells(m, CELL_WALL);

    if (m.state == GAUNTLET_SEALED) {
        if (StandSealed(m)) {
            BlastSealed(m, STATUE_BLAST_HEIGHT);
        } else if (HeroNearAbove(m) && Owns(INV_KEY)) {
            m.state = GAUNTLET_CALL_FIRST;
            PlaySoundEffect(SE_FLARE, SEAL_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
        }
        return;
    }

    // Each fight, once its fighter is gone, calls the next one at once.
    if (m.state == GAUNTLET_CALL_FIRST) {
        const int y = RollRandom(1) == 0 ? FIRST_FIGHTER_Y_HIGH : FIRST_FIGHTER_Y_LOW;
        m.linked[0] = SpawnFighter(MONSTER_GAUNTLET_FIRST_FIGHTER, FIRST_FIGHTER_X, y);
        m.state = GAUNTLET_FIRST_FIGHT;
    }
    if (m.state == GAUNTLET_FIRST_FIGHT && FighterGone(m)) {
        m.linked[0] = SpawnFighter(MONSTER_GAUNTLET_SECOND_FIGHTER, SECOND_FIGHTER_X, SECOND_FIGHTER_Y);
        for (int i = 1; i <= GAUNTLET_DECOYS; ++i) {
            m.linked[i] = SpawnInFirstFree(MONSTER_GAUNTLET_SECOND_FIGHTER, SECOND_FIGHTER_X, SECOND_FIGHTER_Y);
            if (m.linked[i] != 0) g_monsters[m.linked[i]].variant = 1;
        }
        m.state = GAUNTLET_SECOND_FIGHT;
    }
    if (m.state == GAUNTLET_SECOND_FIGHT && FighterGone(m)) {
        FreeDecoys(m);
        m.linked[0] = SpawnFighter(MONSTER_GAUNTLET_THIRD_FIGHTER, m.x + THIRD_FIGHTER_DX, m.y + THIRD_FIGHTER_DY);
        m.state = GAUNTLET_THIRD_FIGHT;
    }
    if (m.state == GAUNTLET_THIRD_FIGHT && FighterGone(m)) {
        SpawnExplosionOver(m);
        m.linked[0] = 0;
        m.state = GAUNTLET_CRUMBLING;
    }

    if (m.state >= GAUNTLET_FIRST_FIGHT && m.state <= GAUNTLET_THIRD_FIGHT) {
        // The statue stirs while a fighter is out: frames 0, 0, 1, 1.
        m.frame = m.animCounter / 2;
        m.animCounter = (m.animCounter + 1) % 4;
        return;
    }

    if (m.state == GAUNTLET_CRUMBLING) {
        if (m.timer > CRUMBLE_FRAMES) {
            // The passage opens, whatever the map held in those cells.
            SetGauntletCells(m, CELL_OPEN);
            FreeMonster(slot);
            return;
        }
        m.hidden = IsBlinkOff(m.timer, m.timer < CRUMBLE_FAST_BLINK_END ? 2 : 4) ? 1 : 0;
        ++m.timer;
        m.frame = 1;
    }
}

void UpdateTriggerStatue(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenSetPieceFrame(m, TRIGGER_SHAPE);

    switch (m.state) {
        case TRIGGER_SEALED: {
            if (StandSealed(m)) {
                BlastSealed(m, STATUE_BLAST_HEIGHT);
                return;
            }
            const int level = GetMonsterLevel();
            if (level == TRIGGER_GIFT_STAGE && HeroNearAbove(m) && Owns(INV_TRUE_EQUIPMENT)) {
                m.state = TRIGGER_GIVE_CHEST;
            } else if (level == TRIGGER_GATE_STAGE && HeroWithin(m)) {
                m.state = TRIGGER_RAISE_GATE;
            }
            return;
        }
        case TRIGGER_GIVE_CHEST: {
            m.notSolid = 0;
            SpawnEffect(EFFECT_APPEAR_SOURCE, m.x, m.y + APPEAR_EFFECT_DY, NOT_MIRRORED);
            const int chest = SpawnInFirstFree(MONSTER_TREASURE_CHEST, m.x + GIFT_CHEST_DX, m.y + GIFT_CHEST_DY);
            if (chest != 0) g_monsters[chest].carriedItem = TRIGGER_STATUE_GIFT;
            m.state = TRIGGER_FADING;
            m.timer = 0;
            break;
        }
        case TRIGGER_RAISE_GATE:
            SpawnInFirstFree(MONSTER_FINAL_GATE, FINAL_GATE_X, FINAL_GATE_Y);
            m.state = TRIGGER_FADING;
            m.timer = 0;
            break;
        default:
            break;
    }

    if (m.state == TRIGGER_FADING) {
        m.notSolid = 0;
        m.invulnerable = 1;
        if (m.timer > FADE_FRAMES) {
            FreeMonster(slot);
            return;
        }
        m.hidden = IsBlinkOff(m.timer, m.timer < FADE_FAST_BLINK_END ? 2 : 4) ? 1 : 0;
        ++m.timer;
    }
}

void UpdateItemDoor(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenSetPieceFrame(m, DOOR_SHAPE);
    const int openFrame = m.variant + 1;

    switch (m.state) {
        case DOOR_APPEARING:
            if (m.timer > DOOR_APPEAR_FRAMES) m.state = DOOR_CLOSED;
            // The blinking quickens: one frame in four, then every other frame.
            m.hidden = IsBlinkOff(m.timer, m.timer < DOOR_SLOW_BLINK_END ? 4 : 2) ? 1 : 0;
            ++m.timer;
            return;
        case DOOR_CLOSED: {
            m.frame = DOOR_FRAME_CLOSED;
            const bool spellOwned = (m.variant == DOOR_SHOCKWAVE && Owns(INV_SHOCKWAVE_SPELL)) ||
                                    (m.variant == DOOR_QUAKE && Owns(INV_QUAKE_SPELL));
            if (!HeroWithin(m) || !spellOwned) return;
            PlaySoundEffect(SE_CONFIRM, DOOR_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x, m.y);
            m.state = DOOR_OPENING;
            m.timer = 0;
            [[fallthrough]];
        }
        case DOOR_OPENING:
            if (m.timer > DOOR_OPEN_FRAMES) m.state = DOOR_OPEN;
            m.frame = IsBlinkOff(m.timer, m.timer < DOOR_SLOW_BLINK_END ? 4 : 2) ? DOOR_FRAME_CLOSED : openFrame;
            ++m.timer;
            return;
        case DOOR_OPEN:
            m.frame = openFrame;
            return;
        default:
            return;
    }
}

void UpdateFinalGate(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenSetPieceFrame(m, DOOR_SHAPE);

    switch (m.state) {
        case GATE_MAKE_DOORS:
            m.notSolid = 0;
            for (int i = 0; i < ITEM_DOOR_COUNT; ++i) {
                const ItemDoorPlace& place = ITEM_DOOR_PLACES[i];
                if (place.effect) SpawnEffect(EFFECT_APPEAR_SOURCE, place.effectX, place.effectY, NOT_MIRRORED);
                m.linked[i] = SpawnInFirstFree(MONSTER_ITEM_DOOR, place.x, place.y);
                if (m.linked[i] != 0) g_monsters[m.linked[i]].variant = i;
            }
            m.state = GATE_CLOSED;
            m.timer = 0;
            return;
        case GATE_CLOSED:
            m.frame = GATE_FRAME_CLOSED;
            if (HeroNearAbove(m) && DoorIsOpen(m.linked[DOOR_SHOCKWAVE]) && DoorIsOpen(m.linked[DOOR_QUAKE])) {
                m.state = GATE_OPENING;
                PlaySoundEffect(SE_APPEARANCE, SEAL_VOLUME, SE_MODE_RESTART, CentreX(m), CentreY(m));
            }
            return;
        case GATE_OPENING:
            if (m.timer > GATE_OPEN_FRAMES) {
                m.animCounter = 0;
                m.state = GATE_STEPPING_ASIDE;
            }
            m.frame = IsBlinkOff(m.timer, m.timer < GATE_SLOW_BLINK_END ? 4 : 2) ? GATE_FRAME_CLOSED : 0;
            ++m.timer;
            return;
        case GATE_STEPPING_ASIDE: {
            // A gate placed left of its resting place rests where it stands
            // rather than walking off the map.
            if (m.x <= FINAL_GATE_REST_X) {
                m.state = GATE_WAITING;
                return;
            }
            if (m.animCounter % 2 == 0) --m.x;  // half a pixel a frame
            int entry = m.animCounter / GATE_WALK_STEP;
            if (entry < 0 || entry >= GATE_WALK_ENTRIES || GATE_WALK[entry] == ANIM_END) {
                m.animCounter = 0;
                entry = 0;
            }
            m.frame = GATE_WALK[entry];
            ++m.animCounter;
            const int next = m.animCounter / GATE_WALK_STEP;
            if (next >= GATE_WALK_ENTRIES || GATE_WALK[next] == ANIM_END) m.animCounter = 0;
            return;
        }
        case GATE_WAITING: {
            m.frame = 0;
            const int cx = HeroCentreX();
            const int cy = HeroCentreY();
            const bool justLeft = m.x - GATE_ASK_FAR < cx && cx < m.x - GATE_ASK_NEAR;
            if (!justLeft || !(m.y < cy && cy < m.y + m.height) || !Owns(INV_SCREEN_SPELL)) return;
            g_endingRequested = 1;
            PlaySoundEffect(SE_CONFIRM, DOOR_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x, m.y);
            if (MonsterRecord* door = LinkedDoor(m.linked[DOOR_GATE])) door->state = DOOR_OPENING;
            m.state = GATE_OPEN;
            return;
        }
        case GATE_OPEN:
            m.frame = GATE_FRAME_OPEN;
            return;
        default:
            return;
    }
}
