// The stage play scene: entering an area, the intro, the frame loop, and
// how the scene ends (death, continue prompt, exits, results).
#pragma once

#include <cstdint>

#include "game/hero/items.h"

// How the area being played ends; 0 while it is being played.
enum StageResult : int {
    STAGE_RESULT_NONE = 0,
    STAGE_RESULT_CLEARED = 1,
    STAGE_RESULT_GAME_OVER = 2,
    STAGE_RESULT_RETRY = 3,
    STAGE_RESULT_ENDING = 4,
    STAGE_RESULT_ESCAPED = 5,
};

extern int g_stageResult;
// Set by the final gate; the frame loop then runs the ending at its end step.
extern int g_endingRequested;

// Frames of the death sequence before the continue prompt appears.
constexpr int DEATH_PROMPT_FRAME = 150;
// Undecided prompt frames after which the game is over.
constexpr int CONTINUE_IDLE_LIMIT = 2000;
constexpr int CLEARED_WAIT_FRAMES = 250;
constexpr int GAME_OVER_WAIT_FRAMES = 300;

// How the view is placed in a drawn frame of play.
enum PlayView : int {
    PLAY_VIEW_FOLLOWS_HERO = 0,  // UpdateCamera keeps the hero in the dead zone (stage play)
    PLAY_VIEW_HELD = 1,          // the caller has placed the camera (the ending)
};

// Draws one frame of the area being played, in the play frame's order: the
// sprites of the hero, the objects, the effects, the items and the door are
// submitted, the view is placed, the try count, play clock and mode labels
// are set, then the map, the life gauge, the inventory bar and the draw list
// are drawn on the cleared screen. noRecentre is UpdateCamera's.
void DrawPlayFrame(PlayView view, int noRecentre);

// Advances the play clock by one frame, saturating at 59:59:59:59.
void AdvancePlayTime();

// One frame of the death sequence; deathCounter is the frame number within it
// (0 on the first dying frame). The caller counts it up.
void UpdateDeathSequence(int deathCounter);

// Runs the exit of g_stageResult (a value above 0) and returns the next
// SceneState; writes back through the scene's pointers as the exit demands.
int RunStageExit(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory);

// Ends all 20 effect instances and releases their sprite slots; the records
// keep their slot numbers.
void ClearStageEffects();
