// A save that fails says so: a folder the game may not write to, a disk that
// fills, something that is not a file where the save or its temporary file
// belongs. Each cause is named once on standard error, nothing waits in an
// open, and the last good save stays byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/frame/save_file.h"
#include "game/game_state.h"
#include "headless.h"
#include "test_support.h"

namespace {

// A user with no right to the test's folder, for the run as root, whom no
// permission stops.
constexpr uid_t NOBODY = 65534;

// While it lives, a run as root acts as that user (and is root again after,
// whatever the test found).
struct WithoutRightsToTheFolder {
    bool switched = geteuid() == 0 && seteuid(NOBODY) == 0;
    ~WithoutRightsToTheFolder() {
        if (switched && seteuid(0) != 0) std::abort();
    }
};

// A test that hangs in an open ends here instead of at the suite's timeout.
constexpr unsigned HANG_LIMIT_SECONDS = 20;

std::vector<uint8_t> ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t CountLines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Standard error into a pipe while it lives: unlike a file, a pipe takes
// what the program writes while the test limits the size of files.
class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
        saved_ = dup(STDERR_FILENO);
        dup2(ends_[1], STDERR_FILENO);
    }
    // Everything written so far (a few lines: the pipe holds them).
    std::string Take() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(ends_[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        close(ends_[0]);
        close(saved_);
        return text;
    }

private:
    int ends_[2];
    int saved_;
};

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        ForgetSaveFaults();
        ApplyNewGameDefaults(0);
        alarm(HANG_LIMIT_SECONDS);
    }
    void TearDown() override { alarm(0); }

    // A good save of stage 7 to keep.
    std::vector<uint8_t> SaveStageSeven() {
        g_progress.stage = 7;
        g_tryCount = 42;
        WriteSave();
        return ReadAll("save.dat");
    }

    TempWorkDir dir_;
};

// The folder turns read-only: every save point fails the same way and one
// line says so; the old save stays.
TEST_F(SaveFaultTest, AReadOnlyFolderIsNamedOnceAndKeepsTheLastSave) {
    const std::vector<uint8_t> before = SaveStageSeven();
    ASSERT_EQ(before.size(), static_cast<size_t>(SAVE_FILE_SIZE));
    ASSERT_EQ(chmod(".", 0555), 0);
    g_progress.stage = 3;
    std::string err;
    {
        WithoutRightsToTheFolder notRoot;
        testing::internal::CaptureStderr();
        WriteSave();
        WriteSave();
        err = testing::internal::GetCapturedStderr();
    }
    chmod(".", 0700);
    EXPECT_EQ(ReadAll("save.dat"), before);
    EXPECT_EQ(CountLines(err), 1u) << err;
    EXPECT_NE(err.find("vellmarch: save.dat: progress not saved (cannot create save.dat.tmp: Permission denied); "
                       "the last save is kept"),
              std::string::npos)
        << err;
}

// A disk that fills mid-write, then a folder in the way of the temporary
// file: two causes, two lines, each once; the save that stood stays.
TEST_F(SaveFaultTest, EachCauseOfAFailedSaveIsNamedOnce) {
    const std::vector<uint8_t> before = SaveStageSeven();
    g_progress.stage = 3;
    StderrPipe captured;
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 100;  // the "disk" takes 100 bytes of the new file
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    WriteSave();
    WriteSave();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(mkdir("save.dat.tmp", 0700), 0);
    ASSERT_EQ(mkdir("save.dat.tmp/keep", 0700), 0);
    WriteSave();
    WriteSave();
    const std::string err = captured.Take();
    EXPECT_EQ(ReadAll("save.dat"), before);
    EXPECT_EQ(CountLines(err), 2u) << err;
    EXPECT_NE(err.find("cannot write save.dat.tmp: File too large"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot create save.dat.tmp: File exists"), std::string::npos) << err;
    struct stat folder;
    EXPECT_EQ(stat("save.dat.tmp/keep", &folder), 0) << "nothing of what stood in the way is removed";
}

// A pipe as the save: reading it neither waits for a writer nor takes
// anything from it; it is named, and the new-game defaults stay. A pipe left
// as the temporary file does not hold up the next save either.
TEST_F(SaveFaultTest, APipeAsTheSaveOrItsTemporaryFileNeverHangs) {
    ASSERT_EQ(mkfifo("save.dat", 0600), 0);
    testing::internal::CaptureStderr();
    ReadSave();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(err,
              "vellmarch: save.dat: not a regular file (a folder, pipe or device), so not read; the game starts "
              "from a new game\n");

    ASSERT_EQ(mkfifo("save.dat.tmp", 0600), 0);
    g_progress.stage = 5;
    testing::internal::CaptureStderr();
    WriteSave();
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadAll("save.dat").size(), static_cast<size_t>(SAVE_FILE_SIZE));
    ApplyNewGameDefaults(0);
    ReadSave();
    EXPECT_EQ(g_progress.stage, 5);
}

// A folder named save.dat is neither read nor replaced.
TEST_F(SaveFaultTest, AFolderAsTheSaveIsNamedAndLeftAlone) {
    ASSERT_EQ(mkdir("save.dat", 0700), 0);
    ASSERT_EQ(mkdir("save.dat/keep", 0700), 0);
    testing::internal::CaptureStderr();
    ReadSave();
    WriteSave();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(err), 2u) << err;
    EXPECT_NE(err.find("save.dat: not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot replace the save with save.dat.tmp: Is a directory"), std::string::npos) << err;
    struct stat folder;
    EXPECT_EQ(stat("save.dat/keep", &folder), 0);
    EXPECT_FALSE(std::ifstream("save.dat.tmp").good()) << "the temporary file is removed";
}

// The whole program with a pipe as its save starts, plays its frames and
// ends as usual.
TEST_F(SaveFaultTest, TheProgramStartsWithAPipeAsItsSave) {
    TempWorkDir play{true};
    ASSERT_EQ(mkfifo("save.dat", 0600), 0);
    HeadlessCloseWindowAtFrame(5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(HeadlessGetFrameCount(), 5);
    EXPECT_NE(err.find("vellmarch: save.dat: not a regular file"), std::string::npos) << err;
}

}  // namespace
