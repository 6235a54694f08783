// Area pictures and tune: the tile set by kind with its fallbacks, the stage
// 12 extras, the light mask, the font glyphs and the tune by stage and area.
#include <gtest/gtest.h>

#include <ostream>

#include "fmf_fixture.h"
#include "game/frame/sound.h"
#include "game/overview/overview_map.h"
#include "game/stage/area_assets.h"
#include "game/stage/tile_map.h"
#include "map_picture_fixture.h"
#include "mixer.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Each tile set file is one colour, so a drawn tile tells which file it came from.
struct TileSetFile {
    const char* path;
    // The TileColour index that all of the file's pixels have.
    int tile;  // the TileColour all of its pixels have
};

// The nine tile set files, each with its own colour index from 1 to 9, so that SourceOf can name
// the file a tile came from.
const TileSetFile TILE_SETS[] = {
    {"grp/area_doukutu.png", 1}, {"grp/area_kojyou.png", 2},  {"grp/area_haikyo.png", 3},
    {"grp/area_kazan.png", 4},   {"grp/area_tower.png", 5},   {"grp/area_zorvek.png", 6},
    {"grp/area_quenna.png", 7},  {"grp/area_zorvek2.png", 8}, {"grp/area_quenna2.png", 9},
};

void WriteSolidTileSet(const char* path, int tile) {
    int r, g, b;
    TileColour(tile, &r, &g, &b);
    // Opaque ARGB: alpha 0xFF in the top byte, then red, green and blue.
    uint32_t colour = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    WriteRgbaPng(path, 128, 128, [colour](int, int) { return colour; });
}

// Which tile set file an image handle was cut from (-1: nothing drawn).
int SourceOf(int image) {
    // The target is cleared, the image is drawn at the origin, and pixel (3, 3) is read back as a
    // tile colour index. An invalid handle draws nothing, which reads as -1.
    ClearRenderTarget(nullptr);
    BlitImage(0, 0, image, 1);
    return TileAtPixel(3, 3);
}

// A tune's length (in mixer frames) names its code.
int TuneLength(int code) { return MIXER_RATE / 10 + code * 7; }

// Writes a silent mono 16-bit PCM WAV at MIXER_RATE, TuneLength(code) frames long, so the frame
// count of the loaded clip tells which file was chosen.
void WriteTune(const char* path, int code) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    const int frames = TuneLength(code);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36, plus 2 bytes per frame.
    u32(uint32_t(36 + frames * 2));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // fmt chunk: 16 bytes, PCM format 1, one channel, the rate, 2 bytes per second-sample, block
    // align 2 and 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(MIXER_RATE);
    u32(MIXER_RATE * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(uint32_t(frames * 2));
    for (int i = 0; i < frames; ++i) u16(0);
    WriteFileBytes(path, b.data(), b.size());
}

class AreaAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllImages();
        ReleaseAllSounds();
        for (const TileSetFile& set : TILE_SETS) WriteSolidTileSet(set.path, set.tile);
        // The area_zorvek_obj picture, 80 by 160, from which the band flash images are cut.
        WriteRgbaPng("grp/area_zorvek_obj.png", 80, 160, [](int, int) { return 0xFFFF0000u; });
        WriteRgbaPng("grp/light.png", 136, 136, [](int, int) { return 0xFF0000FFu; });
        WriteRgbaPng("grp/font.png", 128, 80, [](int, int) { return 0xFF00FF00u; });
        const struct {
            const char* path;
            int code;
        } tunes[] = {{"sound/bgm_main05.wav", MUSIC_MAIN05}, {"sound/bgm_main06.wav", MUSIC_MAIN06},
                     {"sound/bgm_main07.wav", MUSIC_MAIN07}, {"sound/bgm_boss01.wav", MUSIC_BOSS01},
                     {"sound/bgm_main08.wav", MUSIC_MAIN08}, {"sound/bgm_main09.wav", MUSIC_MAIN09}};
        // Each tune file gets its own length, so the handle loaded identifies the music code.
        for (const auto& t : tunes) WriteTune(t.path, t.code);
        // The tune records are reset, so a handle left from an earlier test cannot pass a check.
        g_areaTune = MusicTrack{};
        g_endingTune = MusicTrack{};
    }
    void TearDown() override {
        ReleaseAllImages();
        ReleaseAllSounds();
    }
    // The loaded stage and area are set first because the stage 12 extras follow g_loadedStage and
    // g_loadedArea, not the arguments.
    void Enter(int stage, int area) {
        g_loadedStage = stage;
        g_loadedArea = area;
        LoadAreaAssets(stage, area);
    }
    // Built with the fixture, before SetUp writes any file.
    TempWorkDir dir_;
};

