// The hero's frame: keys, double taps, magic, guard, walking, jumping,
// falling, ladders and the exit door. Every position change is tested
// against single cells of the attribute layer at a few fixed points of the
// 24 x 32 body box; a blocked step snaps the hero to the cell edge.
#include <cstdlib>

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/floor_items.h"
#include "game/stage/stage_play.h"
#include "game/stage/tile_map.h"

// Tap codes in the order they came in. Each reset leaves entry 0 at TAP_NONE, so the first tap
// lands in entry 1 and the double-tap test reads entries 1 to 3.
int32_t g_tapBuffer[TAP_BUFFER_SIZE];
// Index of the next free entry. A value above 4 or below 1 makes DetectDoubleTap reset the buffer
// on its next call.
int32_t g_tapCount;
// Counts down once a frame; the check that sees it at 1 resets the buffer. A new left or right tap
// sets it to TAP_WINDOW, an up tap to TAP_UP_WINDOW, and with no tap pending it keeps falling
// below zero.
int32_t g_tapTimer;
// Runs 0 to 119 and back. With the special boots the hero loses one life each time it returns to
// 0, that is once every 120 frames.
int32_t g_lifeDrainTimer;
// While nonzero, UpdateUpKey ignores the up key. UpdateFalling clears it on every falling frame,
// so a latch set by a jump lasts until the hero starts to fall.
int32_t g_jumpLatch;
// 0 when idle. A Z press during a move sets it to 2, or to 99 if it was already counting.
// Otherwise it climbs one a frame from 2 and stops at 99, and TakeIdlePose puts it back to 0.
int32_t g_guardPressTimer;

namespace {

constexpr int LIFE_DRAIN_PERIOD = 120;
constexpr int TAP_WINDOW = 15;
constexpr int TAP_UP_WINDOW = 2;
constexpr int WALK_ANIM_PERIOD = 32;
constexpr int DASH_ANIM_PERIOD = 10;
constexpr int DOOR_VOLUME = 160;
// The landing crouch of a move keeps the plunge's blow on the floor while
// its counter is above this (its first five frames).
constexpr int PLUNGE_BLOW_LAST_COUNTER = 5;

// Equipment the movement asks for.
constexpr int SHIELD_TIER1 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_1);
constexpr int SHIELD_SPECIAL = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL);
constexpr int BOOTS_TIER1 = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_1);
constexpr int BOOTS_TIER2 = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2);
constexpr int BOOTS_TIER3 = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3);
constexpr int BOOTS_SPECIAL = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_SPECIAL);
constexpr int WEAPON_TIER3 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_3);
constexpr int WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);

// Held is true for any hold count of 1 or more; Pressed only for a count of exactly 1.
bool Held(int key) { return g_keyHold[key] >= 1; }
bool Pressed(int key) { return g_keyHold[key] == 1; }

// Each ability comes from its own tier of the item or from the special item of the same slot.
bool HasAirGuardShield() { return OwnsItem(SHIELD_TIER1) || OwnsItem(SHIELD_SPECIAL); }
bool HasDashBoots() { return OwnsItem(BOOTS_TIER1) || OwnsItem(BOOTS_SPECIAL); }
bool HasDoubleJumpBoots() { return OwnsItem(BOOTS_TIER2) || OwnsItem(BOOTS_SPECIAL); }
bool HasAirDashBoots() { return OwnsItem(BOOTS_TIER3) || OwnsItem(BOOTS_SPECIAL); }
bool HasDashAttackWeapon() { return OwnsItem(WEAPON_TIER3) || OwnsItem(WEAPON_SPECIAL); }

// The sideways speed of a jump from the keys held: none, then left, then
// right (right wins), turning the hero the same way. Returns whether a
// direction was held.
bool AimJumpByKeys() {
    PlayerRecord& p = g_player;
    p.airVelocityX = 0;
    if (Held(GAME_KEY_LEFT)) {
        p.airVelocityX = -PLAYER_JUMP_SIDE_SPEED;
        p.facing = FACING_LEFT;
    }
    if (Held(GAME_KEY_RIGHT)) {
        p.airVelocityX = PLAYER_JUMP_SIDE_SPEED;
        p.facing = FACING_RIGHT;
    }
    return p.airVelocityX != 0;
}

