// A small arena for the arena fighter tests: a 40 x 30 map with a floor on
// row 25 (its top at y 200) and zone 5 over columns 5..34 of rows 10..24, the
// hero standing inside or outside it, short sound clips whose starts are
// logged, and a replay of the random stream so a test knows every draw.
#pragma once

#include <cstdint>
#include <random>

#include "game/frame/sound.h"
#include "monster_fixture.h"
#include "monsters/arena/arena.h"
#include "platform.h"
#include "stage_fixture.h"

constexpr int ARENA_ZONE = 5;
constexpr int ARENA_FIRST_COL = 5;
constexpr int ARENA_LAST_COL = 34;
constexpr int ARENA_TOP_ROW = 10;
constexpr int ARENA_FLOOR_ROW = 25;
constexpr int ARENA_FLOOR_Y = ARENA_FLOOR_ROW * 8;
// The effects the fighters play: bolts, swings, heavy swings and slams.
constexpr int FIGHTER_EFFECTS[] = {SE_THROWN_FORCE, SE_MONSTER_SWING, SE_HEAVY_SWING, SE_GIANT_SLAM};

// The game's random stream replayed from the seed every test starts with:
// Roll(n) is what the next RollRandom(n) of the game returns.
class RandomReplay {
public:
    RandomReplay() : gen_(1) {}
    int Roll(int n) {
        const uint64_t r = gen_();
        if (n <= 0) return 0;
        return static_cast<int>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
    }

private:
    std::mt19937 gen_;
};

class ArenaFighterTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetWallRow(ARENA_FLOOR_ROW);
        for (int row = ARENA_TOP_ROW; row < ARENA_FLOOR_ROW; ++row) {
            for (int col = ARENA_FIRST_COL; col <= ARENA_LAST_COL; ++col) SetAttr(col, row, ARENA_ZONE);
        }
        SetKind(MONSTER_ARENA_GATE, 1, 0, 7);
        HeroInArenaAt(240);
    }

    // The hero standing on the floor with his left edge at x (in the zone
    // for 40 <= x <= 256, outside it for x < 16).
    static void HeroInArenaAt(int x) { PlaceHero(x, ARENA_FLOOR_Y - PLAYER_HEIGHT); }
    static void HeroWithCentreAt(int cx) { HeroInArenaAt(cx - PLAYER_WIDTH / 2); }
    static void HeroOutsideArena() { HeroInArenaAt(8); }

    // A fighter of `kind` standing on the floor with its left edge at x.
    static int SpawnFighter(int kind, int x, int height, int state = 1) {
        const int slot = Spawn(kind, x, ARENA_FLOOR_Y - height);
        if (slot != 0) g_monsters[slot].state = state;
        return slot;
    }

    // P3 (attack chance) and P4 (step) of a kind; P5 where it matters.
    static void SetParams(int kind, int p3, int p4, int p5 = 0) {
        g_monsterKinds[kind].params[0] = p3;
        g_monsterKinds[kind].params[1] = p4;
        g_monsterKinds[kind].params[2] = p5;
    }

    static int GatesOwnedBy(int owner) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            n += (m.hp != 0 && m.kind == MONSTER_ARENA_GATE && m.parent == owner) ? 1 : 0;
        }
        return n;
    }

    static int LiveOfKind(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
        return n;
    }

    static bool AttackArmed(const MonsterRecord& m) { return m.attackBoxX[0] != 0 || m.attackBoxW[0] != 0; }
    static Rect AttackBox(const MonsterRecord& m) {
        return Rect{m.attackBoxX[0], m.attackBoxY[0], m.attackBoxW[0], m.attackBoxH[0]};
    }
};

inline bool operator==(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

// Sound clips for the effects the fighters play, loaded from a temporary
// folder; the log of starts is empty afterwards.
class FighterSounds {
public:
    FighterSounds() {
        for (int effect : FIGHTER_EFFECTS) WriteSilentWav(SoundEffectPath(effect), 5);
        LoadSounds();
        HeadlessClearSoundLog();
    }
    // Stops every clip (nothing plays on by itself while no frame is
    // presented) and empties the log.
    static void Reset() {
        for (int effect : FIGHTER_EFFECTS) HaltSound(g_seHandles[effect]);
        HeadlessClearSoundLog();
    }
    static int StartsOf(int effect) {
        int n = 0;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) n += HeadlessGetSoundStart(i)->clip == g_seHandles[effect];
        return n;
    }

private:
    TempWorkDir dir_;
};
