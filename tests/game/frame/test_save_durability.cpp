// The save's durability on the disk: the new file's bytes are synced before
// it replaces the old one, and the folder entry is synced after the rename,
// so a power cut cannot bring the previous save back.
//
// This suite stands alone because it replaces the C library's fsync for its
// whole executable, recording what each call was made on and in which order
// against the rename.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/frame/save_file.h"
#include "game/game_state.h"
#include "test_support.h"

namespace {

struct SyncCall {
    bool folder;       // the call was made on a folder
    bool saveInPlace;  // "save.dat" already held the new save
};

std::vector<SyncCall>* g_syncCalls = nullptr;
int g_expectedStage = 0;

bool SaveFileHoldsStage(int stage) {
    std::ifstream in("save.dat", std::ios::binary);
    char bytes[20] = {};
    if (!in.read(bytes, sizeof bytes)) return false;
    const int saved = static_cast<unsigned char>(bytes[16]) | static_cast<unsigned char>(bytes[17]) << 8;
    return saved == stage;
}

}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (g_syncCalls != nullptr) {
        struct stat st {};
        const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        g_syncCalls->push_back({folder, SaveFileHoldsStage(g_expectedStage)});
    }
    return real(fd);
}

namespace {

TEST(SaveDurabilityTest, FileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    TempWorkDir dir;
    std::vector<SyncCall> calls;
    g_progress.stage = 4;
    WriteSave();  // an older save to replace
    g_progress.stage = 9;
    g_expectedStage = 9;
    g_syncCalls = &calls;
    WriteSave();
    g_syncCalls = nullptr;

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].folder) << "first the new file's bytes";
    EXPECT_FALSE(calls[0].saveInPlace) << "synced while the old save still stands";
    EXPECT_TRUE(calls[1].folder) << "then the folder that holds the save";
    EXPECT_TRUE(calls[1].saveInPlace) << "after the rename";
    EXPECT_TRUE(SaveFileHoldsStage(9));
}

TEST(SaveDurabilityTest, AFailedWriteSyncsNoFolder) {
    TempWorkDir dir;
    std::vector<SyncCall> calls;
    ASSERT_EQ(::mkdir("save.dat.tmp", 0700), 0);  // the temporary file cannot be made
    g_syncCalls = &calls;
    WriteSave();
    g_syncCalls = nullptr;
    ::rmdir("save.dat.tmp");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
