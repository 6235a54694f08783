// Drawing the current area's map once per frame: shake and white flash, the
// background at half scroll, the stage 12 sky bands, the main layer
// (wrapping), darkness with the light mask, and the fog covers.
#pragma once

constexpr int FIRST_DARK_STAGE = 6;
constexpr int MAP_DRAW_COLS = 41;  // view columns + 1 partly visible
constexpr int MAP_DRAW_ROWS = 32;  // view rows + 2 partly visible
constexpr int FOG_COVER_ALPHA = 180;
constexpr int SKY_AREA_FLASHING = 15;  // stage 12 area with the band flashes
constexpr int SKY_AREA_SCROLLING = 1;  // stage 12 area whose bands scroll slowly
constexpr int SKY_BAND_ROWS = 30;

// Draws the map of g_areaMap with the pictures of the area and advances the
// camera's shake, flash and sky-band offsets. It is called on a freshly
// cleared back screen: the background is copied whole from a kept strip,
// black where it shows nothing.
void DrawAreaMap();

// Forgets the kept background strip: the next draw builds it again.
void ForgetBackgroundStrip();

// True when the current area is dark: no light item owned, and either the
// loaded map is stage 12 area 15, or (outside the attract parade) the
// progress stage is 6 or later and the loaded map is not of stage 12.
bool IsAreaDark();
