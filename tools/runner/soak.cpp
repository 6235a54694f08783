// Soak mode: random play from a seed. Keys are held for random spans and
// chosen with a bias toward play (arrows, attack, jump, magic and their
// combinations) over leaving menus with Esc; short spells of menu taps now
// and then take the game through its menus and so into every scene.
// The frames are cut into runs of a few thousand frames, so play is spread
// over the whole set instead of staying where a new game starts:
//   - area runs (four in five): progress as if saved at a stage 1..12, with
//     a random set of items and life-ups, entering one of the areas that
//     stage's overview offers straight away (and another one whenever the
//     area ends before the run does). The areas of all twelve overviews are
//     dealt like a shuffled deck, so every area comes up once before any
//     comes up again;
//   - program runs: the whole program from its title, as if its save had
//     reached a random stage, every other one as if the game had been
//     finished once (item select offered).
// At the end it prints the frames spent in each stage's areas and the
// monster kinds met alive in stage play.
// After every frame the shared records are checked against the rules every
// scene relies on:
//   - draw list: every drawn slot (layer 1..19) has an image pointer that is
//     null or points at an aligned handle in the program's static tables
//     (never the stack or the heap, which would dangle once a scene returns);
//   - object arrays (monsters, effects): kinds inside their tables for every
//     live record, sprite slot numbers inside the draw list for all;
//   - map records: headers inside the fixed arrays, chip size not 0;
//   - progress: stage 1..12, area 0..15, max life within its cap, counts >= 0.
#include "soak.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/sound.h"
#include "game/game_state.h"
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

// Menu spells are made of what a player does in a menu: now and then open
// it (Esc), move the cursor down a few rows, choose (X) or go back (Z).
constexpr int MENU_TAP_FRAMES = 2;
constexpr int MENU_GAP_FRAMES = 6;
constexpr int MENU_MACRO_KEYS = 10;
constexpr int ATTRACT_IDLE_FRAMES = 1100;  // the press-key title waits 1000

// Run lengths in frames, and how often a run plays the whole program.
constexpr int AREA_RUN_MIN_FRAMES = 1500;
constexpr int AREA_RUN_SPREAD_FRAMES = 2000;
constexpr int PROGRAM_RUN_MIN_FRAMES = 6000;
constexpr int PROGRAM_RUN_SPREAD_FRAMES = 14000;
constexpr int PROGRAM_RUN_EVERY = 5;  // one run in five

// Random progress for area runs: each item slot owned one time in three,
// life-ups up to 20, magic charges up to 9.
constexpr int ITEM_OWNED_ONE_IN = 3;
constexpr int MAX_LIFE_UPS = 20;
constexpr int MAX_MAGIC_CHARGES = 9;
constexpr int BASE_LIFE = 120;
constexpr int LIFE_PER_UP = 10;

constexpr int OVERVIEW_COLS = 40;
constexpr int OVERVIEW_ROWS = 30;
constexpr int ICON_MARKER_FIRST = 32;
constexpr int ICON_MARKER_LAST = 47;

struct SoakState {
    uint64_t random;
    uint32_t seed;
    int restarts;
    int holdLeft;   // frames the current keys stay down
    int gapLeft;    // frames with no key after a menu tap
    int phaseLeft;  // frames until play and menu spells change over
    bool menuSpell;
    int macro[MENU_MACRO_KEYS];  // keys to tap in the menu spell
    int macroLength;
    int macroNext;
    int64_t framesBefore;  // frames of earlier runs of the program
    int64_t sceneFrames[SCENE_SLOTS];
    int64_t nextReport;
    int lastScene;
    int mostMonsters;                                    // most live monster records seen in one frame
    int64_t monsterFrames;                               // frames with at least one live monster
    bool programRun;                                     // this run plays the whole program from its title
    int64_t areaFrames[STAGE_COUNT + 1][LAST_AREA + 1];  // stage-play frames by stage and area
    bool kindMet[MONSTER_KIND_COUNT];                    // seen alive in stage play
    int areaRuns;
    int programRuns;
    std::vector<std::pair<int, int>> deck;  // (stage, area) still to enter this round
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
    std::fprintf(stderr, "soak: check failed at frame %lld (scene %d): %s [%d]\n", static_cast<long long>(g_failFrame),
                 g_sceneState, what, index);
    std::fflush(stderr);
    std::abort();
}

