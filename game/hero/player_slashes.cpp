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

// The standing and the crouching slash run the same frames.
constexpr int SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, ANIM_END};
constexpr int AIR_SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, 7, ANIM_END};
constexpr int PLUNGE_TABLE[] = {0, 1, 2, 3, ANIM_END};

constexpr int SLOT_WEAPON_TIER1 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_1);
constexpr int SLOT_WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);
constexpr int SLOT_GAUNTLET_TIER1 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_1);
constexpr int SLOT_GAUNTLET_TIER2 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2);
constexpr int SLOT_GAUNTLET_SPECIAL = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL);

constexpr int PLUNGE_STUN = 24;
constexpr int DOWN_STAB_FRAME = 8;
constexpr int PLUNGE_HOLD_FRAME = 9;
constexpr int PLUNGE_GROUND_BLOW_FRAME = 8;
constexpr int SLASH_RING_ENTRY = 6;  // the blade rings at the end of its arc
constexpr int SLASH_REST_ENTRY = 7;  // the blade at rest

// Frames per table entry of the single moves, by gauntlet.
int SlashFramesPerStep() {
    if (OwnsItem(SLOT_GAUNTLET_SPECIAL)) return 4;
    if (OwnsItem(SLOT_GAUNTLET_TIER2)) return 2;
    return 3;
}

// ---- blades, as they stand when the hero faces right -------------------------

// The blades of one table entry of a slash: attack boxes 0 and 1.
struct SlashBlades {
    MoveBlade first = {};
    MoveBlade second = {};
};

// The arc every slash opens with: behind his head, over it, and forward.
constexpr MoveBlade ARC_BEHIND = {{-8, -16, 16, 16}};
constexpr MoveBlade ARC_OVER = {{8, -24, 16, 24}};
constexpr SlashBlades ARC_FORWARD = {{{24, -16, 24, 16}}, {{20, -24, 16, 32}}};
// Entry 4 of the standing and air slashes: the blade level ahead.
constexpr MoveBlade THRUST = {{16, 4, 40, 12}};

// The crouching slash swings the same arc this much lower.
constexpr int CROUCH_DROP = 8;
constexpr MoveBlade Lowered(MoveBlade blade) {
    blade.box.y += CROUCH_DROP;
    return blade;
}

// Blades by table entry (entries 0, 6 and 7 have none).
constexpr SlashBlades STANDING_SLASH_BLADES[] = {
    {},                    // 0: wind-up
    {ARC_BEHIND},          // 1
    {ARC_OVER},            // 2
    ARC_FORWARD,           // 3
    {THRUST},              // 4
    {{{24, 16, 24, 16}}},  // 5: the follow-through, low ahead
};
constexpr SlashBlades CROUCH_SLASH_BLADES[] = {
    {},                                                         // 0: wind-up
    {Lowered(ARC_BEHIND)},                                      // 1
    {Lowered(ARC_OVER)},                                        // 2
    {Lowered(ARC_FORWARD.first), Lowered(ARC_FORWARD.second)},  // 3
    // 4: the low cut. Facing left it starts where the standing thrust does
    // (x - 32), 8 pixels beyond its mirror image (x - 24).
    {{{16, 16, 32, 16}, OWN_LEFT_X, -32}},
    {{{16, 24, 32, 8}}},  // 5: along the floor
};
constexpr SlashBlades AIR_SLASH_BLADES[] = {
    {},                                        // 0: wind-up
    {ARC_BEHIND},                              // 1
    {ARC_OVER},                                // 2
    ARC_FORWARD,                               // 3
    {THRUST},                                  // 4
    {{{32, 24, 16, 16}}, {{16, 16, 16, 16}}},  // 5: swept down in front of his feet
};
constexpr SlashBlades PLUNGE_BLADES[] = {
    {},  // 0: wind-up
    // 1: facing right the blade reaches 8 pixels farther back than the
    // slashes' arc; facing left it is the arc's own (x + 16), not the mirror
    // image (x + 24).
    {{{-16, -16, 16, 16}, OWN_LEFT_X, 16}},
    {ARC_OVER},   // 2
    ARC_FORWARD,  // 3
};
constexpr MoveBlade DOWN_STAB_BLADE = {{8, 24, 16, 24}};            // pointing down under him
constexpr MoveBlade PLUNGE_HOLD_BLADE = {{16, 4, 40, 16}};          // before his feet until he lands
constexpr MoveBlade PLUNGE_GROUND_BLOW_BLADE = {{16, 16, 40, 16}};  // on the floor as he lands

// The special gauntlet's shockwave: 56 pixels square (its hit box), it
// starts level with the hero's back and reaches 32 pixels ahead of him.
constexpr ShapeBox SHOCKWAVE_START = {0, -24, 56, 56};

// One entry of a slash: the swing sound as the move starts, then boxes 0
// and 1 of the entry (entries past the table have no blade).
template <int N>
void SwingSlashEntry(const SlashBlades (&blades)[N], int entry) {
    if (entry == 0) PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
    if (entry < 0 || entry >= N) return;
    SetMoveBlade(0, blades[entry].first);
    SetMoveBlade(1, blades[entry].second);
}

}  // namespace

int RollSwordPower() {
    if (OwnsItem(SLOT_WEAPON_SPECIAL) && RollRandom(8) == 0) return CRITICAL_POWER;
    return g_player.attackPower;
}

