// The loading worker: it decodes a folder of pictures into the kept
// pictures, loads after it decode nothing and show the same pixels, loads
// racing it keep each file once, and stopping it mid-way is clean.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_internal.h"
#include "platform_test_png.h"

namespace {

struct TestPicture {
    std::string path;
    int width;
    int height;
    std::vector<uint8_t> rgba;  // what every load must show (alpha 255 without alpha)
};

// A folder of small sheets, each its own pattern: solid runs, gaps, and in
// the ones with alpha, half-transparent pixels; beside them a file the worker
// must leave alone (too big to be a picture it fetches) and one not a PNG.
class PicturePrefetchTest : public ::testing::Test {
protected:
    static constexpr int PICTURE_COUNT = 24;

    void SetUp() override {
        StopPicturePrefetch();
        ReleaseAllImages();
        ForgetUnusedPictures();
        folder_ = TestFilePath("prefetch");
        std::filesystem::create_directories(folder_);
        for (int i = 0; i < PICTURE_COUNT; ++i) pictures_.push_back(WritePicture(i));
        WriteJunk("zz_too_big.png", 5u << 20);
        WriteJunk("notes.txt", 100);
    }

    void TearDown() override {
        StopPicturePrefetch();
        ReleaseAllImages();
        ForgetUnusedPictures();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    TestPicture WritePicture(int index) {
        char name[32];
        std::snprintf(name, sizeof name, "sheet%02d.png", index);
        TestPicture p{folder_ + "/" + name, 40 + index * 3, 24 + index % 5 * 7, {}};
        const bool hasAlpha = index % 2 == 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool gap = (x / 5 + y / 3 + index) % 3 == 0;
                uint8_t alpha = 255;
                if (hasAlpha && (x + y + index) % 7 == 0) alpha = static_cast<uint8_t>(32 + x * 5 % 200);
                if (gap) {
                    p.rgba.insert(p.rgba.end(), {0, 0, 0, static_cast<uint8_t>(hasAlpha ? 0 : 255)});
                } else {
                    p.rgba.insert(p.rgba.end(), {static_cast<uint8_t>(x * 7 + index), static_cast<uint8_t>(y * 11),
                                                 static_cast<uint8_t>(index * 9 + 1), alpha});
                }
            }
        EXPECT_TRUE(WriteTestPng(p.path, p.width, p.height, p.rgba.data(), hasAlpha));
        return p;
    }

    void WriteJunk(const char* name, size_t bytes) {
        std::FILE* f = std::fopen((folder_ + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<char> zeros(bytes, 0);
        std::fwrite(zeros.data(), 1, zeros.size(), f);
        std::fclose(f);
    }

    std::string folder_;
    std::vector<TestPicture> pictures_;
};

// Loads a picture and checks every pixel of its handle.
void ExpectLoadsExactly(const TestPicture& p) {
    const int image = LoadImageFile(p.path.c_str(), 0);
    ASSERT_GT(image, 0) << p.path;
    const ImageView* view = FindImage(image);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->width, p.width);
    ASSERT_EQ(view->height, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t rgba[4];
            ReadImagePixel(*view, x, y, rgba);
            const uint8_t* want = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(rgba[c], want[c]) << p.path << " at " << x << ", " << y << " channel " << c;
        }
}

TEST_F(PicturePrefetchTest, LoadsAfterThePrefetchDecodeNothingAndShowTheSamePixels) {
    const int decodes = CountPictureDecodes();
    const int kept = CountPicturesKept();
    StartPicturePrefetch(folder_.c_str());
    WaitPicturePrefetch();
    // Every PNG once; the oversized file and the text file never.
    EXPECT_EQ(CountPictureDecodes() - decodes, PICTURE_COUNT);
    EXPECT_EQ(CountPicturesKept() - kept, PICTURE_COUNT);
    for (const TestPicture& p : pictures_) ExpectLoadsExactly(p);
    EXPECT_EQ(CountPictureDecodes() - decodes, PICTURE_COUNT);
    // Handles keep their rules: released, they die; the pixels stay kept.
    const int image = LoadImageFile(pictures_[0].path.c_str(), 0);
    ReleaseAllImages();
    EXPECT_EQ(FindImage(image), nullptr);
    const int again = LoadImageFile(pictures_[0].path.c_str(), 0);
    EXPECT_GT(again, image);
    EXPECT_EQ(CountPictureDecodes() - decodes, PICTURE_COUNT);
}

// The game loads while the worker runs, from the front (the worker's order,
// so they meet on the same file) or from the back. Each file is decoded at
// most twice in all and kept once, and every load shows the file's pixels.
TEST_F(PicturePrefetchTest, LoadsRacingTheWorkerKeepEachFileOnce) {
    for (int round = 0; round < 40; ++round) {
        ReleaseAllImages();
        ForgetUnusedPictures();
        const int decodes = CountPictureDecodes();
        const int kept = CountPicturesKept();
        StartPicturePrefetch(folder_.c_str());
        for (int i = 0; i < PICTURE_COUNT; ++i)
            ExpectLoadsExactly(pictures_[round % 2 == 0 ? i : PICTURE_COUNT - 1 - i]);
        WaitPicturePrefetch();
        EXPECT_EQ(CountPicturesKept() - kept, PICTURE_COUNT) << "round " << round;
        EXPECT_LE(CountPictureDecodes() - decodes, 2 * PICTURE_COUNT) << "round " << round;
        // Every file is kept now, whoever decoded it.
        const int settled = CountPictureDecodes();
        for (const TestPicture& p : pictures_) ExpectLoadsExactly(p);
        EXPECT_EQ(CountPictureDecodes(), settled) << "round " << round;
        if (HasFatalFailure()) return;
    }
}

// Stopped at once, stopped twice, restarted over a running worker: it ends
// cleanly each time, keeps no file twice, and loads still show every picture.
TEST_F(PicturePrefetchTest, StoppingMidWayIsClean) {
    WaitPicturePrefetch();  // nothing started: returns at once
    const int kept = CountPicturesKept();
    StartPicturePrefetch(folder_.c_str());
    StopPicturePrefetch();
    StopPicturePrefetch();
    EXPECT_LE(CountPicturesKept() - kept, PICTURE_COUNT);
    for (int round = 0; round < 10; ++round) {
        StartPicturePrefetch(folder_.c_str());
        StartPicturePrefetch(folder_.c_str());
        if (round % 2 == 0) ExpectLoadsExactly(pictures_[round]);
        StopPicturePrefetch();
    }
    const int settled = CountPicturesKept();
    for (const TestPicture& p : pictures_) ExpectLoadsExactly(p);
    StartPicturePrefetch(folder_.c_str());
    WaitPicturePrefetch();
    // Whatever the stopped workers kept plus these loads: each file once.
    EXPECT_EQ(CountPicturesKept() - kept, PICTURE_COUNT);
    EXPECT_GE(CountPicturesKept(), settled);
}

// A folder that is not there: the worker ends at once and keeps nothing.
TEST_F(PicturePrefetchTest, AMissingFolderKeepsNothing) {
    const int decodes = CountPictureDecodes();
    StartPicturePrefetch((folder_ + "/none").c_str());
    WaitPicturePrefetch();
    EXPECT_EQ(CountPictureDecodes(), decodes);
}

}  // namespace
