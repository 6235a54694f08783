// Moves that carry the hero forward: the combo swing and finisher, the dash
// attack and the counter dash.
#include "game/frame/frame.h"
#include "game/frame/sound_effects.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int32_t g_comboQueued;
int32_t g_comboLoopQueued;

namespace {

constexpr int COMBO_SWING_TABLE[] = {0, 1, 2, 3, 4, 4, 4, ANIM_END};
constexpr int COMBO_FINISHER_TABLE[] = {5, 6, 7, 8, 9, 9, 9, ANIM_END};
constexpr int DASH_ATTACK_TABLE[] = {0, 0, 1, 10, 10, 11, 11, 12, 12, 12, 13, 13, ANIM_END};
constexpr int COUNTER_DASH_TABLE[] = {15, 15, 15, 15, 15, 15, 15, 2, 2, 2, 2, ANIM_END};
constexpr int COUNTER_DASH_LENGTH = sizeof(COUNTER_DASH_TABLE) / sizeof(COUNTER_DASH_TABLE[0]);

constexpr int SLOT_WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);
constexpr int SLOT_GAUNTLET_TIER1 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_1);
constexpr int SLOT_GAUNTLET_TIER2 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2);
constexpr int SLOT_GAUNTLET_TIER3 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_3);
constexpr int SLOT_GAUNTLET_SPECIAL = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL);

constexpr int COMBO_SPEED = 2;
constexpr int DASH_SPEED = 6;
constexpr int DASH_SLOW_SPEED = 3;
constexpr int PUSH_IMMUNE_FRAMES = 10;
constexpr int COUNTER_DASH_INVINCIBLE = 10;

int ComboFramesPerStep() {
    if (OwnsItem(SLOT_GAUNTLET_SPECIAL)) return 5;
    if (OwnsItem(SLOT_GAUNTLET_TIER2)) return 3;
    return 4;
}

void FaceByKeys() {
    if (g_keyHold[GAME_KEY_LEFT] > 0) g_player.facing = 0;
    if (g_keyHold[GAME_KEY_RIGHT] > 0) g_player.facing = 1;
}

// Box 0 of the swing and the finisher: a wide blade in front.
void SetComboBlade() { SetMoveAttackBox(0, BySide(g_player.x + 24, g_player.x - 32), g_player.y - 8, 32, 40); }

void SetDashBlade() { SetMoveAttackBox(0, BySide(g_player.x + 8, g_player.x - 32), g_player.y, 48, 32); }

// The common start of each combo move (it begins at moveCounter 1).
void BeginComboMove() {
    AdvanceAttackId();
    g_player.framesPerStep = ComboFramesPerStep();
}

// Step dx, boxes, and the count of a combo move; at its table's end it stops.
template <int N>
void FinishComboFrame(const int (&table)[N], int dx) {
    StepPlayerForward(dx, 0);
    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;
    if (MoveEntry(table) == ANIM_END) {
        g_player.action = ACTION_NONE;
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
}

}  // namespace

void StepPlayerForward(int dx, int snap) {
    const int x = g_player.x;
    const int y = g_player.y;
    const int w = g_player.width;
    const int h = g_player.height;
    const bool blocked = IsWallAt(x + dx, y + 8) || IsWallAt(x + dx, y + h - 1) || IsWallAt(x + dx + w, y + 8) ||
                         IsWallAt(x + dx + w, y + h - 1);
    if (!blocked) {
        g_player.x = x + dx;
        return;
    }
    if (snap == 0) return;
    if (PlayerFacesRight()) {
        SnapPlayerRight();
    } else {
        SnapPlayerLeft();
    }
}

void StepComboSwing() {
    g_player.pose = POSE_COMBO;
    g_player.walkSpeed = COMBO_SPEED;
    if (g_player.moveCounter == 1) {
        BeginComboMove();
        g_player.movePower = RollSwordPower();
        FaceByKeys();
    }
    int dx = BySide(COMBO_SPEED, -COMBO_SPEED);
    SetMoveDrawOffsets(-16);
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(COMBO_SWING_TABLE);
    g_player.animFrame = entry;

    if (IsKeyPressed(GAME_KEY_X) && (OwnsItem(SLOT_GAUNTLET_TIER1) || OwnsItem(SLOT_GAUNTLET_SPECIAL))) {
        g_comboQueued = 1;
    }
    switch (entry) {
        case 0:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            g_comboQueued = 0;  // a press in the first entry is too early
            break;
        case 2:
            SetComboBlade();
            break;
        case 4:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            dx = 0;
            if (g_comboQueued == 1) {
                g_player.action += 1;  // swing to finisher, in either round
                g_player.moveCounter = 0;
            }
            break;
        default:
            break;
    }
    FinishComboFrame(COMBO_SWING_TABLE, dx);
}

