// The move dispatcher and the single sword moves: standing, crouching and
// air slashes, the down stab and the plunge.
#include "game/frame/frame.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/effects.h"
#include "platform.h"

namespace {

constexpr int SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, ANIM_END};
constexpr int CROUCH_SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, ANIM_END};
constexpr int AIR_SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, 7, ANIM_END};
constexpr int PLUNGE_TABLE[] = {0, 1, 2, 3, ANIM_END};

constexpr int SLOT_WEAPON_TIER1 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_1);
constexpr int SLOT_WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);
constexpr int SLOT_GAUNTLET_TIER1 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_1);
constexpr int SLOT_GAUNTLET_TIER2 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2);
constexpr int SLOT_GAUNTLET_SPECIAL = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL);

constexpr int PLUNGE_STUN = 24;

// Frames per table entry of the single moves, by gauntlet.
int SlashFramesPerStep() {
    if (OwnsItem(SLOT_GAUNTLET_SPECIAL)) return 4;
    if (OwnsItem(SLOT_GAUNTLET_TIER2)) return 2;
    return 3;
}

// Common end of a table-driven move: count the frame, stop at the table's end.
template <int N>
void AdvanceMove(const int (&table)[N]) {
    g_player.moveCounter += 1;
    if (MoveEntry(table) == ANIM_END) {
        g_player.action = ACTION_NONE;
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
}

// Entries 0 to 4 of the standing and air slashes share their blade.
void SetHighSlashBoxes(int entry) {
    const int x = g_player.x;
    const int y = g_player.y;
    switch (entry) {
        case 0:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            break;
        case 1:
            SetMoveAttackBox(0, BySide(x - 8, x + 16), y - 16, 16, 16);
            break;
        case 2:
            SetMoveAttackBox(0, BySide(x + 8, x), y - 24, 16, 24);
            break;
        case 3:
            SetMoveAttackBox(0, BySide(x + 24, x - 24), y - 16, 24, 16);
            SetMoveAttackBox(1, BySide(x + 20, x - 12), y - 24, 16, 32);
            break;
        case 4:
            SetMoveAttackBox(0, BySide(x + 16, x - 32), y + 4, 40, 12);
            break;
        default:
            break;
    }
}

}  // namespace

int RollSwordPower() {
    if (OwnsItem(SLOT_WEAPON_SPECIAL) && RollRandom(8) == 0) return CRITICAL_POWER;
    return g_player.attackPower;
}

void SpawnPlayerShockwave() {
    SpawnEffect(EFFECT_SHOCKWAVE, BySide(g_player.x + g_player.width - 24, g_player.x - 32), g_player.y - 24,
                g_player.facing);
}

void SetMoveAttackBox(int box, int x, int y, int width, int height) {
    if (box < 0 || box >= PLAYER_ATTACK_BOX_COUNT) return;
    g_player.attackBoxX[box] = x;
    g_player.attackBoxY[box] = y;
    g_player.attackBoxW[box] = width;
    g_player.attackBoxH[box] = height;
}

void PlayMoveSound(int sound, int volume) {
    PlaySoundEffect(sound, volume, SE_MODE_SKIP_IF_PLAYING, g_player.x + g_player.width / 2,
                    g_player.y + g_player.height / 2);
}

int MoveTableEntry(const int* table, int length) {
    const int framesPerStep = g_player.framesPerStep > 0 ? g_player.framesPerStep : 1;
    const int step = g_player.moveCounter / framesPerStep;
    if (step < 0 || step >= length) return ANIM_END;
    return table[step];
}

void AdvanceAttackId() {
    g_player.attackId = (g_player.attackId >= 1 && g_player.attackId < 254) ? g_player.attackId + 1 : 1;
}

void StepPlayerAction() {
    switch (g_player.action) {
        case ACTION_SLASH:
            StepStandingSlash();
            break;
        case ACTION_CROUCH_SLASH:
            StepCrouchSlash();
            break;
        case ACTION_AIR_SLASH:
            StepAirSlash();
            break;
        case ACTION_DOWN_STAB:
            StepDownStab();
            break;
        case ACTION_COMBO_SECOND:
        case ACTION_COMBO_SECOND_AGAIN:
            StepComboSwing();
            break;
        case ACTION_COMBO_THIRD:
        case ACTION_COMBO_THIRD_AGAIN:
            StepComboFinisher();
            break;
        case ACTION_DASH_ATTACK:
            StepDashAttack();
            break;
        case ACTION_PLUNGE:
            StepPlunge();
            break;
        case ACTION_SHOCKWAVE_SPELL:
            StepShockwaveSpell();
            break;
        case ACTION_QUAKE_SPELL:
            StepQuakeSpell();
            break;
        case ACTION_SCREEN_SPELL:
            StepScreenSpell();
            break;
        case ACTION_FREEZE_SPELL:
            StepFreezeSpell();
            break;
        case ACTION_COUNTER_DASH:
            StepCounterDash();
            break;
        default:
            break;
    }
}

