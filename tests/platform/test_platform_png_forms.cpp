// Every form of PNG file loads to exactly the RGBA libpng's simplified reader
// gives for it: 8-bit RGB and RGBA under each row filter (read row by row
// through libpng), split over many IDAT chunks, and the forms left to the
// simplified reader (grey, palette, 16 bits, tRNS, gamma, sRGB, interlacing).
// Also: every cut of a file fails or loads exactly as the full reader says,
// a damaged image-data chunk fails, and a wrong adler32 checksum alone (the
// chunk CRCs right) no longer refuses the file.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_internal.h"
#include "platform_test_png.h"

namespace {

struct Form {
    const char* name;
    int colorType;
    int bitDepth;
    int interlace;
    int filters;  // PNG_FILTER_* mask the writer may use
    int extra;    // EXTRA_* below
    int width;
    int height;
};

constexpr int EXTRA_NONE = 0;
constexpr int EXTRA_GAMMA = 1;       // gAMA 1.0
constexpr int EXTRA_SRGB = 2;        // sRGB chunk
constexpr int EXTRA_TRNS = 4;        // tRNS
constexpr int EXTRA_SMALL_IDAT = 8;  // image data split into chunks of a few bytes
constexpr int EXTRA_TEXT = 16;       // a tEXt chunk before the image data

const Form FORMS[] = {
    {"rgba, no filter", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE, EXTRA_NONE, 37, 23},
    {"rgba, sub", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_SUB, EXTRA_NONE, 37, 23},
    {"rgba, up", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP, EXTRA_NONE, 37, 23},
    {"rgba, average", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_AVG, EXTRA_NONE, 37, 23},
    {"rgba, paeth", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH, EXTRA_NONE, 37, 23},
    {"rgba, every filter", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 64, 40},
    {"rgba, one pixel", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 1, 1},
    {"rgba, one column", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH, EXTRA_NONE, 1, 9},
    {"rgba, small chunks", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_SMALL_IDAT, 33, 17},
    {"rgba, text chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_TEXT, 20, 8},
    {"rgb, no filter", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE, EXTRA_NONE, 29, 19},
    {"rgb, sub", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_SUB, EXTRA_NONE, 29, 19},
    {"rgb, up", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP, EXTRA_NONE, 29, 19},
    {"rgb, average", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_AVG, EXTRA_NONE, 29, 19},
    {"rgb, paeth", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH, EXTRA_NONE, 29, 19},
    {"rgb, small chunks", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_SMALL_IDAT, 31, 12},
    {"rgba, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS, EXTRA_NONE, 21, 14},
    {"rgb, interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS, EXTRA_NONE, 21, 14},
    {"rgba, gamma 1.0", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_GAMMA, 24, 10},
    {"rgb, gamma 1.0", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_GAMMA, 24, 10},
    {"rgba, srgb chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_SRGB, 24, 10},
    {"rgb, trns", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_TRNS, 24, 10},
    {"rgba, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"rgb, 16 bits", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 24, 10},
    {"palette, trns", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_TRNS, 24, 10},
};

int SamplesOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// Random samples with the look of a sprite sheet: runs of empty pixels,
// repeated pixels, full and zero alpha, and noise, so every filter and every
// kind of stored pixel turns up.
std::vector<uint16_t> SheetSamples(const Form& form, uint32_t seed) {
    std::mt19937 random(seed);
    const int samples = SamplesOf(form.colorType);
    const int top = (1 << form.bitDepth) - 1;
    const int paletteTop = form.colorType == PNG_COLOR_TYPE_PALETTE ? 15 : top;
    std::vector<uint16_t> out(static_cast<size_t>(form.width) * form.height * samples, 0);
    for (size_t pixel = 0; pixel < out.size() / samples; ++pixel) {
        const unsigned pick = random() % 10;
        uint16_t* p = &out[pixel * samples];
        if (pick < 4) continue;  // empty
        if (pick < 6 && pixel > 0) {
            for (int s = 0; s < samples; ++s) p[s] = p[s - samples];
            continue;
        }
        for (int s = 0; s < samples; ++s) p[s] = static_cast<uint16_t>(random() % (paletteTop + 1));
        const bool alphaLast =
            form.colorType == PNG_COLOR_TYPE_RGB_ALPHA || form.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        if (alphaLast && pick < 8) p[samples - 1] = pick == 6 ? 0 : static_cast<uint16_t>(top);
        if (form.colorType == PNG_COLOR_TYPE_RGB && pick == 6) {  // the tRNS colour
            p[0] = 10;
            p[1] = 20;
            p[2] = 30;
        }
    }
    return out;
}

// Writes the form's file with libpng's own writer; false on failure.
bool WriteForm(const std::string& path, const Form& form, const std::vector<uint16_t>& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const int perSample = form.bitDepth == 16 ? 2 : 1;
    const int samplesPerPixel = SamplesOf(form.colorType);
    std::vector<std::vector<uint8_t>> rows(form.height);
    std::vector<png_bytep> rowPointers(form.height);
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, form.width, form.height, form.bitDepth, form.colorType, form.interlace,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, form.filters);
        if (form.extra & EXTRA_GAMMA) png_set_gAMA(png, info, 1.0);
        if (form.extra & EXTRA_SRGB) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
        if (form.extra & EXTRA_SMALL_IDAT) png_set_compression_buffer_size(png, 7);
        if (form.extra & EXTRA_TEXT) {
            png_text text{};
            text.compression = PNG_TEXT_COMPRESSION_NONE;
            text.key = const_cast<char*>("Comment");
            text.text = const_cast<char*>("made by a test");
            png_set_text(png, info, &text, 1);
        }
        png_color palette[16];
        png_byte paletteAlpha[16];
        for (int i = 0; i < 16; ++i) {
            palette[i] = png_color{static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                                   static_cast<png_byte>(i * 5)};
            paletteAlpha[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : i * 17);
        }
        if (form.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
        if (form.extra & EXTRA_TRNS) {
            if (form.colorType == PNG_COLOR_TYPE_PALETTE) {
                png_set_tRNS(png, info, paletteAlpha, 16, nullptr);
            } else {
                png_color_16 key{};
                key.red = 10;
                key.green = 20;
                key.blue = 30;
                png_set_tRNS(png, info, nullptr, 0, &key);
            }
        }
        png_write_info(png, info);
        if (form.bitDepth < 8) png_set_packing(png);
        for (int y = 0; y < form.height; ++y) {
            for (int i = 0; i < form.width * samplesPerPixel; ++i) {
                const uint16_t v = samples[static_cast<size_t>(y) * form.width * samplesPerPixel + i];
                if (perSample == 2) rows[y].push_back(static_cast<uint8_t>(v >> 8));
                rows[y].push_back(static_cast<uint8_t>(v));
            }
            rowPointers[y] = rows[y].data();
        }
        png_write_image(png, rowPointers.data());
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

// The full reader's RGBA for the file, and whether it has alpha; false when
// it refuses the file.
bool ReadWithFullReader(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* rgba, int* hasAlpha, int* width,
                        int* height) {
    if (bytes.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return false;
    }
    *hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? 1 : 0;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    image.format = PNG_FORMAT_RGBA;
    rgba->assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

class PngFormsTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAllImages(); }
    void TearDown() override {
        ReleaseAllImages();
        for (const std::string& path : files_) std::remove(path.c_str());
    }
    std::string Path(const std::string& name) {
        files_.push_back(TestFilePath(name.c_str()));
        return files_.back();
    }

    // Loads the file and checks it shows exactly what the full reader gives
    // for these bytes, or fails exactly when the full reader refuses them.
    void ExpectLoadsLikeTheFullReader(const std::string& path, const std::vector<uint8_t>& bytes,
                                      const std::string& what) {
        std::vector<uint8_t> expected;
        int hasAlpha = 0;
        int width = 0;
        int height = 0;
        const bool readable = ReadWithFullReader(bytes, &expected, &hasAlpha, &width, &height);
        const int image = LoadImageFile(path.c_str());
        ASSERT_EQ(image > 0, readable) << what;
        if (!readable) return;
        ExpectShows(image, expected, hasAlpha, width, height, what);
    }

    static void ExpectShows(int image, const std::vector<uint8_t>& expected, int hasAlpha, int width, int height,
                            const std::string& what) {
        const ImageView* view = FindImage(image);
        ASSERT_NE(view, nullptr) << what;
        ASSERT_EQ(view->width, width) << what;
        ASSERT_EQ(view->height, height) << what;
        EXPECT_EQ(view->picture->hasAlpha, hasAlpha) << what;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t got[4];
                ReadImagePixel(*view, x, y, got);
                const uint8_t* want = &expected[(static_cast<size_t>(y) * width + x) * 4];
                ASSERT_EQ(std::memcmp(got, want, 4), 0)
                    << what << " at " << x << ", " << y << ": got " << int(got[0]) << " " << int(got[1]) << " "
                    << int(got[2]) << " " << int(got[3]) << ", want " << int(want[0]) << " " << int(want[1]) << " "
                    << int(want[2]) << " " << int(want[3]);
            }
    }

    std::vector<std::string> files_;
};

TEST_F(PngFormsTest, EveryFormLoadsToTheFullReadersPixels) {
    for (const Form& form : FORMS) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const std::string path = Path("form.png");
            ASSERT_TRUE(WriteForm(path, form, SheetSamples(form, seed))) << form.name;
            const std::vector<uint8_t> bytes = ReadFile(path);
            ExpectLoadsLikeTheFullReader(path, bytes, std::string(form.name) + ", seed " + std::to_string(seed));
            ReleaseAllImages();  // the next seed writes the same path
        }
    }
}

// A big sheet keeps the decode buffers from one load to the next; a smaller
// one after it must not see the bigger one's rows.
TEST_F(PngFormsTest, PicturesLoadedOneAfterAnotherKeepTheirOwnPixels) {
    const Form big{"big", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 300, 200};
    const Form small{"small", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP, EXTRA_NONE, 17, 5};
    const std::string bigPath = Path("big.png");
    const std::string smallPath = Path("small.png");
    ASSERT_TRUE(WriteForm(bigPath, big, SheetSamples(big, 9)));
    ASSERT_TRUE(WriteForm(smallPath, small, SheetSamples(small, 10)));
    ExpectLoadsLikeTheFullReader(bigPath, ReadFile(bigPath), "big");
    ExpectLoadsLikeTheFullReader(smallPath, ReadFile(smallPath), "small after big");
    ExpectLoadsLikeTheFullReader(bigPath, ReadFile(bigPath), "big again");
}

// Every prefix of a file (with its image data in many chunks) fails or loads
// exactly as the full reader says, and never shows other pixels.
TEST_F(PngFormsTest, EveryCutOfAFileFailsLikeTheFullReader) {
    const Form form{"cut", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_SMALL_IDAT, 12, 6};
    const std::string whole = Path("whole.png");
    ASSERT_TRUE(WriteForm(whole, form, SheetSamples(form, 4)));
    const std::vector<uint8_t> bytes = ReadFile(whole);
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::string path = Path("cut.png");
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        WriteFile(path, cut);
        ExpectLoadsLikeTheFullReader(path, cut, "cut at " + std::to_string(length));
    }
}

// The offset of the first IDAT chunk's length field.
size_t FindImageData(const std::vector<uint8_t>& bytes) {
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length =
            static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) return at;
        at += 12 + length;
    }
    return 0;
}

