// Stage play over any area map: any bytes as the map of an area, entered by
// RunStagePlayScene and played for a second with keys from the input, so the
// hero, the camera, the monsters and the drawing all meet whatever the
// reader let through. The sample tables sit beside it; there are no pictures
// or sounds, so the map alone decides. After every frame the draw list, the
// object arrays and the map record must hold their rules.
#include <cstdio>

#include "fuzz_support.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"

namespace {

constexpr int PLAY_FRAMES = 60;
constexpr int KEYS[] = {GAME_KEY_LEFT, GAME_KEY_RIGHT, GAME_KEY_UP, GAME_KEY_DOWN, GAME_KEY_Z, GAME_KEY_X, GAME_KEY_C};

void CheckState() {
    CheckDrawList();
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        FUZZ_CHECK(e.spriteSlot >= 0 && e.spriteSlot < SPRITE_SLOT_COUNT);
        FUZZ_CHECK(e.kind >= 0 && e.kind < EFFECT_KIND_COUNT);
    }
    for (int i = 0; i < MAX_MONSTERS; ++i) {
        const MonsterRecord& m = g_monsters[i];
        FUZZ_CHECK(m.spriteSlot >= 0 && m.spriteSlot < SPRITE_SLOT_COUNT);
        if (m.hp != 0) FUZZ_CHECK(i > 0 && m.kind >= 0 && m.kind < MONSTER_KIND_COUNT);
    }
    CheckMapHeader(g_areaMap);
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
    EnterFuzzWorkDir("area_play");
    CopySeedFile("effect_data/sample", "grp/efect_data.csv");
    CopySeedFile("monster_data/sample", "grp/monster_data.csv");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRandom random{FuzzHash(data, size)};
    const int stage = 1 + static_cast<int>(random.Next() % STAGE_COUNT);
    const int area = static_cast<int>(random.Next() % (LAST_AREA + 1));
    char path[64];
    std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", stage, area);
    WriteFuzzFile(path, data, size);

    HeadlessReset();
    HeadlessSetFrameHook(OnFrame, &random);
    HeadlessCloseWindowAtFrame(PLAY_FRAMES);
    ApplyNewGameDefaults(1);
    g_progress.stage = stage;
    g_progress.area = area;
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        if (random.Next() % 4 == 0) g_progress.inventory[i] = static_cast<int>(random.Next() % 3);
    }
    g_progress.life = g_progress.maxLife;
    g_sceneState = SCENE_STAGE_PLAY;
    const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, stage, area,
                                       &g_progress.inventory);
    FUZZ_CHECK(next == SCENE_QUIT);
    CheckState();
    RemoveFuzzFile(path);
    ReleaseAllImages();
    return 0;
}
