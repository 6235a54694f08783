// The hero's magic: casting, the shockwave, quake and screen spells, and the
// freeze cast when the spell for the situation is not owned.
#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sound_effects.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"

namespace {

constexpr int SHOCKWAVE_SPELL_TABLE[] = {13, 14, 15, 15, 9, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, ANIM_END};
constexpr int QUAKE_SPELL_TABLE[] = {6,  9,  9,  10, 10, 11, 12, 12, 12, 12, 12, 13,      13,
                                     13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 6,  ANIM_END};

constexpr int SPELL_VOLUME = 170;

constexpr int SPELL_INVINCIBILITY = 5;
constexpr int QUAKE_FRAME = 22;
constexpr int SCREEN_SPELL_FRAMES = 50;
constexpr int FREEZE_STUN = 80;
constexpr int STAGE_WITHOUT_MAGIC = 12;

// The spell the situation calls for, or the freeze when it is not owned.
int ChooseSpell() {
    const bool airborne = g_player.groundState == GROUND_JUMPING || !IsFloorProbeSolid();
    if (airborne) {
        return OwnsItem(INV_SCREEN_SPELL) ? ACTION_SCREEN_SPELL : ACTION_FREEZE_SPELL;
    }
    if (g_keyHold[GAME_KEY_DOWN] > 0) {
        return OwnsItem(INV_QUAKE_SPELL) ? ACTION_QUAKE_SPELL : ACTION_FREEZE_SPELL;
    }
    return OwnsItem(INV_SHOCKWAVE_SPELL) ? ACTION_SHOCKWAVE_SPELL : ACTION_FREEZE_SPELL;
}

}  // namespace

int CastPlayerSpell() {
    if (!IsKeyPressed(GAME_KEY_C)) return 0;
    if (g_player.action >= ACTION_SHOCKWAVE_SPELL) return 0;
    if (!OwnsItem(INV_MAGIC_CHARGES)) return 0;
    if (!OwnsItem(INV_SHOCKWAVE_SPELL) && !OwnsItem(INV_QUAKE_SPELL) && !OwnsItem(INV_SCREEN_SPELL)) return 0;
    if (g_progress.area == LAST_AREA || g_progress.stage == STAGE_WITHOUT_MAGIC) return 0;

    g_player.action = ChooseSpell();
    g_player.walkSpeed = 2;
    g_player.dashFlag = 0;
    AdvanceAttackId();
    g_player.lastImpactKind = 0;
    g_player.knockbackTimer = 0;
    g_player.moveCounter = 0;
    g_player.guard = 0;
    g_inventory[INV_MAGIC_CHARGES] -= 1;
    if (g_player.groundState == GROUND_LANDING) g_player.groundState = GROUND_STANDING;
    return 1;
}

void StepShockwaveSpell() {
    if (g_player.moveCounter == 0) {
        StartCameraFlash(8, 4);
        AdvanceAttackId();
    }
    g_player.pose = POSE_COMBO;
    g_player.moveStun = 16;
    g_player.movePower = 3 * g_player.attackPower;
    SetMoveDrawOffsets(-16);
    g_player.framesPerStep = 3;

    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(SHOCKWAVE_SPELL_TABLE);
    g_player.animFrame = entry;
    g_player.pushImmunity = 0;
    g_player.invincibility = SPELL_INVINCIBILITY;

    if (entry == 10 && g_player.moveCounter % 3 == 0) SpawnPlayerShockwave();
    if (entry == 13) PlayMoveSound(SE_SHING, SPELL_VOLUME);
    if (entry == 15) PlayMoveSound(SE_CONFIRM, SPELL_VOLUME);

    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;
    if (MoveEntry(SHOCKWAVE_SPELL_TABLE) == ANIM_END) {
        g_player.groundState = GROUND_STANDING;
        g_player.action = ACTION_NONE;
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
}

void StepQuakeSpell() {
    if (g_player.moveCounter == 0) {
        StartCameraFlash(8, 4);
    }
    g_player.movePower = 2 * g_player.attackPower;
    g_player.pose = POSE_LOW;
    AdvanceAttackId();  // every frame: the bursts hit again whenever stun allows
    g_player.moveStun = 4;
    SetMoveDrawOffsets(-16);
    g_player.framesPerStep = 2;

    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(QUAKE_SPELL_TABLE);
    g_player.animFrame = entry;
    g_player.pushImmunity = 0;
    g_player.invincibility = SPELL_INVINCIBILITY;

    if (entry == 10) PlayMoveSound(SE_CURSOR, SPELL_VOLUME);
    if (g_player.moveCounter == QUAKE_FRAME) {
        StartCameraShake(0.0f, 6.0f, 30);  // vertical only
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
        const int x = g_player.x;
        const int a = BySide(x - 24, x - 48);
        const int b = BySide(x + 24, x + g_player.width - 24);
        SpawnEffect(EFFECT_QUAKE_BURST, a, g_player.y - 24, 0);
        SpawnEffect(EFFECT_QUAKE_BURST, b, g_player.y - 24, 1);
    }

    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;
    if (MoveEntry(QUAKE_SPELL_TABLE) == ANIM_END) {
        g_player.groundState = GROUND_STANDING;
        g_player.action = ACTION_NONE;
        ClearPlayerAttackBoxes();
    }
}

void StepScreenSpell() {
    if (g_player.moveCounter == 0) {
        StartCameraFlash(50, 4);
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
    if (g_player.moveCounter % 2 == 0) AdvanceAttackId();
    g_player.pose = POSE_AIR;
    SetMoveDrawOffsets(-24);
    g_player.animFrame = 10;
    g_player.movePower = g_player.attackPower;
    g_player.moveStun = SWORD_STUN;
    // The whole view is the blade, following the camera.
    SetMoveAttackBox(0, g_camera.x, g_camera.y, VIEW_WIDTH, VIEW_HEIGHT);
    g_player.pushImmunity = 0;
    g_player.invincibility = SPELL_INVINCIBILITY;
    g_player.groundState = GROUND_STANDING;
    g_player.airVelocityX = 0;

    g_player.moveCounter += 1;
    if (g_player.moveCounter >= SCREEN_SPELL_FRAMES) {
        g_player.action = ACTION_NONE;
        ClearPlayerAttackBoxes();
    }
}

void StepFreezeSpell() {
    AdvanceAttackId();
    SetMoveAttackBox(0, g_player.x - 300, g_player.y - 240, 600, 480);
    g_player.movePower = 0;
    g_player.moveStun = FREEZE_STUN;
    g_player.action = ACTION_NONE;
}
