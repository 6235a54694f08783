// The key-driven bot outside stage play: the press-key title, the title
// menu's CONTINUE row, the continue scene and the walk over a stage's
// overview to an area's entrance. Each function reads what the scene shows
// (the cursor's sprite, the walking figure and the area table) and returns
// the game keys to hold in this frame as a bit set of BotKey values.
#pragma once

// Game keys as bits, so one frame's keys are one int.
enum BotKey : int {
    BOT_LEFT = 1,
    BOT_RIGHT = 2,
    BOT_UP = 4,
    BOT_DOWN = 8,
    BOT_Z = 16,
    BOT_X = 32,
    BOT_C = 64,
    BOT_ESC = 128,
};

// Holds exactly the keys of the set (through the headless back end).
void HoldBotKeys(int keys);

// The direction key toward a side (-1 left, 1 right).
inline int SideKey(int side) { return side > 0 ? BOT_RIGHT : BOT_LEFT; }
// X when it was up in the frame before: a fresh press each other frame
// starts the next slash as soon as one ends and chains the combo where the
// gauntlets allow it.
inline int FreshX(int held) { return (held & BOT_X) != 0 ? 0 : BOT_X; }

// `held` is the key set of the previous frame: a key that must count as
// pressed is only held when it was up then.
int PressKeyTitleKeys(int held);
int ContinueSceneKeys(int held);
// CONTINUE, or NEW GAME for a save that has no progress yet (stage 1's
// overview: the same start); `quietFrames` counts the frames since a key
// was last held.
int TitleMenuContinueKeys(int quietFrames);

// Walks the overview figure to the entrance of `area` without standing on
// the entrance of another area still on the map. Returns no keys while the
// figure walks, and also when no path leads there (`reachable` false then).
int OverviewKeys(int area, int held, bool* reachable);