// Appends a tap code unless it repeats the last one. The buffer never grows
// past its five entries: a full buffer is reset on the next frame anyway.
void RecordTap(int code) {
    // A count below 1 would read entry -1, and a count at the buffer size would write past its
    // end.
    if (g_tapCount < 1 || g_tapCount >= TAP_BUFFER_SIZE) return;
    if (g_tapBuffer[g_tapCount - 1] == code) return;
    g_tapBuffer[g_tapCount] = code;
    ++g_tapCount;
}

// Sets dashFlag when the buffer shows a left or right tap, a release and the same tap again. After
// that, the flag stays set for as long as any direction is held.
void DetectDoubleTap() {
    PlayerRecord& p = g_player;
    const bool anyDirection = Held(GAME_KEY_UP) || Held(GAME_KEY_DOWN) || Held(GAME_KEY_LEFT) || Held(GAME_KEY_RIGHT);
    // A count below 1 only happens before the first reset; treating it as a
    // reset keeps entry 0 from being read or written out of turn.
    if (g_tapTimer == 1 || g_tapCount > 4 || g_tapCount < 1) {
        for (int i = 0; i < TAP_BUFFER_SIZE; ++i) g_tapBuffer[i] = TAP_NONE;
        g_tapCount = 1;
        g_tapTimer = 1;
        // Still holding a direction after a reset, for example during a dash, keeps dashFlag and
        // leaves the timer at 1. The buffer is then cleared again each frame until every direction
        // is released.
        if (anyDirection) return;
        p.dashFlag = 0;
        g_tapTimer = 0;
    } else if (g_tapTimer > INT32_MIN) {
        --g_tapTimer;
    }
    // Nothing is recorded while a dash is flagged, so holding the dash direction cannot add taps.
    if (p.dashFlag == 0) {
        const int before = g_tapCount;
        if (Held(GAME_KEY_RIGHT)) {
            RecordTap(TAP_RIGHT);
            // The window restarts only when a tap was actually appended, not on each frame the key
            // merely stays down.
            if (g_tapCount != before) g_tapTimer = TAP_WINDOW;
        }
        const int beforeLeft = g_tapCount;
        if (Held(GAME_KEY_LEFT)) {
            RecordTap(TAP_LEFT);
            if (g_tapCount != beforeLeft) g_tapTimer = TAP_WINDOW;
        }
        const int beforeUp = g_tapCount;
        if (Held(GAME_KEY_UP)) {
            RecordTap(TAP_UP);
            if (g_tapCount != beforeUp) g_tapTimer = TAP_UP_WINDOW;
        }
        // The release between two taps is recorded once, since a repeated TAP_NONE is dropped.
        if (!anyDirection) RecordTap(TAP_NONE);
    }
    // Worked case: right, release, right gives TAP_RIGHT, TAP_NONE, TAP_RIGHT here. The first
    // press sets the timer to 15, which reaches 1 and resets the buffer on the 15th frame after.
    // So the second press must be recorded by the 14th.
    const int a = g_tapBuffer[1];
    const int b = g_tapBuffer[2];
    const int c = g_tapBuffer[3];
    if ((a == TAP_LEFT && b == TAP_NONE && c == TAP_LEFT) || (a == TAP_RIGHT && b == TAP_NONE && c == TAP_RIGHT)) {
        p.dashFlag = 1;
        g_tapTimer = 1;
    }
}

// The low picture of a move that touches down: the plunge keeps its hit.
void SetMoveLandingPose(bool plungeHits) {
    PlayerRecord& p = g_player;
    if (p.action == ACTION_PLUNGE && plungeHits) {
        SetPlungeGroundBlow();
    } else {
        ClearPlayerAttackBoxes();
        p.animFrame = 7;
    }
    SetPlayerPose(POSE_LOW);
}

// The landing crouch, counting stateTimer down from PLAYER_LANDING_FRAMES. At zero it stands the
// hero up and ends any move he landed in.
void UpdateLandingCrouch() {
    PlayerRecord& p = g_player;
    SetLowPlayerBoxes();
    if (p.action == ACTION_NONE) {
        if (Held(GAME_KEY_Z) && HasAirGuardShield()) {
            p.animFrame = 7;
            p.guard = 1;
        } else {
            p.animFrame = 2;
        }
    } else {
        SetMoveLandingPose(p.stateTimer > PLUNGE_BLOW_LAST_COUNTER);
    }
    --p.stateTimer;
    if (p.stateTimer < 1) {
        p.stateTimer = 0;
        p.groundState = GROUND_STANDING;
        p.action = ACTION_NONE;
    }
}

