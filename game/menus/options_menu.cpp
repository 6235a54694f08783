// The options screen: sprites only, on black. Changes take effect at once;
// the caller saves them when the screen is left.
#include "game/menus/options_menu.h"

#include "game/frame/frame.h"
#include "game/frame/save_file.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/frame/sprites.h"
#include "game/frame/system_images.h"
#include "game/menus/title_menu.h"
#include "platform.h"

int g_optionMonsterInfo = 0;
int g_optionShowPlayTime = 0;
int g_easyMode = 0;
int g_optionMapItems = 0;
int g_optionsCursorRow = 0;
int g_soundTestTrack = 0;

namespace {

// Sprite slots for the labels and values, set again every frame by PlaceOptionSprites.
constexpr int SLOT_HEADING = 201;
constexpr int SLOT_ROW_SCREEN_SIZE = 202;
constexpr int SLOT_ROW_MONSTER_INFO = 203;
constexpr int SLOT_ROW_PLAY_TIME = 204;
constexpr int SLOT_ROW_EASY_MODE = 205;
constexpr int SLOT_ROW_SOUND_TEST = 206;
constexpr int SLOT_ROW_SOUND_TEST_TRACK = 207;
constexpr int SLOT_ROW_MAP_ITEMS = 208;
constexpr int SLOT_VALUE_SCREEN_SIZE = 209;
constexpr int SLOT_VALUE_MONSTER_INFO = 210;
constexpr int SLOT_VALUE_PLAY_TIME = 211;
constexpr int SLOT_VALUE_EASY_MODE = 212;
constexpr int SLOT_VALUE_MAP_ITEMS = 213;
constexpr int SLOT_VALUE_TRACK_TENS = 214;
constexpr int SLOT_VALUE_TRACK_ONES = 215;
constexpr int SLOT_ROW_LEAVE = 219;

constexpr int LABEL_ROW_SCREEN_SIZE = 14;
constexpr int LABEL_ROW_MONSTER_INFO = 15;
constexpr int LABEL_ROW_PLAY_TIME = 19;
constexpr int LABEL_ROW_SOUND_TEST = 26;
constexpr int LABEL_ROW_SOUND_TEST_TRACK = 27;
constexpr int LABEL_ROW_MAP_ITEMS = 29;
constexpr int LABEL_ROW_LEAVE = 30;

struct CursorPosition {
    int x;
    int y;
};
// One cursor position per row, indexed by g_optionsCursorRow. Rows 0..5 are 16 pixels apart,
// matching their labels at y 80..160. The leave row sits beside its label at (120, 176).
constexpr CursorPosition OPTION_CURSOR[OPTION_ROW_COUNT] = {
    {88, 80}, {88, 96}, {88, 112}, {88, 128}, {88, 144}, {88, 160}, {112, 176},
};

enum SoundTestKind : int {
    SOUND_TEST_CLIP = 0,  // a one-shot clip of g_bgm, by BgmClip
    SOUND_TEST_TUNE = 1,  // a tune loaded by MusicCode into the area or the ending tune
};

struct SoundTestEntry {
    int kind;
    int tune;  // a BgmClip or a MusicCode, by kind
};

// Indexed by g_soundTestTrack; each entry says how to play its tune, as a clip or as a loaded
// tune.
constexpr SoundTestEntry SOUND_TEST_ENTRIES[SOUND_TEST_TRACK_COUNT] = {
    {SOUND_TEST_CLIP, BGM_TITLE},    {SOUND_TEST_CLIP, BGM_STAGE_MAP},    {SOUND_TEST_CLIP, BGM_AREA_JINGLE},
    {SOUND_TEST_TUNE, MUSIC_MAIN05}, {SOUND_TEST_TUNE, MUSIC_MAIN08},     {SOUND_TEST_TUNE, MUSIC_MAIN09},
    {SOUND_TEST_TUNE, MUSIC_BOSS01}, {SOUND_TEST_CLIP, BGM_AREA_CLEARED}, {SOUND_TEST_TUNE, MUSIC_MAIN06},
    {SOUND_TEST_TUNE, MUSIC_BOSS02}, {SOUND_TEST_TUNE, MUSIC_MAIN07},     {SOUND_TEST_CLIP, BGM_ENDING_FANFARE},
    {SOUND_TEST_TUNE, MUSIC_END01},  {SOUND_TEST_TUNE, MUSIC_END02},      {SOUND_TEST_CLIP, BGM_GAME_OVER},
};

// A value as an index into a table of count entries; the options are kept in
// range, this only guards the glyph tables.
int InRange(int value, int count) { return value < 0 ? 0 : (value >= count ? count - 1 : value); }

// The on label follows the off label in the label table. A value of 0 shows off, 1 shows on, and
// any other value is clamped to one of these.
const int32_t* OnOffLabel(int value) { return &g_labelImages[LABEL_VALUE_OFF + InRange(value, 2)]; }

// Every sprite is placed again each frame, so the shown values follow the globals even after
// ChangeScreenSize clears the slots.
void PlaceOptionSprites() {
    SetScreenSprite(SLOT_HEADING, 136, 56, &g_labelImages[LABEL_OPTIONS]);
    SetScreenSprite(SLOT_ROW_SCREEN_SIZE, 96, 80, &g_labelImages[LABEL_ROW_SCREEN_SIZE]);
    SetScreenSprite(SLOT_ROW_MONSTER_INFO, 96, 96, &g_labelImages[LABEL_ROW_MONSTER_INFO]);
    SetScreenSprite(SLOT_ROW_PLAY_TIME, 96, 112, &g_labelImages[LABEL_ROW_PLAY_TIME]);
    SetScreenSprite(SLOT_ROW_EASY_MODE, 96, 128, &g_labelImages[LABEL_EASY_MODE]);
    SetScreenSprite(SLOT_ROW_MAP_ITEMS, 96, 144, &g_labelImages[LABEL_ROW_MAP_ITEMS]);
    SetScreenSprite(SLOT_ROW_SOUND_TEST, 96, 160, &g_labelImages[LABEL_ROW_SOUND_TEST]);
    SetScreenSprite(SLOT_ROW_SOUND_TEST_TRACK, 192, 160, &g_labelImages[LABEL_ROW_SOUND_TEST_TRACK]);
    SetScreenSprite(SLOT_ROW_LEAVE, 120, 176, &g_labelImages[LABEL_ROW_LEAVE]);

    SetScreenSprite(SLOT_VALUE_SCREEN_SIZE, 208, 80,
                    &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + 1 + InRange(g_optionScreenSize, SCREEN_SIZE_COUNT)]);
    // Off is shown with a label at x 200, while the other settings show a digit glyph at x 208.
    if (g_optionMonsterInfo == 0) {
        SetScreenSprite(SLOT_VALUE_MONSTER_INFO, 200, 96, &g_labelImages[LABEL_VALUE_OFF]);
    } else {
        SetScreenSprite(SLOT_VALUE_MONSTER_INFO, 208, 96,
                        &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + InRange(g_optionMonsterInfo, MONSTER_INFO_COUNT)]);
    }
    SetScreenSprite(SLOT_VALUE_PLAY_TIME, 200, 112, OnOffLabel(g_optionShowPlayTime));
    SetScreenSprite(SLOT_VALUE_EASY_MODE, 200, 128, OnOffLabel(g_easyMode));
    SetScreenSprite(SLOT_VALUE_MAP_ITEMS, 200, 144, OnOffLabel(g_optionMapItems));
    // The track is shown as two digits: track 12 gives tens 1 and ones 2. With at most 15 tracks,
    // the tens digit is only 0 or 1.
    const int track = InRange(g_soundTestTrack, SOUND_TEST_TRACK_COUNT);
    SetScreenSprite(SLOT_VALUE_TRACK_TENS, 200, 160, &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + track / 10]);
    SetScreenSprite(SLOT_VALUE_TRACK_ONES, 208, 160, &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + track % 10]);
}