void SpawnPlayerShockwave() {
    const Rect start = PlacePlayerBox(SHOCKWAVE_START);
    SpawnEffect(EFFECT_SHOCKWAVE, start.x, start.y, g_player.facing);
}

void MaybeSpawnGauntletShockwave() {
    if (OwnsItem(SLOT_GAUNTLET_SPECIAL) && RollRandom(8) == 0) SpawnPlayerShockwave();
}

void SetMoveAttackBox(int box, int x, int y, int width, int height) {
    if (box < 0 || box >= PLAYER_ATTACK_BOX_COUNT) return;
    g_player.attackBoxX[box] = x;
    g_player.attackBoxY[box] = y;
    g_player.attackBoxW[box] = width;
    g_player.attackBoxH[box] = height;
}

void SetShapeMoveAttackBox(int box, const ShapeBox& shape) {
    const Rect r = PlacePlayerBox(shape);
    SetMoveAttackBox(box, r.x, r.y, r.w, r.h);
}

void SetFixedMoveAttackBox(int box, const ShapeBox& shape) {
    const Rect r = PlaceFixedPlayerBox(shape);
    SetMoveAttackBox(box, r.x, r.y, r.w, r.h);
}

void SetMoveBlade(int box, const MoveBlade& blade) {
    if (blade.box.w == 0) return;
    Rect r = PlacePlayerBox(blade.box);
    if (blade.ownLeftX && g_player.facing != FACING_RIGHT) r.x = g_player.x + blade.leftX;
    SetMoveAttackBox(box, r.x, r.y, r.w, r.h);
}

void SetPlungeGroundBlow() {
    SetMoveBlade(0, PLUNGE_GROUND_BLOW_BLADE);
    g_player.animFrame = PLUNGE_GROUND_BLOW_FRAME;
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

bool AdvanceMoveTable(const int* table, int length) {
    g_player.moveCounter += 1;
    if (MoveTableEntry(table, length) != ANIM_END) return false;
    g_player.action = ACTION_NONE;
    PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    return true;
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
    SetPlayerPose(POSE_SLASH);
    if (g_player.moveCounter == 0) {
        g_player.framesPerStep = SlashFramesPerStep();
        MaybeSpawnGauntletShockwave();
    }
    g_player.movePower = RollSwordPower();
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(SLASH_TABLE);
    g_player.animFrame = entry;
    SwingSlashEntry(STANDING_SLASH_BLADES, entry);
    if (entry == SLASH_RING_ENTRY || entry == SLASH_REST_ENTRY) {
        // The ring of the blade, and the window that chains the combo.
        PlayMoveSound(SE_SHING, SWING_VOLUME);
        if (IsKeyPressed(GAME_KEY_X) && (OwnsItem(SLOT_GAUNTLET_TIER1) || OwnsItem(SLOT_GAUNTLET_SPECIAL))) {
            g_player.moveCounter = 0;
            g_player.action = ACTION_COMBO_SECOND;
        }
    }
    AdvanceMove(SLASH_TABLE);
}

void StepCrouchSlash() {
    SetLowPlayerBoxes();
    SetPlayerPose(POSE_LOW);
    if (g_player.moveCounter == 0) {
        g_player.framesPerStep = SlashFramesPerStep();
        g_player.movePower = RollSwordPower();
    }
    g_player.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(SLASH_TABLE);
    g_player.animFrame = entry;
    SwingSlashEntry(CROUCH_SLASH_BLADES, entry);
    if (entry == SLASH_RING_ENTRY) PlayMoveSound(SE_SHING, SWING_VOLUME);
    AdvanceMove(SLASH_TABLE);
}

void StepAirSlash() {
    const bool onLadder = g_player.groundState == GROUND_LADDER;
    const bool downHeld = g_keyHold[GAME_KEY_DOWN] > 0;
    SetPlayerPose(onLadder ? POSE_LADDER_SLASH : POSE_AIR);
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
        g_player.animFrame = DOWN_STAB_FRAME;
        PlayMoveSound(SE_SHING, SWING_VOLUME);
        return;
    }

    ClearPlayerAttackBoxes();
    g_player.animFrame = entry;
    SwingSlashEntry(AIR_SLASH_BLADES, entry);
    if (entry == SLASH_RING_ENTRY) PlayMoveSound(SE_SHING, SWING_VOLUME);
    AdvanceMove(AIR_SLASH_TABLE);
}

void StepDownStab() {
    SetPlayerPose(POSE_AIR);
    g_player.animFrame = DOWN_STAB_FRAME;
    g_player.movePower = RollSwordPower();
    ClearPlayerAttackBoxes();
    SetMoveBlade(0, DOWN_STAB_BLADE);
}

void StepPlunge() {
    SetPlayerPose(POSE_AIR);
    g_player.moveStun = PLUNGE_STUN;
    ClearPlayerAttackBoxes();

    const int entry = MoveEntry(PLUNGE_TABLE);
    if (entry == ANIM_END) {
        // The blade stays in front of the feet until the landing.
        g_player.animFrame = PLUNGE_HOLD_FRAME;
        SetMoveBlade(0, PLUNGE_HOLD_BLADE);
        return;
    }
    g_player.animFrame = entry;
    SwingSlashEntry(PLUNGE_BLADES, entry);
    g_player.moveCounter += 1;
}
