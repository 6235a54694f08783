// Damaged data named: every loader of the kit names a file it cannot use,
// once a run, with the reason, on standard error and in the headless log,
// and goes on as before (an invalid handle). A pipe in a file's place never
// hangs a load; a picture bigger than the game can show is refused before it
// is decoded; decoded pictures stay within their memory limit; the loading
// worker stops at its budget and names nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "platform.h"
#include "platform_internal.h"
#include "platform_test_png.h"
#include "test_support.h"

namespace {

class DataFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        StopPicturePrefetch();
        ReleaseAllImages();
        ForgetUnusedPictures();
        ReleaseAllSounds();
        HeadlessReset();
    }
    void TearDown() override {
        StopPicturePrefetch();
        SetPictureMemoryLimit(0);
        ReleaseAllImages();
        ForgetUnusedPictures();
        ReleaseAllSounds();
    }
    TempWorkDir dir_;
};

void WriteText(const std::string& path, const std::string& text) { WriteFileBytes(path, text.data(), text.size()); }

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(path, bytes.data(), bytes.size());
}

// A one-colour RGB picture.
void WriteSolid(const std::string& path, int width, int height, uint8_t shade) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, shade);
    ASSERT_TRUE(WriteTestPng(path, width, height, rgba.data(), false));
}

// A small, well-formed PNG file whose header claims width x height: what a
// picture bomb looks like to a reader before it inflates a byte.
void WritePictureBomb(const std::string& path, uint32_t width, uint32_t height) {
    WriteSolid(path, 1, 1, 200);
    std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 33u);
    // IHDR's data starts at 16: width and height big-endian, its CRC at 29.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    WriteBytes(path, bytes);
}

void MakePipe(const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

std::string Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos ? "" : "'" + needle + "' not in '" + haystack + "'";
}

TEST_F(DataFaultTest, EachFileIsNamedOnceARunOnStandardErrorAndInTheLog) {
    testing::internal::CaptureStderr();
    ReportDataFault("grp/a.png", "picture of %dx%d pixels is too small", 4, 2);
    ReportDataFault("grp/a.png", "another reason");
    ReportDataFault("grp/b.png", "missing");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vellmarch: grp/a.png: picture of 4x2 pixels is too small\nvellmarch: grp/b.png: missing\n");
    ASSERT_EQ(HeadlessDataFaultCount(), 2);
    EXPECT_STREQ(HeadlessGetDataFaultPath(0), "grp/a.png");
    EXPECT_STREQ(HeadlessGetDataFaultReason(0), "picture of 4x2 pixels is too small");
    EXPECT_STREQ(HeadlessFindDataFault("grp/b.png"), "missing");
    EXPECT_EQ(HeadlessFindDataFault("grp/c.png"), nullptr);
    EXPECT_EQ(HeadlessGetDataFaultPath(2), nullptr);

    // A reset starts a new run: the file may be named again.
    HeadlessReset();
    EXPECT_EQ(HeadlessDataFaultCount(), 0);
    testing::internal::CaptureStderr();
    ReportDataFault("grp/a.png", "again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vellmarch: grp/a.png: again\n");
}

