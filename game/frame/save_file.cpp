// The save file. A save is written whole to a fresh temporary file, flushed
// to the disk and only then renamed over the old one, so a crash or a full
// disk mid-write leaves the previous save intact. A load takes the file into
// one buffer, uses only complete 4-byte fields, and brings every value into
// its range before any scene sees it: the file is the player's, and a damaged
// or hand-edited one must never index past a table. Only a regular file is
// read or written, never waiting in an open (a pipe put in its place would
// hang the game), and a save that fails says so on standard error, once for
// each cause, so the player learns that progress is not being kept.
#include "game/frame/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/menus/options_menu.h"
#include "game/overview/overview_map.h"

int g_gameCleared = 0;

namespace {

// Fields from maxLifeBase to easyMode (present in every layout), then the two
// that only the current version has.
constexpr int SAVE_COMMON_FIELD_COUNT = 92;
constexpr int SAVE_FIELD_COUNT = 94;
constexpr int SAVE_HEADER_SIZE = 8;
static_assert(SAVE_HEADER_SIZE + 4 * SAVE_FIELD_COUNT == SAVE_FILE_SIZE);
static_assert(SAVE_HEADER_SIZE + 4 * SAVE_COMMON_FIELD_COUNT == SAVE_OLD_VERSION_SIZE);
static_assert(4 * SAVE_COMMON_FIELD_COUNT == SAVE_HEADERLESS_SIZE);

// Large enough for any value a game can reach, small enough that the counters
// can still be raised without overflowing.
constexpr int32_t SAVE_COUNTER_LIMIT = 1000000;

// The variables behind each field, in file order.
void ListSaveFields(int32_t* fields[SAVE_FIELD_COUNT]) {
    int n = 0;
    fields[n++] = &g_progress.maxLifeBase;
    fields[n++] = &g_progress.maxLife;
    fields[n++] = &g_progress.stage;
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        fields[n++] = &g_progress.inventory[i];
    }
    fields[n++] = &g_tryCount;
    fields[n++] = &g_progress.area;
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        fields[n++] = &g_progress.areaFlags[i];
    }
    fields[n++] = &g_gameCleared;
    fields[n++] = &g_itemSelectMode;
    fields[n++] = &g_playTime.hours;
    fields[n++] = &g_playTime.minutes;
    fields[n++] = &g_playTime.seconds;
    fields[n++] = &g_playTime.frames;
    fields[n++] = &g_optionShowPlayTime;
    fields[n++] = &g_optionMonsterInfo;
    fields[n++] = &g_progress.savedSetting1;
    fields[n++] = &g_progress.savedSetting2;
    fields[n++] = &g_easyMode;
    fields[n++] = &g_progress.highestStage;
    fields[n++] = &g_optionMapItems;
}

