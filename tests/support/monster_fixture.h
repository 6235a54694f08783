// A clean object array on a small area map made in the test: every record
// free, the kind table zeroed, a map of the given size with no cells set, the
// hero standing at a chosen place, stage 1 of stage play.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/game_state.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "monsters/monsters.h"
#include "test_support.h"

// Empties the area map record and gives it a size (cells of 8 x 8).
inline void MakeAreaMap(int width, int height) {
    std::memset(&g_areaMap, 0, sizeof g_areaMap);
    g_areaMap.width = width;
    g_areaMap.height = height;
    g_areaMap.chipWidth = 8;
    g_areaMap.chipHeight = 8;
    g_areaMap.layerCount = 5;
}

inline void SetAttr(int col, int row, int value) { SetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row, value); }
inline void SetObject(int col, int row, int value) { SetMapCell(g_areaMap, MAP_LAYER_OBJECTS, col, row, value); }

// A wall row across the whole map.
inline void SetWallRow(int row) {
    for (int col = 0; col < g_areaMap.width; ++col) SetAttr(col, row, CELL_WALL);
}

// The hero's 24 x 32 box with its top-left at (x, y).
inline void PlaceHero(int x, int y) {
    g_player.x = x;
    g_player.y = y;
    g_player.width = PLAYER_WIDTH;
    g_player.height = PLAYER_HEIGHT;
}

// Gives a kind its numbers: hit points, attack, draw layer, P3.., floor raise.
inline void SetKind(int kind, int hp, int attack = 0, int layer = 5, int floorRaise = 0) {
    MonsterKind& k = g_monsterKinds[kind];
    k.hp = hp;
    k.attack = attack;
    k.drawLayer = layer;
    k.floorRaise = floorRaise;
}

class MonsterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        g_sceneState = SCENE_STAGE_PLAY;
        g_progress.stage = 1;
        g_progress.area = 1;
        MakeAreaMap(40, 30);
        PlaceHero(8, 8);
    }
    void TearDown() override { ResetAllRecords(); }

    // Spawns a kind into the first free slot; returns the slot (0 on failure).
    static int Spawn(int kind, int x, int y) {
        const int slot = FindFreeMonsterSlot();
        SpawnMonster(kind, slot, x, y);
        return g_monsters[slot].hp != 0 ? slot : 0;
    }
};
