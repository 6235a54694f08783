// The generated sample data set: every file the game opens is there, holds
// the cut its reader asks for, and its maps are well formed and playable.
// Reads the files directly (headers by hand, pixels with libpng); uses no
// game code.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace {
// Joins a path relative to the sample data root, which the build must supply as the macro
// VM_DATA_DIR.
std::string DataPath(const std::string& rel) { return std::string(VM_DATA_DIR) + "/" + rel; }

// Returns the whole file as bytes. A file that cannot be opened gives an empty vector, and the
// tests use that emptiness to mean the file is absent.
std::vector<uint8_t> ReadAll(const std::string& rel) {
    std::ifstream f(DataPath(rel), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Reads four bytes as little-endian; for example, the bytes 0x14 0x00 0x00 0x00 give 20. The
// caller must make sure that at + 3 is inside the buffer.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}
// Two-byte little-endian read, with the same precondition that at + 1 lies inside the buffer.
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); }
// Big-endian read, as PNG headers use; for example, 00 00 01 40 gives 320.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t)b[at] << 24 | (uint32_t)b[at + 1] << 16 | (uint32_t)b[at + 2] << 8 | (uint32_t)b[at + 3];
}

// Formats one or two ints into a string of at most 95 characters. A second argument that the
// format does not use is passed and ignored, so Fmt("grp/brem_def%02d.png", 3) gives
// "grp/brem_def03.png".
std::string Fmt(const char* f, int a, int b = 0) {
    char s[96];
    std::snprintf(s, sizeof s, f, a, b);
    return s;
}

// ---- pictures ------------------------------------------------------------------
struct PictureCut {
    // Path under the data root and the smallest width and height in pixels that the PNG header may
    // report; larger pictures pass.
    std::string file;
    int minW, minH;
};

// Builds the list in three parts: fixed pictures, one tile set per area name, and the hero's pose
// sheets together with their grade and status variants.
std::vector<PictureCut> Pictures() {
    std::vector<PictureCut> v = {
        {"grp/title01.png", 320, 240},
        {"grp/system.png", 160, 144},
        {"grp/font.png", 128, 80},
        {"grp/light.png", 136, 136},
        {"grp/area_zorvek2.png", 128, 128},
        {"grp/area_quenna2.png", 128, 128},
        {"grp/area_zorvek_obj.png", 80, 160},
        {"grp/item.png", 96, 160},
        {"grp/mini_item.png", 128, 32},
        {"grp/efect00.png", 80, 16},
        {"grp/efect01.png", 80, 24},
        {"grp/efect03.png", 112, 56},
        {"grp/efect04.png", 384, 56},
        {"grp/efect06.png", 32, 48},
        {"grp/efect07.png", 96, 48},
        {"grp/efect08.png", 384, 96},
        {"grp/space.png", 8, 8},
        {"grp/stage.png", 128, 8},
        {"grp/area.png", 128, 64},
        {"grp/brem_st_def00.png", 128, 16},
    };
    // Each tile set is at least 128 x 128, which is a 16 x 16 grid of 8-pixel tiles; the tile test
    // below relies on that grid.
    for (const char* set : {"doukutu", "kojyou", "haikyo", "kazan", "tower", "zorvek", "quenna"})
        v.push_back({std::string("grp/area_") + set + ".png", 128, 128});
    // Per pose, the number of frames in a row, the frame width and the frame height. For pose 1
    // the default sheet must be at least 10 * 72 = 720 wide and 56 high.
    const int frames[6] = {17, 10, 14, 11, 16, 8}, fw[6] = {24, 72, 72, 72, 72, 72}, fh[6] = {32, 56, 48, 72, 48, 72};
    for (int pose = 0; pose < 6; ++pose) {
        // The default sheet holds one row of frames; each grade sheet stacks six rows, so pose 1
        // grades must be at least 6 * 56 = 336 high.
        v.push_back({Fmt("grp/brem_def%02d.png", pose), frames[pose] * fw[pose], fh[pose]});
        for (const char* grade : {"gre", "red", "ble", "blk"})
            v.push_back(
                {std::string("grp/brem_") + grade + Fmt("%02d.png", pose), frames[pose] * fw[pose], 6 * fh[pose]});
    }
    // One status picture per grade, alongside brem_st_def00.png from the fixed list.
    for (const char* grade : {"gre", "red", "ble", "blk"})
        v.push_back({std::string("grp/brem_st_") + grade + "00.png", 128, 80});
    return v;
}

