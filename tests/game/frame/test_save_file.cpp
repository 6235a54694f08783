// The save file: layout, round trip, older layouts, damaged files and a
// failed write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "test_support.h"

namespace {

// Stores a 32-bit value little-endian at the offset and grows the vector with zeros when needed.
// Older-layout files can then be built field by field; a negative value is written as its
// two's-complement bytes.
void PutLe(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    if (bytes.size() < offset + 4) bytes.resize(offset + 4);
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads four bytes little-endian at the offset. The callers only pass offsets inside the 384-byte
// file.
int32_t GetLe(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// A missing file gives an empty vector, which lets the tests check that the temporary file is
// gone.
std::vector<uint8_t> ReadAll(const char* path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return out;
    uint8_t buf[1024];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

// Clears every option the save touches, applies the new-game defaults and blanks the stage map's
// area entries. It runs before and after each test so that saved globals never carry over between
// tests.
void ResetSavedState() {
    g_easyMode = 0;
    g_optionMonsterInfo = 0;
    g_optionShowPlayTime = 0;
    g_optionMapItems = 0;
    g_gameCleared = 0;
    ApplyNewGameDefaults(0);
    for (AreaEntry& entry : g_areas) entry = AreaEntry{};
}

// Puts a distinct, in-range value into every saved variable.
void SetDistinctState() {
    g_progress.maxLifeBase = 250;
    g_progress.maxLife = 310;
    g_progress.life = 77;  // not saved
    g_progress.stage = 7;
    g_progress.highestStage = 9;
    g_progress.area = 13;
    // This gives values 0 to 4, with slot 0 at 0 and slot 1 at 2, which the truncation test relies
    // on.
    for (int i = 0; i < INVENTORY_SIZE; ++i) g_progress.inventory[i] = (i * 7) % 5;
    // The file's area flags are the stage map's present flags at the save.
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        g_areas[i].present = i % 3 == 0 ? 1 : 0;
        g_progress.areaFlags[i] = g_areas[i].present;
    }
    g_progress.savedSetting1 = 100;
    g_progress.savedSetting2 = 100;
    g_tryCount = 42;
    g_gameCleared = 1;
    g_itemSelectMode = 1;
    g_playTime = PlayTime{3, 14, 15, 9};
    g_optionShowPlayTime = 1;
    g_optionMonsterInfo = 2;
    g_easyMode = 1;
    g_optionMapItems = 1;
}

// The fields of the headerless layout (maxLifeBase .. easyMode) as the file
// offsets of the current layout minus the 8-byte header.
struct Field {
    const char* name;
    int offset;  // in the current layout
};

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSavedState(); }
    void TearDown() override { ResetSavedState(); }
    TempWorkDir dir_;
};

TEST_F(SaveFileTest, RoundTripKeepsEverySavedField) {
    SetDistinctState();
    WriteSave();
    ResetSavedState();
    // Life is set to something other than its saved value so the check can show that ReadSave
    // leaves it alone.
    g_progress.life = 5;
    ReadSave();

    EXPECT_EQ(g_progress.maxLifeBase, 250);
    EXPECT_EQ(g_progress.maxLife, 310);
    EXPECT_EQ(g_progress.life, 5) << "life is not saved";
    EXPECT_EQ(g_progress.stage, 7);
    EXPECT_EQ(g_progress.highestStage, 9);
    EXPECT_EQ(g_progress.area, 13);
    for (int i = 0; i < INVENTORY_SIZE; ++i) EXPECT_EQ(g_progress.inventory[i], (i * 7) % 5) << "slot " << i;
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) EXPECT_EQ(g_progress.areaFlags[i], i % 3 == 0 ? 1 : 0);
    EXPECT_EQ(g_tryCount, 42);
    EXPECT_EQ(g_gameCleared, 1);
    EXPECT_EQ(g_itemSelectMode, 1);
    EXPECT_EQ(g_playTime.hours, 3);
    EXPECT_EQ(g_playTime.minutes, 14);
    EXPECT_EQ(g_playTime.seconds, 15);
    EXPECT_EQ(g_playTime.frames, 9);
    EXPECT_EQ(g_optionShowPlayTime, 1);
    EXPECT_EQ(g_optionMonsterInfo, 2);
    EXPECT_EQ(g_easyMode, 1);
    EXPECT_EQ(g_optionMapItems, 1);
    EXPECT_EQ(g_progress.savedSetting1, 100);
    EXPECT_EQ(g_progress.savedSetting2, 100);
}

