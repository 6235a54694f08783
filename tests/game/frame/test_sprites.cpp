// The draw list: layer and slot order, flashing, world coordinates and the
// free-slot search.
#include <gtest/gtest.h>

#include "game/frame/sprites.h"
#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Each test starts from a reset headless game with no images loaded, a default camera and a
// cleared back screen, then makes two 8x8 solid images, red and green, whose handles live in the
// fixture.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllImages();
        red = MakeSolidImage(8, 8, 255, 0, 0);
        green = MakeSolidImage(8, 8, 0, 255, 0);
        g_camera = Camera{};
        ClearRenderTarget(nullptr);
    }
    // The layer is written after SetScreenSprite so the layer passed here wins. The slot keeps a
    // pointer to the handle, so red and green must outlive DrawSprites; as fixture members they
    // do.
    void Place(int slot, int x, int y, const int32_t* image, int layer) {
        SetScreenSprite(slot, x, y, image);
        g_spriteSlots[slot].layer = layer;
    }
    // Reads one back-screen pixel and reports the coordinates with any mismatch, since one test
    // checks several spots.
    void ExpectPixel(int x, int y, int r, int g, int b) {
        int pr, pg, pb;
        BackScreenRgb(x, y, &pr, &pg, &pb);
        EXPECT_EQ(pr, r) << "at " << x << "," << y;
        EXPECT_EQ(pg, g) << "at " << x << "," << y;
        EXPECT_EQ(pb, b) << "at " << x << "," << y;
    }
    // These stay -1 until SetUp replaces them with real handles.
    int32_t red = -1;
    int32_t green = -1;
};

// Layer 3 ends up over layer 10 at the same spot, so a lower layer number is nearer the front.
// Within layer 5, slot 51 is drawn after slot 50 and covers it.
TEST_F(SpriteTest, FrontLayersCoverBackLayersAndHigherSlotsCoverLowerOnes) {
    Place(30, 0, 0, &red, 3);     // front
    Place(40, 0, 0, &green, 10);  // behind
    Place(50, 20, 0, &red, 5);
    Place(51, 20, 0, &green, 5);  // same layer, later slot: on top
    DrawSprites();
    ExpectPixel(2, 2, 255, 0, 0);
    ExpectPixel(22, 2, 0, 255, 0);
}

// Each of the three would show red at its own spot if it were drawn. Black at all three shows that
// slot 0, layer 20 and a null picture are all skipped.
TEST_F(SpriteTest, SlotZeroLayerTwentyAndNullPicturesAreNeverDrawn) {
    Place(0, 0, 0, &red, 1);
    Place(60, 20, 0, &red, 20);
    Place(61, 40, 0, nullptr, 1);
    DrawSprites();
    ExpectPixel(2, 2, 0, 0, 0);
    ExpectPixel(22, 2, 0, 0, 0);
    ExpectPixel(42, 2, 0, 0, 0);
}

// The cases fit an inversion for flash values whose remainder by 7 is 1 to 6: 15 inverts like 1,
// while 7 and 14 are plain like 0. Inverted red (255, 0, 0) reads (0, 255, 255). Slot 13 is drawn
// later in the same pass and must come out plain, so the blend mode has to be restored after a
// flashing slot.
TEST_F(SpriteTest, FlashInvertsSixFramesOfSevenAndResetsBlending) {
    struct Case {
        int flash;
        bool inverted;
    };
    const Case cases[] = {{0, false}, {1, true}, {6, true}, {7, false}, {14, false}, {15, true}, {-3, false}};
    for (const Case& c : cases) {
        ClearRenderTarget(nullptr);
        Place(12, 0, 0, &red, 1);
        g_spriteSlots[12].flash = c.flash;
        Place(13, 20, 0, &red, 1);  // drawn after: must be plain again
        DrawSprites();
        SCOPED_TRACE(c.flash);
        if (c.inverted) {
            ExpectPixel(2, 2, 0, 255, 255);
        } else {
            ExpectPixel(2, 2, 255, 0, 0);
        }
        ExpectPixel(22, 2, 255, 0, 0);
    }
}