// Four bytes per pixel in the order that PNG_FORMAT_RGBA writes them, so libpng can decode
// straight into a vector of these.
struct Rgba {
    uint8_t r, g, b, a;
};
// Pixels are stored row after row, so pixel (x, y) is at index y * w + x.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    // No bounds check is made: x must be in [0, w) and y in [0, h).
    Rgba At(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Uses libpng's simplified API. The struct has to be zeroed and given its version before
// begin_read, and the format is set only after begin_read has filled in the header. Asking for
// RGBA makes libpng convert any colour type or bit depth to 8-bit RGBA.
bool LoadPicture(const std::string& rel, Picture& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // On failure the picture is left untouched and false is returned, which the tests turn into an
    // assertion with the file name.
    if (!png_image_begin_read_from_file(&img, DataPath(rel).c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.w = (int)img.width, out.h = (int)img.height;
    out.px.resize((size_t)out.w * out.h);
    // A row stride of 0 tells libpng that rows are packed at w * 4 bytes, which matches the
    // vector's layout.
    bool ok = png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

// Largest alpha inside a rectangle of the picture (0 = fully see-through).
int MaxAlpha(const Picture& p, int x, int y, int w, int h) {
    // Starting at 0 means an empty rectangle reports fully see-through. The rectangle must lie
    // inside the picture, because At does not clip.
    int m = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) m = std::max<int>(m, p.At(i, j).a);
    return m;
}
// The mirror of MaxAlpha: it starts at 255, so an empty rectangle counts as fully opaque, and 255
// is returned only when every pixel covers.
int MinAlpha(const Picture& p, int x, int y, int w, int h) {
    int m = 255;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) m = std::min<int>(m, p.At(i, j).a);
    return m;
}

// Checks only the header bytes without decoding: the 8-byte PNG signature, then the IHDR width at
// offset 16 and height at offset 20, both big-endian.
TEST(DataManifest, EveryPictureExistsAndHoldsItsCut) {
    for (const PictureCut& c : Pictures()) {
        std::vector<uint8_t> b = ReadAll(c.file);
        // Twenty-four bytes is the least that still holds the height field; a missing file reads
        // as empty and stops here.
        ASSERT_GE(b.size(), 24u) << c.file << " is missing";
        const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ASSERT_EQ(0, std::memcmp(b.data(), sig, 8)) << c.file << " is not a PNG";
        EXPECT_GE((int)Be32(b, 16), c.minW) << c.file;
        EXPECT_GE((int)Be32(b, 20), c.minH) << c.file;
    }
}

// Decodes the pictures and checks alpha in the 8 x 8 cells that the drawing treats as blank or as
// solid.
TEST(DataManifest, BlankAndSolidTilesAreWhereTheDrawingNeedsThem) {
    for (const char* set : {"doukutu", "kojyou", "haikyo", "kazan", "tower", "zorvek", "quenna"}) {
        Picture p;
        ASSERT_TRUE(LoadPicture(std::string("grp/area_") + set + ".png", p)) << set;
        EXPECT_EQ(0, MaxAlpha(p, 0, 0, 8, 8)) << set << ": tile 0 must be see-through";
        // Tile 254 in the 16-per-row grid sits at column 254 % 16 = 14 and row 254 / 16 = 15, that
        // is, pixels (112, 120) to (119, 127). Every pixel there must have alpha 255.
        EXPECT_EQ(255, MinAlpha(p, (254 % 16) * 8, (254 / 16) * 8, 8, 8)) << set << ": the dark tile must cover";
    }
    // The second tile sets are checked only for a see-through tile 0.
    for (const char* set : {"grp/area_zorvek2.png", "grp/area_quenna2.png"}) {
        Picture p;
        ASSERT_TRUE(LoadPicture(set, p));
        EXPECT_EQ(0, MaxAlpha(p, 0, 0, 8, 8)) << set;
    }
    Picture font, space, stage, system;
    ASSERT_TRUE(LoadPicture("grp/font.png", font));
    EXPECT_EQ(0, MaxAlpha(font, 0, 0, 8, 8)) << "glyph 0 must be blank";
    ASSERT_TRUE(LoadPicture("grp/space.png", space));
    EXPECT_EQ(0, MaxAlpha(space, 0, 0, 8, 8));
    ASSERT_TRUE(LoadPicture("grp/stage.png", stage));
    // Unlike the other single cells, the first stage-picture cell must be fully opaque rather than
    // empty.
    EXPECT_EQ(255, MinAlpha(stage, 0, 0, 8, 8)) << "the overview ground is opaque";
    // Every atlas label holds a word (something drawn inside its rectangle).
    ASSERT_TRUE(LoadPicture("grp/system.png", system));
    // Each row is x, y and width in pixels; every label is one 8-pixel text line high. For
    // example, {0, 16, 128} covers x 0 to 127 and y 16 to 23.
    const int labels[31][3] = {
        {0, 16, 128},  {0, 24, 152},   {0, 32, 80},    {88, 32, 48},  {80, 40, 72},  {80, 48, 40},   {128, 48, 32},
        {80, 56, 64},  {80, 64, 32},   {80, 72, 80},   {120, 64, 32}, {0, 80, 48},   {56, 80, 48},   {104, 80, 56},
        {0, 96, 88},   {0, 104, 96},   {112, 88, 24},  {88, 88, 16},  {96, 96, 32},  {104, 104, 40}, {0, 112, 72},
        {80, 112, 48}, {0, 120, 128},  {128, 112, 32}, {0, 128, 80},  {80, 128, 32}, {120, 128, 40}, {128, 96, 32},
        {0, 136, 72},  {128, 120, 32}, {72, 136, 80}};
    // MaxAlpha above 0 means at least one pixel in the label is not fully transparent, which is
    // all the test asks of a word.
    for (int i = 0; i < 31; ++i)
        EXPECT_GT(MaxAlpha(system, labels[i][0], labels[i][1], labels[i][2], 8), 0) << "label " << i << " is empty";
    // Forty 8 x 8 digit cells, twenty per row in the first two rows. Digit 23 is at x = 3 * 8 = 24
    // and y = 8.
    for (int d = 0; d < 40; ++d) EXPECT_GT(MaxAlpha(system, (d % 20) * 8, (d / 20) * 8, 8, 8), 0) << "digit " << d;
    // Two 40 x 40 blocks side by side at y 40 must each hold something drawn.
    EXPECT_GT(MaxAlpha(system, 0, 40, 40, 40), 0);
    EXPECT_GT(MaxAlpha(system, 40, 40, 40, 40), 0);
}

// ---- sounds --------------------------------------------------------------------------
struct Wav {
    // Header values from the fmt chunk; they stay 0 until that chunk is read.
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // first channel
    // samples holds one value per frame, so its count over the rate gives the duration. A rate of
    // 0 reports 0 seconds instead of dividing.
    double Seconds() const { return rate ? (double)samples.size() / rate : 0; }
};

::testing::AssertionResult LoadWav(const std::string& rel, Wav& w) {
    std::vector<uint8_t> b = ReadAll(rel);
    // Forty-four bytes is the size of the smallest RIFF header followed by fmt and data chunk
    // headers, so any shorter file cannot hold sound.
    if (b.size() < 44) return ::testing::AssertionFailure() << rel << " is missing or too short";
    // "RIFF" must sit at offset 0 and the form type "WAVE" at offset 8.
    if (std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return ::testing::AssertionFailure() << rel << " is not a WAV file";
    // Chunks begin after the 12-byte RIFF header. Each chunk is a 4-byte id, a 4-byte
    // little-endian body size, then the body.
    size_t at = 12;
    bool fmt = false;
    // The walk stops once there is no room left for another chunk header, so a truncated file ends
    // the loop instead of overreading.
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b, at + 4);
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            // The format tag is the first field of the fmt body; 1 means plain PCM.
            if (Le16(b, at + 8) != 1) return ::testing::AssertionFailure() << rel << " is not PCM";
            // Offsets within the fmt body: channels at +2, sample rate at +4, bits per sample at
            // +14; each is shifted by the 8-byte chunk header.
            w.channels = Le16(b, at + 10), w.rate = (int)Le32(b, at + 12), w.bits = Le16(b, at + 22);
            fmt = true;
        } else if (!std::memcmp(b.data() + at, "data", 4) && fmt) {
            // The size is clamped to the bytes actually present, then divided by the frame size
            // taken as 2 bytes per channel. For example, 1000 bytes of stereo data give 250
            // frames.
            size_t frames = std::min<size_t>(size, b.size() - at - 8) / (2 * (size_t)w.channels);
            // Keeps only the first channel of each frame: frame i starts at i * 2 * channels bytes
            // into the body.
            for (size_t i = 0; i < frames; ++i) w.samples.push_back((int16_t)Le16(b, at + 8 + i * 2 * w.channels));
            break;
        }
        // RIFF pads odd-sized chunks to an even length, so a chunk of size 7 advances at by 8 + 7
        // + 1 = 16.
        at += 8 + size + (size & 1);
    }
    if (!fmt || w.samples.empty()) return ::testing::AssertionFailure() << rel << " has no sound data";
    // The 16-bit assumption made while decoding is checked here; any other depth, channel count or
    // rate fails, with the values shown in the message.
    if (w.bits != 16 || (w.channels != 1 && w.channels != 2) || (w.rate != 22050 && w.rate != 44100))
        return ::testing::AssertionFailure()
               << rel << ": " << w.bits << " bits, " << w.channels << " channels, " << w.rate << " Hz";
    return ::testing::AssertionSuccess();
}

