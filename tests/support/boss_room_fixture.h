// A boss room for the boss tests: zone 5 over columns 10..69 above a wall
// floor, a fire-breath boss kind with known numbers, and helpers to place the
// boss and the hero and to look at the records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "game/frame/frame.h"
#include "game/frame/sound.h"
#include "game/hero/combat.h"
#include "monster_fixture.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/bosses/fire_breath_boss.h"
#include "stage_fixture.h"

namespace boss_room {

constexpr int ZONE = 5;
constexpr int FLOOR_ROW = 25;
constexpr int BOSS_X = 200;
constexpr int BOSS_Y = FLOOR_ROW * 8 - 104;  // standing on the floor
constexpr int ATTACK = 10;
constexpr int D = 5;  // P4 5 at stage 1

constexpr int THINK[] = {0, 0, 1, 1, 0, 0, 2, 2};
constexpr int FORWARD[] = {3, 4, 5, 6, 7, 8, 9, 10};
constexpr int BACK[] = {9, 8, 7, 6, 5, 4, 3, 10};
constexpr int WIND_UP[] = {11, 0, 12, 13, 14, 13, 14, 15, 0};

// RollRandom's arithmetic on a generator of our own, to know each draw.
struct RollModel {
    std::mt19937 mt;
    explicit RollModel(uint32_t seed) : mt(seed) {}
    int Roll(int n) {
        const uint64_t r = mt();
        if (n <= 0) return 0;
        return static_cast<int>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
    }
};

// Zone 5 over columns 10..69 above a wall floor; open ground either side.
class BossRoomTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        MakeAreaMap(80, 30);
        SetWallRow(FLOOR_ROW);
        for (int r = 0; r < FLOOR_ROW; ++r) {
            for (int c = 10; c <= 69; ++c) SetAttr(c, r, ZONE);
        }
        SetKind(MONSTER_FIRE_BREATH_BOSS, 500, ATTACK, 6);
        Param(3, 2);
        Param(4, D);
        SetKind(MONSTER_ARENA_GATE, 1, 0, 9);
        SetKind(MONSTER_BOSS_HITBOX, 1, 0, 1);
        SetKind(MONSTER_FIRE_BLAST, 1, 0, 7);
        HeroInside();
    }

    static void Param(int column, int value) { g_monsterKinds[MONSTER_FIRE_BREATH_BOSS].params[column - 3] = value; }

    // The hero standing on the floor, inside the room (columns 60..62) or
    // outside it (columns 75..77).
    static void HeroInside(int x = 480) { PlaceHero(x, FLOOR_ROW * 8 - 32); }
    static void HeroOutside() { PlaceHero(600, FLOOR_ROW * 8 - 32); }

    static int SpawnBoss(int x = BOSS_X) { return Spawn(MONSTER_FIRE_BREATH_BOSS, x, BOSS_Y); }

    // A boss already awake in `state`, without its part or gates.
    static int AwakeBoss(int state, int facing, int x = BOSS_X) {
        const int slot = SpawnBoss(x);
        g_monsters[slot].state = state;
        g_monsters[slot].facing = facing;
        return slot;
    }

    static int CountKind(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
        return n;
    }
    static int FindKind(int kind) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) return s;
        }
        return 0;
    }
    static int Attr(int col, int row) { return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row); }
    static void WallColumn(int col) {
        for (int r = 0; r < FLOOR_ROW; ++r) SetAttr(col, r, CELL_WALL);
    }
    static bool AttackBoxesClear(const MonsterRecord& m) {
        for (int i = 0; i < MONSTER_ATTACK_BOXES; ++i) {
            if (m.attackBoxX[i] != 0 || m.attackBoxY[i] != 0 || m.attackBoxW[i] != 0 || m.attackBoxH[i] != 0) {
                return false;
            }
        }
        return true;
    }
    static void ExpectBossBoxes(const MonsterRecord& m) {
        EXPECT_EQ(m.bodyBox.x, m.x + 32);
        EXPECT_EQ(m.bodyBox.y, m.y + 16);
        EXPECT_EQ(m.bodyBox.w, 48);
        EXPECT_EQ(m.bodyBox.h, 88);
        EXPECT_EQ(m.hurtBox.x, m.x + 32);
        EXPECT_EQ(m.hurtBox.y, m.y + 40);
        EXPECT_EQ(m.hurtBox.w, 48);
        EXPECT_EQ(m.hurtBox.h, 64);
    }
};

}  // namespace boss_room
