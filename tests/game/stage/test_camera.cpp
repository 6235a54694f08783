// The camera: following with the dead zone and re-centre line, clamping to
// the map, scene-start values, and the shake offsets DrawAreaMap plays.
#include <gtest/gtest.h>

#include <ostream>

#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "test_support.h"

namespace {

// Puts the view over a map of width x height cells of 8 x 8 pixels, so the 320 x 240 view reaches
// x 8 width - 320, y 8 height - 240 (for 200 x 100: 1280 and 560).
void SetMapSize(int width, int height) {
    g_areaMap.width = width;
    g_areaMap.height = height;
    g_areaMap.chipWidth = 8;
    g_areaMap.chipHeight = 8;
    g_areaMap.layerCount = 5;
}

struct FollowCase {
    const char* name;
    int mapWidth;
    int mapHeight;
    int startX;
    int startY;
    int targetX;
    int targetY;
    // Passed as UpdateCamera's third argument; 1 turns off the one-pixel drift toward the
    // re-centre line, so only the dead zone moves the camera.
    int noRecentre;
    int expectX;
    int expectY;
};

std::ostream& operator<<(std::ostream& out, const FollowCase& c) { return out << c.name; }

class FollowTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowTest, OneFrame) {
    const FollowCase& f = GetParam();
    SetMapSize(f.mapWidth, f.mapHeight);
    ResetCamera(CAMERA_FOLLOW);
    g_camera.x = f.startX;
    g_camera.y = f.startY;
    UpdateCamera(f.targetX, f.targetY, f.noRecentre);
    EXPECT_EQ(g_camera.x, f.expectX);
    EXPECT_EQ(g_camera.y, f.expectY);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, FollowTest,
    ::testing::Values(
        // A 200 x 100 map: the view may go up to x 1280, y 560.
        FollowCase{"insideDeadZone", 200, 100, 400, 200, 400 + 150, 200 + 100, 1, 400, 200},
        FollowCase{"deadZoneEdgesAreInside", 200, 100, 400, 200, 400 + 184, 200 + 128, 1, 400, 200},
        FollowCase{"deadZoneLowEdgesAreInside", 200, 100, 400, 200, 400 + 112, 200 + 48, 1, 400, 200},
        FollowCase{"pastRightEdgeInOneFrame", 200, 100, 400, 200, 400 + 200, 200 + 100, 1, 416, 200},
        FollowCase{"pastLeftEdge", 200, 100, 400, 200, 400 + 100, 200 + 100, 1, 388, 200},
        FollowCase{"pastBottomEdge", 200, 100, 400, 200, 400 + 150, 200 + 140, 1, 400, 212},
        FollowCase{"pastTopEdge", 200, 100, 400, 200, 400 + 150, 200 + 40, 1, 400, 192},
        FollowCase{"farJumpRight", 200, 100, 0, 0, 900, 100, 1, 716, 0},
        FollowCase{"recentreDriftsUp", 200, 100, 400, 200, 550, 300, 0, 400, 199},
        FollowCase{"recentreDriftsDown", 200, 100, 400, 200, 550, 325, 0, 400, 201},
        FollowCase{"recentreOnTheLineStays", 200, 100, 400, 200, 550, 320, 0, 400, 200},
        FollowCase{"recentreAfterTopEdge", 200, 100, 400, 200, 550, 240, 0, 400, 191},
        FollowCase{"clampAtLeftAndTop", 200, 100, 40, 40, 20, 10, 1, 0, 0},
        FollowCase{"clampAtRightEdge", 200, 100, 1200, 500, 5000, 5000, 1, 1280, 560},
        FollowCase{"clampExactlyAtRightEdge", 200, 100, 1280, 560, 1280 + 184, 560 + 128, 1, 1280, 560},
        FollowCase{"narrowMapHangsLeft", 30, 100, 0, 0, 150, 100, 1, -80, 0},
        FollowCase{"lowMapHangsUp", 200, 20, 0, 0, 150, 200, 1, 0, -80},
        FollowCase{"viewSizedMapStaysPut", 40, 30, 0, 0, 300, 230, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST(Camera, RecentreDriftsOnePixelPerFrameUntilOnTheLine) {
    SetMapSize(200, 100);
    ResetCamera(CAMERA_FOLLOW);
    g_camera.y = 200;
    for (int frame = 1; frame <= 25; ++frame) {
        UpdateCamera(550, 300, 0);  // target 100 below the view top
        EXPECT_EQ(g_camera.y, 200 - std::min(frame, 20)) << "frame " << frame;
    }
}

// Dirties every group of fields first, so each expectation shows that ResetCamera rewrote it; the
// flash counters are the one group expected to survive.
TEST(Camera, ResetGivesSceneStartValuesAndKeepsTheFlash) {
    g_camera.x = 55;
    g_camera.y = 66;
    g_camera.deadZoneLeft = 1;
    g_camera.shakeFramesLeft = 9;
    g_camera.shakeOffsetX = 3;
    g_camera.shakeAmplitudeY = 4.0f;
    g_camera.parallaxOffset[2] = 100;
    StartCameraFlash(50, 4);
    ResetCamera(CAMERA_FREE);
    EXPECT_EQ(g_camera.mode, CAMERA_FREE);
    EXPECT_EQ(g_camera.x, 0);
    EXPECT_EQ(g_camera.y, 0);
    EXPECT_EQ(g_camera.screenX, 0);
    EXPECT_EQ(g_camera.viewCols, 40);
    EXPECT_EQ(g_camera.viewRows, 30);
    EXPECT_EQ(g_camera.deadZoneTop, 48);
    EXPECT_EQ(g_camera.deadZoneRight, 184);
    EXPECT_EQ(g_camera.deadZoneLeft, 112);
    EXPECT_EQ(g_camera.deadZoneBottom, 128);
    EXPECT_EQ(g_camera.recentreY, 120);
    EXPECT_EQ(g_camera.shakeFramesLeft, 0);
    EXPECT_EQ(g_camera.shakeOffsetX, 0);
    EXPECT_EQ(g_camera.shakeAmplitudeY, 0.0f);
    EXPECT_EQ(g_camera.parallaxOffset[2], 0);
    EXPECT_EQ(g_camera.flashFramesLeft, 50);
    EXPECT_EQ(g_camera.flashPeriod, 4);
    ResetCamera(CAMERA_FOLLOW);
    EXPECT_EQ(g_camera.mode, CAMERA_FOLLOW);
}

// ---- shake, played by the map drawing ---------------------------------------

class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        SetMapSize(60, 40);
        ResetCamera(CAMERA_FOLLOW);
        // ResetCamera keeps a running flash, so it is cleared here so that no earlier flash
        // reaches these DrawAreaMap calls.
        g_camera.flashFramesLeft = 0;
    }
};

TEST_F(ShakeTest, OffsetsShrinkOverTheDurationAndFlipEveryFourthFrame) {
    StartCameraShake(16.0f, 8.0f, 16);
    // framesLeft 16, 15, ... 1: offset = trunc(amplitude / 16 x e), negated at
    // multiples of 4.
    const int expectX[16] = {-16, 15, 14, 13, -12, 11, 10, 9, -8, 7, 6, 5, -4, 3, 2, 1};
    const int expectY[16] = {-8, 7, 7, 6, -6, 5, 5, 4, -4, 3, 3, 2, -2, 1, 1, 0};
    for (int frame = 0; frame < 16; ++frame) {
        DrawAreaMap();
        EXPECT_EQ(g_camera.shakeOffsetX, expectX[frame]) << "frame " << frame;
        EXPECT_EQ(g_camera.shakeOffsetY, expectY[frame]) << "frame " << frame;
        // Each DrawAreaMap call takes exactly one frame off the shake.
        EXPECT_EQ(g_camera.shakeFramesLeft, 15 - frame);
    }
    // Over: the last offsets stay until a scene start.
    for (int frame = 0; frame < 5; ++frame) DrawAreaMap();
    // Frame 16 ends on e 1: trunc(16 / 16 x 1) is 1, and 1 is not a multiple of 4, so the offset
    // stays positive.
    EXPECT_EQ(g_camera.shakeOffsetX, 1);
    EXPECT_EQ(g_camera.shakeOffsetY, 0);
    ResetCamera(CAMERA_FOLLOW);
    EXPECT_EQ(g_camera.shakeOffsetX, 0);
}

TEST_F(ShakeTest, VerticalOnlyShakeAndSinglePrecision) {
    StartCameraShake(0.0f, 10.0f, 30);
    DrawAreaMap();  // e 30: 10 / 30 x 30 in floats
    EXPECT_EQ(g_camera.shakeOffsetX, 0);
    // The expected value repeats the same float expression, so it matches whether float rounding
    // leaves the product just under or just over 10.
    EXPECT_EQ(g_camera.shakeOffsetY, int(10.0f / 30.0f * 30.0f));
    DrawAreaMap();  // e 29
    EXPECT_EQ(g_camera.shakeOffsetY, 9);
    DrawAreaMap();  // e 28: negated
    // At e 28, 10 / 30 x 28 is about 9.33, truncated to 9 and negated because 28 is a multiple of
    // 4.
    EXPECT_EQ(g_camera.shakeOffsetY, -9);
}

TEST_F(ShakeTest, NewShakeReplacesTheRunningOne) {
    StartCameraShake(16.0f, 16.0f, 16);
    DrawAreaMap();
    DrawAreaMap();
    StartCameraShake(4.0f, 4.0f, 10);
    DrawAreaMap();
    // The new shake's first frame uses e 10: 4 / 10 x 10 gives 4, not negated since 10 is not a
    // multiple of 4, and the old 16-frame shake leaves no trace.
    EXPECT_EQ(g_camera.shakeOffsetX, 4);
    EXPECT_EQ(g_camera.shakeFramesLeft, 9);
}

// Shake fields are set by hand because StartCameraShake is not used to make a zero duration; the
// offset must come out 0 while the frame count still falls.
TEST_F(ShakeTest, ShakeWithoutDurationDoesNotDivideByZero) {
    g_camera.shakeAmplitudeX = 8.0f;
    g_camera.shakeDuration = 0;
    g_camera.shakeFramesLeft = 3;
    DrawAreaMap();
    EXPECT_EQ(g_camera.shakeOffsetX, 0);
    EXPECT_EQ(g_camera.shakeFramesLeft, 2);
}

}  // namespace