void PutInt(uint8_t* out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

int32_t GetInt(const uint8_t* in) {
    const uint32_t v = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                       (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
    return static_cast<int32_t>(v);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : (value > high ? high : value); }

// The stage map's present flags, copied into the progress just before each
// save so the file records which areas are still on the overview.
void RefreshAreaFlags() {
    static_assert(AREA_COUNT == AREA_FLAG_COUNT, "one flag per area of the stage map");
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        g_progress.areaFlags[i] = g_areas[i].present;
    }
}

// The steps of a save and a load that can fail; with the error, a cause.
enum SaveStep : int {
    SAVE_STEP_CREATE,   // making the temporary file
    SAVE_STEP_WRITE,    // writing and flushing it
    SAVE_STEP_REPLACE,  // renaming it over the save
    SAVE_STEP_OPEN,     // opening the save to read it
    SAVE_STEP_KIND,     // the save is not a regular file
    SAVE_STEP_READ,     // reading it
};

struct SaveFault {
    int step;
    int error;
};

// Causes already named in this run: a folder that stays read-only fails every
// save point the same way, and one line says it.
constexpr int SAVE_FAULT_MEMORY = 16;
SaveFault s_namedFaults[SAVE_FAULT_MEMORY];
int s_namedFaultCount = 0;

bool IsNewFault(int step, int error) {
    for (int i = 0; i < s_namedFaultCount; ++i)
        if (s_namedFaults[i].step == step && s_namedFaults[i].error == error) return false;
    if (s_namedFaultCount < SAVE_FAULT_MEMORY) s_namedFaults[s_namedFaultCount++] = SaveFault{step, error};
    return true;
}

const char* ErrorText(int error) { return error != 0 ? std::strerror(error) : "the disk did not take it all"; }

// Names a failed save once per cause, what failed and that the last save stays.
void ReportSaveFault(int step, int error) {
    if (!IsNewFault(step, error)) return;
    const char* what = step == SAVE_STEP_CREATE  ? "cannot create"
                       : step == SAVE_STEP_WRITE ? "cannot write"
                                                 : "cannot replace the save with";
    std::fprintf(stderr, "vellmarch: %s: progress not saved (%s %s: %s); the last save is kept\n", SAVE_FILE_PATH, what,
                 SAVE_TEMP_PATH, ErrorText(error));
}

// Names a save that could not be read once per cause; the game then starts
// from the new-game defaults.
void ReportLoadFault(int step, int error) {
    if (!IsNewFault(step, error)) return;
    if (step == SAVE_STEP_KIND) {
        std::fprintf(stderr,
                     "vellmarch: %s: not a regular file (a folder, pipe or device), so not read; the game starts "
                     "from a new game\n",
                     SAVE_FILE_PATH);
        return;
    }
    std::fprintf(stderr, "vellmarch: %s: cannot be read (%s); the game starts from a new game\n", SAVE_FILE_PATH,
                 ErrorText(error));
}

// Makes the temporary file anew: whatever a crash or a hand left under its
// name goes first, and the open creates a fresh regular file or fails,
// following no link and opening nothing that exists. -1 with errno set.
int CreateTempFile() {
    unlink(SAVE_TEMP_PATH);
    return open(SAVE_TEMP_PATH, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Writes the whole buffer to the open temporary file, flushed to the disk,
// and closes it. 0, or the error that stopped it.
int WriteTempFile(int file, const uint8_t* bytes, int size) {
    int error = 0;
    int written = 0;
    while (written < size && error == 0) {
        const ssize_t n = write(file, bytes + written, static_cast<size_t>(size - written));
        if (n > 0) {
            written += static_cast<int>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n == 0) {
            error = ENOSPC;
        }
    }
    if (error == 0 && fsync(file) != 0) error = errno;
    if (close(file) != 0 && error == 0) error = errno;
    return error;
}

// Makes the rename itself durable: until the folder's entry is on the disk,
// a power cut can bring the previous save back (or leave none). The save
// lives in the working folder.
void SyncSaveFolder() {
    const int folder = open(".", O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        return;
    }
    fsync(folder);
    close(folder);
}

}  // namespace

void FillSaveRecord(SaveRecord* record) {
    std::memcpy(record->magic, SAVE_MAGIC, sizeof(record->magic));
    record->version = SAVE_VERSION;
    record->maxLifeBase = g_progress.maxLifeBase;
    record->maxLife = g_progress.maxLife;
    record->stage = g_progress.stage;
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        record->inventory[i] = g_progress.inventory[i];
    }
    record->tryCount = g_tryCount;
    record->area = g_progress.area;
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        record->areaFlags[i] = g_progress.areaFlags[i];
    }
    record->gameCleared = g_gameCleared;
    record->itemSelectMode = g_itemSelectMode;
    record->playTime = g_playTime;
    record->optionShowPlayTime = g_optionShowPlayTime;
    record->optionMonsterInfo = g_optionMonsterInfo;
    record->savedSetting1 = g_progress.savedSetting1;
    record->savedSetting2 = g_progress.savedSetting2;
    record->easyMode = g_easyMode;
    record->highestStage = g_progress.highestStage;
    record->optionMapItems = g_optionMapItems;
}

void EncodeSaveRecord(const SaveRecord* record, uint8_t bytes[SAVE_FILE_SIZE]) {
    std::memcpy(bytes, record->magic, 4);
    uint8_t* out = bytes + 4;
    auto put = [&out](int32_t value) {
        PutInt(out, value);
        out += 4;
    };
    put(record->version);
    put(record->maxLifeBase);
    put(record->maxLife);
    put(record->stage);
    for (int32_t count : record->inventory) {
        put(count);
    }
    put(record->tryCount);
    put(record->area);
    for (int32_t flag : record->areaFlags) {
        put(flag);
    }
    put(record->gameCleared);
    put(record->itemSelectMode);
    put(record->playTime.hours);
    put(record->playTime.minutes);
    put(record->playTime.seconds);
    put(record->playTime.frames);
    put(record->optionShowPlayTime);
    put(record->optionMonsterInfo);
    put(record->savedSetting1);
    put(record->savedSetting2);
    put(record->easyMode);
    put(record->highestStage);
    put(record->optionMapItems);
}

void WriteSave() {
    const int file = CreateTempFile();
    if (file < 0) {
        ReportSaveFault(SAVE_STEP_CREATE, errno);
        return;  // nothing is saved, and the progress is left as it was
    }
    RefreshAreaFlags();
    SaveRecord record;
    FillSaveRecord(&record);
    uint8_t bytes[SAVE_FILE_SIZE];
    EncodeSaveRecord(&record, bytes);
    const int error = WriteTempFile(file, bytes, SAVE_FILE_SIZE);
    if (error != 0 || std::rename(SAVE_TEMP_PATH, SAVE_FILE_PATH) != 0) {
        // Nothing is saved; the previous save stays as it was.
        ReportSaveFault(error != 0 ? SAVE_STEP_WRITE : SAVE_STEP_REPLACE, error != 0 ? error : errno);
        unlink(SAVE_TEMP_PATH);
        return;
    }
    SyncSaveFolder();
}