// Every way a file can fail each loader, with the words that say why. Each
// load fails as it always did, and a second load names nothing new.
TEST_F(DataFaultTest, TheKitsLoadersNameEveryFileTheyCannotUse) {
    const auto loadPicture = [](const char* path) { return LoadImageFile(path) > 0; };
    const auto loadTiles = [](const char* path) {
        int handles[4];
        return LoadImageTiles(path, 4, 2, 2, 16, 16, handles) == 0;
    };
    const auto loadSound = [](const char* path) { return LoadSoundClip(path, 3, -1) > 0; };
    const auto openData = [](const char* path) {
        const int file = OpenDataFile(path);
        CloseDataFile(file);
        return file != 0;
    };
    struct Case {
        const char* path;
        std::function<void(const std::string&)> make;
        std::function<bool(const char*)> load;
        const char* reason;  // words the reason holds
    };
    std::vector<uint8_t> good;
    const Case cases[] = {
        {"grp/none.png", [](const std::string&) {}, loadPicture, "missing"},
        {"grp/text.png", [](const std::string& p) { WriteText(p, "not a picture at all"); }, loadPicture,
         "not a PNG picture"},
        {"grp/cut.png",
         [](const std::string& p) {
             WriteSolid(p, 40, 30, 90);
             std::vector<uint8_t> bytes = ReadBytes(p);
             bytes.resize(bytes.size() - 20);  // the image data and the end cut off
             WriteBytes(p, bytes);
         },
         loadPicture, "damaged PNG picture"},
        {"grp/empty.png", [](const std::string& p) { WriteText(p, ""); }, loadPicture, "is empty"},
        {"grp/folder.png", [](const std::string& p) { std::filesystem::create_directories(p); }, loadPicture,
         "is a folder"},
        {"grp/pipe.png", MakePipe, loadPicture, "not a regular file"},
        {"grp/wide.png", [](const std::string& p) { WriteSolid(p, MAX_IMAGE_SIDE + 1, 2, 90); }, loadPicture,
         "larger than any the game can show"},
        {"grp/bomb.png", [](const std::string& p) { WritePictureBomb(p, 4096, 4096); }, loadPicture,
         "picture of 4096x4096 pixels is larger than any the game can show"},
        {"grp/small.png", [](const std::string& p) { WriteSolid(p, 31, 32, 90); }, loadTiles,
         "picture of 31x32 pixels is smaller than its cut (2 x 2 tiles of 16x16 need 32x32)"},
        {"sound/none.wav", [](const std::string&) {}, loadSound, "missing"},
        {"sound/text.wav", [](const std::string& p) { WriteText(p, "RIFF....WAVEjunk"); }, loadSound,
         "not a sound the game can play"},
        {"sound/pipe.wav", MakePipe, loadSound, "not a regular file"},
        {"mapdata/none.fmf", [](const std::string&) {}, openData, "missing"},
        {"mapdata/pipe.fmf", MakePipe, openData, "not a regular file"},
        {"mapdata/folder.fmf", [](const std::string& p) { std::filesystem::create_directories(p); }, openData,
         "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.make(c.path);
        const int before = HeadlessDataFaultCount();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.load(c.path));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(HeadlessDataFaultCount(), before + 1);
        EXPECT_STREQ(HeadlessGetDataFaultPath(before), c.path);
        EXPECT_EQ(Contains(HeadlessGetDataFaultReason(before), c.reason), "");
        EXPECT_EQ(err, std::string("vellmarch: ") + c.path + ": " + HeadlessGetDataFaultReason(before) + "\n");
        EXPECT_FALSE(c.load(c.path));
        EXPECT_EQ(HeadlessDataFaultCount(), before + 1);
    }
    // Good files and an empty data file (its reader says what it lacks) are
    // not named.
    WriteSolid("grp/good.png", 32, 32, 90);
    WriteText("mapdata/empty.fmf", "");
    const int before = HeadlessDataFaultCount();
    EXPECT_TRUE(loadPicture("grp/good.png"));
    EXPECT_TRUE(loadTiles("grp/good.png"));
    EXPECT_TRUE(openData("mapdata/empty.fmf"));
    EXPECT_EQ(HeadlessDataFaultCount(), before);
}

// The bomb's header alone refuses it: no decoded picture, no memory taken.
TEST_F(DataFaultTest, APictureBombIsRefusedBeforeAByteIsDecoded) {
    WritePictureBomb("grp/bomb.png", 30000, 30000);
    const size_t bytes = GetPictureMemoryBytes();
    const int kept = CountPicturesKept();
    EXPECT_EQ(LoadImageFile("grp/bomb.png"), -1);
    EXPECT_EQ(GetPictureMemoryBytes(), bytes);
    EXPECT_EQ(CountPicturesKept(), kept);
    EXPECT_NE(HeadlessFindDataFault("grp/bomb.png"), nullptr);
}

