// The save file: progress and options in one 384-byte file of little-endian
// 32-bit ints, "save.dat" in the working directory.
#pragma once

#include <cstdint>

#include "game/frame/scene.h"
#include "game/frame/system_images.h"
#include "game/hero/items.h"

constexpr int SAVE_VERSION = 20;
constexpr int SAVE_FILE_SIZE = 384;
constexpr int SAVE_OLD_VERSION_SIZE = 376;  // magic, another version, up to easyMode
constexpr int SAVE_HEADERLESS_SIZE = 368;   // no header, up to easyMode
constexpr char SAVE_MAGIC[4] = {'Q', 'M', 'V', '\0'};
constexpr const char* SAVE_FILE_PATH = "save.dat";
constexpr const char* SAVE_TEMP_PATH = "save.dat.tmp";
constexpr int SAVED_SETTING_VALUE = 100;
constexpr int MIN_MAX_LIFE_BASE = 10;
constexpr int PLAY_TIME_MAX = 59;

// The file's content, field by field in file order.
struct SaveRecord {
    char magic[4];
    int32_t version;
    int32_t maxLifeBase;
    int32_t maxLife;
    int32_t stage;
    int32_t inventory[INVENTORY_SIZE];
    int32_t tryCount;
    int32_t area;
    int32_t areaFlags[AREA_FLAG_COUNT];
    int32_t gameCleared;
    int32_t itemSelectMode;
    PlayTime playTime;
    int32_t optionShowPlayTime;
    int32_t optionMonsterInfo;
    int32_t savedSetting1;
    int32_t savedSetting2;
    int32_t easyMode;
    int32_t highestStage;
    int32_t optionMapItems;
};
static_assert(sizeof(SaveRecord) == SAVE_FILE_SIZE, "the save record is the file, byte for byte");

// 1 once the ending has been reached; offers the item-select start.
extern int g_gameCleared;

// Rewrites "save.dat" with the current progress and options. A file that
// cannot be written leaves the previous save as it was, and the cause is
// named on standard error (once a run for each cause).
void WriteSave();
// Reads "save.dat" over the current values (the new-game defaults at
// start-up). A missing file changes nothing; one that is not a regular file
// or cannot be read changes nothing either, and is named on standard error.
void ReadSave();
// Every cause of a failed save or load may be named again (tests: a new run).
void ForgetSaveFaults();

// The building blocks of WriteSave and ReadSave, open to tests and fuzzing.
// Builds the record from the current progress and options.
void FillSaveRecord(SaveRecord* record);
// Encodes the record as the 384 little-endian bytes of the file.
void EncodeSaveRecord(const SaveRecord* record, uint8_t bytes[SAVE_FILE_SIZE]);
// Takes the complete 4-byte fields of a file's bytes, in whichever of the
// three layouts they are, into the progress and options (the older layouts
// with their easy-mode adjustment), then brings every value into range. Any
// bytes at all are safe.
void ApplySaveBytes(const uint8_t* bytes, int size);
// Brings every loaded value into its valid range.
void ClampSavedValues();