// Releasing Z drops the guard, and holding it while idle raises it. During a move, a fresh press
// only touches g_guardPressTimer; the return skips this frame's count.
void UpdateGuardKey() {
    PlayerRecord& p = g_player;
    if (!Held(GAME_KEY_Z)) {
        p.guard = 0;
    } else if (p.action == ACTION_NONE) {
        p.guard = 1;
        p.animFrame = 6;
    } else if (Pressed(GAME_KEY_Z)) {
        g_guardPressTimer = g_guardPressTimer == 0 ? 2 : 99;
        return;
    }
    if (g_guardPressTimer >= 1 && g_guardPressTimer <= 98) ++g_guardPressTimer;
}

void TakeIdlePose() {
    PlayerRecord& p = g_player;
    g_guardPressTimer = 0;
    // A raised guard wins over the pinned pose.
    if (p.guard == 1) {
        p.animFrame = 6;
    } else if (p.lastImpactKind == IMPACT_PIN) {
        p.animFrame = 9;
    } else {
        p.animFrame = 0;
    }
}

// Crouching on solid floor; returns true when the frame ends here.
bool UpdateCrouch() {
    PlayerRecord& p = g_player;
    // With no floor under his probe, or while he is pinned, the caller goes on to the idle pose
    // and the rest of the frame.
    if (!IsFloorProbeSolid() || p.lastImpactKind == IMPACT_PIN) return false;
    SetLowPlayerBoxes();
    TurnPlayerByKeys();
    // The crouch slash only sets its fields here. Its first frame runs from StepPlayerAction on
    // the next frame.
    if (Held(GAME_KEY_X)) {
        p.walkSpeed = PLAYER_WALK_SPEED;
        p.dashFlag = 0;
        p.action = ACTION_CROUCH_SLASH;
        p.guard = 0;
        AdvanceAttackId();
        p.animFrame = 2;
        p.stateTimer = 0;
        p.moveCounter = 0;
        return true;
    }
    p.animFrame = p.guard == 1 ? 7 : 2;
    return true;
}

// The rise of a jump or double jump; returns true when the frame ends here.
bool UpdateRise() {
    // The rise of a jump. stateTimer is the rise counter, and each frame he climbs stateTimer /
    // PLAYER_RISE_DIVISOR pixels after the counter drops by one.
    PlayerRecord& p = g_player;
    const bool moveRunning = p.action != ACTION_NONE;
    if (!HasAirGuardShield()) p.guard = 0;
    if (p.guard == 1) {
        p.animFrame = 8;
    } else if (!moveRunning) {
        p.animFrame = 3;
    }
    // Head probes use the counter before this frame's decrement, at his left edge, his middle and
    // his right edge. Any wall there stops the rise and starts a fall.
    const int head = p.y - p.stateTimer / PLAYER_RISE_DIVISOR + PLAYER_HEAD_PROBE_Y;
    if (IsWallAt(p.x, head) || IsWallAt(p.x + PLAYER_HEAD_PROBE_MIDDLE_X, head) || IsWallAt(p.x + p.width - 1, head)) {
        p.airVelocityX = 0;
        p.stateTimer = 0;
        p.groundState = GROUND_FALLING;
    }
    // A flagged double tap with air-dash boots replaces the rest of the rise and ends the frame.
    if (p.dashFlag == 1 && HasAirDashBoots()) {
        p.guard = 0;
        p.walkSpeed = PLAYER_DASH_SPEED;
        p.dashFlag = 0;
        p.groundState = GROUND_AIR_DASH;
        p.stateTimer = 0;
        return true;
    }
    if (p.airVelocityX != 0) {
        // The rise probes beside him at a fixed reach, whatever its speed.
        const int facing = FacingToward(p.airVelocityX > 0);
        p.walkSpeed = PLAYER_WALK_SPEED;
        if (IsPlayerSideOpen(facing, PLAYER_RISE_SIDE_PROBE)) {
            p.x += p.airVelocityX;
        } else {
            SnapPlayerToward(facing);
        }
    }
    p.stateTimer = p.stateTimer - 1 > 0 ? p.stateTimer - 1 : 0;
    p.y -= p.stateTimer / PLAYER_RISE_DIVISOR;
    // Only a first jump can turn into a double jump, so he gets one per jump. The turn happens on
    // the press frame alone.
    if (HasDoubleJumpBoots() && Pressed(GAME_KEY_UP) && p.groundState == GROUND_JUMPING) {
        if (AimJumpByKeys()) p.walkSpeed = PLAYER_WALK_SPEED;
        p.groundState = GROUND_DOUBLE_JUMP;
        p.stateTimer = PLAYER_DOUBLE_JUMP_RISE;
        p.animFrame = 3;
    }
    SetStandardPlayerBoxes();
    if (p.stateTimer < 1) {
        p.stateTimer = 0;
        p.groundState = GROUND_FALLING;
        return true;
    }
    return false;
}

