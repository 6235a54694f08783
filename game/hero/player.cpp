// The hero's record, his pictures and how he is shown.
#include "game/hero/player.h"

#include <cstdio>

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/hero/items.h"
#include "platform.h"

PlayerRecord g_player;
int32_t g_playerSheetFrames[PLAYER_POSE_COUNT] = {17, 10, 14, 11, 16, 8};
int32_t g_playerImages[PLAYER_COLOUR_SETS][PLAYER_SHEET_SLOTS][PLAYER_SHEET_HANDLES];
const int32_t EQUIP_OVERLAY_ORDER[6] = {EQUIP_WEAPON,   EQUIP_SHIELD, EQUIP_ARMOR,
                                        EQUIP_GAUNTLET, EQUIP_BOOTS,  EQUIP_HELMET};

namespace {

constexpr int SHEET_FRAMES[PLAYER_POSE_COUNT] = {17, 10, 14, 11, 16, 8};
constexpr int SHEET_WIDTH[PLAYER_POSE_COUNT] = {24, 72, 72, 72, 72, 72};
constexpr int SHEET_HEIGHT[PLAYER_POSE_COUNT] = {32, 56, 48, 72, 48, 72};

// Where each pose's picture is drawn, as it stands when the hero faces right.
// The sword sheets are wider than he is: they start 16 pixels behind him and
// the blade sweeps ahead. The ground poses stand on his feet; the air and
// ladder sheets hang below them.
constexpr PicturePlace POSE_PICTURES[PLAYER_POSE_COUNT] = {
    {0, 0, SHEET_WIDTH[POSE_BODY]},    {-16, -24, SHEET_WIDTH[POSE_SLASH]}, {-16, -16, SHEET_WIDTH[POSE_LOW]},
    {-16, -24, SHEET_WIDTH[POSE_AIR]}, {-16, -16, SHEET_WIDTH[POSE_COMBO]}, {-16, -24, SHEET_WIDTH[POSE_LADDER_SLASH]},
};

// Frames each entry of a move's table lasts until a move sets its own.
constexpr int DEFAULT_FRAMES_PER_STEP = 3;
// Grade words of the colour sets: plain body, then tiers 1, 2, 3 and special.
constexpr const char* GRADE_WORDS[PLAYER_COLOUR_SETS] = {"def", "gre", "red", "ble", "blk"};
constexpr int OVERLAY_ROWS = 6;

// The handle of one frame, or null when pose or frame is outside the sheet
// (such a slot then draws nothing).
const int32_t* PlayerImage(int colourSet, int pose, int row, int frame) {
    if (pose < 0 || pose >= PLAYER_POSE_COUNT) return nullptr;
    const int frames = g_playerSheetFrames[pose];
    if (frames <= 0 || frame < 0 || frame >= frames) return nullptr;
    const int handle = row * frames + frame;
    if (handle >= PLAYER_SHEET_HANDLES) return nullptr;
    return &g_playerImages[colourSet][pose][handle];
}

}  // namespace

void ResetPlayer() {
    PlayerRecord& p = g_player;
    p.healPool = 0;
    p.shownLife = p.life;
    p.width = PLAYER_WIDTH;
    p.height = PLAYER_HEIGHT;
    ClearPlayerAttackBoxes();
    p.stateTimer = 0;
    p.moveCounter = 0;
    p.attackId = 0;
    p.airVelocityX = 0;
    p.drawOffsetX = 0;
    p.drawOffsetY = 0;
    p.facing = FACING_LEFT;
    p.groundState = GROUND_STANDING;
    p.action = ACTION_NONE;
    p.guard = 0;
    p.knockbackTimer = 0;
    p.guardSlideFrames = 0;
    p.lastImpactKind = 0;
    p.framesPerStep = DEFAULT_FRAMES_PER_STEP;
    p.walkSpeed = PLAYER_WALK_SPEED;
    p.dashFlag = 0;
    p.drawLayer = PLAYER_DRAW_LAYER;
    p.pushImmunity = 0;
    p.invincibility = 0;
    p.lastHitBy = 0;
    p.pose = POSE_BODY;
    p.animFrame = 0;
    g_jumpLatch = 0;
}