void ApplySaveBytes(const uint8_t* bytes, int size) {
    if (bytes == nullptr || size < 0) {
        size = 0;
    }
    int offset = 0;
    int32_t version = 0;
    if (size >= 4 && std::memcmp(bytes, SAVE_MAGIC, 4) == 0) {
        if (size >= 8) {
            version = GetInt(bytes + 4);
        }
        offset = SAVE_HEADER_SIZE;
    }
    int32_t* fields[SAVE_FIELD_COUNT];
    ListSaveFields(fields);
    // Complete fields only: a field cut by the end of the file keeps its value.
    for (int i = 0; i < SAVE_COMMON_FIELD_COUNT && offset + 4 <= size; ++i, offset += 4) {
        *fields[i] = GetInt(bytes + offset);
    }
    g_progress.highestStage = g_progress.stage;
    g_optionMapItems = 0;
    if (version == SAVE_VERSION) {
        for (int i = SAVE_COMMON_FIELD_COUNT; i < SAVE_FIELD_COUNT && offset + 4 <= size; ++i, offset += 4) {
            *fields[i] = GetInt(bytes + offset);
        }
    } else if (g_easyMode == 1) {
        // Older files kept the max-life base without the easy-mode bonus.
        const int64_t base = static_cast<int64_t>(g_progress.maxLifeBase) + EASY_MODE_LIFE_BONUS;
        g_progress.maxLifeBase = static_cast<int32_t>(base > SAVE_COUNTER_LIMIT ? SAVE_COUNTER_LIMIT : base);
    }
    ClampSavedValues();
}

void ClampSavedValues() {
    Progress& p = g_progress;
    p.maxLifeBase = Clamp(p.maxLifeBase, MIN_MAX_LIFE_BASE, SAVE_COUNTER_LIMIT);
    p.maxLife = Clamp(p.maxLife, 1, MAX_LIFE_CAP);
    p.stage = Clamp(p.stage, 1, STAGE_COUNT);
    p.highestStage = Clamp(p.highestStage, 1, STAGE_COUNT);
    p.area = Clamp(p.area, 0, LAST_AREA);
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        p.inventory[i] = Clamp(p.inventory[i], 0, SAVE_COUNTER_LIMIT);
    }
    for (int32_t& flag : p.areaFlags) {
        flag = Clamp(flag, 0, 1);
    }
    g_tryCount = Clamp(g_tryCount, 0, SAVE_COUNTER_LIMIT);
    g_gameCleared = Clamp(g_gameCleared, 0, 1);
    g_itemSelectMode = Clamp(g_itemSelectMode, 0, 1);
    g_playTime.hours = Clamp(g_playTime.hours, 0, PLAY_TIME_MAX);
    g_playTime.minutes = Clamp(g_playTime.minutes, 0, PLAY_TIME_MAX);
    g_playTime.seconds = Clamp(g_playTime.seconds, 0, PLAY_TIME_MAX);
    g_playTime.frames = Clamp(g_playTime.frames, 0, PLAY_TIME_MAX);
    g_optionShowPlayTime = Clamp(g_optionShowPlayTime, 0, 1);
    g_optionMonsterInfo = Clamp(g_optionMonsterInfo, 0, MONSTER_INFO_COUNT - 1);
    g_easyMode = Clamp(g_easyMode, 0, 1);
    g_optionMapItems = Clamp(g_optionMapItems, 0, 1);
}

void ReadSave() {
    const int file = open(SAVE_FILE_PATH, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // No save is the normal first start: the defaults stay, unnamed.
        if (errno != ENOENT) ReportLoadFault(SAVE_STEP_OPEN, errno);
        return;
    }
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ReportLoadFault(SAVE_STEP_KIND, 0);
        close(file);
        return;
    }
    // Bytes past the current layout mean nothing to the reader.
    uint8_t bytes[SAVE_FILE_SIZE];
    int size = 0;
    while (size < SAVE_FILE_SIZE) {
        const ssize_t got = read(file, bytes + size, static_cast<size_t>(SAVE_FILE_SIZE - size));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ReportLoadFault(SAVE_STEP_READ, errno);
        if (got <= 0) break;
        size += static_cast<int>(got);
    }
    close(file);
    ApplySaveBytes(bytes, size);
}

void ForgetSaveFaults() { s_namedFaultCount = 0; }
