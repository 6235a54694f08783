// The attack objects' test fixture: a clean object array on a 40 x 30 map,
// an inert parent kind with attack 10 and every child kind given hit points.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "game/frame/sound.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "monster_fixture.h"
#include "monsters/children/child_objects.h"
#include "stage_fixture.h"

inline constexpr int PARENT_KIND = 53;  // the inert kind: a parent that never acts by itself
inline constexpr int PARENT_ATTACK = 10;
inline constexpr int FLOOR_ROW = 20;      // floor top at y 160
inline constexpr int NEVER = 1000000000;  // a chance that never comes up in a test

class ChildObjectTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(PARENT_KIND, 100, PARENT_ATTACK, 6);
        for (int kind : {60, 62, 63, 64, 65, 67, 68, 70, 77, 78}) SetKind(kind, 1, 7, 4);
        g_monsterKinds[MONSTER_MINION].params[0] = NEVER;                  // P3: dive chance
        g_monsterKinds[MONSTER_MINION].params[1] = 1;                      // P4: hop every frame
        g_monsterKinds[MONSTER_MINION].params[3] = 3;                      // P6: dive speed
        for (int kind : {62, 63, 64}) g_monsterKinds[kind].params[1] = 6;  // P4: speed
        PlaceHero(8, 8);
    }
    static int SpawnParent(int x = 40, int y = 40) { return Spawn(PARENT_KIND, x, y); }
    static int SpawnChild(int kind, int x, int y, int parent, int facing) {
        const int slot = Spawn(kind, x, y);
        EXPECT_NE(slot, 0);
        g_monsters[slot].parent = parent;
        g_monsters[slot].facing = facing;
        return slot;
    }
    static bool Armed(const MonsterRecord& m) { return m.attackBoxX[0] != 0 || m.attackBoxW[0] != 0; }
    static Rect Box(const MonsterRecord& m, int i) {
        return Rect{m.attackBoxX[i], m.attackBoxY[i], m.attackBoxW[i], m.attackBoxH[i]};
    }
    static int CountKind(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
        return n;
    }
    // Runs a behaviour until its record is freed; the number of calls made.
    static int RunUntilFreed(void (*update)(int), int slot, int limit = 1000) {
        int calls = 0;
        while (g_monsters[slot].hp != 0 && calls < limit) {
            update(slot);
            ++calls;
        }
        return calls;
    }
};

inline bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