void SetPlayerPose(int pose) {
    PlayerRecord& p = g_player;
    p.pose = pose;
    if (pose < 0 || pose >= PLAYER_POSE_COUNT) return;
    p.drawOffsetX = PictureOffsetX(POSE_PICTURES[pose], p.width, p.facing);
    p.drawOffsetY = POSE_PICTURES[pose].y;
}

void LoadPlayerSheets() {
    for (int pose = 0; pose < PLAYER_POSE_COUNT; ++pose) {
        g_playerSheetFrames[pose] = SHEET_FRAMES[pose];
    }
    char path[64];
    for (int set = 0; set < PLAYER_COLOUR_SETS; ++set) {
        const int rows = set == 0 ? 1 : OVERLAY_ROWS;
        for (int pose = 0; pose < PLAYER_POSE_COUNT; ++pose) {
            const int n = SHEET_FRAMES[pose];
            std::snprintf(path, sizeof path, "grp/brem_%s%02d.png", GRADE_WORDS[set], pose);
            LoadImageTiles(path, rows * n, n, rows, SHEET_WIDTH[pose], SHEET_HEIGHT[pose], g_playerImages[set][pose]);
        }
    }
}

void SubmitPlayerSprites() {
    const PlayerRecord& p = g_player;
    const bool tintedMove = p.groundState == GROUND_COUNTER_DASH || p.action == ACTION_SHOCKWAVE_SPELL ||
                            p.action == ACTION_QUAKE_SPELL || p.action == ACTION_SCREEN_SPELL;
    const int flash = tintedMove ? p.moveCounter : p.knockbackTimer;

    SpriteSlot& body = g_spriteSlots[PLAYER_BODY_SLOT];
    body.x = p.x + p.drawOffsetX;
    body.y = p.y + p.drawOffsetY;
    body.image = PlayerImage(0, p.pose, 0, p.animFrame);
    body.mirror = p.facing;
    body.layer = p.drawLayer;
    body.worldCoords = 1;
    body.flash = flash;

    for (int row = 0; row < OVERLAY_ROWS; ++row) {
        const int part = EQUIP_OVERLAY_ORDER[row];
        const int tier = HighestEquipTier(g_inventory, part);
        SpriteSlot& slot = g_spriteSlots[PLAYER_BODY_SLOT + 1 + row];
        if (tier <= EQUIP_TIER_BASE) {
            slot.layer = 0;
            slot.x = 0;
            slot.y = 0;
            continue;
        }
        slot = body;
        slot.image = PlayerImage(tier, p.pose, row, p.animFrame);
    }
}

int GetPlayerPosture() {
    const PlayerRecord& p = g_player;
    if (g_sceneState == SCENE_ATTRACT) return 0;
    if (g_keyHold[GAME_KEY_DOWN] > 0 && p.groundState == GROUND_STANDING && IsFloorProbeSolid()) {
        return POSTURE_CROUCHING;
    }
    if (p.guard > 0) return POSTURE_GUARDING;
    if (p.action == ACTION_COUNTER_DASH) return GROUND_COUNTER_DASH;
    if (p.action > 0) return POSTURE_ACTING;
    if (p.knockbackTimer > 0) return POSTURE_KNOCKED_BACK;
    return p.groundState;
}

int GetPlayerTint() {
    const PlayerRecord& p = g_player;
    if (p.groundState == GROUND_COUNTER_DASH) return TINT_WHITE;
    switch (p.action) {
        case ACTION_SHOCKWAVE_SPELL:
            return TINT_GREEN;
        case ACTION_QUAKE_SPELL:
            return TINT_RED;
        case ACTION_SCREEN_SPELL:
            return TINT_BLUE;
        default:
            return TINT_NONE;
    }
}