// One walking step toward `facing`; returns true when the hero took a step
// (a wall may have stopped it).
bool WalkStep(int facing) {
    PlayerRecord& p = g_player;
    p.facing = facing;
    // A raised guard turns him but takes no step.
    if (p.guard != 0) return false;
    if (p.dashFlag == 1 && HasDashBoots()) {
        p.dashFlag = 0;
        p.groundState = GROUND_DASH;
        p.stateTimer = 0;
    }
    p.airVelocityX = 0;
    int speed;
    if (p.groundState == GROUND_DASH || p.groundState == GROUND_AIR_DASH) {
        // Worked numbers: the dash counter runs 0 to 9, giving frames 15 and 16. The walk counter
        // runs 0 to 31, giving frames 11 to 14.
        p.animFrame = p.stateTimer / 5 + 15;
        p.stateTimer = (p.stateTimer + 1) % DASH_ANIM_PERIOD;
        speed = PLAYER_DASH_SPEED;
    } else {
        p.animFrame = p.stateTimer / 8 + 11;
        p.stateTimer = (p.stateTimer + 1) % WALK_ANIM_PERIOD;
        speed = PLAYER_WALK_SPEED;
    }
    p.walkSpeed = speed;
    // A blocked slide snaps him to the cell edge, and the step still counts as taken.
    SlidePlayer(facing, speed);
    return true;
}

bool CanWalk() {
    const PlayerRecord& p = g_player;
    const bool walkingState =
        p.groundState == GROUND_STANDING || p.groundState == GROUND_DASH || p.groundState == GROUND_AIR_DASH;
    return walkingState && p.action == ACTION_NONE && p.lastImpactKind != IMPACT_PIN;
}

void UpdateWalking() {
    PlayerRecord& p = g_player;
    bool stepped = false;
    // With both keys held he steps left, then right, and ends facing right.
    if (Held(GAME_KEY_LEFT) && CanWalk()) stepped = WalkStep(FACING_LEFT) || stepped;
    if (Held(GAME_KEY_RIGHT) && CanWalk()) stepped = WalkStep(FACING_RIGHT) || stepped;
    // With no step this frame, a ground dash ends in standing and an air dash ends in a fall.
    if (!stepped) {
        if (p.groundState == GROUND_DASH) p.groundState = GROUND_STANDING;
        if (p.groundState == GROUND_AIR_DASH) p.groundState = GROUND_FALLING;
    }
}

bool IsInsideExitDoor() {
    const PlayerRecord& p = g_player;
    const ExitDoor& door = g_exitDoor;
    // A door at 0, 0 counts as no door. Otherwise his whole width and his top edge must lie
    // strictly inside the door square.
    if (door.x == 0 && door.y == 0) return false;
    return door.x < p.x && p.x + p.width < door.x + EXIT_DOOR_SIZE && door.y < p.y && p.y < door.y + EXIT_DOOR_SIZE;
}

// NONE goes on to the falling check, END_FRAME ends the frame, and TO_WRAP skips the falling check
// but still wraps his position and reads X.
enum class UpKeyResult { NONE, END_FRAME, TO_WRAP };

