// Helpers shared by the test suites: a fresh headless platform per test,
// scripted keys per frame, temporary working directories and golden frames.
#pragma once

#include <functional>
#include <string>

// Resets the headless back end, the random seed (1) and every global record
// of the game and the objects (ResetAllRecords), so each test starts from the
// state of a fresh program.
void ResetHeadlessGame();

// Runs `script(frame)` at every PumpMessages, before input is taken. The
// script typically calls HeadlessSetKey; ReleaseScript() removes it.
void SetFrameScript(std::function<void(int frame)> script);
void ReleaseScript();

// Holds exactly the given game keys (scan codes) from now on.
void HoldKeys(std::initializer_list<int> keys);

// A temporary working directory, entered on construction and removed on
// destruction. With linkData, the sample data's grp, sound and mapdata
// folders are linked into it.
class TempWorkDir {
public:
    explicit TempWorkDir(bool linkData = false);
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// True when the sample data set has been generated.
bool SampleDataExists();

// Writes a file (parent folders created) relative to the working directory.
void WriteFileBytes(const std::string& path, const void* data, size_t size);

// Compares the back screen with tests/golden/<name>.png. With the
// environment variable VM_UPDATE_GOLDEN=1 the golden file is written instead.
// Returns an empty string on a match, else a description of the difference.
std::string CompareWithGolden(const std::string& name);

// Reads a 5-6-5 back-screen pixel as 8-bit RGB (bit replication).
void BackScreenRgb(int x, int y, int* r, int* g, int* b);

// Writes a w x h RGB PNG of one colour to `path` (parent folders created).
void WriteSolidPng(const std::string& path, int width, int height, int r, int g, int b);
// Writes such a picture to a temporary file and loads it as an image handle.
int MakeSolidImage(int width, int height, int r, int g, int b);