TEST_F(SaveFileTest, WritesTheExact384ByteLayout) {
    SetDistinctState();
    WriteSave();
    const std::vector<uint8_t> bytes = ReadAll("save.dat");
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(std::memcmp(bytes.data(), "QMV\0", 4), 0);
    struct Expect {
        int offset;
        int32_t value;
    };
    // The offsets map as follows: 4 holds the version (20), 8 maxLifeBase, 12 maxLife, 16 stage,
    // 260 tryCount, 264 area, 332 gameCleared and 336 itemSelectMode. 340 to 352 hold the play
    // time; 356 and 360 hold the two options; 364 and 368 the saved settings; 372 easyMode, 376
    // highestStage and 380 optionMapItems.
    const Expect expected[] = {
        {4, 20},   {8, 250}, {12, 310}, {16, 7},  {260, 42},  {264, 13},  {332, 1}, {336, 1}, {340, 3}, {344, 14},
        {348, 15}, {352, 9}, {356, 1},  {360, 2}, {364, 100}, {368, 100}, {372, 1}, {376, 9}, {380, 1},
    };
    for (const Expect& e : expected) EXPECT_EQ(GetLe(bytes, e.offset), e.value) << "offset " << e.offset;
    for (int i = 0; i < INVENTORY_SIZE; ++i) EXPECT_EQ(GetLe(bytes, 20 + 4 * i), (i * 7) % 5);
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) EXPECT_EQ(GetLe(bytes, 268 + 4 * i), i % 3 == 0 ? 1 : 0);
    EXPECT_FALSE(std::ifstream("save.dat.tmp").good()) << "the temporary file is renamed away";
}

// WriteSave writes each area's present flag from the stage map rather than the flags read at
// start-up, and it copies those flags back into the progress.
TEST_F(SaveFileTest, AreaFlagsAreTheStageMapsAtTheMomentOfSaving) {
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) g_progress.areaFlags[i] = 1;  // as read at start-up
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) g_areas[i].present = i == 4 || i == 15 ? 1 : 0;
    WriteSave();
    const std::vector<uint8_t> bytes = ReadAll("save.dat");
    ASSERT_EQ(bytes.size(), 384u);
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        EXPECT_EQ(GetLe(bytes, 268 + 4 * i), i == 4 || i == 15 ? 1 : 0) << "area " << i;
        EXPECT_EQ(g_progress.areaFlags[i], i == 4 || i == 15 ? 1 : 0) << "the progress is refreshed too";
    }
}

// FillSaveRecord followed by EncodeSaveRecord yields exactly the bytes WriteSave puts on disk.
TEST_F(SaveFileTest, EncodedRecordMatchesTheFile) {
    SetDistinctState();
    WriteSave();
    SaveRecord record;
    FillSaveRecord(&record);
    uint8_t encoded[SAVE_FILE_SIZE];
    EncodeSaveRecord(&record, encoded);
    const std::vector<uint8_t> bytes = ReadAll("save.dat");
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(std::memcmp(bytes.data(), encoded, SAVE_FILE_SIZE), 0);
}

