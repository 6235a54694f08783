// The set pieces of the last stages made in the test: the kinds they call
// up given their numbers, a hero placed by his centre, a sword blow through
// the real hit test, and counts of what was spawned.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/frame/sound.h"
#include "game/hero/combat.h"
#include "monster_fixture.h"
#include "monsters/set_pieces/statues_and_doors.h"
#include "stage_fixture.h"

inline ::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    if (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

inline constexpr int STATUE_ATTACK = 9;
inline constexpr int FILLER_KIND = 53;  // the inert object: takes a record and does nothing

class SetPieceTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(MONSTER_SEALED_GUARDIAN, 40, STATUE_ATTACK);
        g_monsterKinds[MONSTER_SEALED_GUARDIAN].params[0] = 2000000000;
        g_monsterKinds[MONSTER_SEALED_GUARDIAN].params[1] = 2;
        SetKind(MONSTER_GAUNTLET_STATUE, 10, STATUE_ATTACK);
        SetKind(MONSTER_TRIGGER_STATUE, 10, STATUE_ATTACK);
        SetKind(MONSTER_ITEM_DOOR, 1);
        SetKind(MONSTER_FINAL_GATE, 1);
        SetKind(MONSTER_GAUNTLET_FIRST_FIGHTER, 30, 5);
        SetKind(MONSTER_GAUNTLET_SECOND_FIGHTER, 20, 5);
        SetKind(MONSTER_GAUNTLET_THIRD_FIGHTER, 30, 5);
        SetKind(MONSTER_TREASURE_CHEST, 1);
        SetKind(FILLER_KIND, 1);
        HeroAt(20, 220);
    }

    static void HeroAt(int cx, int cy) {
        PlaceHero(cx - PLAYER_WIDTH / 2, cy - PLAYER_HEIGHT / 2);
        SetStandardPlayerBoxes();
    }

    static int Place(int kind, int x, int y, int state = 0) {
        const int slot = Spawn(kind, x, y);
        g_monsters[slot].state = state;
        return slot;
    }

    static void Step(void (*update)(int), int slot, int frames = 1) {
        for (int i = 0; i < frames && g_monsters[slot].hp != 0; ++i) update(slot);
    }

    // A sword blow through the real hit test: one swing over the hurt box.
    static void Strike(int slot, int stun, int power = 5) {
        const Rect h = g_monsters[slot].hurtBox;
        g_player.attackBoxX[0] = h.x;
        g_player.attackBoxY[0] = h.y;
        g_player.attackBoxW[0] = h.w;
        g_player.attackBoxH[0] = h.h;
        g_player.moveStun = stun;
        g_player.movePower = power;
        ++g_player.attackId;
        HitMonstersWithPlayerAttack();
        ClearPlayerAttackBoxes();
    }

    static int CountKind(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += g_monsters[s].hp != 0 && g_monsters[s].kind == kind ? 1 : 0;
        return n;
    }

    static bool HasEffect(int kind, int x, int y) {
        for (int i = 1; i < MAX_EFFECTS; ++i) {
            const EffectInstance& e = g_effects[i];
            if (e.kind == kind && e.x == x && e.y == y) return true;
        }
        return false;
    }

    static int Attr(int col, int row) { return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row); }

    // Takes every free record, so nothing more can be spawned.
    static void FillRecords() {
        for (int slot = FindFreeMonsterSlot(); slot != 0; slot = FindFreeMonsterSlot()) {
            SpawnMonster(FILLER_KIND, slot, 8, 8);
            if (g_monsters[slot].hp == 0) break;
        }
    }

    // Loads a short clip for each sound effect and clears the log.
    void LoadClips() {
        dir_ = std::make_unique<TempWorkDir>();
        for (int effect : {SE_CAST, SE_CONFIRM, SE_FLARE, SE_APPEARANCE}) WriteSilentWav(SoundEffectPath(effect), 5);
        LoadSounds();
        HeadlessClearSoundLog();
    }
    static int StartsOf(int n) {
        int count = 0;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i)
            count += HeadlessGetSoundStart(i)->clip == g_seHandles[n] ? 1 : 0;
        return count;
    }

    std::unique_ptr<TempWorkDir> dir_;
};