// Checks SE01 to SE29, each a 16-bit clip lasting between 0.02 and 2 seconds.
TEST(DataManifest, EffectsAreShortSixteenBitClips) {
    for (int n = 1; n <= 29; ++n) {
        Wav w;
        std::string name = Fmt("sound/SE%02d.wav", n);
        ASSERT_TRUE(LoadWav(name, w));
        EXPECT_GT(w.Seconds(), 0.02) << name;
        EXPECT_LT(w.Seconds(), 2.0) << name;
    }
}

TEST(DataManifest, OneShotTunesFitTheirScenes) {
    struct Case {
        const char* file;
        double minSec, maxSec;
    };
    const Case cases[] = {
        {"sound/BGM01.wav", 3, 60},        {"sound/BGM02.wav", 2.5, 5.0},  // the area intro lasts as long as the jingle
        {"sound/BGM03.wav", 1, 4.0},       {"sound/BGM04.wav", 2, 20},     // cleared: the scene waits 4.2 s
        {"sound/BGM05.wav", 1, 5.0},       {"sound/BGM06.wav", 2, 30},     // game over shows 5 s
        {"sound/bgm_end01.wav", 54, 80},                                   // the end roll's minimum length
        {"sound/bgm_end02.wav", 20, 72.6},                                 // ends with the staff roll
    };
    // Each one-shot tune's length must fall in its own window of seconds.
    for (const Case& c : cases) {
        Wav w;
        ASSERT_TRUE(LoadWav(c.file, w));
        EXPECT_GE(w.Seconds(), c.minSec) << c.file;
        EXPECT_LE(w.Seconds(), c.maxSec) << c.file;
    }
}

TEST(DataManifest, LoopingTunesLoopSeamlesslyAtTheirLoopPoints) {
    // Loop points are given in milliseconds from the start of the clip.
    const std::pair<const char*, int> tunes[] = {
        {"sound/bgm_main05.wav", 3234}, {"sound/bgm_main06.wav", 1763}, {"sound/bgm_main07.wav", 2420},
        {"sound/bgm_boss01.wav", 6075}, {"sound/bgm_boss02.wav", 4580}, {"sound/bgm_main08.wav", 3682},
        {"sound/bgm_main09.wav", 4088},
    };
    for (auto& [file, loopMs] : tunes) {
        Wav w;
        ASSERT_TRUE(LoadWav(file, w));
        // Converts milliseconds to a sample index, truncating. For example, 3234 ms at 44100 Hz
        // gives 3234 * 44.1 = 142619.4, so index 142619.
        size_t loop = (size_t)((double)loopMs * w.rate / 1000.0);
        // More than two seconds of samples must follow the loop point; this also keeps the tail
        // scan below from starting before the loop point.
        ASSERT_GT(w.samples.size(), loop + (size_t)w.rate * 2) << file << ": the looped part must be at least 2 s";
        // Jumping from the last sample back to the loop point must be no bigger a
        // step than the music itself takes from one sample to the next.
        int biggestStep = 0;
        // Only steps inside the looped section count, because that is the music a listener hears
        // around the seam.
        for (size_t i = loop + 1; i < w.samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 1]));
        // Playback wraps from the last sample back to the loop-point sample, so this difference is
        // the step heard at the seam.
        int jump = std::abs(w.samples[loop] - w.samples.back());
        EXPECT_LE(jump, biggestStep) << file;
        // An absolute cap of 6000 out of the 16-bit range, so a noisy tune with large steps still
        // cannot hide a loud click.
        EXPECT_LT(jump, 6000) << file;
        // The end of the clip is not silence followed by a restart: sound runs through it.
        int tail = 0;
        // Scans the last tenth of a second, for example the final 4410 samples at 44100 Hz, for
        // its peak level.
        for (size_t i = w.samples.size() - (size_t)w.rate / 10; i < w.samples.size(); ++i)
            tail = std::max(tail, std::abs(w.samples[i]));
        EXPECT_GT(tail, 200) << file << " fades out before its loop";
    }
}

// ---- maps ----------------------------------------------------------------------------
struct Fmf {
    // Header values: map size in cells, number of layers, and cell size in pixels.
    int width = 0, height = 0, layers = 0, cellW = 0, cellH = 0;
    // One byte per cell, with every layer stored one after another.
    std::vector<uint8_t> cells;
    // Layers are stored whole, rows within a layer, columns within a row. In a 40 x 30 map, layer
    // 1, row 2, column 3 is at 3 + 40 * (2 + 1 * 30) = 1283. There is no bounds check.
    int At(int layer, int row, int col) const {
        return cells[(size_t)col + (size_t)width * ((size_t)row + (size_t)layer * height)];
    }
};

::testing::AssertionResult LoadFmf(const std::string& rel, Fmf& m) {
    // Reads the 20-byte header by hand: width and height as little-endian 32-bit values at 8 and
    // 12, cell width, cell height and layer count as single bytes at 16, 17 and 18. The other
    // header bytes are not read.
    std::vector<uint8_t> b = ReadAll(rel);
    if (b.size() < 20) return ::testing::AssertionFailure() << rel << " is missing";
    m.width = (int)Le32(b, 8), m.height = (int)Le32(b, 12), m.cellW = b[16], m.cellH = b[17], m.layers = b[18];
    // Limits on size and layer count reject a header with garbage before it is used to size
    // anything.
    if (m.width < 1 || m.width > 800 || m.height < 1 || m.height > 600 || m.layers < 1 || m.layers > 5 || !m.cellW ||
        !m.cellH)
        return ::testing::AssertionFailure() << rel << ": header " << m.width << " x " << m.height << ", " << m.layers
                                             << " layers, cell " << m.cellW << " x " << m.cellH;
    // The cell data must fill the file exactly: a file that is too short or has trailing bytes
    // fails.
    size_t need = (size_t)m.width * m.height * m.layers;
    if (b.size() != 20 + need)
        return ::testing::AssertionFailure() << rel << ": " << b.size() << " bytes, expected " << 20 + need;
    m.cells.assign(b.begin() + 20, b.end());
    return ::testing::AssertionSuccess();
}