// Builds a file of the older layouts from values at current-layout offsets.
std::vector<uint8_t> OldLayoutFile(bool withHeader, int32_t version, int32_t easyMode) {
    std::vector<uint8_t> bytes;
    // The headerless layout is the current one without its first 8 bytes, so it ends at 368 bytes,
    // against 376 for version 19. Neither has the highestStage or optionMapItems fields.
    const int shift = withHeader ? 0 : -8;
    if (withHeader) {
        bytes = {'Q', 'M', 'V', 0};
        PutLe(bytes, 4, version);
    }
    PutLe(bytes, 8 + shift, 130);   // maxLifeBase
    PutLe(bytes, 12 + shift, 150);  // maxLife
    PutLe(bytes, 16 + shift, 6);    // stage
    for (int i = 0; i < INVENTORY_SIZE; ++i) PutLe(bytes, 20 + 4 * i + shift, i == 24 ? 2 : 0);
    PutLe(bytes, 260 + shift, 11);  // tryCount
    PutLe(bytes, 264 + shift, 4);   // area
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) PutLe(bytes, 268 + 4 * i + shift, 1);
    PutLe(bytes, 332 + shift, 1);  // gameCleared
    PutLe(bytes, 336 + shift, 0);  // itemSelectMode
    PutLe(bytes, 340 + shift, 1);  // hours
    PutLe(bytes, 344 + shift, 2);
    PutLe(bytes, 348 + shift, 3);
    PutLe(bytes, 352 + shift, 4);
    PutLe(bytes, 356 + shift, 1);  // optionShowPlayTime
    PutLe(bytes, 360 + shift, 3);  // optionMonsterInfo
    PutLe(bytes, 364 + shift, 100);
    PutLe(bytes, 368 + shift, 100);
    PutLe(bytes, 372 + shift, easyMode);
    return bytes;
}

struct OldLayoutCase {
    const char* name;
    bool withHeader;
    int32_t version;
    int32_t easyMode;
    size_t size;
    int32_t expectedBase;
};

// Makes gtest print a case by its name.
void PrintTo(const OldLayoutCase& c, std::ostream* os) { *os << c.name; }

class OldLayoutTest : public SaveFileTest, public ::testing::WithParamInterface<OldLayoutCase> {};

// When easyMode is set in a headerless or version 19 file, ReadSave raises maxLifeBase by 120,
// taking 130 to 250. A version 20 file cut to 376 bytes gets no adjustment. The missing
// highestStage is taken from the stage, and optionMapItems is cleared.
TEST_P(OldLayoutTest, ReadsWithTheEasyModeAdjustment) {
    const OldLayoutCase& c = GetParam();
    const std::vector<uint8_t> bytes = OldLayoutFile(c.withHeader, c.version, c.easyMode);
    ASSERT_EQ(bytes.size(), c.size);
    WriteFileBytes("save.dat", bytes.data(), bytes.size());
    // Both are set away from what the file implies, so the test can see ReadSave overwrite them.
    g_optionMapItems = 1;
    g_progress.highestStage = 12;
    ReadSave();
    EXPECT_EQ(g_progress.maxLifeBase, c.expectedBase);
    EXPECT_EQ(g_progress.maxLife, 150);
    EXPECT_EQ(g_progress.stage, 6);
    EXPECT_EQ(g_progress.highestStage, 6) << "highest stage follows the stage";
    EXPECT_EQ(g_optionMapItems, 0);
    EXPECT_EQ(g_progress.inventory[24], 2);
    EXPECT_EQ(g_tryCount, 11);
    EXPECT_EQ(g_progress.area, 4);
    EXPECT_EQ(g_progress.areaFlags[15], 1);
    EXPECT_EQ(g_gameCleared, 1);
    EXPECT_EQ(g_playTime.frames, 4);
    EXPECT_EQ(g_optionMonsterInfo, 3);
    EXPECT_EQ(g_easyMode, c.easyMode);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OldLayoutTest,
                         ::testing::Values(OldLayoutCase{"HeaderlessEasy", false, 0, 1, 368, 250},
                                           OldLayoutCase{"HeaderlessNormal", false, 0, 0, 368, 130},
                                           OldLayoutCase{"Version19Easy", true, 19, 1, 376, 250},
                                           OldLayoutCase{"Version19Normal", true, 19, 0, 376, 130},
                                           OldLayoutCase{"Version20Short", true, 20, 1, 376, 130}),
                         [](const ::testing::TestParamInfo<OldLayoutCase>& info) {
                             // Test names come from each case's name.
                             return std::string(info.param.name);
                         });

// With no file at all, ReadSave changes nothing, so even the 120 set here survives.
TEST_F(SaveFileTest, MissingFileKeepsTheDefaults) {
    g_progress.maxLifeBase = 120;
    ReadSave();
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_progress.maxLifeBase, 120);
    EXPECT_EQ(g_tryCount, 0);
}