// Worked numbers: inverting (200, 100, 40) gives (55, 155, 215). "White adds" puts the picture on
// the green backdrop (0, 255, 0): 200+0, 100+255 clamped to 255, 40+0 gives (200, 255, 40). Slot
// 10 inverts even while a tint is active, and flash 7 stays plain under a tint too. A tolerance of
// 9 allows for blend rounding.
TEST_F(SpriteTest, FlashingHeroSlotsTakeTheHerosTintOthersInvert) {
    // Picture (200, 100, 40) over a green backdrop sprite; each look gives a
    // colour of its own.
    const int32_t picture = MakeSolidImage(8, 8, 200, 100, 40);
    struct Case {
        const char* name;
        int groundState;
        int action;
        int slot;
        int flash;
        int r, g, b;
    };
    const Case cases[] = {
        {"no tint inverts", GROUND_STANDING, ACTION_NONE, 1, 1, 55, 155, 215},
        {"blue", GROUND_STANDING, ACTION_SCREEN_SPELL, 1, 1, 0, 50, 40},
        {"red", GROUND_STANDING, ACTION_QUAKE_SPELL, 9, 3, 200, 50, 20},
        {"green", GROUND_STANDING, ACTION_SHOCKWAVE_SPELL, 5, 6, 100, 100, 20},
        {"white adds", GROUND_COUNTER_DASH, ACTION_NONE, 3, 2, 200, 255, 40},
        {"slot 10 inverts under a tint", GROUND_STANDING, ACTION_SCREEN_SPELL, 10, 1, 55, 155, 215},
        {"flash 7 is plain", GROUND_STANDING, ACTION_SCREEN_SPELL, 1, 7, 200, 100, 40},
    };
    // The cases overwrite groundState and action, so the hero record is saved here and restored
    // after the loop for later tests.
    const PlayerRecord playerBefore = g_player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllSpriteSlots();
        ClearRenderTarget(nullptr);
        g_player.groundState = c.groundState;
        g_player.action = c.action;
        // The green backdrop sits on layer 19, behind the layer-1 picture, so that the additive
        // case has something to add to.
        Place(20, 0, 0, &green, 19);
        Place(c.slot, 0, 0, &picture, 1);
        g_spriteSlots[c.slot].flash = c.flash;
        Place(21, 20, 0, &picture, 1);  // drawn after: plain again
        DrawSprites();
        int r, g, b;
        BackScreenRgb(2, 2, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 9);
        EXPECT_NEAR(g, c.g, 9);
        EXPECT_NEAR(b, c.b, 9);
        BackScreenRgb(22, 2, &r, &g, &b);
        EXPECT_NEAR(r, 200, 9);
        EXPECT_NEAR(g, 100, 9);
        EXPECT_NEAR(b, 40, 9);
    }
    g_player = playerBefore;
}

// Screen position is world position minus camera minus shake: x 100-40-2 = 58 and y 50-20-(-1) =
// 31. The two black neighbours pin the top-left corner to exactly that pixel.
TEST_F(SpriteTest, WorldSpritesSubtractCameraAndShake) {
    g_camera.x = 40;
    g_camera.y = 20;
    g_camera.shakeOffsetX = 2;
    g_camera.shakeOffsetY = -1;
    Place(70, 100, 50, &red, 1);
    g_spriteSlots[70].worldCoords = 1;
    DrawSprites();
    ExpectPixel(58, 31, 255, 0, 0);
    ExpectPixel(57, 31, 0, 0, 0);
    ExpectPixel(58, 30, 0, 0, 0);
}

// A slot with layer 0 and x and y both 0 counts as free. Slot 200 with x 3 is taken even though
// its layer is 0. A return of 0 means that no dynamic slot is free.
TEST_F(SpriteTest, FreeSlotSearchTakesLowestFreeDynamicSlotAndReachesHudSlots) {
    EXPECT_EQ(FindFreeSpriteSlot(), FIRST_DYNAMIC_SLOT);
    for (int s = FIRST_DYNAMIC_SLOT; s < 200; ++s) g_spriteSlots[s].layer = 5;
    EXPECT_EQ(FindFreeSpriteSlot(), 200);
    g_spriteSlots[200].x = 3;
    EXPECT_EQ(FindFreeSpriteSlot(), 201);
    // A hidden slot at (0, 0) looks free.
    g_spriteSlots[50].layer = 0;
    g_spriteSlots[50].x = 0;
    g_spriteSlots[50].y = 0;
    EXPECT_EQ(FindFreeSpriteSlot(), 50);
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) g_spriteSlots[s].layer = 5;
    EXPECT_EQ(FindFreeSpriteSlot(), 0);
}

}  // namespace