// Open sides of path codes: bit 0 up, 1 right, 2 down, 3 left.
const int kOpen[11] = {0, 0xA, 0x5, 0x6, 0xB, 0xC, 0x3, 0xE, 0x9, 0xD, 0x7};
// Each entry is {dx, dy} with y growing downward, indexed in the same bit order as kOpen. Code 1
// opens right and left (0xA), and code 2 opens up and down (0x5).
const int kStep[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left

// On layer 1 of an overview, an icon code from 32 to 47 whose cell above holds a value of 15 or
// less offers the area with that value. Rows start at 1 so that the cell above always exists, and
// the scan assumes the 40 x 30 overview size.
std::set<int> OfferedAreas(const Fmf& m) {
    std::set<int> areas;
    for (int r = 1; r < 30; ++r)
        for (int c = 0; c < 40; ++c)
            if (m.At(1, r, c) >= 32 && m.At(1, r, c) <= 47 && m.At(1, r - 1, c) <= 15) areas.insert(m.At(1, r - 1, c));
    return areas;
}

// For each of the twelve overviews: path pieces must join and start from a single arrival point,
// every entrance must be reachable, and icons, entrances and return markers must name the same
// areas.
TEST(DataManifest, StageOverviewsJoinAndReachEveryEntrance) {
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Fmf m;
        ASSERT_TRUE(LoadFmf(Fmt("mapdata/stage%d.fmf", stage), m));
        ASSERT_EQ(40, m.width);
        ASSERT_EQ(30, m.height);
        ASSERT_EQ(2, m.layers);
        EXPECT_EQ(8, m.cellW);
        // Cells outside the 40 x 30 grid read as 0, meaning no path, so pieces at the edge simply
        // have fewer neighbours.
        auto path = [&](int r, int c) { return (r < 0 || c < 0 || r >= 30 || c >= 40) ? 0 : m.At(0, r, c); };
        // Layer 1 code 16 marks the arrival point; its count and its last position are kept.
        int arrivals = 0, ar = -1, ac = -1;
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 40; ++c) {
                int p = path(r, c);
                // Path codes index kOpen, so anything above 10 cannot be checked and fails at
                // once.
                ASSERT_LE(p, 10) << "path code at " << c << "," << r;
                if (m.At(1, r, c) == 16) ++arrivals, ar = r, ac = c;
                if (!p) continue;
                // The bottom pixel of a path cell must stay above y 188. Row 22 ends at 184 and
                // passes; row 23 ends at 192 and fails.
                EXPECT_LT(r * 8 + 8, 188) << "path under the HUD at " << c << "," << r;
                int neighbours = 0;
                for (int d = 0; d < 4; ++d) {
                    // Any path cell next door must be met by an opening on this side and by the
                    // neighbour opening back. The opposite of direction d is (d + 2) % 4, so right
                    // (1) pairs with left (3).
                    int q = path(r + kStep[d][1], c + kStep[d][0]);
                    bool open = kOpen[p] >> d & 1;
                    if (q) {
                        ++neighbours;
                        // joined pieces: both open toward each other
                        EXPECT_TRUE(open && (kOpen[q] >> ((d + 2) % 4) & 1))
                            << "pieces at " << c << "," << r << " do not join";
                    }
                }
                // a piece open toward a missing neighbour is allowed only at a path end
                for (int d = 0; d < 4; ++d)
                    if ((kOpen[p] >> d & 1) && !path(r + kStep[d][1], c + kStep[d][0])) {
                        // neighbours counts every adjacent path cell, so an opening onto empty
                        // ground passes only on a dead end with a single neighbour.
                        EXPECT_EQ(1, neighbours) << "piece at " << c << "," << r << " opens toward nothing";
                    }
            }
        // Exactly one arrival point is allowed; its position is where the walk starts.
        ASSERT_EQ(1, arrivals);
        ASSERT_NE(0, path(ar, ac)) << "the arrival point is off the path";
        // walk the joined pieces from the arrival point
        std::vector<bool> seen(40 * 30);
        // A breadth-first walk that marks each path cell it can reach from the arrival point.
        std::queue<std::pair<int, int>> todo;
        todo.push({ar, ac});
        seen[(size_t)ar * 40 + ac] = true;
        while (!todo.empty()) {
            auto [r, c] = todo.front();
            todo.pop();
            for (int d = 0; d < 4; ++d) {
                int nr = r + kStep[d][1], nc = c + kStep[d][0];
                // The walk leaves a cell only through sides the piece opens toward; the join check
                // above already made sure the neighbour opens back.
                if (!(kOpen[path(r, c)] >> d & 1) || !path(nr, nc) || seen[(size_t)nr * 40 + nc]) continue;
                seen[(size_t)nr * 40 + nc] = true;
                todo.push({nr, nc});
            }
        }
        // offered comes from the icons, entrances from bare area numbers, and returns from the
        // return markers minus 16.
        std::set<int> offered = OfferedAreas(m), entrances, returns;
        EXPECT_TRUE(offered.count(15)) << "every stage has its boss area";
        EXPECT_FALSE(offered.count(0)) << "area 0 has no icon";
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 40; ++c) {
                int v = m.At(1, r, c);
                // A value from 1 to 15 directly above an icon is that icon's label; anywhere else
                // it is an entrance marker.
                if (v >= 1 && v <= 15 && !(r + 1 < 30 && m.At(1, r + 1, c) >= 32 && m.At(1, r + 1, c) <= 47)) {
                    entrances.insert(v);
                    EXPECT_TRUE(seen[(size_t)r * 40 + c]) << "entrance " << v << " cannot be reached";
                    int p = path(r, c), neighbours = 0;
                    for (int d = 0; d < 4; ++d) neighbours += path(r + kStep[d][1], c + kStep[d][0]) ? 1 : 0;
                    // Codes 4, 7, 9 and 10 open on three sides (0xB, 0xE, 0xD, 0x7 in kOpen), so
                    // they are the junction pieces.
                    bool junction = p == 4 || p == 7 || p == 9 || p == 10;
                    // An entrance must be either a junction or a path end with exactly one
                    // neighbour.
                    EXPECT_TRUE(junction || neighbours == 1) << "entrance " << v << " is not a resting place";
                }
                // Return markers 17 to 31 stand for areas 1 to 15 and must lie on the path.
                if (v >= 17 && v <= 31) {
                    returns.insert(v - 16);
                    EXPECT_NE(0, path(r, c)) << "return marker of area " << v - 16 << " off the path";
                }
                // An icon and its number above it must both be off the path, and the icon index v
                // - 32 must be between 1 and 7.
                if (v >= 32 && v <= 47) {
                    ASSERT_GT(r, 0);
                    EXPECT_EQ(0, path(r, c)) << "icon on the path";
                    EXPECT_EQ(0, path(r - 1, c)) << "area number on the path";
                    EXPECT_GE(v - 32, 1);
                    EXPECT_LE(v - 32, 7);
                }
            }
        // The three sets must be equal: each offered area has one entrance and one return marker,
        // and no other entrances or markers appear.
        EXPECT_EQ(offered, entrances);
        EXPECT_EQ(offered, returns);
    }
}

// Identifies a map file stage%d_%d.fmf by its stage number and area number.
struct AreaFile {
    int stage, area;
};

// Starts with the two fixed maps stage0_0 and stage1_0, then adds every area that an overview
// offers. An overview that fails to load is skipped here; the overview test reports it.
std::vector<AreaFile> AreaFiles() {
    std::vector<AreaFile> v = {{0, 0}, {1, 0}};
    for (int stage = 1; stage <= 12; ++stage) {
        Fmf m;
        if (!LoadFmf(Fmt("mapdata/stage%d.fmf", stage), m)) continue;
        for (int a : OfferedAreas(m)) v.push_back({stage, a});
    }
    return v;
}