void StepComboFinisher() {
    g_player.pose = POSE_COMBO;
    g_player.walkSpeed = COMBO_SPEED;
    if (g_player.moveCounter == 1) {
        BeginComboMove();
        if (OwnsItem(SLOT_GAUNTLET_SPECIAL) && RollRandom(8) == 0) {
            SpawnPlayerShockwave();
        }
        g_player.movePower = RollSwordPower();
        FaceByKeys();
    }
    int dx = BySide(COMBO_SPEED, -COMBO_SPEED);
    SetMoveDrawOffsets(-16);
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(COMBO_FINISHER_TABLE);
    g_player.animFrame = entry;

    if (IsKeyPressed(GAME_KEY_X) && g_player.action == ACTION_COMBO_THIRD &&
        (OwnsItem(SLOT_GAUNTLET_TIER3) || OwnsItem(SLOT_GAUNTLET_SPECIAL))) {
        g_comboLoopQueued = 1;
    }
    switch (entry) {
        case 5:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            g_comboLoopQueued = 0;
            break;
        case 7:
            SetComboBlade();
            break;
        case 9:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            dx = 0;
            if (g_comboLoopQueued == 1) {
                g_player.moveCounter = 0;
                g_player.action = ACTION_COMBO_SECOND_AGAIN;
            }
            break;
        default:
            break;
    }
    FinishComboFrame(COMBO_FINISHER_TABLE, dx);
}

void StepDashAttack() {
    g_player.pose = POSE_COMBO;
    g_player.moveStun = SWORD_STUN;
    // Every frame may turn the blade critical; once 100 it stays for the move.
    if (OwnsItem(SLOT_WEAPON_SPECIAL) && RollRandom(8) == 0) g_player.movePower = CRITICAL_POWER;
    int dx = BySide(DASH_SPEED, -DASH_SPEED);
    SetMoveDrawOffsets(-16);
    if (g_player.moveCounter == 0) {
        // The first frame's own roll replaces the one just made.
        AdvanceAttackId();
        g_player.movePower = RollSwordPower();
    }

    g_player.framesPerStep = 3;
    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(DASH_ATTACK_TABLE);
    g_player.animFrame = entry;
    g_player.pushImmunity = PUSH_IMMUNE_FRAMES;
    switch (entry) {
        case 0:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            SetDashBlade();
            break;
        case 11:
            SetDashBlade();
            dx = BySide(DASH_SLOW_SPEED, -DASH_SLOW_SPEED);
            break;
        case 12:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            dx = 0;
            g_player.pushImmunity = 0;
            break;
        case 13:
            dx = 0;
            g_player.pushImmunity = 0;
            break;
        default:
            break;
    }
    StepPlayerForward(dx, 1);
    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;
    if (MoveEntry(DASH_ATTACK_TABLE) == ANIM_END) {
        g_player.action = ACTION_NONE;
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
}

void StepCounterDash() {
    g_player.groundState = GROUND_COUNTER_DASH;
    const int index = g_player.moveCounter;
    const int entry = (index >= 0 && index < COUNTER_DASH_LENGTH) ? COUNTER_DASH_TABLE[index] : ANIM_END;
    g_player.pose = POSE_BODY;
    g_player.drawOffsetX = 0;
    g_player.drawOffsetY = 0;
    g_player.animFrame = entry;
    g_player.pushImmunity = PUSH_IMMUNE_FRAMES;
    g_player.invincibility = COUNTER_DASH_INVINCIBLE;

    int dx = BySide(DASH_SPEED, -DASH_SPEED);
    if (entry == 2) dx = BySide(DASH_SLOW_SPEED, -DASH_SLOW_SPEED);
    StepPlayerForward(dx, 1);
    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;

    if (entry == ANIM_END) {
        g_player.animFrame = 2;
        g_player.groundState = GROUND_STANDING;
        g_player.action = ACTION_NONE;
        g_player.pushImmunity = 0;
        g_player.invincibility = 0;
    }
}
