// The hero of stage play: his record, the enumerations of his state, his
// pictures, and the movement frame.
#pragma once

#include <cstdint>

#include "game/geometry.h"
#include "game/hero/hero_motion.h"

enum GroundState : int {
    GROUND_STANDING = 0,
    GROUND_JUMPING = 1,
    GROUND_FALLING = 2,
    GROUND_LANDING = 3,
    GROUND_LADDER = 4,
    GROUND_DOUBLE_JUMP = 5,
    GROUND_DASH = 6,
    GROUND_AIR_DASH = 7,
    GROUND_COUNTER_DASH = 8,
};

enum PlayerAction : int {
    ACTION_NONE = 0,
    ACTION_SLASH = 1,
    ACTION_CROUCH_SLASH = 2,
    ACTION_AIR_SLASH = 3,
    ACTION_DOWN_STAB = 4,
    ACTION_COMBO_SECOND = 5,
    ACTION_COMBO_THIRD = 6,
    ACTION_COMBO_SECOND_AGAIN = 7,
    ACTION_COMBO_THIRD_AGAIN = 8,
    ACTION_DASH_ATTACK = 12,
    ACTION_PLUNGE = 13,
    ACTION_SHOCKWAVE_SPELL = 14,
    ACTION_QUAKE_SPELL = 15,
    ACTION_SCREEN_SPELL = 16,
    ACTION_FREEZE_SPELL = 17,
    ACTION_COUNTER_DASH = 18,
};

// What GetPlayerPosture returns: a GroundState 0..8 or one of these.
enum PlayerPosture : int {
    POSTURE_CROUCHING = 10,
    POSTURE_GUARDING = 11,
    POSTURE_KNOCKED_BACK = 12,
    POSTURE_ACTING = 13,
};

enum PlayerTint : int {
    TINT_NONE = 0,
    TINT_BLUE = 1,   // screen spell
    TINT_RED = 2,    // quake spell
    TINT_GREEN = 4,  // shockwave spell
    TINT_WHITE = 7,  // counter dash, drawn additively
};

// Which picture sheet the hero shows.
enum PlayerPose : int {
    POSE_BODY = 0,
    POSE_SLASH = 1,
    POSE_LOW = 2,
    POSE_AIR = 3,
    POSE_COMBO = 4,
    POSE_LADDER_SLASH = 5,
};
constexpr int PLAYER_POSE_COUNT = 6;

constexpr int PLAYER_ATTACK_BOX_COUNT = 5;
constexpr int PLAYER_DRAW_LAYER = 10;

// Only signed 32-bit ints, in this order.
struct PlayerRecord {
    int32_t maxLifeBase;
    int32_t maxLife;
    int32_t life;
    int32_t healPool;
    int32_t shownLife;
    int32_t attackPower;
    int32_t width;
    int32_t height;
    Rect pushBox;
    Rect hurtBox;
    int32_t attackBoxX[PLAYER_ATTACK_BOX_COUNT];
    int32_t attackBoxY[PLAYER_ATTACK_BOX_COUNT];
    int32_t attackBoxW[PLAYER_ATTACK_BOX_COUNT];
    int32_t attackBoxH[PLAYER_ATTACK_BOX_COUNT];
    int32_t stateTimer;
    int32_t moveCounter;
    int32_t attackId;
    int32_t x;
    int32_t y;
    int32_t airVelocityX;
    int32_t drawOffsetX;
    int32_t drawOffsetY;
    int32_t facing;  // FACING_RIGHT or FACING_LEFT
    int32_t groundState;
    int32_t action;
    int32_t guard;  // 0 open, 1 stance, above 1 frames of guard recoil left
    int32_t knockbackTimer;
    int32_t guardSlideFrames;
    int32_t lastImpactKind;
    int32_t movePower;
    int32_t moveStun;
    int32_t framesPerStep;
    int32_t walkSpeed;
    int32_t dashFlag;
    int32_t drawLayer;
    int32_t pushImmunity;
    int32_t invincibility;
    int32_t pendingDamage;
    int32_t lastHitBy;
    int32_t lastHitByFacing;
    int32_t pose;
    int32_t animFrame;
};

extern PlayerRecord g_player;

// ---- pictures ----------------------------------------------------------------
constexpr int PLAYER_COLOUR_SETS = 5;   // 0 plain body, 1..4 equipment grades
constexpr int PLAYER_SHEET_SLOTS = 10;  // sheet slot = pose; 6..9 unused
constexpr int PLAYER_SHEET_HANDLES = 200;
constexpr int PLAYER_BODY_SLOT = 1;  // sprite slot of the body; 2..7 the overlays

