// The title menu (new game, continue, item-select start, options, quit) and
// the continue scene that picks the stage to start from.
#pragma once

#include "game/frame/scene.h"
#include "game/frame/sound_effects.h"

constexpr int TITLE_MENU_ROW_COUNT = 5;
constexpr int TITLE_ROW_NEW_GAME = 0;
constexpr int TITLE_ROW_CONTINUE = 1;
constexpr int TITLE_ROW_ITEM_SELECT = 2;
constexpr int TITLE_ROW_OPTIONS = 3;
constexpr int TITLE_ROW_QUIT = 4;
constexpr int TITLE_MENU_IDLE_LIMIT = 2000;  // frames without a cursor move

// RunTitleMenuScene() and RunContinueScene() are declared with the other
// scene functions in scene.h.