// Checks every area map found through AreaFiles: the header, the object and attribute layers, the
// start marker and the map's edge.
TEST(DataManifest, AreaMapsAreValidAndStartTheHeroInTheOpen) {
    for (const AreaFile& f : AreaFiles()) {
        std::string name = Fmt("mapdata/stage%d_%d.fmf", f.stage, f.area);
        SCOPED_TRACE(name);
        Fmf m;
        ASSERT_TRUE(LoadFmf(name, m));
        EXPECT_EQ(5, m.layers);
        EXPECT_GE(m.width, 40);
        EXPECT_GE(m.height, 30);
        EXPECT_EQ(8, m.cellW);
        EXPECT_EQ(8, m.cellH);
        int sr = -1, sc = -1, monsters = 0;
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                // Layer 3 holds object codes and layer 2 holds attributes.
                int o = m.At(3, r, c);
                // Codes 145 and 146 are start markers; if there are several, the last one scanned
                // wins.
                if (o == 145 || o == 146) sr = r, sc = c;
                // Monster codes are 1 to 79 and 160 or above.
                if ((o >= 1 && o <= 79) || o >= 160) ++monsters;
                // Any other code from 80 to 159 is an item, and it must sit directly above a
                // monster code (1 to 79 or 160 to 180), which carries it.
                if (o >= 80 && o <= 159 && o != 145 && o != 146) {
                    ASSERT_LT(r + 1, m.height);
                    int below = m.At(3, r + 1, c);
                    EXPECT_TRUE((below >= 1 && below <= 79) || (below >= 160 && below <= 180))
                        << "item code " << o << " at " << c << "," << r << " is not above a monster";
                }
                // Attribute values may not exceed 18.
                EXPECT_LE(m.At(2, r, c), 18) << "attribute at " << c << "," << r;
            }
        EXPECT_LT(monsters, 150);
        ASSERT_GE(sr, 0) << "no start marker";
        // the 24 x 32 hero box hangs right and down from the marker cell
        for (int r = sr; r < sr + 4; ++r)
            for (int c = sc; c < sc + 3; ++c) {
                int a = m.At(2, r, c);
                EXPECT_TRUE(a == 0 || a >= 3) << "the start box is blocked at " << c << "," << r;
            }
        // the outer ring is wall, so the hero never walks through the map's wrap
        for (int c = 0; c < m.width; ++c) EXPECT_EQ(1, m.At(2, m.height - 1, c));
        // Every cell of column 0 must hold attribute 1 as well.
        for (int r = 0; r < m.height; ++r) EXPECT_EQ(1, m.At(2, r, 0));
    }
}

// Stages 1 to 5 must offer at least four areas. Each offered area must have a map, and each map
// must hold exactly one key and one door, both carried by monsters.
TEST(DataManifest, FirstStagesAreasCanBeCleared) {
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Fmf overview;
        ASSERT_TRUE(LoadFmf(Fmt("mapdata/stage%d.fmf", stage), overview));
        std::set<int> offered = OfferedAreas(overview);
        EXPECT_GE(offered.size(), 4u);
        // the overview offers exactly the areas that have maps
        for (int a = 1; a <= 15; ++a) {
            // A map counts as existing when reading it gives any bytes at all.
            bool exists = !ReadAll(Fmt("mapdata/stage%d_%d.fmf", stage, a)).empty();
            EXPECT_EQ(exists, offered.count(a) == 1) << "area " << a;
        }
        for (int a : offered) {
            Fmf m;
            ASSERT_TRUE(LoadFmf(Fmt("mapdata/stage%d_%d.fmf", stage, a), m));
            int keys = 0, doors = 0;
            for (int r = 0; r + 1 < m.height; ++r)
                for (int c = 0; c < m.width; ++c) {
                    // Only a key (86) or a door (144) sitting directly above a monster code
                    // counts.
                    int o = m.At(3, r, c), below = m.At(3, r + 1, c);
                    bool carrier = (below >= 1 && below <= 79) || (below >= 160 && below <= 180);
                    if (o == 86 && carrier) ++keys;
                    if (o == 144 && carrier) {
                        ++doors;
                        // A chest puts the door's middle on the left edge of the column two
                        // to its right, standing on the floor below: that 40 x 40 place must be free.
                        int floor = r + 1, middle = c + 2;
                        while (floor < m.height && m.At(2, floor, c) != 1) ++floor;
                        // The search walks down column c from the row below the chest until it
                        // meets attribute 1. The floor must exist before the map's last row.
                        ASSERT_LT(floor, m.height);
                        // A 40-pixel door centred on the left edge of column middle reaches half a
                        // cell into columns middle - 3 and middle + 2. For example, with c = 10,
                        // middle is 12 and the door spans x 76 to 116, that is, cells 9 to 14. The
                        // five rows above the floor make its 40-pixel height.
                        for (int cc = middle - 3; cc <= middle + 2; ++cc)
                            for (int rr = floor - 5; rr < floor; ++rr)
                                EXPECT_NE(1, m.At(2, rr, cc))
                                    << "area " << a << ": the door's place is blocked at " << cc << "," << rr;
                    }
                }
            // Exactly one carried key and one carried door per area.
            EXPECT_EQ(1, keys) << "area " << a;
            EXPECT_EQ(1, doors) << "area " << a;
        }
    }
}

TEST(DataManifest, TextMapsHoldGlyphsForTheirRolls) {
    // Each roll map must be at most 40 cells wide and have at least the given number of rows.
    const std::pair<const char*, int> rolls[] = {{"mapdata/end_roll.fmf", 112}, {"mapdata/staff_roll.fmf", 148}};
    for (auto& [file, rows] : rolls) {
        Fmf m;
        ASSERT_TRUE(LoadFmf(file, m));
        EXPECT_LE(m.width, 40) << file;
        EXPECT_GE(m.height, rows) << file;
        int glyphs = 0;
        // Counts values from 1 to 159 on every layer as glyphs; 0 is empty and 160 and above are
        // not counted.
        for (uint8_t v : m.cells) glyphs += (v > 0 && v < 160) ? 1 : 0;
        EXPECT_GT(glyphs, 100) << file;
    }
}