// Halts every clip, the area tune and the ending tune, so a new sound-test entry never plays over
// the one before.
void StopAllMusic() {
    for (const MusicTrack& tune : g_bgm) {
        HaltSound(tune.handle);
    }
    HaltSound(g_areaTune.handle);
    HaltSound(g_endingTune.handle);
}

// Clips play once from g_bgm. Other entries go through LoadAreaTune: ending tunes then play once
// from g_endingTune, and the rest loop from g_areaTune.
void PlaySoundTestEntry(int track) {
    const SoundTestEntry& e = SOUND_TEST_ENTRIES[InRange(track, SOUND_TEST_TRACK_COUNT)];
    if (e.kind == SOUND_TEST_CLIP) {
        StartTuneOnce(g_bgm[e.tune]);
        return;
    }
    LoadAreaTune(e.tune);
    if (IsEndingTune(e.tune)) {
        StartTuneOnce(g_endingTune);
    } else {
        StartTuneLooped(g_areaTune);
    }
}

// The options screen's draw list starts empty after the change.
void ChangeScreenSize() {
    StepScreenSize();
    ClearAllSpriteSlots();
}

// Flips between 0 and 1. Turning easy mode on adds EASY_MODE_LIFE_BONUS to the base and shows the
// label; turning it off takes the bonus away and releases the label.
void ToggleEasyMode() {
    g_easyMode = (g_easyMode + 1) % 2;
    if (g_easyMode == 1) {
        g_progress.maxLifeBase += EASY_MODE_LIFE_BONUS;
        PlaceEasyModeLabel(g_itemSelectMode == 1);
    } else {
        g_progress.maxLifeBase -= EASY_MODE_LIFE_BONUS;
        // A base raised from a damaged save may lack the bonus; the hero's
        // life is never allowed to fall to nothing.
        if (g_progress.maxLifeBase < MIN_MAX_LIFE_BASE) {
            g_progress.maxLifeBase = MIN_MAX_LIFE_BASE;
        }
        ReleaseSpriteSlot(SLOT_EASY_LABEL);
    }
}

}  // namespace

