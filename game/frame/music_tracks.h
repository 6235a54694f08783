// Every tune of the game, named for where it is heard: the six one-shot clips
// loaded once at start-up, and the tunes loaded by music code into the area
// tune or the ending tune, with their files, loop points and volumes. The game
// plays them by these names and the data generator writes them by the same
// names and loop points, so a tune has one file and one loop point everywhere.
// No dependencies: the generator includes this header too.
#pragma once

// The one-shot clips "sound/BGM01.wav" .. "sound/BGM06.wav"; the value is the
// entry of g_bgm, one less than the file number.
enum BgmClip : int {
    BGM_TITLE = 0,           // title screens, the pause menu
    BGM_AREA_JINGLE = 1,     // start jingle of every area; the intro lasts as long as it plays
    BGM_AREA_CLEARED = 2,    // an area cleared
    BGM_ENDING_FANFARE = 3,  // the fanfare that opens the ending
    BGM_GAME_OVER = 4,       // game over, and the results after the ending
    BGM_STAGE_MAP = 5,       // arrival on a stage's overview map
};

constexpr int BGM_COUNT = 6;

struct BgmClipFile {
    const char* path;
    int volume;  // 0..255, set before each start
};

constexpr BgmClipFile BGM_CLIP_FILES[BGM_COUNT] = {
    {"sound/BGM01.wav", 140}, {"sound/BGM02.wav", 150}, {"sound/BGM03.wav", 150},
    {"sound/BGM04.wav", 150}, {"sound/BGM05.wav", 150}, {"sound/BGM06.wav", 140},
};

// The tune codes of LoadAreaTune, chosen by the area, the ending, the sound
// test and the item-select screen. Codes 9..13 name no tune.
enum MusicCode : int {
    MUSIC_END01 = 7,    // the end roll
    MUSIC_END02 = 8,    // the staff roll
    MUSIC_MAIN05 = 14,  // areas of every kind but the old castle and the ruins
    MUSIC_MAIN06 = 15,  // area 15 of the last stage, the gate hall
    MUSIC_MAIN07 = 16,  // areas 1 and 3 of stage 11, area 1 of stage 12; the item-select screen
    MUSIC_BOSS01 = 17,  // area 15, the boss area, of stages 1 to 11
    MUSIC_BOSS02 = 18,  // the invisible boss's fight
    MUSIC_MAIN08 = 19,  // old-castle areas
    MUSIC_MAIN09 = 20,  // ruins areas
};

struct TuneFile {
    int code;  // a MusicCode
    const char* path;
    int loopMs;  // loop-back point of looped play; 0 = played once
    int volume;  // 0..255, set before each start
};

constexpr TuneFile TUNE_FILES[] = {
    {MUSIC_END01, "sound/bgm_end01.wav", 0, 120},      {MUSIC_END02, "sound/bgm_end02.wav", 0, 130},
    {MUSIC_MAIN05, "sound/bgm_main05.wav", 3234, 140}, {MUSIC_MAIN06, "sound/bgm_main06.wav", 1763, 140},
    {MUSIC_MAIN07, "sound/bgm_main07.wav", 2420, 130}, {MUSIC_BOSS01, "sound/bgm_boss01.wav", 6075, 190},
    {MUSIC_BOSS02, "sound/bgm_boss02.wav", 4580, 190}, {MUSIC_MAIN08, "sound/bgm_main08.wav", 3682, 140},
    {MUSIC_MAIN09, "sound/bgm_main09.wav", 4088, 140},
};

// The row of a music code, or nullptr for a code that names no tune.
constexpr const TuneFile* FindTuneFile(int code) {
    for (const TuneFile& tune : TUNE_FILES) {
        if (tune.code == code) return &tune;
    }
    return nullptr;
}

// The end-roll and staff-roll tunes are loaded into the ending tune, every
// other tune into the area tune.
constexpr bool IsEndingTune(int code) { return code == MUSIC_END01 || code == MUSIC_END02; }
