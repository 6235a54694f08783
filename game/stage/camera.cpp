// The camera record, its scene-start values and the follow rule.
#include "game/stage/camera.h"

#include <algorithm>

#include "game/stage/tile_map.h"

Camera g_camera = CAMERA_AT_START;

void ResetCamera(int mode) {
    // The flash is not part of a scene start: one that runs keeps running.
    int flashFramesLeft = g_camera.flashFramesLeft;
    int flashPeriod = g_camera.flashPeriod;
    g_camera = Camera{};
    g_camera.mode = mode;
    g_camera.viewCols = VIEW_COLS;
    g_camera.viewRows = VIEW_ROWS;
    g_camera.deadZoneTop = DEAD_ZONE_TOP;
    g_camera.deadZoneRight = DEAD_ZONE_RIGHT;
    g_camera.deadZoneLeft = DEAD_ZONE_LEFT;
    g_camera.deadZoneBottom = DEAD_ZONE_BOTTOM;
    g_camera.recentreY = RECENTRE_Y;
    g_camera.flashFramesLeft = flashFramesLeft;
    g_camera.flashPeriod = flashPeriod;
}

void UpdateCamera(int targetX, int targetY, int noRecentre) {
    Camera& cam = g_camera;
    if (targetX - cam.x > cam.deadZoneRight) cam.x = targetX - cam.deadZoneRight;
    if (targetX - cam.x < cam.deadZoneLeft) cam.x = targetX - cam.deadZoneLeft;
    if (targetY - cam.y > cam.deadZoneBottom) cam.y = targetY - cam.deadZoneBottom;
    if (targetY - cam.y < cam.deadZoneTop) cam.y = targetY - cam.deadZoneTop;
    if (noRecentre == 0) {
        if (targetY - cam.y < cam.recentreY) cam.y -= 1;
        if (targetY - cam.y > cam.recentreY) cam.y += 1;
    }
    // The far-edge limit is applied after the limit at 0, so a map smaller
    // than the view ends with the view hanging past its left or top edge.
    cam.x = std::max(cam.x, 0);
    cam.x = std::min(cam.x, (g_areaMap.width - cam.viewCols) * g_areaMap.chipWidth);
    cam.y = std::max(cam.y, 0);
    cam.y = std::min(cam.y, (g_areaMap.height - cam.viewRows) * g_areaMap.chipHeight);
}

void StartCameraShake(float amplitudeX, float amplitudeY, int frames) {
    g_camera.shakeAmplitudeX = amplitudeX;
    g_camera.shakeAmplitudeY = amplitudeY;
    g_camera.shakeDuration = frames;
    g_camera.shakeFramesLeft = frames;
}

void StartCameraFlash(int frames, int period) {
    g_camera.flashFramesLeft = frames;
    g_camera.flashPeriod = period;
}
