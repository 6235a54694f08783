// The save reader: any bytes as "save.dat", read by ReadSave over the
// new-game defaults as start-up does. Every value must land in its range, a
// save written from what was read must read back the same, and a complete
// current file must give its in-range values unchanged.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "fuzz_support.h"
#include "game/frame/save_file.h"
#include "game/frame/scene.h"
#include "game/frame/system_images.h"
#include "game/menus/options_menu.h"

namespace {

void ResetToStartUp() {
    g_easyMode = 0;
    g_optionShowPlayTime = 0;
    g_optionMonsterInfo = 0;
    g_optionMapItems = 0;
    g_gameCleared = 0;
    ApplyNewGameDefaults(0);
}

void CheckInRange() {
    const Progress& p = g_progress;
    FUZZ_CHECK(p.stage >= 1 && p.stage <= STAGE_COUNT);
    FUZZ_CHECK(p.highestStage >= 1 && p.highestStage <= STAGE_COUNT);
    FUZZ_CHECK(p.area >= 0 && p.area <= LAST_AREA);
    FUZZ_CHECK(p.maxLifeBase >= MIN_MAX_LIFE_BASE);
    FUZZ_CHECK(p.maxLife >= 1 && p.maxLife <= MAX_LIFE_CAP);
    for (int i = 0; i < INVENTORY_SIZE; ++i) FUZZ_CHECK(p.inventory[i] >= 0);
    for (int32_t flag : p.areaFlags) FUZZ_CHECK(flag == 0 || flag == 1);
    FUZZ_CHECK(g_tryCount >= 0);
    FUZZ_CHECK(g_gameCleared == 0 || g_gameCleared == 1);
    FUZZ_CHECK(g_itemSelectMode == 0 || g_itemSelectMode == 1);
    FUZZ_CHECK(g_playTime.hours >= 0 && g_playTime.hours <= PLAY_TIME_MAX);
    FUZZ_CHECK(g_playTime.minutes >= 0 && g_playTime.minutes <= PLAY_TIME_MAX);
    FUZZ_CHECK(g_playTime.seconds >= 0 && g_playTime.seconds <= PLAY_TIME_MAX);
    FUZZ_CHECK(g_playTime.frames >= 0 && g_playTime.frames <= PLAY_TIME_MAX);
    FUZZ_CHECK(g_optionShowPlayTime == 0 || g_optionShowPlayTime == 1);
    FUZZ_CHECK(g_optionMonsterInfo >= 0 && g_optionMonsterInfo < MONSTER_INFO_COUNT);
    FUZZ_CHECK(g_easyMode == 0 || g_easyMode == 1);
    FUZZ_CHECK(g_optionMapItems == 0 || g_optionMapItems == 1);
    // Counters stay far enough from the int range to be raised in play.
    FUZZ_CHECK(p.maxLifeBase <= 1000000 && g_tryCount <= 1000000);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("save");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(SAVE_FILE_PATH, data, size);
    ResetToStartUp();
    ReadSave();
    CheckInRange();

    // A complete file of the current version gives its in-range values as
    // they stand.
    if (size >= SAVE_FILE_SIZE && std::memcmp(data, SAVE_MAGIC, 4) == 0 &&
        static_cast<int32_t>(FuzzReadU32(data, size, 4)) == SAVE_VERSION) {
        const int32_t stage = static_cast<int32_t>(FuzzReadU32(data, size, offsetof(SaveRecord, stage)));
        const int32_t area = static_cast<int32_t>(FuzzReadU32(data, size, offsetof(SaveRecord, area)));
        if (stage >= 1 && stage <= STAGE_COUNT) FUZZ_CHECK(g_progress.stage == stage);
        if (area >= 0 && area <= LAST_AREA) FUZZ_CHECK(g_progress.area == area);
        for (int i = 0; i < INVENTORY_SIZE; ++i) {
            const int32_t count =
                static_cast<int32_t>(FuzzReadU32(data, size, offsetof(SaveRecord, inventory) + 4 * i));
            if (count >= 0 && count <= 1000000) FUZZ_CHECK(g_progress.inventory[i] == count);
        }
    }

    // What was read survives being encoded as a save and read back. (WriteSave
    // itself takes the area flags from the stage map's table, so the bytes are
    // made here from the record.)
    SaveRecord first;
    FillSaveRecord(&first);
    uint8_t bytes[SAVE_FILE_SIZE];
    EncodeSaveRecord(&first, bytes);
    ResetToStartUp();
    ApplySaveBytes(bytes, SAVE_FILE_SIZE);
    CheckInRange();
    SaveRecord second;
    FillSaveRecord(&second);
    if (std::memcmp(&first, &second, sizeof first) != 0) {
        const int32_t* a = reinterpret_cast<const int32_t*>(&first);
        const int32_t* b = reinterpret_cast<const int32_t*>(&second);
        for (size_t i = 0; i < sizeof first / 4; ++i) {
            if (a[i] != b[i]) std::fprintf(stderr, "field at byte %zu: %d then %d\n", 4 * i, a[i], b[i]);
        }
        FUZZ_CHECK(!"a save of what was read reads back the same");
    }
    return 0;
}
