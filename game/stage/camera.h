// The camera: which part of the area map is on screen, the dead zone that
// keeps the followed point in view, and the screen shake and white flash that
// DrawAreaMap plays.
#pragma once

#include <cstdint>

enum CameraMode : int {
    CAMERA_FREE = 0,    // scenes that never move the camera
    CAMERA_FOLLOW = 1,  // stage play and the attract parade
};

constexpr int VIEW_COLS = 40;
constexpr int VIEW_ROWS = 30;
constexpr int VIEW_WIDTH = 320;  // pixels
constexpr int VIEW_HEIGHT = 240;
constexpr int PARALLAX_BAND_COUNT = 3;
constexpr int PARALLAX_WRAP = 640;  // the sky bands' scroll wraps every 640 pixels

constexpr int DEAD_ZONE_TOP = 48;
constexpr int DEAD_ZONE_RIGHT = 184;
constexpr int DEAD_ZONE_LEFT = 112;
constexpr int DEAD_ZONE_BOTTOM = 128;
constexpr int RECENTRE_Y = 120;

struct Camera {
    int32_t mode;  // CameraMode
    int32_t x;     // world pixels of the view's top-left corner
    int32_t y;
    int32_t screenX;  // screen position of the view's origin
    int32_t screenY;
    int32_t viewCols;
    int32_t viewRows;
    int32_t deadZoneTop;     // target y relative to the view top, smallest
    int32_t deadZoneRight;   // target x relative to the view left, largest
    int32_t deadZoneLeft;    // target x relative to the view left, smallest
    int32_t deadZoneBottom;  // target y relative to the view top, largest
    int32_t recentreY;       // target y the view drifts toward
    float shakeAmplitudeX;   // largest shake offset in pixels
    float shakeAmplitudeY;
    int32_t shakeDuration;  // frames of the current shake
    int32_t shakeOffsetX;   // added to the camera position when drawing
    int32_t shakeOffsetY;
    int32_t shakeFramesLeft;
    int32_t flashFramesLeft;                      // frames of white flashing still to play
    int32_t flashPeriod;                          // white when flashFramesLeft is a multiple of it
    int32_t parallaxOffset[PARALLAX_BAND_COUNT];  // 0..639
};

// The camera before any scene has set it: free, at the origin, with the
// view and dead zone of stage play.
constexpr Camera CAMERA_AT_START = {
    CAMERA_FREE,
    0,
    0,
    0,
    0,
    VIEW_COLS,
    VIEW_ROWS,
    DEAD_ZONE_TOP,
    DEAD_ZONE_RIGHT,
    DEAD_ZONE_LEFT,
    DEAD_ZONE_BOTTOM,
    RECENTRE_Y,
    0.0f,
    0.0f,
    0,
    0,
    0,
    0,
    0,
    0,
    {0, 0, 0},
};

extern Camera g_camera;

// Puts the camera back to its scene-start values in the given mode. The
// flash counters are left running.
void ResetCamera(int mode);

// Moves the view once per frame to keep the target (world pixels) inside the
// dead zone; with noRecentre 0 the view also drifts 1 pixel toward putting
// the target on the re-centre line. The view is then kept inside g_areaMap.
void UpdateCamera(int targetX, int targetY, int noRecentre);

// Starts a screen shake, replacing one that runs.
void StartCameraShake(float amplitudeX, float amplitudeY, int frames);
// Starts a white flash of the given length and period.
void StartCameraFlash(int frames, int period);
