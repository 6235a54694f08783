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
constexpr int SPELL_FLASH_FRAMES = 8;
constexpr int SPELL_FLASH_PERIOD = 4;
constexpr int SHOCKWAVE_ENTRY = 10;  // the wave leaves on this entry
constexpr int SHOCKWAVE_RING_ENTRY = 13;
constexpr int SHOCKWAVE_CHIME_ENTRY = 15;
constexpr int QUAKE_RUMBLE_ENTRY = 10;
constexpr int QUAKE_FRAME = 22;
constexpr float QUAKE_SHAKE_Y = 6.0f;
constexpr int QUAKE_SHAKE_FRAMES = 30;
constexpr int SCREEN_SPELL_FRAMES = 50;
constexpr int SCREEN_SPELL_PICTURE = 10;
constexpr int FREEZE_STUN = 80;
constexpr int STAGE_WITHOUT_MAGIC = 12;

// The two spells that run on a frame table, as rows.
struct TimedSpell {
    const int* table;
    int tableLength;
    int pose;
    int powerTimes;  // the sword's power times this
    int stun;
    int framesPerStep;
};
constexpr TimedSpell SHOCKWAVE_SPELL = {
    SHOCKWAVE_SPELL_TABLE, sizeof SHOCKWAVE_SPELL_TABLE / sizeof(int), POSE_COMBO, 3, 16, 3,
};
constexpr TimedSpell QUAKE_SPELL = {
    QUAKE_SPELL_TABLE, sizeof QUAKE_SPELL_TABLE / sizeof(int), POSE_LOW, 2, 4, 2,
};

// The quake's two bursts, as they stand when the hero faces right: one over
// his back and one ahead, each 48 pixels wide. Whichever way he faces, the
// burst on the left holds his attack box 0 and the one on the right box 1.
constexpr ShapeBox QUAKE_BURST_BEHIND = {-24, -24, 48, 56};
constexpr ShapeBox QUAKE_BURST_AHEAD = {24, -24, 48, 56};
constexpr int QUAKE_LEFT_BURST_BOX = 0;
constexpr int QUAKE_RIGHT_BURST_BOX = 1;

// The freeze strikes a fixed area round the hero, the same either way he faces.
constexpr ShapeBox FREEZE_AREA = {-300, -240, 600, 480};

// The opening of each frame of a timed spell: the white flash as it starts,
// its pose, power and pace; every blade cleared (the spell's effects carry
// its hits); the hero untouchable but not pushed. Returns the frame's entry.
int OpenTimedSpellFrame(const TimedSpell& spell) {
    PlayerRecord& p = g_player;
    if (p.moveCounter == 0) StartCameraFlash(SPELL_FLASH_FRAMES, SPELL_FLASH_PERIOD);
    SetPlayerPose(spell.pose);
    p.movePower = spell.powerTimes * p.attackPower;
    p.moveStun = spell.stun;
    p.framesPerStep = spell.framesPerStep;
    ClearPlayerAttackBoxes();
    const int entry = MoveTableEntry(spell.table, spell.tableLength);
    p.animFrame = entry;
    p.pushImmunity = 0;
    p.invincibility = SPELL_INVINCIBILITY;
    return entry;
}

// The close of each frame of a timed spell; at the table's end the hero
// stands. Returns true when the spell ended.
bool CloseTimedSpellFrame(const TimedSpell& spell) {
    SetStandardPlayerBoxes();
    g_player.moveCounter += 1;
    if (MoveTableEntry(spell.table, spell.tableLength) != ANIM_END) return false;
    g_player.groundState = GROUND_STANDING;
    g_player.action = ACTION_NONE;
    return true;
}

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
    if (g_player.moveCounter == 0) AdvanceAttackId();
    const int entry = OpenTimedSpellFrame(SHOCKWAVE_SPELL);
    if (entry == SHOCKWAVE_ENTRY && g_player.moveCounter % SHOCKWAVE_SPELL.framesPerStep == 0) SpawnPlayerShockwave();
    if (entry == SHOCKWAVE_RING_ENTRY) PlayMoveSound(SE_SHING, SPELL_VOLUME);
    if (entry == SHOCKWAVE_CHIME_ENTRY) PlayMoveSound(SE_CONFIRM, SPELL_VOLUME);
    if (CloseTimedSpellFrame(SHOCKWAVE_SPELL)) PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
}

void StepQuakeSpell() {
    AdvanceAttackId();  // every frame: the bursts hit again whenever stun allows
    const int entry = OpenTimedSpellFrame(QUAKE_SPELL);
    if (entry == QUAKE_RUMBLE_ENTRY) PlayMoveSound(SE_CURSOR, SPELL_VOLUME);
    if (g_player.moveCounter == QUAKE_FRAME) {
        StartCameraShake(0.0f, QUAKE_SHAKE_Y, QUAKE_SHAKE_FRAMES);  // vertical only
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
        const Rect behind = PlacePlayerBox(QUAKE_BURST_BEHIND);
        const Rect ahead = PlacePlayerBox(QUAKE_BURST_AHEAD);
        const Rect& left = behind.x < ahead.x ? behind : ahead;
        const Rect& right = behind.x < ahead.x ? ahead : behind;
        SpawnEffect(EFFECT_QUAKE_BURST, left.x, left.y, QUAKE_LEFT_BURST_BOX);
        SpawnEffect(EFFECT_QUAKE_BURST, right.x, right.y, QUAKE_RIGHT_BURST_BOX);
    }
    if (CloseTimedSpellFrame(QUAKE_SPELL)) ClearPlayerAttackBoxes();
}

void StepScreenSpell() {
    if (g_player.moveCounter == 0) {
        StartCameraFlash(SCREEN_SPELL_FRAMES, SPELL_FLASH_PERIOD);  // the flash lasts the spell
        PlayMoveSound(SE_CONFIRM, MOVE_END_VOLUME);
    }
    if (g_player.moveCounter % 2 == 0) AdvanceAttackId();
    SetPlayerPose(POSE_AIR);
    g_player.animFrame = SCREEN_SPELL_PICTURE;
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
    SetFixedMoveAttackBox(0, FREEZE_AREA);
    g_player.movePower = 0;
    g_player.moveStun = FREEZE_STUN;
    g_player.action = ACTION_NONE;
}