// ---- monsters -------------------------------------------------------------------------
// The cut of every monster sheet: kind, sheet, tiles across and down, tile size.
struct MonsterCut {
    // kind and sheet pick the file grp/monsterKK_SS.png. count is the number of frames, across and
    // down give the frame grid, and w and h are the frame size in pixels.
    int kind, sheet, count, across, down, w, h;
};
// One entry per sheet, so a kind with several sheets appears several times and kinds without a
// sheet are absent.
const MonsterCut kMonsterCuts[] = {
    {0, 0, 9, 9, 1, 16, 16},     {1, 0, 9, 9, 1, 16, 16},    {2, 0, 9, 9, 1, 16, 16},      {3, 0, 9, 9, 1, 16, 16},
    {4, 0, 9, 9, 1, 16, 16},     {5, 0, 9, 9, 1, 16, 16},    {6, 0, 3, 3, 1, 16, 16},      {7, 0, 3, 3, 1, 16, 16},
    {8, 0, 3, 3, 1, 16, 16},     {9, 0, 4, 4, 1, 24, 32},    {10, 0, 4, 4, 1, 24, 32},     {11, 0, 4, 4, 1, 24, 32},
    {12, 0, 4, 4, 1, 24, 32},    {13, 0, 7, 7, 1, 48, 40},   {14, 0, 7, 7, 1, 48, 40},     {15, 0, 7, 7, 1, 48, 40},
    {16, 0, 7, 7, 1, 48, 40},    {17, 0, 4, 4, 1, 32, 32},   {17, 1, 3, 3, 1, 72, 32},     {18, 0, 4, 4, 1, 32, 32},
    {18, 1, 3, 3, 1, 72, 32},    {19, 0, 4, 4, 1, 32, 32},   {19, 1, 3, 3, 1, 72, 32},     {20, 0, 4, 4, 1, 32, 32},
    {20, 1, 3, 3, 1, 72, 32},    {21, 0, 4, 4, 1, 32, 32},   {21, 1, 3, 3, 1, 72, 32},     {22, 0, 4, 4, 1, 24, 24},
    {23, 0, 4, 4, 1, 24, 24},    {24, 0, 4, 4, 1, 24, 24},   {25, 0, 4, 4, 1, 24, 24},     {26, 0, 4, 4, 1, 24, 24},
    {27, 0, 4, 4, 1, 24, 24},    {28, 0, 4, 4, 1, 24, 24},   {29, 0, 10, 10, 1, 48, 40},   {29, 1, 6, 6, 1, 88, 56},
    {30, 0, 10, 10, 1, 48, 40},  {30, 1, 6, 6, 1, 88, 56},   {31, 0, 10, 10, 1, 48, 48},   {31, 1, 8, 8, 1, 88, 48},
    {32, 0, 10, 10, 1, 48, 48},  {32, 1, 8, 8, 1, 88, 48},   {33, 0, 12, 12, 1, 48, 40},   {33, 1, 11, 11, 1, 80, 56},
    {34, 0, 12, 12, 1, 48, 40},  {34, 1, 11, 11, 1, 80, 56}, {35, 0, 11, 11, 1, 72, 56},   {35, 1, 7, 7, 1, 128, 80},
    {35, 2, 10, 10, 1, 104, 88}, {36, 0, 11, 11, 1, 72, 56}, {36, 1, 7, 7, 1, 128, 80},    {36, 2, 10, 10, 1, 104, 88},
    {37, 0, 5, 5, 1, 56, 56},    {37, 1, 10, 10, 1, 80, 64}, {38, 0, 5, 5, 1, 56, 56},     {38, 1, 10, 10, 1, 80, 64},
    {39, 0, 10, 10, 1, 72, 80},  {39, 1, 7, 7, 1, 88, 96},   {39, 2, 5, 5, 1, 120, 104},   {40, 0, 10, 10, 1, 72, 80},
    {40, 1, 7, 7, 1, 88, 96},    {40, 2, 5, 5, 1, 120, 104}, {41, 0, 6, 6, 1, 40, 40},     {42, 0, 6, 6, 1, 40, 40},
    {43, 0, 20, 10, 2, 80, 56},  {44, 0, 20, 10, 2, 80, 56}, {45, 0, 20, 10, 2, 80, 56},   {46, 0, 20, 10, 2, 80, 56},
    {47, 0, 4, 4, 1, 32, 24},    {48, 0, 10, 10, 1, 72, 80}, {48, 1, 7, 7, 1, 88, 96},     {48, 2, 5, 5, 1, 120, 104},
    {49, 0, 18, 9, 2, 64, 32},   {49, 1, 8, 4, 2, 48, 64},   {50, 0, 4, 4, 1, 32, 40},     {50, 1, 5, 5, 1, 40, 40},
    {51, 0, 3, 3, 1, 24, 24},    {52, 0, 3, 1, 3, 48, 16},   {54, 0, 20, 4, 5, 136, 104},  {55, 0, 11, 11, 1, 80, 88},
    {56, 0, 4, 4, 1, 32, 24},    {57, 0, 12, 6, 2, 88, 80},  {58, 0, 10, 10, 1, 144, 136}, {59, 0, 22, 11, 2, 112, 112},
    {59, 1, 8, 8, 1, 128, 112},  {60, 0, 6, 6, 1, 16, 16},   {61, 0, 2, 2, 1, 32, 16},     {62, 0, 2, 2, 1, 16, 16},
    {63, 0, 2, 2, 1, 16, 16},    {64, 0, 2, 2, 1, 16, 16},   {65, 0, 8, 8, 1, 24, 40},     {66, 0, 1, 1, 1, 32, 56},
    {67, 0, 9, 9, 1, 48, 32},    {68, 0, 6, 6, 1, 8, 24},    {70, 0, 10, 5, 2, 72, 40},    {71, 0, 3, 3, 1, 32, 24},
    {73, 0, 1, 1, 1, 56, 56},    {74, 0, 8, 8, 1, 32, 32},   {75, 0, 2, 2, 1, 24, 24},     {76, 0, 6, 6, 1, 5, 6},
    {77, 0, 6, 6, 1, 40, 16},    {78, 0, 3, 1, 3, 192, 56},  {79, 0, 10, 10, 1, 48, 40},   {83, 0, 2, 2, 1, 24, 56},
    {84, 0, 1, 1, 1, 32, 40},    {85, 0, 4, 4, 1, 24, 32},   {86, 0, 6, 6, 1, 24, 32},     {87, 0, 10, 10, 1, 16, 16},
    {88, 0, 4, 4, 1, 48, 48},    {89, 0, 5, 5, 1, 40, 40},
};

// Frames that must show nothing: a caster away, an unseen ghost, a chain
// link not yet out.
bool MustBeBlank(int kind, int sheet, int frame) {
    // Only sheet 0 has blank frames: frame 6 of kinds 13 to 16, frame 3 of kinds 26 to 28, and
    // frame 5 of kind 68.
    return sheet == 0 && (((kind >= 13 && kind <= 16) && frame == 6) || ((kind >= 26 && kind <= 28) && frame == 3) ||
                          (kind == 68 && frame == 5));
}