UpKeyResult UpdateUpKey() {
    PlayerRecord& p = g_player;
    if (!Held(GAME_KEY_UP) || p.groundState == GROUND_LADDER || p.action != ACTION_NONE || g_jumpLatch != 0) {
        return UpKeyResult::NONE;
    }
    p.dashFlag = 0;
    // The exit door is tried before the ladder, and the ladder before the jump. The door uses up
    // the key.
    if (IsInsideExitDoor() && OwnsItem(INV_KEY)) {
        PlaySoundEffect(SE_EXIT_DOOR, DOOR_VOLUME, SE_MODE_SKIP_IF_PLAYING, p.x + p.width / 2, p.y + p.height / 2);
        g_inventory[INV_KEY] = 0;
        g_exitDoor.open = 1;
        g_stageResult = STAGE_RESULT_CLEARED;
        return UpKeyResult::END_FRAME;
    }
    // The two sides reach different columns, not mirror images (see the
    // ladder reach rows).
    const int* reach = p.facing == FACING_LEFT ? PLAYER_LADDER_REACH_LEFT_X : PLAYER_LADDER_REACH_RIGHT_X;
    if (IsLadderAt(p.x + reach[0], p.y) || IsLadderAt(p.x + reach[1], p.y)) {
        p.airVelocityX = 0;
        p.groundState = GROUND_LADDER;
        p.animFrame = 4;
        p.stateTimer = 0;
        p.walkSpeed = 0;
        // Snapping to a cell edge lets UpdateLadder probe its three columns from x alone.
        SnapPlayerLeft();
        return UpKeyResult::TO_WRAP;
    }
    // Jumps start only from standing or a dash. Falling with up held just continues to the falling
    // check.
    if (p.groundState != GROUND_STANDING && p.groundState != GROUND_DASH) return UpKeyResult::NONE;
    p.lastImpactKind = 0;
    p.walkSpeed = PLAYER_WALK_SPEED;
    AimJumpByKeys();
    p.groundState = GROUND_JUMPING;
    p.stateTimer = PLAYER_JUMP_RISE;
    if (!HasAirGuardShield()) {
        p.guard = 0;
        p.animFrame = 3;
    } else {
        p.animFrame = p.guard == 1 ? 8 : 3;
    }
    return UpKeyResult::TO_WRAP;
}

// Walking off a ledge and gravity; returns true when the frame ends here
// (the landing).
bool UpdateFalling() {
    // Starts a fall when both corners under his feet are open, and carries an ongoing fall. The
    // screen spell keeps him from walking off a ledge.
    PlayerRecord& p = g_player;
    const bool airGuard = HasAirGuardShield();
    if ((p.groundState == GROUND_STANDING || p.groundState == GROUND_DASH) && p.action != ACTION_SCREEN_SPELL) {
        if (IsWallAt(p.x, p.y + p.height) || IsWallAt(p.x + p.width - 1, p.y + p.height)) return false;
        p.stateTimer = 0;
        if (p.action == ACTION_NONE) p.animFrame = p.guard == 1 ? 8 : 3;
        p.walkSpeed = PLAYER_WALK_SPEED;
        if (!airGuard) p.guard = 0;
    } else if (p.groundState != GROUND_FALLING) {
        return false;
    }
    ++p.stateTimer;
    g_jumpLatch = 0;
    p.lastImpactKind = 0;
    if (!airGuard) p.guard = 0;
    // Probes under his feet by the counter's share of this frame's fall. On a hit he is snapped
    // down to the cell edge and lands.
    if (IsFloorProbeSolid()) {
        p.stateTimer = PLAYER_LANDING_FRAMES;
        p.groundState = GROUND_LANDING;
        SnapPlayerDown();
        if (p.action != ACTION_NONE) {
            SetMoveLandingPose(true);
        } else {
            p.animFrame = 2;
        }
        p.airVelocityX = 0;
        if (airGuard) {
            p.animFrame = 7;
        } else {
            p.guard = 0;
        }
        return true;
    }
    // Worked case: the fall speed is PLAYER_FALL_FIRST_PIXELS plus counter / PLAYER_RISE_DIVISOR.
    // It grows each frame until the counter reaches PLAYER_FALL_COUNTER_MAX.
    if (p.stateTimer > PLAYER_FALL_COUNTER_MAX) p.stateTimer = PLAYER_FALL_COUNTER_MAX;
    p.y += PLAYER_FALL_FIRST_PIXELS + p.stateTimer / PLAYER_RISE_DIVISOR;
    if (p.airVelocityX != 0) {
        // Against a wall the sideways speed drops to a pixel a frame.
        const int facing = FacingToward(p.airVelocityX > 0);
        p.walkSpeed = PLAYER_WALK_SPEED;
        if (!SlidePlayer(facing, std::abs(p.airVelocityX))) p.airVelocityX = FacingSign(facing);
    }
    p.groundState = GROUND_FALLING;
    if (p.guard == 1) {
        p.animFrame = 8;
    } else if (p.action == ACTION_NONE) {
        p.animFrame = 3;
    }
    // Only a fall with no sideways speed and no move lets the keys turn him.
    if (p.airVelocityX == 0 && p.action == ACTION_NONE) TurnPlayerByKeys();
    return false;
}