void StepStandingSlash() {
    g_player.pose = POSE_SLASH;
    SetMoveDrawOffsets(-24);
    if (g_player.moveCounter == 0) {
        g_player.framesPerStep = SlashFramesPerStep();
        if (OwnsItem(SLOT_GAUNTLET_SPECIAL) && RollRandom(8) == 0) {
            SpawnPlayerShockwave();
        }
    }
    g_player.movePower = RollSwordPower();
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(SLASH_TABLE);
    g_player.animFrame = entry;
    const int x = g_player.x;
    const int y = g_player.y;
    switch (entry) {
        case 5:
            SetMoveAttackBox(0, BySide(x + 24, x - 24), y + 16, 24, 16);
            break;
        case 6:
        case 7:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            if (IsKeyPressed(GAME_KEY_X) && (OwnsItem(SLOT_GAUNTLET_TIER1) || OwnsItem(SLOT_GAUNTLET_SPECIAL))) {
                g_player.moveCounter = 0;
                g_player.action = ACTION_COMBO_SECOND;
            }
            break;
        default:
            SetHighSlashBoxes(entry);
            break;
    }
    AdvanceMove(SLASH_TABLE);
}

void StepCrouchSlash() {
    SetLowPlayerBoxes();
    g_player.pose = POSE_LOW;
    SetMoveDrawOffsets(-16);
    if (g_player.moveCounter == 0) {
        g_player.framesPerStep = SlashFramesPerStep();
        g_player.movePower = RollSwordPower();
    }
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(CROUCH_SLASH_TABLE);
    g_player.animFrame = entry;
    const int x = g_player.x;
    const int y = g_player.y;
    switch (entry) {
        case 0:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            break;
        case 1:
            SetMoveAttackBox(0, BySide(x - 8, x + 16), y - 8, 16, 16);
            break;
        case 2:
            SetMoveAttackBox(0, BySide(x + 8, x), y - 16, 16, 24);
            break;
        case 3:
            SetMoveAttackBox(0, BySide(x + 24, x - 24), y - 8, 24, 16);
            SetMoveAttackBox(1, BySide(x + 20, x - 12), y - 16, 16, 32);
            break;
        case 4:
            SetMoveAttackBox(0, BySide(x + 16, x - 32), y + 16, 32, 16);
            break;
        case 5:
            SetMoveAttackBox(0, BySide(x + 16, x - 24), y + 24, 32, 8);
            break;
        case 6:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            break;
        default:
            break;
    }
    AdvanceMove(CROUCH_SLASH_TABLE);
}

void StepAirSlash() {
    const bool onLadder = g_player.groundState == GROUND_LADDER;
    const bool downHeld = g_keyHold[GAME_KEY_DOWN] > 0;
    g_player.pose = onLadder ? POSE_LADDER_SLASH : POSE_AIR;
    SetMoveDrawOffsets(-24);
    if (g_player.moveCounter == 0) {
        // Down held as the swing starts turns it into the plunge; this frame
        // still plays as the slash's first.
        if (!onLadder && downHeld && (OwnsItem(SLOT_WEAPON_TIER1) || OwnsItem(SLOT_WEAPON_SPECIAL))) {
            g_player.action = ACTION_PLUNGE;
        }
        g_player.framesPerStep = SlashFramesPerStep();
        g_player.movePower = RollSwordPower();
    }
    g_player.moveStun = SWORD_STUN;

    int entry = MoveEntry(AIR_SLASH_TABLE);
    if (downHeld && (entry == 4 || entry == 5) && !onLadder && g_player.action == ACTION_AIR_SLASH) {
        // The blade turns down; last frame's boxes stay for this frame.
        g_player.action = ACTION_DOWN_STAB;
        g_player.animFrame = 8;
        PlayMoveSound(SE_SHING, SWING_VOLUME);
        return;
    }

    ClearPlayerAttackBoxes();
    g_player.animFrame = entry;
    const int x = g_player.x;
    const int y = g_player.y;
    switch (entry) {
        case 5:
            SetMoveAttackBox(0, BySide(x + 32, x - 24), y + 24, 16, 16);
            SetMoveAttackBox(1, BySide(x + 16, x - 8), y + 16, 16, 16);
            break;
        case 6:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            break;
        case 7:
            break;
        default:
            SetHighSlashBoxes(entry);
            break;
    }
    AdvanceMove(AIR_SLASH_TABLE);
}

void StepDownStab() {
    g_player.pose = POSE_AIR;
    SetMoveDrawOffsets(-24);
    g_player.animFrame = 8;
    g_player.movePower = RollSwordPower();
    ClearPlayerAttackBoxes();
    SetMoveAttackBox(0, BySide(g_player.x + 8, g_player.x), g_player.y + 24, 16, 24);
}

void StepPlunge() {
    g_player.pose = POSE_AIR;
    SetMoveDrawOffsets(-24);
    g_player.moveStun = PLUNGE_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(PLUNGE_TABLE);
    const int x = g_player.x;
    const int y = g_player.y;
    if (entry == ANIM_END) {
        // The blade stays in front of the feet until the landing.
        g_player.animFrame = 9;
        SetMoveAttackBox(0, BySide(x + 16, x - 32), y + 4, 40, 16);
        return;
    }
    g_player.animFrame = entry;
    if (entry == 1) {
        SetMoveAttackBox(0, BySide(x - 16, x + 16), y - 16, 16, 16);
    } else {
        SetHighSlashBoxes(entry);
    }
    g_player.moveCounter += 1;
}