#define SOAK_CHECK(condition, index)               \
    do {                                           \
        if (!(condition)) Fail(#condition, index); \
    } while (0)

bool InSlotRange(int slot) { return slot >= 0 && slot < SPRITE_SLOT_COUNT; }

void CheckDrawList() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        const SpriteSlot& s = g_spriteSlots[i];
        // Layers outside 1..19 are never drawn (a table may ask for that).
        if (s.layer < 1 || s.layer > SPRITE_LAYER_COUNT || s.image == nullptr) continue;
        const char* p = reinterpret_cast<const char*>(s.image);
        SOAK_CHECK(p >= __executable_start && p + sizeof(int32_t) <= _end, i);
        SOAK_CHECK(reinterpret_cast<uintptr_t>(p) % alignof(int32_t) == 0, i);
        SOAK_CHECK(*s.image >= -1, i);  // a handle, a failed load (-1) or never loaded (0)
    }
}

// Returns the number of live monster records.
int CheckObjects() {
    int live = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i) {
        const MonsterRecord& m = g_monsters[i];
        SOAK_CHECK(InSlotRange(m.spriteSlot), i);
        for (int32_t slot : m.extraSlots) SOAK_CHECK(InSlotRange(slot), i);
        if (m.hp == 0) continue;
        ++live;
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
    return live;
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

void StartMenuMacro(SoakState& s) {
    int n = 0;
    if (NextRandom(s) % 10 < 6) s.macro[n++] = GAME_KEY_ESC;
    const int downs = static_cast<int>(NextRandom(s) % 7);
    for (int i = 0; i < downs; ++i) s.macro[n++] = GAME_KEY_DOWN;
    if (NextRandom(s) % 4 == 0) s.macro[n++] = NextRandom(s) % 2 == 0 ? GAME_KEY_LEFT : GAME_KEY_RIGHT;
    s.macro[n++] = NextRandom(s) % 5 == 0 ? GAME_KEY_Z : GAME_KEY_X;
    s.macroLength = n;
    s.macroNext = 0;
}

void PressRandomKeys(SoakState& s) {
    if (--s.phaseLeft <= 0) {
        s.menuSpell = !s.menuSpell;
        s.phaseLeft =
            s.menuSpell ? 300 + static_cast<int>(NextRandom(s) % 600) : 1000 + static_cast<int>(NextRandom(s) % 4000);
        s.macroLength = 0;
        s.macroNext = 0;
    }
    if (s.holdLeft > 0) {
        --s.holdLeft;
        return;
    }
    HeadlessReleaseAllKeys();
    if (s.gapLeft > 0) {
        --s.gapLeft;
        return;
    }
    if (s.menuSpell) {
        // Tap, gap, tap: a menu reacts to presses, not to holds.
        if (s.macroNext >= s.macroLength) StartMenuMacro(s);
        const int key = s.macro[s.macroNext++];
        HeadlessSetKey(key, 1);
        s.holdLeft = MENU_TAP_FRAMES - 1;
        s.gapLeft = MENU_GAP_FRAMES + static_cast<int>(NextRandom(s) % 20);
        return;
    }
    const Choice& chosen = PickChoice(s, CHOICES);
    for (int key : chosen.keys) {
        if (key != 0) HeadlessSetKey(key, 1);
    }
    // Mostly taps and short holds, now and then a long run.
    s.holdLeft =
        NextRandom(s) % 8 == 0 ? 30 + static_cast<int>(NextRandom(s) % 170) : static_cast<int>(NextRandom(s) % 24);
}

void NoteStagePlay(SoakState& s) {
    const Progress& p = g_progress;
    if (p.stage >= 1 && p.stage <= STAGE_COUNT && p.area >= 0 && p.area <= LAST_AREA) ++s.areaFrames[p.stage][p.area];
    for (int i = 1; i < MAX_MONSTERS; ++i) {
        const MonsterRecord& m = g_monsters[i];
        if (m.hp != 0 && m.kind >= 0 && m.kind < MONSTER_KIND_COUNT) s.kindMet[m.kind] = true;
    }
}

// The areas a stage's overview offers: the numbers above its icons, read
// from the overview map in the data directory. Empty when it cannot be read.
std::vector<int> OfferedAreas(int stage) {
    std::vector<int> areas;
    std::ifstream in("mapdata/stage" + std::to_string(stage) + ".fmf", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t layerBytes = OVERVIEW_COLS * OVERVIEW_ROWS;
    if (bytes.size() < 20 + 2 * layerBytes) return areas;
    const unsigned char* markers = bytes.data() + 20 + layerBytes;
    for (int row = 1; row < OVERVIEW_ROWS; ++row) {
        for (int col = 0; col < OVERVIEW_COLS; ++col) {
            const int m = markers[row * OVERVIEW_COLS + col];
            if (m < ICON_MARKER_FIRST || m > ICON_MARKER_LAST) continue;
            const int area = markers[(row - 1) * OVERVIEW_COLS + col];
            if (area >= 1 && area <= LAST_AREA) areas.push_back(area);
        }
    }
    return areas;
}

// Progress as if saved at `stage` with a random set of items.
void RandomProgress(SoakState& s, int stage) {
    Progress& p = g_progress;
    ApplyNewGameDefaults(g_tryCount);
    for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
        if (slot >= EQUIP_BASE_SLOT && slot < EQUIP_BASE_SLOT + EQUIP_PART_COUNT) continue;  // tier 0 stays
        p.inventory[slot] = NextRandom(s) % ITEM_OWNED_ONE_IN == 0 ? 1 : 0;
    }
    p.inventory[INV_MAGIC_CHARGES] = static_cast<int32_t>(NextRandom(s) % (MAX_MAGIC_CHARGES + 1));
    p.maxLifeBase = BASE_LIFE + LIFE_PER_UP * static_cast<int32_t>(NextRandom(s) % (MAX_LIFE_UPS + 1));
    p.maxLife = p.maxLifeBase;
    p.life = p.maxLifeBase;
    p.stage = stage;
    p.highestStage = stage;
    g_gameCleared = NextRandom(s) % 2 == 0 ? 1 : 0;
}

// One area run: areas entered straight from the saved progress until the
// run's frames are spent (the window closes and the scene returns QUIT).
void PlayAreaRun(SoakState& s) {
    LoadSounds();
    for (;;) {
        if (s.deck.empty()) {
            for (int st = 1; st <= STAGE_COUNT; ++st) {
                std::vector<int> areas = OfferedAreas(st);
                if (areas.empty()) areas.push_back(1);
                for (int a : areas) s.deck.emplace_back(st, a);
            }
            for (size_t i = s.deck.size() - 1; i > 0; --i) {
                std::swap(s.deck[i], s.deck[NextRandom(s) % (i + 1)]);
            }
        }
        const auto [stage, area] = s.deck.back();
        s.deck.pop_back();
        RandomProgress(s, stage);
        g_progress.area = area;
        g_sceneState = SCENE_STAGE_PLAY;
        const int framesBefore = HeadlessGetFrameCount();
        const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life,
                                           g_progress.stage, g_progress.area, &g_progress.inventory);
        // The window closed (the run's frames are spent), or an area that
        // ends without a frame would loop here for ever.
        if (next == SCENE_QUIT || HeadlessGetFrameCount() == framesBefore) break;
    }
    ClearAllSpriteSlots();
    ReleaseAllImages();
    ReleaseAllSounds();
}