TEST_F(AreaAssetsTest, AreaZeroUsesTheTowerSetAndTheDefaultTune) {
    Enter(3, 0);
    // The tower set, colour 5, fills every tile index checked, including DARK_TILE and 255.
    EXPECT_EQ(SourceOf(g_areaTiles[0]), 5);
    EXPECT_EQ(SourceOf(g_areaTiles[DARK_TILE]), 5);
    EXPECT_EQ(SourceOf(g_areaTiles[255]), 5);
    ASSERT_GT(g_areaTune.handle, 0);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_MAIN05));
    // The default tune is MAIN05, with a loop point of 3234 ms.
    EXPECT_EQ(g_areaTune.loopMs, 3234);
}

struct KindCase {
    int kind;
    int tileSet;  // the TILE_SETS colour expected
    int tune;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) { return out << "kind " << c.kind; }

class KindTest : public AreaAssetsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, TileSetAndTuneFollowTheAreaKind) {
    const KindCase& k = GetParam();
    // Only area 6 gets a kind, so the result depends on that entry alone.
    for (AreaEntry& entry : g_areas) entry = AreaEntry{};
    g_areas[6].kind = k.kind;
    Enter(2, 6);
    EXPECT_EQ(SourceOf(g_areaTiles[42]), k.tileSet);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(k.tune));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(KindCase{1, 1, MUSIC_MAIN05}, KindCase{2, 2, MUSIC_MAIN08},
                                           KindCase{3, 3, MUSIC_MAIN09}, KindCase{4, 4, MUSIC_MAIN05},
                                           KindCase{5, 5, MUSIC_MAIN05}, KindCase{6, 6, MUSIC_MAIN05},
                                           KindCase{7, 7, MUSIC_MAIN05},
                                           // no icon, or a kind without a set: the cave set
                                           KindCase{0, 1, MUSIC_MAIN05}, KindCase{8, 1, MUSIC_MAIN05},
                                           KindCase{-3, 1, MUSIC_MAIN05}));

TEST_F(AreaAssetsTest, AreaZeroIgnoresTheAreaTable) {
    // Every entry says kind 3, yet area 0 still takes the tower set and MAIN05.
    for (AreaEntry& entry : g_areas) entry.kind = 3;
    Enter(5, 0);
    EXPECT_EQ(SourceOf(g_areaTiles[1]), 5);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_MAIN05));
}

// The tile set follows kind 2, while the tune follows the boss area rule.
TEST_F(AreaAssetsTest, StageElevenBossAreaOfKindTwoPlaysTheBossTune) {
    g_areas[15].kind = 2;
    Enter(11, 15);
    EXPECT_EQ(SourceOf(g_areaTiles[1]), 2);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_BOSS01));
}

TEST_F(AreaAssetsTest, AreaNumberPastTheTableUsesTheCaveSet) {
    // Area 40 is past the area table, so no kind is read and the cave set is used.
    Enter(3, 40);
    EXPECT_EQ(SourceOf(g_areaTiles[1]), 1);
}

