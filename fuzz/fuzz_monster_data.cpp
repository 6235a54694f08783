// The monster table: any bytes as "grp/monster_data.csv", read by
// ReadMonsterData as stage play does on entering an area, then a second and
// a half of play in a small walled room holding monsters of a dozen kinds
// (chosen from the input), so the behaviours run on whatever numbers the
// reader let through. After every frame the draw list and the object array
// must hold their rules.
#include <cstdio>
#include <cstring>

#include "fuzz_support.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"

namespace {

constexpr int PLAY_FRAMES = 90;
constexpr int STAGE = 2;
constexpr int AREA = 3;
constexpr int ROOM_COLS = 60;
constexpr int ROOM_ROWS = 30;
constexpr int KINDS_PER_ROOM = 12;
constexpr int KEYS[] = {GAME_KEY_LEFT, GAME_KEY_RIGHT, GAME_KEY_UP, GAME_KEY_DOWN, GAME_KEY_Z, GAME_KEY_X, GAME_KEY_C};

// The map code that places a monster kind.
int CodeOfKind(int kind) {
    return kind <= LAST_LOW_MONSTER_CODE - FIRST_MONSTER_CODE ? kind + FIRST_MONSTER_CODE
                                                              : kind + HIGH_MONSTER_KIND_OFFSET;
}

// A walled room with a floor, the hero's start on the left and the chosen
// kinds standing along the floor.
void WriteRoom(FuzzRandom& random) {
    static uint8_t bytes[FMF_CELLS_OFFSET + MAP_LAYER_COUNT * ROOM_ROWS * ROOM_COLS];
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, "FMF_", 4);
    bytes[FMF_SIZE_OFFSET] = ROOM_COLS;
    bytes[FMF_SIZE_OFFSET + 4] = ROOM_ROWS;
    bytes[16] = MAP_CHIP_SIZE;
    bytes[17] = MAP_CHIP_SIZE;
    bytes[18] = MAP_LAYER_COUNT;
    bytes[19] = 8;
    auto cell = [](int layer, int col, int row) -> uint8_t& {
        return bytes[FMF_CELLS_OFFSET + (layer * ROOM_ROWS + row) * ROOM_COLS + col];
    };
    for (int col = 0; col < ROOM_COLS; ++col) {
        cell(MAP_LAYER_ATTRIBUTES, col, 0) = CELL_WALL;
        cell(MAP_LAYER_ATTRIBUTES, col, ROOM_ROWS - 2) = CELL_WALL;
        cell(MAP_LAYER_ATTRIBUTES, col, ROOM_ROWS - 1) = CELL_WALL;
        cell(MAP_LAYER_MAIN, col, ROOM_ROWS - 2) = 1;
    }
    for (int row = 0; row < ROOM_ROWS; ++row) {
        cell(MAP_LAYER_ATTRIBUTES, 0, row) = CELL_WALL;
        cell(MAP_LAYER_ATTRIBUTES, ROOM_COLS - 1, row) = CELL_WALL;
    }
    for (int row = 10; row < ROOM_ROWS - 2; row += 6) cell(MAP_LAYER_ATTRIBUTES, 20, row) = CELL_LADDER;
    cell(MAP_LAYER_OBJECTS, 3, ROOM_ROWS - 3) = MARKER_START_RIGHT;
    for (int i = 0; i < KINDS_PER_ROOM; ++i) {
        const int kind = static_cast<int>(random.Next() % MONSTER_KIND_COUNT);
        const int col = 8 + 4 * i;
        const int row = i % 2 == 0 ? ROOM_ROWS - 3 : 8 + static_cast<int>(random.Next() % 12);
        cell(MAP_LAYER_OBJECTS, col, row) = static_cast<uint8_t>(CodeOfKind(kind));
        // Some carry an item (the cell above holds 80 + item kind).
        if (random.Next() % 3 == 0) {
            cell(MAP_LAYER_OBJECTS, col, row - 1) = static_cast<uint8_t>(80 + random.Next() % 80);
        }
    }
    char path[64];
    std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", STAGE, AREA);
    WriteFuzzFile(path, bytes, sizeof bytes);
}

void CheckState() {
    CheckDrawList();
    for (int i = 0; i < MAX_MONSTERS; ++i) {
        const MonsterRecord& m = g_monsters[i];
        FUZZ_CHECK(m.spriteSlot >= 0 && m.spriteSlot < SPRITE_SLOT_COUNT);
        for (int32_t slot : m.extraSlots) FUZZ_CHECK(slot >= 0 && slot < SPRITE_SLOT_COUNT);
        if (m.hp != 0) FUZZ_CHECK(i > 0 && m.kind >= 0 && m.kind < MONSTER_KIND_COUNT);
    }
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        FUZZ_CHECK(g_effects[i].spriteSlot >= 0 && g_effects[i].spriteSlot < SPRITE_SLOT_COUNT);
        FUZZ_CHECK(g_effects[i].kind >= 0 && g_effects[i].kind < EFFECT_KIND_COUNT);
    }
}

void OnFrame(int frame, void* context) {
    FuzzRandom& random = *static_cast<FuzzRandom*>(context);
    if (frame == 1) SeedRandom(static_cast<uint32_t>(random.Next()));
    if (frame > 1) CheckState();
    if (frame % 4 == 1) {
        HeadlessReleaseAllKeys();
        const uint32_t bits = random.Next();
        for (int k = 0; k < 7; ++k) {
            if ((bits >> (3 * k)) % 4 == 0) HeadlessSetKey(KEYS[k], 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("monster_data");
    CopySeedFile("effect_data/sample", "grp/efect_data.csv");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("grp/monster_data.csv", data, size);
    FuzzRandom random{FuzzHash(data, size)};
    WriteRoom(random);
    std::memset(g_monsterKinds, 0, sizeof g_monsterKinds);

    HeadlessReset();
    HeadlessSetFrameHook(OnFrame, &random);
    HeadlessCloseWindowAtFrame(PLAY_FRAMES);
    g_easyMode = static_cast<int>(random.Next() % 2);
    ApplyNewGameDefaults(1);
    g_progress.stage = STAGE;
    g_progress.area = AREA;
    g_progress.life = g_progress.maxLife;
    g_sceneState = SCENE_STAGE_PLAY;
    const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, STAGE, AREA,
                                       &g_progress.inventory);
    FUZZ_CHECK(next == SCENE_QUIT);
    CheckState();
    ReleaseAllImages();
    return 0;
}
