// The scene state machine and the progress record every scene passes on.
#pragma once

#include <cstdint>

#include "game/hero/items.h"

enum SceneState : int {
    SCENE_PRESS_KEY = 0,
    SCENE_PRESS_KEY_RETURN = 1,
    SCENE_TITLE_MENU = 2,
    SCENE_CONTINUE = 3,
    SCENE_STAGE_MAP = 4,
    SCENE_STAGE_PLAY = 5,
    SCENE_ATTRACT = 6,
    SCENE_OPTIONS = 7,
    SCENE_ITEM_SELECT = 8,
    SCENE_QUIT = 99,
};

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
constexpr int STAGE_COUNT = 12;
constexpr int LAST_AREA = 15;
constexpr int MAX_LIFE_CAP = 500;
constexpr int AREA_FLAG_COUNT = 16;

struct Progress {
    int32_t maxLifeBase;
    int32_t maxLife;
    int32_t life;
    int32_t highestStage;
    int32_t stage;
    int32_t area;
    Inventory inventory;
    int32_t areaFlags[AREA_FLAG_COUNT];
    int32_t savedSetting1;
    int32_t savedSetting2;
};

extern int g_sceneState;
extern Progress g_progress;
extern int g_optionScreenSize;  // 0: window at 2x, 1: 3x, 2: 4x, 3: full screen; not saved
extern int g_itemSelectMode;    // 1 while the running game was started from the item-select scene
extern int g_escapedArea;       // 1 after the last area was left by escaping

// The program entry: start-up, the scene loop and shut-down. Returns 0, or,
// when the game cannot start, one of these after one line on standard error
// saying what failed and what to do: the data files it cannot run without
// are missing, or the platform did not start (no display, another copy in
// this folder, a video or audio driver that would not start).
constexpr int EXIT_DATA_MISSING = 2;
constexpr int EXIT_START_FAILED = 1;
int WinMain();

// The new-game defaults, applied at start-up, by NEW GAME and on entry to the
// item-select scene. tryCount is 0 at start-up and 1 for the other two.
void ApplyNewGameDefaults(int tryCount);

// Sets g_progress to begin a stage at its overview (area 0) with life 0, so
// the overview refills it on arrival; the key and the true equipment are
// not carried into it. Continuing a game and the item-select start do this.
void BeginStageAtOverview(int stage);

// The press-key title (states 0 and 1) and the options loop (state 7).
int RunPressKeyScene();
int RunOptionsScene();

// Scene functions of the other topics, each running its own frame loop and
// returning the next SceneState.
int RunTitleMenuScene();
int RunContinueScene();
int RunAttractParadeScene();
int RunItemSelectScene();
int RunStageMapScene(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, int32_t* stage, int32_t* area,
                     Inventory* inventory);
int RunStagePlayScene(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, int stage, int area, Inventory* inventory);
