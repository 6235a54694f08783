// The stage overview scene over any overview map: any bytes as the overview
// of a stage (and as the maps of its areas, for the map-items icons), shown
// by RunStageMapScene for a second and a half with keys from the input. The
// sample tables sit beside it; there are no pictures or sounds, so the map
// alone decides. After every frame the draw list, the area table and the map
// record must hold their rules.
#include <cstdio>

#include "fuzz_support.h"
#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "headless.h"
#include "platform.h"

namespace {

constexpr int PLAY_FRAMES = 90;
constexpr int KEYS[] = {GAME_KEY_LEFT, GAME_KEY_RIGHT, GAME_KEY_UP, GAME_KEY_DOWN,
                        GAME_KEY_Z,    GAME_KEY_X,     GAME_KEY_C,  GAME_KEY_ESC};

void CheckState() {
    CheckDrawList();
    for (const SpriteSlot& s : g_spriteSlots) FUZZ_CHECK(s.layer >= 0 && s.layer <= SPRITE_LAYER_COUNT);
    for (const AreaEntry& a : g_areas) {
        FUZZ_CHECK(a.present == 0 || a.present == 1);
        FUZZ_CHECK(a.kind >= 0 && a.kind < AREA_COUNT);
    }
    FUZZ_CHECK(g_mapWalker.frame >= 0 && g_mapWalker.frame < MAP_BODY_FRAME_COUNT);
    CheckMapHeader(g_stageMap);
}

void OnFrame(int frame, void* context) {
    FuzzRandom& random = *static_cast<FuzzRandom*>(context);
    if (frame == 1) SeedRandom(static_cast<uint32_t>(random.Next()));
    if (frame > 1) CheckState();
    if (frame % 3 == 1) {
        HeadlessReleaseAllKeys();
        const uint32_t bits = random.Next();
        for (int k = 0; k < 8; ++k) {
            if ((bits >> (3 * k)) % 5 == 0) HeadlessSetKey(KEYS[k], 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("stage_map_play");
    CopySeedFile("effect_data/sample", "grp/efect_data.csv");
    CopySeedFile("monster_data/sample", "grp/monster_data.csv");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRandom random{FuzzHash(data, size)};
    int stage = 1 + static_cast<int>(random.Next() % STAGE_COUNT);
    int area = static_cast<int>(random.Next() % (LAST_AREA + 1));
    char path[64];
    std::snprintf(path, sizeof path, "mapdata/stage%d.fmf", stage);
    WriteFuzzFile(path, data, size);
    std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", stage, 1 + area % 14);
    WriteFuzzFile(path, data, size);

    HeadlessReset();
    HeadlessSetFrameHook(OnFrame, &random);
    HeadlessCloseWindowAtFrame(PLAY_FRAMES);
    ApplyNewGameDefaults(1);
    g_escapedArea = static_cast<int>(random.Next() % 2);
    g_optionMapItems = static_cast<int>(random.Next() % 2);
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        if (random.Next() % 4 == 0) g_progress.inventory[i] = static_cast<int>(random.Next() % 3);
    }
    g_sceneState = SCENE_STAGE_MAP;
    const int next = RunStageMapScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, &stage, &area,
                                      &g_progress.inventory);
    FUZZ_CHECK(next == SCENE_QUIT || next == SCENE_STAGE_PLAY || next == SCENE_TITLE_MENU || next == SCENE_PRESS_KEY);
    FUZZ_CHECK(stage >= 1 && stage <= STAGE_COUNT && area >= 0 && area <= LAST_AREA);
    CheckState();
    ReleaseAllImages();
    return 0;
}