TEST_F(AreaAssetsTest, MissingTileSetFallsBackToTheCaveSet) {
    std::filesystem::remove("grp/area_tower.png");
    Enter(1, 0);
    EXPECT_EQ(SourceOf(g_areaTiles[17]), 1);
}

TEST_F(AreaAssetsTest, NoTileSetAtAllLeavesInvalidHandles) {
    std::filesystem::remove("grp/area_tower.png");
    std::filesystem::remove("grp/area_doukutu.png");
    Enter(1, 0);
    // With both the tower set and the cave fallback gone, every tile handle is -1.
    for (int t = 0; t < AREA_TILE_COUNT; ++t) ASSERT_EQ(g_areaTiles[t], -1);
}

TEST_F(AreaAssetsTest, TooSmallTileSetCountsAsMissing) {
    // A tower picture 8 pixels short of 128 by 128 counts as missing, so the cave colour shows
    // instead of its white.
    WriteRgbaPng("grp/area_tower.png", 128, 120, [](int, int) { return 0xFFFFFFFFu; });
    Enter(1, 0);
    EXPECT_EQ(SourceOf(g_areaTiles[3]), 1);
}

TEST_F(AreaAssetsTest, LightMaskAndFontGlyphs) {
    Enter(1, 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(g_lightImage, &w, &h), 0);
    EXPECT_EQ(w, 136);
    EXPECT_EQ(h, 136);
    // A 128 by 80 font of 8 by 8 glyphs holds 16 × 10 = 160 glyphs; codes from 160 up have none.
    for (int code = 0; code < 160; ++code) {
        ASSERT_GT(g_fontGlyphs[code], 0) << code;
        ASSERT_EQ(GetFontGlyphImage(code), g_fontGlyphs[code]);
    }
    for (int code = 160; code < FONT_GLYPH_COUNT; ++code) ASSERT_EQ(GetFontGlyphImage(code), -1) << code;
    for (int code : {-1, 256, 100000}) EXPECT_EQ(GetFontGlyphImage(code), -1);
    // Out-of-range tile numbers return -1 from both lookups and do not index the arrays.
    for (int tile : {-1, 256, 1 << 30}) {
        EXPECT_EQ(GetAreaTileImage(tile), -1);
        EXPECT_EQ(GetAreaTile2Image(tile), -1);
    }
    ASSERT_EQ(GetImageSize(g_fontGlyphs[159], &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
}

TEST_F(AreaAssetsTest, MissingLightAndFontLeaveInvalidHandles) {
    std::filesystem::remove("grp/light.png");
    std::filesystem::remove("grp/font.png");
    Enter(1, 0);
    EXPECT_EQ(g_lightImage, -1);
    for (int code = 0; code < FONT_GLYPH_COUNT; ++code) ASSERT_EQ(GetFontGlyphImage(code), -1);
}

TEST_F(AreaAssetsTest, StageTwelveAreaFifteenLoadsSkyAndFlashPicturesAndClearsFlashes) {
    // Every flash starts with nonzero fields, so clearing them can be seen.
    for (BandFlash& flash : g_bandFlashes) flash = BandFlash{5, 16, 1, 3, 1, 2};
    Enter(12, 15);
    // The sky set of area 15 comes from area_zorvek2, colour 8.
    EXPECT_EQ(SourceOf(g_areaTiles2[1]), 8);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(g_bandFlashImages[1], &w, &h), 0);
    // Flash images are 40 by 160, half the width of the 80 by 160 picture.
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 160);
    for (const BandFlash& flash : g_bandFlashes) EXPECT_EQ(flash.framesLeft, 0);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_MAIN06));
}

TEST_F(AreaAssetsTest, StageTwelveAreaOneLoadsItsSkySet) {
    Enter(12, 1);
    // Area 1 of stage 12 takes its sky set from area_quenna2, colour 9.
    EXPECT_EQ(SourceOf(g_areaTiles2[200]), 9);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_MAIN07));
}