// An empty file leaves the new-game defaults and keeps options that are not read, such as the
// play-time display set here.
TEST_F(SaveFileTest, EmptyFileKeepsTheDefaults) {
    WriteFileBytes("save.dat", "", 0);
    g_optionShowPlayTime = 1;
    ReadSave();
    EXPECT_EQ(g_progress.maxLifeBase, 120);
    EXPECT_EQ(g_progress.maxLife, 120);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_progress.highestStage, 1);
    EXPECT_EQ(g_progress.area, 0);
    EXPECT_EQ(g_progress.inventory[EQUIP_BASE_SLOT], 1);
    EXPECT_EQ(g_optionShowPlayTime, 1);
}

// A field is taken only when all four of its bytes are present. For example, 12 bytes cover
// maxLifeBase at 8 to 11, 18 bytes cover maxLife but not stage at 16 to 19, and inventory slot 1
// at 24 to 27 needs 28 bytes.
TEST_F(SaveFileTest, TruncatedFileTakesOnlyCompleteFields) {
    SetDistinctState();
    WriteSave();
    const std::vector<uint8_t> full = ReadAll("save.dat");
    struct Cut {
        size_t size;
        int32_t base;
        int32_t maxLife;
        int32_t stage;
        int32_t slot0;
    };
    // Defaults: 120, 120, 1, inventory slot 0 empty. The saved slot 0 is 0 too,
    // so the inventory is checked on slot 1 (saved 2).
    const Cut cuts[] = {
        {0, 120, 120, 1, 0},  {3, 120, 120, 1, 0},  {4, 120, 120, 1, 0},   {6, 120, 120, 1, 0},
        {10, 120, 120, 1, 0}, {12, 250, 120, 1, 0}, {18, 250, 310, 1, 0},  {22, 250, 310, 7, 0},
        {27, 250, 310, 7, 0}, {28, 250, 310, 7, 2}, {383, 250, 310, 7, 2},
    };
    for (const Cut& c : cuts) {
        ResetSavedState();
        WriteFileBytes("save.dat", full.data(), c.size);
        ReadSave();
        EXPECT_EQ(g_progress.maxLifeBase, c.base) << "size " << c.size;
        EXPECT_EQ(g_progress.maxLife, c.maxLife) << "size " << c.size;
        EXPECT_EQ(g_progress.stage, c.stage) << "size " << c.size;
        EXPECT_EQ(g_progress.inventory[1], c.slot0) << "size " << c.size;
    }
    // 382 bytes: optionMapItems is cut in the middle and keeps its value.
    ResetSavedState();
    g_optionMapItems = 0;
    WriteFileBytes("save.dat", full.data(), 382);
    ReadSave();
    EXPECT_EQ(g_optionMapItems, 0);
    // At 382 bytes, highestStage at 376 to 379 is complete and is read.
    EXPECT_EQ(g_progress.highestStage, 9);
}