// Images are released before the mode change, and the system pictures are loaded again after the
// back screen is selected. Windowed scale is 2.0 plus the size: size 0 gives 2x and size 2 gives
// 4x. Size 3 is full screen, and the next step wraps back to 2x.
void StepScreenSize() {
    ClearRenderTarget(nullptr);
    ReleaseAllImages();
    // A size out of range is clamped first, so a stored 7 becomes 3 and then steps to 0.
    g_optionScreenSize = (InRange(g_optionScreenSize, SCREEN_SIZE_COUNT) + 1) % SCREEN_SIZE_COUNT;
    if (g_optionScreenSize == SCREEN_SIZE_FULL) {
        ChangeWindowMode(0);
    } else {
        ChangeWindowMode(1);
        SetWindowScale(2.0 + g_optionScreenSize, -1.0);
    }
    SelectRenderTarget(TARGET_BACK_SCREEN);
    LoadSystemImages();
}

int UpdateOptionsMenu() {
    // Sprites are placed before input is read, so a change made this frame shows on the next
    // frame; only the cursor moves at once.
    PlaceOptionSprites();
    int& row = g_optionsCursorRow;
    if (IsKeyPressed(GAME_KEY_UP)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        --row;
    }
    if (IsKeyPressed(GAME_KEY_DOWN)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        ++row;
    }
    // ESC returns before the row wraps or any action runs, and it does not stop the music.
    if (IsKeyPressed(GAME_KEY_ESC)) {
        PlayMenuSound(SE_CONFIRM, SE_MODE_RESTART);
        return 0;
    }
    // UP from row 0 goes to the last row (leave), and % sends 7 from DOWN back to row 0.
    if (row < 0) {
        row = OPTION_ROW_COUNT - 1;
    }
    row %= OPTION_ROW_COUNT;
    // LEFT and RIGHT change the track only on the sound-test row. They make no sound and play
    // nothing; X or Z plays the track.
    if (row == OPTION_ROW_SOUND_TEST) {
        int& track = g_soundTestTrack;
        if (IsKeyPressed(GAME_KEY_LEFT)) {
            --track;
        }
        if (IsKeyPressed(GAME_KEY_RIGHT)) {
            ++track;
        }
        if (track < 0) {
            track = SOUND_TEST_TRACK_COUNT - 1;
        }
        track %= SOUND_TEST_TRACK_COUNT;
    }
    if (IsKeyPressed(GAME_KEY_X) || IsKeyPressed(GAME_KEY_Z)) {
        // The sound-test row gets no confirm sound; the chosen track starts in its place.
        if (row != OPTION_ROW_SOUND_TEST) {
            PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
        }
        switch (row) {
            case OPTION_ROW_SCREEN_SIZE:
                ChangeScreenSize();
                break;
            case OPTION_ROW_MONSTER_INFO:
                // Steps through 0..3: off, name and hit points, name, hit points.
                g_optionMonsterInfo = (InRange(g_optionMonsterInfo, MONSTER_INFO_COUNT) + 1) % MONSTER_INFO_COUNT;
                break;
            case OPTION_ROW_PLAY_TIME:
                g_optionShowPlayTime = (InRange(g_optionShowPlayTime, 2) + 1) % 2;
                break;
            case OPTION_ROW_EASY_MODE:
                ToggleEasyMode();
                break;
            case OPTION_ROW_MAP_ITEMS:
                g_optionMapItems = (InRange(g_optionMapItems, 2) + 1) % 2;
                break;
            case OPTION_ROW_SOUND_TEST:
                StopAllMusic();
                PlaySoundTestEntry(g_soundTestTrack);
                break;
            case OPTION_ROW_LEAVE:
                StopAllMusic();
                return 0;
            default:
                break;
        }
    }
    // The cursor is placed after the row has wrapped, so the index is always 0..6.
    SetScreenSprite(SLOT_MENU_CURSOR, OPTION_CURSOR[row].x, OPTION_CURSOR[row].y, &g_cursorImage);
    return 1;
}
