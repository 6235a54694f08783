// The hero on a ladder: holding on, climbing up and down, the ladder slash
// (turning round on the ladder) and the sideways jump off it.
#include "game/frame/frame.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/tile_map.h"

namespace {

constexpr int LADDER_ANIM_PERIOD = 16;
constexpr int LADDER_TURN_STEP = 16;  // the ladder slash's move across when he turns

bool IsKeyHeld(int key) { return g_keyHold[key] >= 1; }

void LetGoOfLadder() {
    PlayerRecord& p = g_player;
    p.animFrame = 3;
    p.stateTimer = 0;
    p.groundState = GROUND_FALLING;
}

bool LadderInRow(int py) {
    const PlayerRecord& p = g_player;
    for (int dx : PLAYER_LADDER_COLUMNS_X) {
        if (IsLadderAt(p.x + dx, py)) return true;
    }
    return false;
}

void StartLadderJump(int facing) {
    PlayerRecord& p = g_player;
    p.walkSpeed = PLAYER_WALK_SPEED;
    p.airVelocityX = FacingSign(facing) * PLAYER_JUMP_SIDE_SPEED;
    p.facing = facing;
    p.groundState = GROUND_JUMPING;
    p.stateTimer = PLAYER_LADDER_JUMP_RISE;
    p.animFrame = 3;
    g_jumpLatch = 1;
}

}  // namespace

void UpdateLadder() {
    PlayerRecord& p = g_player;
    const int chipW = AreaChipWidth();
    const int chipH = AreaChipHeight();
    p.action = ACTION_NONE;
    p.guard = 0;
    SnapPlayerLeft();
    if (!LadderInRow(p.y + PLAYER_LADDER_HOLD_Y)) LetGoOfLadder();
    if (IsKeyHeld(GAME_KEY_UP)) {
        // x is on a cell edge here, so these are the three columns from x / chipWidth.
        const int above = p.y - PLAYER_CLIMB_HEAD_PROBE;
        const bool blocked = IsWallAt(p.x, above) || IsWallAt(p.x + chipW, above) || IsWallAt(p.x + 2 * chipW, above);
        if (!blocked) {
            p.y -= PLAYER_CLIMB_SPEED;
        } else {
            p.y = chipH * (p.y / chipH);
        }
        p.stateTimer = (p.stateTimer + 1) % LADDER_ANIM_PERIOD;
    }
    if (IsKeyHeld(GAME_KEY_DOWN)) {
        const int below = p.y + p.height + 1;
        if (IsWallAt(p.x, below) || IsWallAt(p.x + chipW, below)) {
            SnapPlayerDown();
        } else if (LadderInRow(p.y + PLAYER_LADDER_STEP_DOWN_Y)) {
            p.y += PLAYER_CLIMB_SPEED;
            p.stateTimer = (p.stateTimer + 1) % LADDER_ANIM_PERIOD;
        } else {
            p.stateTimer = 0;
            p.groundState = GROUND_FALLING;
            p.animFrame = 3;
        }
    }
    if (IsKeyHeld(GAME_KEY_X)) {
        p.stateTimer = 0;
        p.moveCounter = 0;
        p.walkSpeed = PLAYER_WALK_SPEED;
        p.action = ACTION_AIR_SLASH;
        AdvanceAttackId();
        // Turning round to slash, he moves across to keep his hands on the
        // ladder when it stands in the columns he turns away from.
        if (IsKeyHeld(GAME_KEY_LEFT) && p.facing == FACING_RIGHT) {
            p.facing = FACING_LEFT;
            if (IsLadderAt(p.x + LADDER_TURN_STEP, p.y)) p.x += LADDER_TURN_STEP;
        }
        if (IsKeyHeld(GAME_KEY_RIGHT) && p.facing == FACING_LEFT) {
            p.facing = FACING_RIGHT;
            if (IsLadderAt(p.x, p.y)) p.x -= LADDER_TURN_STEP;
        }
        StepPlayerAction();
        return;
    }
    p.animFrame = p.stateTimer / 8 + 4;
    if (IsKeyPressed(GAME_KEY_LEFT)) StartLadderJump(FACING_LEFT);
    if (IsKeyPressed(GAME_KEY_RIGHT)) StartLadderJump(FACING_RIGHT);
}
