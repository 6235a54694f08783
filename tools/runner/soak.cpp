// Soak mode: random play from a seed. Keys are held for random spans and
// chosen with a bias toward play (arrows, attack, jump, magic and their
// combinations) over leaving menus with Esc; short spells of menu keys now
// and then take the game through its menus and so into every scene. After every frame the shared
// records are checked against the rules every scene relies on:
//   - draw list: layers 0..19, and an image pointer that is null or points at
//     an aligned handle in the program's static tables (never the stack or
//     the heap, which would dangle once a scene returns);
//   - object arrays (monsters, effects): kinds and sprite slots inside their
//     tables for every live record, slot numbers inside the draw list for all;
//   - map records: headers inside the fixed arrays, chip size not 0;
//   - progress: stage 1..12, area 0..15, life within its cap, counts >= 0.
#include "soak.h"

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include "game_state.h"
#include "headless.h"
#include "platform.h"

// Bounds of the program image as the linker lays it out: static tables lie
// between the two.
extern "C" char __executable_start[];
extern "C" char _end[];

namespace {

constexpr int SCENE_SLOTS = 100;
constexpr int64_t REPORT_EVERY = 10000;

struct Choice {
    int weight;
    int keys[2];  // 0 = none
};

// What a player mostly does: walk, attack, jump, cast, and combinations.
constexpr Choice CHOICES[] = {
    {8, {0, 0}},
    {12, {GAME_KEY_RIGHT, 0}},
    {10, {GAME_KEY_LEFT, 0}},
    {6, {GAME_KEY_UP, 0}},
    {6, {GAME_KEY_DOWN, 0}},
    {10, {GAME_KEY_X, 0}},
    {8, {GAME_KEY_Z, 0}},
    {6, {GAME_KEY_C, 0}},
    {6, {GAME_KEY_RIGHT, GAME_KEY_X}},
    {5, {GAME_KEY_LEFT, GAME_KEY_X}},
    {5, {GAME_KEY_RIGHT, GAME_KEY_Z}},
    {4, {GAME_KEY_LEFT, GAME_KEY_Z}},
    {3, {GAME_KEY_DOWN, GAME_KEY_X}},
    {2, {GAME_KEY_UP, GAME_KEY_X}},
    {2, {GAME_KEY_RIGHT, GAME_KEY_C}},
    {2, {GAME_KEY_UP, GAME_KEY_Z}},
    {1, {GAME_KEY_ESC, 0}},
};

// Now and then a short spell of what a player does in menus: open and leave
// them, move the cursor, choose.
constexpr Choice MENU_CHOICES[] = {
    {4, {0, 0}},
    {3, {GAME_KEY_ESC, 0}},
    {5, {GAME_KEY_UP, 0}},
    {6, {GAME_KEY_DOWN, 0}},
    {3, {GAME_KEY_LEFT, 0}},
    {3, {GAME_KEY_RIGHT, 0}},
    {6, {GAME_KEY_X, 0}},
    {2, {GAME_KEY_Z, 0}},
    {1, {GAME_KEY_C, 0}},
};

struct SoakState {
    uint64_t random;
    uint32_t seed;
    int restarts;
    int holdLeft;
    int phaseLeft;  // frames until play and menu spells change over
    bool menuSpell;
    int64_t framesBefore;  // frames of earlier runs of the program
    int64_t sceneFrames[SCENE_SLOTS];
    int64_t nextReport;
};

uint32_t NextRandom(SoakState& s) {
    // splitmix64
    uint64_t z = (s.random += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int64_t g_failFrame = 0;

[[noreturn]] void Fail(const char* what, int index) {
    std::fprintf(stderr, "soak: check failed at frame %lld (scene %d): %s [%d]\n",
                 static_cast<long long>(g_failFrame), g_sceneState, what, index);
    std::fflush(stderr);
    std::abort();
}

#define SOAK_CHECK(condition, index) \
    do {                             \
        if (!(condition)) Fail(#condition, index); \
    } while (0)

bool InSlotRange(int slot) { return slot >= 0 && slot < SPRITE_SLOT_COUNT; }

void CheckDrawList() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        const SpriteSlot& s = g_spriteSlots[i];
        SOAK_CHECK(s.layer >= 0 && s.layer <= SPRITE_LAYER_COUNT, i);
        if (s.image == nullptr) continue;
        const char* p = reinterpret_cast<const char*>(s.image);
        SOAK_CHECK(p >= __executable_start && p + sizeof(int32_t) <= _end, i);
        SOAK_CHECK(reinterpret_cast<uintptr_t>(p) % alignof(int32_t) == 0, i);
        SOAK_CHECK(*s.image >= -1, i);  // a handle, a failed load (-1) or never loaded (0)
    }
}

void CheckObjects() {
    for (int i = 0; i < MAX_MONSTERS; ++i) {
        const MonsterRecord& m = g_monsters[i];
        SOAK_CHECK(InSlotRange(m.spriteSlot), i);
        for (int32_t slot : m.extraSlots) SOAK_CHECK(InSlotRange(slot), i);
        if (m.hp == 0) continue;
        SOAK_CHECK(i > 0, i);  // record 0 never holds an object
        SOAK_CHECK(m.kind >= 0 && m.kind < MONSTER_KIND_COUNT, i);
    }
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        SOAK_CHECK(InSlotRange(e.spriteSlot), i);
        if (e.x == 0 && e.y == 0) continue;
        SOAK_CHECK(i > 0, i);
        SOAK_CHECK(e.kind >= 0 && e.kind < EFFECT_KIND_COUNT, i);
    }
}

void CheckMap(const TileMap& map, int which) {
    SOAK_CHECK(map.width >= 1 && map.width <= MAP_COLS, which);
    SOAK_CHECK(map.height >= 1 && map.height <= MAP_ROWS, which);
    SOAK_CHECK(map.chipWidth >= 1 && map.chipHeight >= 1, which);
    SOAK_CHECK(map.layerCount >= 1 && map.layerCount <= MAP_LAYER_COUNT, which);
}

void CheckRecords() {
    CheckMap(g_areaMap, 0);
    CheckMap(g_stageMap, 1);
    SOAK_CHECK(g_textMap.width >= 1 && g_textMap.width <= MAP_COLS, 2);
    SOAK_CHECK(g_textMap.height >= 1 && g_textMap.height <= MAP_ROWS, 2);
    const Progress& p = g_progress;
    SOAK_CHECK(p.stage >= 1 && p.stage <= STAGE_COUNT, p.stage);
    SOAK_CHECK(p.area >= 0 && p.area <= LAST_AREA, p.area);
    SOAK_CHECK(p.maxLife >= 0 && p.maxLife <= MAX_LIFE_CAP, p.maxLife);
    for (int i = 0; i < INVENTORY_SIZE; ++i) SOAK_CHECK(p.inventory[i] >= 0, i);
}

template <int N>
const Choice& PickChoice(SoakState& s, const Choice (&choices)[N]) {
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int pick = static_cast<int>(NextRandom(s) % static_cast<uint32_t>(total));
    for (const Choice& c : choices) {
        if (pick < c.weight) return c;
        pick -= c.weight;
    }
    return choices[0];
}

void PressRandomKeys(SoakState& s) {
    if (--s.phaseLeft <= 0) {
        s.menuSpell = !s.menuSpell;
        s.phaseLeft = s.menuSpell ? 300 + static_cast<int>(NextRandom(s) % 600)
                                  : 1000 + static_cast<int>(NextRandom(s) % 4000);
    }
    if (s.holdLeft > 0) {
        --s.holdLeft;
        return;
    }
    const Choice& chosen = s.menuSpell ? PickChoice(s, MENU_CHOICES) : PickChoice(s, CHOICES);
    HeadlessReleaseAllKeys();
    for (int key : chosen.keys) {
        if (key != 0) HeadlessSetKey(key, 1);
    }
    if (s.menuSpell) {
        s.holdLeft = static_cast<int>(NextRandom(s) % 12);  // taps, as menus want
        return;
    }
    // Mostly taps and short holds, now and then a long run.
    s.holdLeft = NextRandom(s) % 8 == 0 ? 30 + static_cast<int>(NextRandom(s) % 170)
                                          : static_cast<int>(NextRandom(s) % 24);
}

void OnSoakFrame(int frame, void* context) {
    SoakState& s = *static_cast<SoakState*>(context);
    const int64_t total = s.framesBefore + frame;
    g_failFrame = total;
    if (frame == 1) SeedRandom(s.seed * 7919u + static_cast<uint32_t>(s.restarts));
    // The hook runs before each frame's input: the previous frame is complete.
    CheckDrawList();
    CheckObjects();
    CheckRecords();
    if (g_sceneState >= 0 && g_sceneState < SCENE_SLOTS) ++s.sceneFrames[g_sceneState];
    PressRandomKeys(s);
    if (total >= s.nextReport) {
        std::printf("soak: frame %lld, scene %d, stage %d area %d, peak memory %ld KB\n",
                    static_cast<long long>(total), g_sceneState, g_progress.stage, g_progress.area,
                    PeakMemoryKb());
        std::fflush(stdout);
        s.nextReport += REPORT_EVERY;
    }
}

}  // namespace

int RunSoak(uint32_t seed, int64_t frames) {
    static SoakState state;
    state = SoakState{};
    state.seed = seed;
    state.random = seed;
    state.nextReport = REPORT_EVERY;
    state.phaseLeft = 1000;
    while (state.framesBefore < frames) {
        HeadlessReset();
        HeadlessSetFrameHook(OnSoakFrame, &state);
        const int64_t left = frames - state.framesBefore;
        HeadlessCloseWindowAtFrame(static_cast<int>(left < 2000000000 ? left : 2000000000));
        WinMain();
        state.framesBefore += HeadlessGetFrameCount();
        if (state.framesBefore < frames) ++state.restarts;  // the program quit from a menu
    }
    std::printf("soak seed %u: frames run %lld, program restarts %d, peak memory %ld KB\n", seed,
                static_cast<long long>(state.framesBefore), state.restarts, PeakMemoryKb());
    std::printf("frames per scene:");
    for (int i = 0; i < SCENE_SLOTS; ++i) {
        if (state.sceneFrames[i] > 0) std::printf(" %d:%lld", i, static_cast<long long>(state.sceneFrames[i]));
    }
    std::printf("\n");
    return 0;
}