TEST(DataManifest, EveryMonsterSheetHoldsItsCutAndEveryFrameShows) {
    for (const MonsterCut& c : kMonsterCuts) {
        std::string file = Fmt("grp/monster%02d_%02d.png", c.kind, c.sheet);
        SCOPED_TRACE(file);
        Picture p;
        ASSERT_TRUE(LoadPicture(file, p)) << "missing";
        // The sheet must be at least large enough for the whole frame grid, so every MaxAlpha
        // rectangle below stays inside the picture.
        ASSERT_GE(p.w, c.across * c.w);
        ASSERT_GE(p.h, c.down * c.h);
        for (int f = 0; f < c.count; ++f) {
            // Frame f sits at column f % across and row f / across. For kind 49, sheet 0, frame 12
            // is at column 3, row 1, that is, x 192 and y 32.
            int a = MaxAlpha(p, (f % c.across) * c.w, (f / c.across) * c.h, c.w, c.h);
            if (MustBeBlank(c.kind, c.sheet, f)) {
                EXPECT_EQ(0, a) << "frame " << f << " must be blank";
            } else {
                EXPECT_GT(a, 0) << "frame " << f << " is empty";
            }
        }
    }
    // Kinds that borrow pictures or have none must not ship a file of their own.
    for (const char* none : {"grp/monster72_00.png", "grp/monster53_00.png", "grp/monster80_00.png",
                             "grp/monster81_00.png", "grp/monster82_00.png", "grp/monster69_00.png"})
        EXPECT_TRUE(ReadAll(none).empty()) << none;
    // The monster number picture holds digits 0 to 9 as 8 x 8 cells in one row.
    Picture digits;
    ASSERT_TRUE(LoadPicture("grp/monster_sys.png", digits));
    ASSERT_GE(digits.w, 80);
    ASSERT_GE(digits.h, 8);
    for (int d = 0; d < 10; ++d) {
        EXPECT_GT(MaxAlpha(digits, d * 8, 0, 8, 8), 0) << "digit " << d;
    }
}

struct MonsterRow {
    std::string name;
    // The thirteen numbers after the name, in file order, read as p[0] to p[12].
    int p[13];
};

// Splits the text on '\n', strips a trailing '\r', and skips empty lines. A line that does not
// parse still adds a row, with an empty name, so the row index stays equal to the kind as long as
// no blank lines come between entries.
std::vector<MonsterRow> ReadMonsterTable() {
    std::vector<uint8_t> b = ReadAll("grp/monster_data.csv");
    std::string text(b.begin(), b.end());
    std::vector<MonsterRow> rows;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        MonsterRow r{};
        char name[512] = {0};
        // " %511[^,]" skips leading spaces and reads the name up to the first comma, at most 511
        // characters. A return value of 14 means the name and all thirteen numbers were read.
        int n = std::sscanf(line.c_str(), " %511[^,],%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", name, &r.p[0], &r.p[1],
                            &r.p[2], &r.p[3], &r.p[4], &r.p[5], &r.p[6], &r.p[7], &r.p[8], &r.p[9], &r.p[10], &r.p[11],
                            &r.p[12]);
        if (n != 14)
            r.name.clear();
        else
            r.name = name;
        rows.push_back(r);
    }
    return rows;
}

// Box height of the kinds a map places standing on a floor (0 = not checked).
int BoxHeight(int kind) {
    // The checks fall through in order, so each range test relies on the ones before it. Kind 14
    // passes the first two and gets 40; kind 25 reaches the fourth check and gets 24; kind 47 gets
    // 24 from its own line.
    if (kind <= 8 || kind == 60) return 16;
    if (kind <= 12 || (kind >= 17 && kind <= 21)) return 32;
    if (kind <= 16 || kind == 81) return 40;
    if (kind <= 28) return 24;
    if (kind == 47) return 24;
    if (kind == 50) return 40;
    if (kind == 54) return 104;
    return 0;
}

// The table must have exactly 100 parsed rows, row k describing kind k, with each value inside its
// range.
TEST(DataManifest, MonsterTableHasEveryKindWithinItsRanges) {
    std::vector<MonsterRow> rows = ReadMonsterTable();
    ASSERT_EQ(100u, rows.size());
    for (int k = 0; k < 100; ++k) {
        const MonsterRow& r = rows[(size_t)k];
        SCOPED_TRACE("kind " + std::to_string(k) + " " + r.name);
        ASSERT_FALSE(r.name.empty()) << "the line is not a name and 13 numbers";
        const int* p = r.p;
        EXPECT_GE(p[0], 1);
        EXPECT_GE(p[1], 0);
        // Kind 69 is the only kind exempt from the range 1 to 19 for p[2].
        if (k != 69) {
            EXPECT_GE(p[2], 1);
            EXPECT_LE(p[2], 19);
        }
        for (int i = 3; i <= 6; ++i) {
            EXPECT_GE(p[i], 0) << "P" << i;
        }
        EXPECT_GE(p[12], 0);
        EXPECT_LE(p[12], 20);
        // The floor raise is the box height in cells minus one. For example, a 32-pixel box is 4
        // cells, so p[12] must be 3. Kinds 6 to 8 have a box height but are not held to this.
        if (BoxHeight(k) && k != 6 && k != 7 && k != 8) {
            EXPECT_EQ(BoxHeight(k) / 8 - 1, p[12]) << "floor raise";
        }
        // the values a behaviour divides by or needs to act at all
        if (k <= 5) {
            EXPECT_GE(p[5], 1);
        }
        if (k >= 9 && k <= 12) {
            EXPECT_GE(p[4], 1);
        }
        if ((k >= 13 && k <= 16) || k == 81) {
            EXPECT_GE(p[3], 1);
        }
        if (k >= 22 && k <= 25) {
            EXPECT_GE(p[3], 1);
        }
        if ((k >= 29 && k <= 32) || k == 35 || k == 36 || k == 80 || (k >= 41 && k <= 46) || k == 49 || k == 82) {
            EXPECT_GE(p[4], 1);
        }
        if (k == 33 || k == 34 || k == 37 || k == 38 || k == 39 || k == 40 || k == 48) {
            EXPECT_GE(p[4], 2);
        }
        if (k == 50) {
            EXPECT_GE(p[0], 50);
            EXPECT_GE(p[3], 1);
        }
        if (k == 51 || k == 52) {
            EXPECT_GE(p[3], 1);
        }
        if ((k >= 54 && k <= 59) || k == 74 || k == 79) {
            EXPECT_GE(p[0], 2);
        }
        if (k == 57) {
            EXPECT_GE(p[3], 6);
        }
        if (k == 58) {
            EXPECT_GE(p[3], 2);
        }
        if (k == 59) {
            EXPECT_GE(p[5], 1);
        }
        if (k == 59 || k == 79 || k == 60) {
            EXPECT_GE(p[4], 1);
        }
        if (k == 71) {
            EXPECT_LE(p[0], 7) << "one blow of the weakest sword must break a biting chest";
        }
        if (k == 89) {
            // stage / 3 uses integer division, so stages 1 and 2 subtract nothing. A p[3] of 8
            // therefore already fails at stage 1, while the floor of 1 keeps small values from
            // going below 1 at later stages.
            for (int stage = 1; stage <= 12; ++stage) {
                EXPECT_LE(std::max(1, p[3] - stage / 3), 7) << "stage " << stage;
            }
        }
    }
}

