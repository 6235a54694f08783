// The pause menu of stage play: resume, retry, leave the area, window size,
// monster labels, give up.
#pragma once

enum PauseChoice : int {
    PAUSE_RESUME = 0,
    PAUSE_STAY = 1,
    PAUSE_RETRY = 2,
    PAUSE_GIVE_UP = 3,
    PAUSE_ESCAPE = 4,
};

constexpr int PAUSE_FIRST_ROW_Y = 80;
constexpr int PAUSE_LAST_ROW_Y = 160;
constexpr int PAUSE_ROW_STEP = 16;
constexpr int PAUSE_FIRST_SLOT = 250;
constexpr int PAUSE_LAST_SLOT = 259;

// Cursor row of the pause menu and of the continue prompt.
extern int g_menuCursorY;

// One frame of the open menu, after ReadInput.
int UpdatePauseMenu();
