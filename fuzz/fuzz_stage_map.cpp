// The stage-map reader: any bytes as the overview map of a stage (and as the
// area map of its area 1), loaded by LoadStageMap as the overview scene does,
// then the area table, the figure's placing and walking, and the sprites of
// icons, figure and map items built from whatever was read.
#include <cstdio>

#include "fuzz_support.h"
#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/hero/items.h"
#include "game/overview/overview_map.h"
#include "game/stage/tile_map.h"
#include "platform.h"

namespace {

// A plain stage, the one whose maps disguise items, the one with the statue.
constexpr int STAGES[] = {2, 10, 11};

template <typename T, int N>
bool PointsInto(const int32_t* image, const T (&table)[N]) {
    const int32_t* first = reinterpret_cast<const int32_t*>(&table[0]);
    const int32_t* end = reinterpret_cast<const int32_t*>(&table[N]);
    return image >= first && image < end;
}

// Every shown slot of the overview draws nothing or an entry of one of its
// picture tables.
void CheckSlots() {
    CheckDrawList();
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        const SpriteSlot& s = g_spriteSlots[i];
        FUZZ_CHECK(s.layer >= 0 && s.layer <= SPRITE_LAYER_COUNT);
        if (s.image == nullptr) continue;
        FUZZ_CHECK(PointsInto(s.image, g_areaIconImages) || PointsInto(s.image, g_miniItemImages) ||
                   PointsInto(s.image, g_mapPlayerImages));
        FUZZ_CHECK(*s.image >= -1);
    }
}

void CheckRecords() {
    CheckMapHeader(g_stageMap);
    for (const AreaEntry& a : g_areas) {
        FUZZ_CHECK(a.present == 0 || a.present == 1);
        FUZZ_CHECK(a.kind >= 0 && a.kind < AREA_COUNT);
        FUZZ_CHECK(a.blinkTimer >= 0);
    }
    const MapWalker& w = g_mapWalker;
    FUZZ_CHECK(w.frame >= 0 && w.frame < MAP_BODY_FRAME_COUNT);
    FUZZ_CHECK(w.stepCounter >= 0 && w.stepCounter < 6);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("stage_map");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRandom random{FuzzHash(data, size)};
    const int stage = STAGES[random.Next() % 3];
    char path[64];
    std::snprintf(path, sizeof path, "mapdata/stage%d.fmf", stage);
    WriteFuzzFile(path, data, size);
    std::snprintf(path, sizeof path, "mapdata/stage%d_1.fmf", stage);
    WriteFuzzFile(path, data, size);

    ClearAllSpriteSlots();
    g_mapWalker = MapWalker{};
    g_mapWalker.layer = 1;
    LoadStageMap(stage);
    LoadMapWalkerImages();
    FUZZ_CHECK(g_mapStage == stage);
    BuildAreaTable();
    CheckRecords();

    for (int i = 0; i < INVENTORY_SIZE; ++i) g_mapInventory[i] = static_cast<int>(random.Next() % 3);
    for (int visit = 0; visit < 4; ++visit) {
        g_escapedArea = static_cast<int>(random.Next() % 2);
        PlaceMapWalker(static_cast<int>(random.Next() % AREA_COUNT));
        static const int DIRECTIONS[] = {WALK_STANDING, WALK_DOWN, WALK_LEFT, WALK_RIGHT, WALK_UP};
        for (int step = 0; step < 120; ++step) {
            if (g_mapWalker.direction == WALK_STANDING) g_mapWalker.direction = DIRECTIONS[random.Next() % 5];
            WalkMapPath();
            if (step % 50 == 0) {
                const int a = static_cast<int>(random.Next() % AREA_COUNT);
                if (g_areas[a].present == 1) {
                    g_areas[a].present = 0;
                    g_areas[a].blinkTimer = AREA_BLINK_FRAMES;
                }
            }
            SubmitAreaIconSprites();
            SubmitMapWalkerSprites();
            if (step % 8 == 0) {
                CheckRecords();
                CheckSlots();
            }
        }
    }
    BuildAreaItemIcons();
    CheckSlots();
    // The overview's probe outside the map reads open ground.
    FUZZ_CHECK(GetStageCellAtPixel(STAGE_LAYER_PATHS, -1, -1) == 0);
    FUZZ_CHECK(GetStageCellAtPixel(STAGE_LAYER_MARKERS, 1 << 30, 1 << 30) == 0);
    ReleaseAllImages();
    return 0;
}