// A cut that leaves its picture names the picture's file.
TEST_F(DataFaultTest, ACutOutsideItsPictureNamesThePicture) {
    WriteSolid("grp/atlas.png", 16, 16, 90);
    const int atlas = LoadImageFile("grp/atlas.png");
    ASSERT_GT(atlas, 0);
    EXPECT_GT(CutSubImage(8, 8, 8, 8, atlas), 0);
    EXPECT_EQ(HeadlessDataFaultCount(), 0);
    EXPECT_EQ(CutSubImage(10, 8, 8, 8, atlas), -1);
    EXPECT_EQ(Contains(HeadlessFindDataFault("grp/atlas.png") ? HeadlessFindDataFault("grp/atlas.png") : "",
                       "picture of 16x16 pixels is too small for its cut at (10, 8) of 8x8"),
              "");
    // An invalid source (a picture that failed to load) was named already.
    EXPECT_EQ(CutSubImage(0, 0, 8, 8, -1), -1);
    EXPECT_EQ(HeadlessDataFaultCount(), 1);
}

// Decoded pictures stay within their limit: a load that would pass it first
// frees kept pictures no handle shows; one that still does not fit is
// refused and named, and the pictures shown stay.
TEST_F(DataFaultTest, DecodedPicturesStayWithinTheirMemoryLimit) {
    SetPictureMemoryLimit(size_t{1} << 20);
    // 512 x 512 of one light colour: about 0.8 MB decoded each.
    for (int i = 0; i < 3; ++i) WriteSolid("grp/big" + std::to_string(i) + ".png", 512, 512, uint8_t(100 + i));
    const int first = LoadImageFile("grp/big0.png");
    ASSERT_GT(first, 0);
    EXPECT_EQ(LoadImageFile("grp/big1.png"), -1);
    EXPECT_EQ(Contains(HeadlessFindDataFault("grp/big1.png") ? HeadlessFindDataFault("grp/big1.png") : "",
                       "picture of 512x512 pixels does not fit in the 1 MB decoded pictures may take"),
              "");
    EXPECT_LE(GetPictureMemoryBytes(), size_t{1} << 20);
    EXPECT_NE(FindImage(first), nullptr);
    // Once big0 is no longer shown, big2 takes its place.
    ReleaseAllImages();
    EXPECT_GT(LoadImageFile("grp/big2.png"), 0);
    EXPECT_LE(GetPictureMemoryBytes(), size_t{1} << 20);
}

// The worker fills the kept pictures up to its budget and stops at the first
// picture that may not fit it, instead of decoding every file to throw it
// away; damaged files on its way are skipped, and it names nothing.
TEST_F(DataFaultTest, TheLoadingWorkerStopsAtItsBudgetAndNamesNothing) {
    SetPictureMemoryLimit(size_t{1} << 20);
    WriteText("grp/a_damaged.png", "not a picture");
    WritePictureBomb("grp/b_bomb.png", 4096, 4096);
    constexpr int PICTURES = 8;
    for (int i = 0; i < PICTURES; ++i) WriteSolid("grp/c_big" + std::to_string(i) + ".png", 256, 256, uint8_t(100 + i));
    const int decodes = CountPictureDecodes();
    const int kept = CountPicturesKept();
    StartPicturePrefetch("grp");
    WaitPicturePrefetch();
    const int keptNow = CountPicturesKept() - kept;
    EXPECT_GE(keptNow, 1);
    EXPECT_LT(keptNow, PICTURES);
    // The damaged file and the bomb (refused at its header) are tried; of the
    // pictures, at most the one that did not fit is decoded and dropped.
    EXPECT_LE(CountPictureDecodes() - decodes, 2 + keptNow + 1);
    EXPECT_LE(GetPictureMemoryBytes(), size_t{1} << 20);
    EXPECT_EQ(HeadlessDataFaultCount(), 0);
    // The game's own loads name the damaged files, and find what was kept.
    EXPECT_EQ(LoadImageFile("grp/a_damaged.png"), -1);
    EXPECT_NE(HeadlessFindDataFault("grp/a_damaged.png"), nullptr);
    const int before = CountPictureDecodes();
    EXPECT_GT(LoadImageFile("grp/c_big0.png"), 0);
    EXPECT_EQ(CountPictureDecodes(), before);
}

}  // namespace