void PrintVisits(const SoakState& s) {
    std::printf("area runs %d, program runs %d\n", s.areaRuns, s.programRuns);
    int areasVisited = 0;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        std::printf("stage %d areas visited (area:frames):", stage);
        for (int area = 0; area <= LAST_AREA; ++area) {
            if (s.areaFrames[stage][area] == 0) continue;
            ++areasVisited;
            std::printf(" %d:%lld", area, static_cast<long long>(s.areaFrames[stage][area]));
        }
        std::printf("\n");
    }
    int kinds = 0;
    std::printf("monster kinds met alive in stage play:");
    for (int k = 0; k < MONSTER_KIND_COUNT; ++k) {
        if (!s.kindMet[k]) continue;
        ++kinds;
        std::printf(" %d", k);
    }
    std::printf("\n%d areas visited, %d monster kinds met\n", areasVisited, kinds);
}

void OnSoakFrame(int frame, void* context) {
    SoakState& s = *static_cast<SoakState*>(context);
    const int64_t total = s.framesBefore + frame;
    g_failFrame = total;
    if (frame == 1 && s.programRun) {
        SeedRandom(s.seed * 7919u + static_cast<uint32_t>(s.restarts));
        // Every other run plays as someone who has finished the game once,
        // so the title offers the item-select start too.
        if ((s.seed + s.restarts) % 2 == 1) g_gameCleared = 1;
        // And as if the save had reached some stage, so CONTINUE leads into
        // any stage's overview and areas, not only the first.
        const int stage = 1 + static_cast<int>(NextRandom(s) % STAGE_COUNT);
        g_progress.stage = stage;
        g_progress.highestStage = stage;
        g_progress.area = 0;
    }
    // The hook runs before each frame's input: the previous frame is complete.
    CheckDrawList();
    const int live = CheckObjects();
    CheckRecords();
    if (live > s.mostMonsters) s.mostMonsters = live;
    if (live > 0) ++s.monsterFrames;
    if (g_sceneState >= 0 && g_sceneState < SCENE_SLOTS) ++s.sceneFrames[g_sceneState];
    if (g_sceneState == SCENE_STAGE_PLAY) NoteStagePlay(s);
    if (g_sceneState != s.lastScene && (g_sceneState == SCENE_PRESS_KEY || g_sceneState == SCENE_PRESS_KEY_RETURN) &&
        NextRandom(s) % 2 == 0) {
        // Half the time the player leaves the press-key title alone long
        // enough for the attract parade to start.
        s.holdLeft = 0;
        s.gapLeft = ATTRACT_IDLE_FRAMES;
    }
    s.lastScene = g_sceneState;
    PressRandomKeys(s);
    if (total >= s.nextReport) {
        std::printf("soak: frame %lld, scene %d, stage %d area %d, peak memory %ld KB\n", static_cast<long long>(total),
                    g_sceneState, g_progress.stage, g_progress.area, PeakMemoryKb());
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
    state.lastScene = -1;
    while (state.framesBefore < frames) {
        HeadlessReset();
        HeadlessSetFrameHook(OnSoakFrame, &state);
        const int64_t left = frames - state.framesBefore;
        const int run = state.areaRuns + state.programRuns;
        state.programRun = run % PROGRAM_RUN_EVERY == PROGRAM_RUN_EVERY - 1;
        const int length =
            state.programRun ? PROGRAM_RUN_MIN_FRAMES + static_cast<int>(NextRandom(state) % PROGRAM_RUN_SPREAD_FRAMES)
                             : AREA_RUN_MIN_FRAMES + static_cast<int>(NextRandom(state) % AREA_RUN_SPREAD_FRAMES);
        HeadlessCloseWindowAtFrame(static_cast<int>(left < length ? left : length));
        if (state.programRun) {
            ++state.programRuns;
            WinMain();
        } else {
            ++state.areaRuns;
            SeedRandom(state.seed * 7919u + static_cast<uint32_t>(run));
            PlayAreaRun(state);
        }
        if (HeadlessGetFrameCount() == 0) {
            std::fprintf(stderr, "soak: the program ended before its first frame\n");
            return 1;
        }
        state.framesBefore += HeadlessGetFrameCount();
        if (state.framesBefore < frames) ++state.restarts;
    }
    std::printf("soak seed %u: frames run %lld, runs after the first %d, peak memory %ld KB\n", seed,
                static_cast<long long>(state.framesBefore), state.restarts, PeakMemoryKb());
    std::printf("frames with monsters %lld, most monsters at once %d\n", static_cast<long long>(state.monsterFrames),
                state.mostMonsters);
    std::printf("frames per scene:");
    for (int i = 0; i < SCENE_SLOTS; ++i) {
        if (state.sceneFrames[i] > 0) std::printf(" %d:%lld", i, static_cast<long long>(state.sceneFrames[i]));
    }
    std::printf("\n");
    PrintVisits(state);
    return 0;
}