void StartMoveFromKey() {
    PlayerRecord& p = g_player;
    // The move is chosen by groundState. It plays its first frame from StepPlayerAction on the
    // next frame.
    if (!Held(GAME_KEY_X) || p.action != ACTION_NONE || p.lastImpactKind == IMPACT_PIN) return;
    AdvanceAttackId();
    p.walkSpeed = PLAYER_WALK_SPEED;
    p.dashFlag = 0;
    p.moveCounter = 0;
    p.guard = 0;
    const int gs = p.groundState;
    if (gs == GROUND_DASH && HasDashAttackWeapon()) {
        p.action = ACTION_DASH_ATTACK;
    } else if (gs == GROUND_JUMPING || gs == GROUND_FALLING || gs == GROUND_LADDER || gs == GROUND_DOUBLE_JUMP ||
               gs == GROUND_AIR_DASH) {
        p.action = ACTION_AIR_SLASH;
    } else {
        p.action = ACTION_SLASH;
    }
}

// Step 13 of the frame: movement by state. Returns true when the frame
// ends before the wrap.
bool UpdateMovementByState() {
    PlayerRecord& p = g_player;
    const bool moveRunning = p.action != ACTION_NONE;
    // Down on floor crouches. Down with no floor under his probe takes the idle pose and the frame
    // goes on.
    if (Held(GAME_KEY_DOWN) && p.groundState == GROUND_STANDING && !moveRunning) {
        if (UpdateCrouch()) return true;
        TakeIdlePose();
    } else if (p.groundState == GROUND_LADDER && !moveRunning) {
        // The ladder frame handles climbing, its slash and its jump itself, so walking, the up
        // key, falling and the wrap are all skipped.
        UpdateLadder();
        return true;
    } else if (p.groundState == GROUND_JUMPING || p.groundState == GROUND_DOUBLE_JUMP) {
        if (UpdateRise()) return true;
    } else if (p.groundState == GROUND_STANDING && !moveRunning) {
        TakeIdlePose();
    }
    UpdateWalking();
    const UpKeyResult up = UpdateUpKey();
    if (up == UpKeyResult::END_FRAME) return true;
    if (up == UpKeyResult::TO_WRAP) return false;
    return UpdateFalling();
}

}  // namespace

void TurnPlayerByKeys() {
    // Right wins when both keys are held.
    if (Held(GAME_KEY_LEFT)) g_player.facing = FACING_LEFT;
    if (Held(GAME_KEY_RIGHT)) g_player.facing = FACING_RIGHT;
}

void UpdatePlayer() {
    PlayerRecord& p = g_player;

    g_lifeDrainTimer = (g_lifeDrainTimer + 1) % LIFE_DRAIN_PERIOD;
    // Life drain of the special boots.
    if (OwnsItem(BOOTS_SPECIAL) && g_lifeDrainTimer == 0) --p.life;

    p.attackId %= 255;
    DetectDoubleTap();

    p.walkSpeed = 0;
    if (p.invincibility > 0) --p.invincibility;
    if (p.pushImmunity > 0) --p.pushImmunity;

    const int cast = CastPlayerSpell();
    // A guard value above 1 hands the frame to the guard recoil, unless a spell was cast this
    // frame.
    if (cast == 0 && p.guard > 1) {
        StepGuardRecoil();
        return;
    }

    // Standard boxes each frame; the crouch and landing states lower them later.
    SetStandardPlayerBoxes();
    if (p.knockbackTimer > 0) {
        StepKnockback();
        return;
    }
    p.lastHitBy = 0;

    if (p.action == ACTION_NONE) {
        ClearPlayerAttackBoxes();
    } else {
        // The running move steps before movement, so a move started at the end of the last frame
        // plays its first frame here.
        StepPlayerAction();
    }
    if (p.action == ACTION_NONE) SetPlayerPose(POSE_BODY);

    // While the landing counter runs, the crouch takes the whole frame and no keys are read.
    if (p.groundState == GROUND_LANDING && p.stateTimer > 0) {
        UpdateLandingCrouch();
        return;
    }
    UpdateGuardKey();
    // A frame ended early skips both the wrap and the start of a new move.
    if (UpdateMovementByState()) return;
    WrapPlayerPosition();
    StartMoveFromKey();
}