extern int32_t g_playerSheetFrames[PLAYER_POSE_COUNT];
extern int32_t g_playerImages[PLAYER_COLOUR_SETS][PLAYER_SHEET_SLOTS][PLAYER_SHEET_HANDLES];
// Overlay rows of the equipment sheets, drawn in this order over the body.
extern const int32_t EQUIP_OVERLAY_ORDER[6];

// ---- movement state besides the record -------------------------------------
enum TapCode : int {
    TAP_NONE = 0,
    TAP_LEFT = 4,
    TAP_RIGHT = 6,
    TAP_UP = 8,
};
constexpr int TAP_BUFFER_SIZE = 5;

extern int32_t g_tapBuffer[TAP_BUFFER_SIZE];
extern int32_t g_tapCount;
extern int32_t g_tapTimer;
extern int32_t g_lifeDrainTimer;
extern int32_t g_jumpLatch;
extern int32_t g_guardPressTimer;

// ---- the record's routines ---------------------------------------------------
// Start values for a new area; the kept fields stay.
void ResetPlayer();
// Loads the 30 hero sheets into g_playerImages.
void LoadPlayerSheets();
// Writes sprite slots 1..7: the body and the best piece of each equipment part.
void SubmitPlayerSprites();
// The hero's state as monsters see it (PlayerPosture).
int GetPlayerPosture();
// The colour of the hero's blinking (PlayerTint).
int GetPlayerTint();

// One frame of the hero in stage play.
void UpdatePlayer();
// The ladder's part of that frame, while he holds on with no move running.
void UpdateLadder();

// ---- helpers shared by the movement, the moves and the knockback ------------
// Cells of the attribute layer at world pixel (px, py), read through the
// bounds-checked accessor. Like the hero's position, the probe wraps around
// the map's edges, so it never reads outside the map.
bool IsWallAt(int px, int py);
bool IsLadderAt(int px, int py);
// The floor probe: the cells at (x, y + H + stateTimer / 5) and (x + W - 1, same row).
bool IsFloorProbeSolid();
// Snap x or y to the edge of its cell when not already on one.
void SnapPlayerLeft();
void SnapPlayerRight();
void SnapPlayerDown();
// Snap x to the cell edge on the side `facing` looks toward.
void SnapPlayerToward(int facing);
// Whether the two cells `reach` pixels beside the hero on the side `facing`
// looks toward are open: the column left of x, or right of his right edge,
// in the rows just under his head and at his feet.
bool IsPlayerSideOpen(int facing, int reach);
// A step of `speed` pixels toward `facing` when that side is open at that
// reach; otherwise he snaps flush against the cell edge there. Returns
// whether the way was open.
bool SlidePlayer(int facing, int speed);

// ---- the hero's shape --------------------------------------------------------
// His body boxes, relative to his top-left corner. They are given without
// regard to his facing (and sit in his middle), so they are placed as they
// stand, never mirrored.
struct PlayerBodyShape {
    ShapeBox push;  // what monster bodies push out
    ShapeBox hurt;  // what monster attacks hit
};
constexpr PlayerBodyShape PLAYER_STANDING_BODY = {{4, 8, 16, 28}, {4, 4, 16, 24}};
constexpr PlayerBodyShape PLAYER_LOW_BODY = {{4, 16, 16, 16}, {4, 16, 16, 16}};  // crouching and landing
// Both shapes share their left edge, so a push that moves only the hero's x
// moves both boxes by this inset, crouching or not.
constexpr int PLAYER_BODY_INSET_X = PLAYER_STANDING_BODY.push.x;
static_assert(PLAYER_STANDING_BODY.hurt.x == PLAYER_BODY_INSET_X && PLAYER_LOW_BODY.push.x == PLAYER_BODY_INSET_X &&
              PLAYER_LOW_BODY.hurt.x == PLAYER_BODY_INSET_X);

// A shape box written as it stands when the hero faces right, placed at his
// position and mirrored across his middle when he faces left.
inline Rect PlacePlayerBox(const ShapeBox& box) {
    return PlaceShapeBox(box, g_player.x, g_player.y, g_player.width, g_player.facing);
}
// A box placed as it stands, whichever way the hero faces.
inline Rect PlaceFixedPlayerBox(const ShapeBox& box) {
    return Rect{g_player.x + box.x, g_player.y + box.y, box.w, box.h};
}
// The standard body boxes.
void SetStandardPlayerBoxes();
// The low body boxes, for crouching and landing.
void SetLowPlayerBoxes();
// Sets the pose and draws its picture at the pose's place for the hero's
// facing (the sheets of the sword poses are wider than he is).
void SetPlayerPose(int pose);
// Left held turns the hero left, then right held turns him right.
void TurnPlayerByKeys();
// All five attack boxes to 0.
void ClearPlayerAttackBoxes();
// A position past an edge of the map comes back in from the other side.
void WrapPlayerPosition();