// Each field is clamped to its range: -5000 becomes 10, 99999 becomes 500, stage 13 becomes 12,
// area 16 becomes 15, -1 becomes 0, hours 1000 and seconds 60 become 59, INT32_MIN becomes 0, and
// any flag of 0 or below becomes 0 while any above becomes 1. The exception is optionMonsterInfo,
// where 4 becomes 3.
TEST_F(SaveFileTest, OutOfRangeValuesComeBackInRange) {
    struct Case {
        int offset;
        int32_t stored;
        const char* field;
    };
    std::vector<uint8_t> bytes = {'Q', 'M', 'V', 0};
    PutLe(bytes, 4, 20);
    PutLe(bytes, 8, -5000);   // maxLifeBase
    PutLe(bytes, 12, 99999);  // maxLife
    PutLe(bytes, 16, 13);     // stage
    for (int i = 0; i < INVENTORY_SIZE; ++i) PutLe(bytes, 20 + 4 * i, i % 2 == 0 ? -3 : INT32_MAX);
    PutLe(bytes, 260, -1);  // tryCount
    PutLe(bytes, 264, 16);  // area
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) PutLe(bytes, 268 + 4 * i, i % 2 == 0 ? -7 : 9);
    PutLe(bytes, 332, 5);     // gameCleared
    PutLe(bytes, 336, -2);    // itemSelectMode
    PutLe(bytes, 340, 1000);  // hours
    PutLe(bytes, 344, -1);
    PutLe(bytes, 348, 60);
    PutLe(bytes, 352, INT32_MIN);
    PutLe(bytes, 356, 2);  // optionShowPlayTime
    PutLe(bytes, 360, 4);  // optionMonsterInfo
    PutLe(bytes, 364, 100);
    PutLe(bytes, 368, 100);
    PutLe(bytes, 372, 7);   // easyMode
    // A highestStage of 0 is raised to 1.
    PutLe(bytes, 376, 0);   // highestStage
    PutLe(bytes, 380, -9);  // optionMapItems
    WriteFileBytes("save.dat", bytes.data(), bytes.size());
    ReadSave();
    EXPECT_EQ(g_progress.maxLifeBase, 10);
    EXPECT_EQ(g_progress.maxLife, 500);
    EXPECT_EQ(g_progress.stage, 12);
    EXPECT_EQ(g_progress.highestStage, 1);
    EXPECT_EQ(g_progress.area, 15);
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        EXPECT_GE(g_progress.inventory[i], 0);
        EXPECT_LT(g_progress.inventory[i], INT32_MAX) << "room left to count up";
    }
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) EXPECT_EQ(g_progress.areaFlags[i], i % 2 == 0 ? 0 : 1);
    EXPECT_EQ(g_tryCount, 0);
    EXPECT_EQ(g_gameCleared, 1);
    EXPECT_EQ(g_itemSelectMode, 0);
    EXPECT_EQ(g_playTime.hours, 59);
    EXPECT_EQ(g_playTime.minutes, 0);
    EXPECT_EQ(g_playTime.seconds, 59);
    EXPECT_EQ(g_playTime.frames, 0);
    EXPECT_EQ(g_optionShowPlayTime, 1);
    EXPECT_EQ(g_optionMonsterInfo, 3);
    EXPECT_EQ(g_easyMode, 1);
    EXPECT_EQ(g_optionMapItems, 0);
}

// A headerless layout begins with maxLifeBase, so offset 0 holds it. The easy-mode addition to
// INT32_MAX must still land between 10 and INT32_MAX minus 1000.
TEST_F(SaveFileTest, HugeBaseInAnOldEasyFileDoesNotOverflow) {
    std::vector<uint8_t> bytes = OldLayoutFile(false, 0, 1);
    PutLe(bytes, 0, INT32_MAX);
    WriteFileBytes("save.dat", bytes.data(), bytes.size());
    ReadSave();
    EXPECT_GE(g_progress.maxLifeBase, 10);
    EXPECT_LE(g_progress.maxLifeBase, INT32_MAX - 1000);
}

// Every value a scene uses to index a table or divide by stays in range,
// whatever bytes the file holds.
void ExpectAllInRange() {
    EXPECT_GE(g_progress.maxLifeBase, 10);
    EXPECT_GE(g_progress.maxLife, 1);
    EXPECT_LE(g_progress.maxLife, 500);
    EXPECT_GE(g_progress.stage, 1);
    EXPECT_LE(g_progress.stage, 12);
    EXPECT_GE(g_progress.highestStage, 1);
    EXPECT_LE(g_progress.highestStage, 12);
    EXPECT_GE(g_progress.area, 0);
    EXPECT_LE(g_progress.area, 15);
    for (int i = 0; i < INVENTORY_SIZE; ++i) EXPECT_GE(g_progress.inventory[i], 0);
    EXPECT_GE(g_tryCount, 0);
    for (int v : {g_playTime.hours, g_playTime.minutes, g_playTime.seconds, g_playTime.frames}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 59);
    }
    for (int v : {g_gameCleared, g_itemSelectMode, g_optionShowPlayTime, g_easyMode, g_optionMapItems}) {
        EXPECT_TRUE(v == 0 || v == 1);
    }
    EXPECT_GE(g_optionMonsterInfo, 0);
    EXPECT_LE(g_optionMonsterInfo, 3);
}