// Area 7 of stage 12 must leave the sky set, the flash images and the flash timers as area 15 left
// them.
TEST_F(AreaAssetsTest, OtherStageTwelveAreasLoadNoSkySetAndKeepTheirFlashes) {
    Enter(12, 15);
    const int sky = g_areaTiles2[1];
    const int flashImage = g_bandFlashImages[0];
    g_bandFlashes[4] = BandFlash{5, 16, 1, 2, 0, 1};
    Enter(12, 7);
    EXPECT_EQ(g_areaTiles2[1], sky);
    EXPECT_EQ(g_bandFlashImages[0], flashImage);
    EXPECT_EQ(g_bandFlashes[4].framesLeft, 2);
}

TEST_F(AreaAssetsTest, SkyExtrasFollowTheLoadedMapNotTheArguments) {
    // A sentinel handle that stays in place only if no sky set is loaded.
    g_areaTiles2[1] = 12345;
    g_loadedStage = 12;
    g_loadedArea = 3;
    LoadAreaAssets(12, 1);  // the map loaded is area 3: no sky set
    EXPECT_EQ(g_areaTiles2[1], 12345);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_MAIN07));  // the tune follows area 1
}

// A boss area on an ordinary stage plays the boss tune at volume 190.
TEST_F(AreaAssetsTest, StageBossAreaTune) {
    Enter(4, 15);
    EXPECT_EQ(GetClipFrameCount(g_areaTune.handle), TuneLength(MUSIC_BOSS01));
    EXPECT_EQ(g_areaTune.volume, 190);
}

// ---- the tune by stage, area and kind -----------------------------------------

struct TuneChoice {
    int stage;
    int area;
    int kind;
    int code;
};

std::ostream& operator<<(std::ostream& out, const TuneChoice& c) {
    return out << "stage " << c.stage << " area " << c.area << " kind " << c.kind;
}

class TuneChoiceTest : public ::testing::TestWithParam<TuneChoice> {};

// ChooseAreaTune is called on its own, without loading any files.
TEST_P(TuneChoiceTest, StageAndAreaRulesOverrideTheKind) {
    const TuneChoice& c = GetParam();
    EXPECT_EQ(ChooseAreaTune(c.stage, c.area, c.kind), c.code);
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneChoiceTest,
                         ::testing::Values(TuneChoice{1, 2, 1, MUSIC_MAIN05}, TuneChoice{1, 2, 2, MUSIC_MAIN08},
                                           TuneChoice{1, 2, 3, MUSIC_MAIN09}, TuneChoice{5, 4, 4, MUSIC_MAIN05},
                                           TuneChoice{5, 4, 5, MUSIC_MAIN05}, TuneChoice{5, 4, 6, MUSIC_MAIN05},
                                           TuneChoice{5, 4, 7, MUSIC_MAIN05}, TuneChoice{5, 4, 0, MUSIC_MAIN05},
                                           TuneChoice{5, 4, 99, MUSIC_MAIN05}, TuneChoice{1, 15, 3, MUSIC_BOSS01},
                                           TuneChoice{10, 15, 1, MUSIC_BOSS01}, TuneChoice{10, 1, 2, MUSIC_MAIN08},
                                           TuneChoice{11, 1, 2, MUSIC_MAIN07}, TuneChoice{11, 3, 3, MUSIC_MAIN07},
                                           TuneChoice{11, 15, 2, MUSIC_BOSS01}, TuneChoice{11, 2, 3, MUSIC_MAIN09},
                                           TuneChoice{12, 1, 2, MUSIC_MAIN07}, TuneChoice{12, 3, 3, MUSIC_MAIN09},
                                           TuneChoice{12, 15, 2, MUSIC_MAIN06}, TuneChoice{12, 7, 1, MUSIC_MAIN05},
                                           TuneChoice{1, 0, 5, MUSIC_MAIN05}));

}  // namespace
