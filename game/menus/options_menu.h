// The options screen: window size, monster labels, play clock, easy mode,
// the stage map's item icons and the sound test. One frame at a time.
#pragma once

constexpr int OPTION_ROW_COUNT = 7;
constexpr int OPTION_ROW_SCREEN_SIZE = 0;
constexpr int OPTION_ROW_MONSTER_INFO = 1;
constexpr int OPTION_ROW_PLAY_TIME = 2;
constexpr int OPTION_ROW_EASY_MODE = 3;
constexpr int OPTION_ROW_MAP_ITEMS = 4;
constexpr int OPTION_ROW_SOUND_TEST = 5;
constexpr int OPTION_ROW_LEAVE = 6;
constexpr int SCREEN_SIZE_COUNT = 4;  // 2x, 3x, 4x, full screen
constexpr int SCREEN_SIZE_FULL = 3;
constexpr int MONSTER_INFO_COUNT = 4;  // off, name and hit points, name, hit points
constexpr int SOUND_TEST_TRACK_COUNT = 15;
constexpr int EASY_MODE_LIFE_BONUS = 120;

extern int g_optionMonsterInfo;   // 0 off, 1 name and hit points, 2 name, 3 hit points
extern int g_optionShowPlayTime;  // 1: the play clock is shown
extern int g_easyMode;            // 1: easy mode
extern int g_optionMapItems;      // 1: item icons of each area on the stage map
extern int g_optionsCursorRow;    // 0..6, kept between visits
extern int g_soundTestTrack;      // 0..14, kept between visits

// One frame of the options screen, after ReadInput. Returns 1 to stay, 0 to
// leave (the caller releases the images, saves and goes to the title menu).
int UpdateOptionsMenu();

// Steps the window to the next screen size (2x, 3x, 4x, full screen, then
// 2x again), for the options screen and the pause menu. Every image is lost
// with the window mode: the screen is cleared and the system pictures are
// cut again; the caller loads the rest of its pictures.
void StepScreenSize();