// A fixed seed makes the 200 rounds repeatable. Every third round of at least 8 bytes starts with
// the four-byte magic, and every sixth also carries version 20; the first round that fails is
// reported with its size, and the test stops there.
TEST_F(SaveFileTest, GarbageFilesOfAnyLengthLoadInRange) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        ResetSavedState();
        const size_t size = rng() % 500;
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        if (round % 3 == 0 && size >= 8) {
            std::memcpy(bytes.data(), "QMV", 4);  // a header followed by garbage
            if (round % 2 == 0) PutLe(bytes, 4, 20);
        }
        WriteFileBytes("save.dat", bytes.data(), bytes.size());
        ReadSave();
        ExpectAllInRange();
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << ", size " << size;
            return;
        }
    }
}

TEST_F(SaveFileTest, ApplySaveBytesTakesNoFieldPastTheBuffer) {
    // ASan checks the reads: each buffer is exactly as long as claimed.
    for (int size = 0; size <= SAVE_FILE_SIZE; ++size) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size), 0x41);
        if (size >= 4) std::memcpy(bytes.data(), "QMV", 4);
        ApplySaveBytes(bytes.data(), size);
        ExpectAllInRange();
    }
    // A null buffer with a nonzero length must also leave every value in range.
    ApplySaveBytes(nullptr, 10);
    ExpectAllInRange();
}

TEST_F(SaveFileTest, UnwritableTemporaryFileLeavesThePreviousSave) {
    SetDistinctState();
    WriteSave();
    const std::vector<uint8_t> before = ReadAll("save.dat");
    // With a folder where the temporary file belongs, the new save cannot be created and save.dat
    // keeps the earlier bytes.
    ASSERT_EQ(::mkdir("save.dat.tmp", 0700), 0);  // a folder where the file should go
    g_progress.stage = 2;
    WriteSave();
    EXPECT_EQ(ReadAll("save.dat"), before);
    ::rmdir("save.dat.tmp");
}

// When the write fails, the progress's area flags are not refreshed from the stage map, and no
// save.dat is created.
TEST_F(SaveFileTest, ASaveThatCannotBeOpenedLeavesTheProgressAlone) {
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        g_progress.areaFlags[i] = i % 2;
        g_areas[i].present = 1 - i % 2;
    }
    ASSERT_EQ(::mkdir("save.dat.tmp", 0700), 0);
    WriteSave();
    ::rmdir("save.dat.tmp");
    EXPECT_FALSE(std::ifstream("save.dat").good());
    for (int i = 0; i < AREA_FLAG_COUNT; ++i) {
        EXPECT_EQ(g_progress.areaFlags[i], i % 2) << "area " << i << ": refreshed only for a save that is written";
    }
}

TEST_F(SaveFileTest, WriteFailingHalfWayLeavesThePreviousSaveReadable) {
    SetDistinctState();
    WriteSave();
    const std::vector<uint8_t> before = ReadAll("save.dat");
    ASSERT_EQ(before.size(), 384u);

    // The disk "fills" after 100 bytes of the new file.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ lets a write past the size limit return an error instead of ending the
    // process.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    g_progress.stage = 3;
    g_tryCount = 99;
    WriteSave();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    // The old save is untouched and still loads as stage 7 with 42 tries.
    EXPECT_EQ(ReadAll("save.dat"), before);
    EXPECT_TRUE(ReadAll("save.dat.tmp").empty()) << "the broken temporary file is removed";
    ResetSavedState();
    ReadSave();
    EXPECT_EQ(g_progress.stage, 7);
    EXPECT_EQ(g_tryCount, 42);
}

// Bytes past the 384-byte layout are ignored, so the 0xFF padding changes no field.
TEST_F(SaveFileTest, LargerFileReadsTheCurrentLayout) {
    SetDistinctState();
    WriteSave();
    std::vector<uint8_t> bytes = ReadAll("save.dat");
    bytes.resize(1000, 0xFF);
    WriteFileBytes("save.dat", bytes.data(), bytes.size());
    ResetSavedState();
    ReadSave();
    EXPECT_EQ(g_progress.stage, 7);
    EXPECT_EQ(g_optionMapItems, 1);
}

}  // namespace
