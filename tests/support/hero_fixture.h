// Small attribute maps drawn as text and a frame driver with scripted keys,
// for the hero's movement, floor items and the exit door.
#pragma once

#include <cstring>
#include <initializer_list>

#include "game/frame/frame.h"
#include "game/frame/record_reset.h"
#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/floor_items.h"
#include "game/stage/stage_play.h"
#include "game/stage/tile_map.h"

// An empty map of width x height cells of 8 x 8 pixels; every layer is
// cleared over the fixture sizes the tests use (up to 100 x 100 cells).
inline void ClearAreaMap(int width, int height) {
    for (int layer = 0; layer < MAP_LAYER_COUNT; ++layer)
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 100; ++c) g_areaMap.cells[layer][r][c] = 0;
    g_areaMap.width = width;
    g_areaMap.height = height;
    g_areaMap.chipWidth = 8;
    g_areaMap.chipHeight = 8;
    g_areaMap.layerCount = 5;
}

// '#' wall, 'H' ladder, anything else open. Every row must be as long as the
// first.
inline void LoadAttributeMap(std::initializer_list<const char*> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(std::strlen(*rows.begin())) : 0;
    ClearAreaMap(width, height);
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; c < width; ++c) {
            const char ch = row[c];
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][r][c] = ch == '#' ? CELL_WALL : ch == 'H' ? CELL_LADDER : CELL_OPEN;
        }
        ++r;
    }
}

// Every record back to its start-up value, then a fresh hero as stage play
// leaves him at the start of an area of stage 1 (before the start cell is
// applied). The map is the empty one: load the test's map after this.
inline void ResetHeroWorld() {
    ResetAllRecords();
    g_player.maxLifeBase = 120;
    g_player.maxLife = 120;
    g_player.life = 120;
    g_player.attackPower = 10;
    ResetPlayer();
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress.stage = 1;
    g_progress.area = 1;
}

// Puts the hero with his top-left at (x, y) in a ground state.
inline void PlaceHero(int x, int y, int groundState, int facing = 1) {
    g_player.x = x;
    g_player.y = y;
    g_player.groundState = groundState;
    g_player.facing = facing;
    g_player.stateTimer = 0;
    g_player.airVelocityX = 0;
    g_player.animFrame = 0;
}

// Key hold counters as ReadInput keeps them: a held key counts up from 1,
// a released one is 0.
inline void SetKeys(std::initializer_list<int> keys) {
    int32_t next[KEY_COUNT] = {};
    for (int k : keys) next[k] = g_keyHold[k] + 1;
    for (int i = 0; i < KEY_COUNT; ++i) g_keyHold[i] = next[i];
}

// One frame of the hero with exactly these keys held.
inline void HeroFrame(std::initializer_list<int> keys = {}) {
    SetKeys(keys);
    UpdatePlayer();
}