void SetChunkCrc(std::vector<uint8_t>* bytes, size_t chunk) {
    const uint32_t length = static_cast<uint32_t>((*bytes)[chunk]) << 24 | (*bytes)[chunk + 1] << 16 |
                            (*bytes)[chunk + 2] << 8 | (*bytes)[chunk + 3];
    const uLong crc = crc32(0, &(*bytes)[chunk + 4], length + 4);
    for (int i = 0; i < 4; ++i) (*bytes)[chunk + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

// A changed byte of the image data with the chunk's CRC left alone fails the
// load; a wrong adler32 at the end of the data, with the CRC made right, no
// longer does: the pixels are those of the intact file.
TEST_F(PngFormsTest, ImageDataIsCheckedByItsChunkCrcNotItsAdler32) {
    const Form form{"one chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, EXTRA_NONE, 16, 8};
    const std::string good = Path("intact.png");
    ASSERT_TRUE(WriteForm(good, form, SheetSamples(form, 5)));
    const std::vector<uint8_t> bytes = ReadFile(good);
    const size_t chunk = FindImageData(bytes);
    ASSERT_GT(chunk, 0u);
    const uint32_t length =
        static_cast<uint32_t>(bytes[chunk]) << 24 | bytes[chunk + 1] << 16 | bytes[chunk + 2] << 8 | bytes[chunk + 3];
    ASSERT_GT(length, 6u);

    for (size_t i = 0; i < length; ++i) {
        std::vector<uint8_t> damaged = bytes;
        damaged[chunk + 8 + i] ^= 0x10;
        const std::string path = Path("damaged.png");
        WriteFile(path, damaged);
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << "byte " << i << " of the image data";
    }

    std::vector<uint8_t> wrongSum = bytes;
    wrongSum[chunk + 8 + length - 1] ^= 0x5A;  // the last byte of the adler32
    SetChunkCrc(&wrongSum, chunk);
    const std::string path = Path("wrong_sum.png");
    WriteFile(path, wrongSum);
    std::vector<uint8_t> expected;
    int hasAlpha = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadWithFullReader(bytes, &expected, &hasAlpha, &width, &height));
    const int image = LoadImageFile(path.c_str());
    ASSERT_GT(image, 0);
    ExpectShows(image, expected, hasAlpha, width, height, "wrong adler32");
}

}  // namespace