// Each kind takes two rows of layer 0, rows 2k and 2k + 1. A first cell of 31 means the kind has
// no label and is skipped.
TEST(DataManifest, MonsterNamesCoverEveryKind) {
    Fmf m;
    ASSERT_TRUE(LoadFmf("mapdata/monster_name.fmf", m));
    EXPECT_GE(m.height, 200);
    EXPECT_GE(m.width, 13);
    for (int k = 0; k < 100; ++k) {
        if (m.At(0, 2 * k, 0) == 31) continue;  // no label
        int glyphs = 0;
        for (int c = 0; c < m.width; ++c) {
            int a = m.At(0, 2 * k, c), b = m.At(0, 2 * k + 1, c);
            // Name cells must be glyph codes below 160; 0 counts as empty space.
            EXPECT_LT(a, 160) << "kind " << k;
            EXPECT_LT(b, 160) << "kind " << k;
            glyphs += (a ? 1 : 0) + (b ? 1 : 0);
        }
        EXPECT_GT(glyphs, 0) << "kind " << k << " has a label but no name";
    }
    // the field monsters and the first boss are named
    for (int k : {0, 6, 9, 13, 17, 22, 26, 47, 54}) {
        EXPECT_NE(31, m.At(0, 2 * k, 0)) << "kind " << k;
    }
}

// Kind of an object-layer monster code, or -1.
int KindOfCode(int o) { return (o >= 1 && o <= 79) ? o - 1 : (o >= 160 && o <= 180) ? o - 81 : -1; }

// Stages 1 to 5: every monster stands on its floor, free of walls; every
// arena fighter and boss stands in a zone that ends in a wall or a gate place.
TEST(DataManifest, FirstStagesMonstersStandOnTheirFloorsAndFightersGuardArenas) {
    std::vector<MonsterRow> rows = ReadMonsterTable();
    ASSERT_EQ(100u, rows.size());
    // The fixed map stage1_0 is checked along with every offered area of stages 1 to 5.
    std::vector<AreaFile> files = {{1, 0}};
    for (const AreaFile& f : AreaFiles())
        if (f.stage >= 1 && f.stage <= 5 && f.area > 0) files.push_back(f);
    int bosses = 0, placed = 0;
    for (const AreaFile& f : files) {
        Fmf m;
        ASSERT_TRUE(LoadFmf(Fmt("mapdata/stage%d_%d.fmf", f.stage, f.area), m));
        SCOPED_TRACE(Fmt("stage %d area %d", f.stage, f.area));
        int inArea = 0;
        // Row 0 and the last row are skipped because the checks read both the cell below and cells
        // above the monster.
        for (int r = 1; r + 1 < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                int k = KindOfCode(m.At(3, r, c));
                if (k < 0) continue;
                // Kind 72 is not counted toward the number of monsters in an area, and its box is
                // not checked.
                if (k != 72) ++inArea;
                ASSERT_LT(k, 90);
                EXPECT_NE(1, m.At(2, r, c)) << "kind " << k << " at " << c << "," << r << " is walled in";
                // A floor raise applies only when the cell below is wall. For example, kind 9 has
                // a box height of 32 and p[12] of 3, so over a floor its box runs from r - 3 to r,
                // and row r + 1 is the floor.
                int raise = m.At(2, r + 1, c) == 1 ? rows[(size_t)k].p[12] : 0, h = BoxHeight(k);
                bool fighter = (k >= 29 && k <= 49) || (k >= 54 && k <= 58);
                // A raised fighter's box height comes from its raise: a raise of 5 gives 6 cells,
                // 48 pixels.
                if (fighter && raise) h = (raise + 1) * 8;
                if (h == 0 || k == 72) continue;
                // the box after the floor raise is free of walls and, for a walker above a floor, rests on it
                int top = r - raise, bottom = top + h / 8 - 1;
                // The raised box must start below row 0.
                ASSERT_GE(top, 1);
                for (int rr = top; rr <= bottom; ++rr) {
                    EXPECT_NE(1, m.At(2, rr, c)) << "kind " << k << " at " << c << "," << r;
                }
                // A raised monster's box must end just above a wall cell, or it is reported as
                // floating.
                if (raise) {
                    EXPECT_EQ(1, m.At(2, bottom + 1, c)) << "kind " << k << " floats at " << c << "," << r;
                }
                // Arena checks apply only to fighters outside area 0.
                if (!fighter || f.area == 0) continue;
                // Kinds from 54 are bosses here. The cell above a boss must hold the key (86) or
                // the door (144).
                if (k >= 54) {
                    ++bosses;
                    EXPECT_TRUE(m.At(3, r - 1, c) == 86 || m.At(3, r - 1, c) == 144)
                        << "the boss carries the key or the door";
                }
                // The attribute under the box's bottom row names the fighter's zone; zones are 3
                // or above.
                int zone = m.At(2, bottom, c);
                EXPECT_GE(zone, 3) << "kind " << k << " must stand in a zone";
                // the arena's bottom row ends in a wall or a gate place within 100 cells
                for (int dir : {-1, 1}) {
                    int cc = c, steps = 0;
                    while (m.At(2, bottom, cc) == zone && steps < 100) cc += dir, ++steps;
                    // Hitting 100 steps means the zone never ended within reach.
                    EXPECT_LT(steps, 100);
                    if (m.At(2, bottom, cc) != 1)  // a gate goes here: room for 7 cells above the floor
                        for (int rr = bottom - 6; rr <= bottom; ++rr) {
                            EXPECT_NE(1, m.At(2, rr, cc)) << "gate column " << cc;
                        }
                }
            }
        placed += inArea;
        // The boss area 15 needs at least one monster and other areas at least three. Area 0 may
        // hold up to 60, the others up to 20.
        EXPECT_GE(inArea, f.area == 15 ? 1 : 3) << "too few monsters";
        EXPECT_LE(inArea, f.area == 0 ? 60 : 20) << "too crowded";
    }
    // Exactly five bosses across the first five stages, and more than 100 monsters in all.
    EXPECT_EQ(5, bosses);
    EXPECT_GT(placed, 100);
}

// The effect table must have exactly nine lines, each a name followed by width, height, ticks and
// layer, with sizes matching the expected tiles.
TEST(DataManifest, EffectTableHasNineUsableLines) {
    std::vector<uint8_t> b = ReadAll("grp/efect_data.csv");
    std::string text(b.begin(), b.end());
    ASSERT_FALSE(text.empty());
    int lines = 0;
    size_t at = 0;
    const int tiles[9][2] = {{16, 16}, {16, 24}, {8, 8}, {56, 56}, {48, 56}, {8, 8}, {32, 48}, {32, 48}, {96, 96}};
    // Unlike the monster table, blank lines are not skipped, so an empty line fails the parse. A
    // trailing '\r' is harmless because %d stops before it.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        char name[512];
        int w, h, ticks, layer;
        ASSERT_EQ(5, std::sscanf(line.c_str(), " %511[^,],%d,%d,%d,%d", name, &w, &h, &ticks, &layer)) << line;
        // Checked before tiles is indexed, so a tenth line fails here instead of reading past the
        // array.
        ASSERT_LT(lines, 9);
        // Line n must have the width and height in tiles[n].
        EXPECT_EQ(tiles[lines][0], w) << line;
        EXPECT_EQ(tiles[lines][1], h) << line;
        EXPECT_GE(ticks, 1) << line;
        EXPECT_GE(layer, 1) << line;
        // The layer must lie between 1 and 19.
        EXPECT_LE(layer, 19) << line;
        ++lines;
    }
    EXPECT_EQ(9, lines);
}
}  // namespace
