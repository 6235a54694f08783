// The stage overview scene: between areas the hero's figure walks the paths
// of the stage map, his life refills, and standing on the entrance of an
// area not yet cleared enters it. After the boss area the next stage begins.
#include "game/frame/frame.h"
#include "game/frame/save_file.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/frame/sprites.h"
#include "game/frame/system_images.h"
#include "game/hero/items.h"
#include "game/menus/options_menu.h"
#include "game/overview/overview_map.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "game/stage/hud.h"
#include "game/stage/stage_play.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int g_mapRefill = 0;
int g_mapEntering = 0;

namespace {

constexpr int ARRIVAL_REFILL = 500;
constexpr int EASY_CLEAR_REFILL = 500;
constexpr int CLEAR_REFILL_PER_STAGE = 8;
constexpr int CLEAR_REFILL_BASE = 32;
constexpr int ENTER_BLINK_FRAMES = 30;
constexpr int FOOTSTEP_PERIOD = 14;
constexpr int FOOTSTEP_VOLUME = 160;

constexpr int SLOT_STAGE_LABEL = 250;
constexpr int SLOT_STAGE_TENS = 251;
constexpr int SLOT_STAGE_ONES = 252;

// Max life from the best helmet owned; each later test overrides the earlier.
int MaxLifeFromHelmet(const Inventory& inventory, int maxLifeBase, int maxLife) {
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_BASE)] > 0) maxLife = maxLifeBase;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_1)] > 0) maxLife = maxLifeBase / 10 * 12;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_2)] > 0) maxLife = maxLifeBase / 10 * 14;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_3)] > 0) maxLife = maxLifeBase / 10 * 16;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_SPECIAL)] > 0) maxLife = maxLifeBase / 10 * 8;
    return maxLife;
}

bool IsAreaNumber(int area) { return area >= 0 && area < AREA_COUNT; }

// Reads the direction keys pressed this frame while the figure stands; a
// later key overrides an earlier one where a path leads that way.
void ReadWalkKeys(MapWalker& w) {
    struct WalkKey {
        int key;
        int dx;
        int dy;
        int direction;
    };
    static constexpr WalkKey KEYS[4] = {
        {GAME_KEY_LEFT, -8, 0, WALK_LEFT},
        {GAME_KEY_RIGHT, 8, 0, WALK_RIGHT},
        {GAME_KEY_DOWN, 0, 8, WALK_DOWN},
        {GAME_KEY_UP, 0, -8, WALK_UP},
    };
    for (const WalkKey& k : KEYS) {
        if (IsKeyPressed(k.key) && GetStageCellAtPixel(STAGE_LAYER_PATHS, w.x + k.dx, w.y + k.dy) != 0) {
            w.direction = k.direction;
        }
    }
}

void DrawStagePaths() {
    const TileMap& map = g_stageMap;
    for (int r = 0; r < STAGE_MAP_ROWS; ++r) {
        for (int c = 0; c < STAGE_MAP_COLS; ++c) {
            const int v = GetMapCell(map, STAGE_LAYER_PATHS, c, r);
            const int image = v >= 0 && v < STAGE_TILE_COUNT ? g_stageTiles[v] : -1;
            BlitImage(c * map.chipWidth, r * map.chipHeight, image, 1);
        }
    }
}

void PlaceStageNumber(int stage) {
    const int shown = stage < 0 ? 0 : stage;
    const int tens = shown / 10 % 10;
    SetScreenSprite(SLOT_STAGE_LABEL, 32, 24, &g_labelImages[LABEL_STAGE]);
    SetScreenSprite(SLOT_STAGE_TENS, 80, 24, &g_digitGlyphs[tens]);
    if (tens == 0) g_spriteSlots[SLOT_STAGE_TENS].layer = 0;
    SetScreenSprite(SLOT_STAGE_ONES, 88, 24, &g_digitGlyphs[shown % 10]);
}

// One visit to the overview: the hero's life while it refills, the stage and
// the area he stands on, and the frame counter of the footsteps and of the
// entering blink.
struct OverviewVisit {
    int maxLifeBase;
    int maxLife;
    int life;
    int shownLife;
    int stage;
    int area;
    int counter;
};

// Arrival: after the boss area the next stage begins (and is saved); the
// refill of this arrival is set, the figure placed on its marker and the
// overview's pictures loaded.
void ArriveOnOverview(OverviewVisit& v, int32_t* stagePtr, int32_t* areaPtr) {
    v.maxLife = MaxLifeFromHelmet(g_mapInventory, v.maxLifeBase, v.maxLife);
    g_keyPosition = KeyPosition{0, 0};

    if (v.area == LAST_AREA && v.stage < STAGE_COUNT && g_escapedArea == 0) {
        v.area = 0;
        ++v.stage;
        *areaPtr = v.area;
        *stagePtr = v.stage;
        WriteSave();
    }

    LoadStageMap(v.stage);

    if (v.area == 0) {
        v.life = 0;
        g_mapRefill = ARRIVAL_REFILL;
        g_escapedArea = 0;
        BuildAreaTable();
    } else if (g_escapedArea == 0) {
        g_mapRefill = g_easyMode == 1 ? EASY_CLEAR_REFILL : v.stage * CLEAR_REFILL_PER_STAGE + CLEAR_REFILL_BASE;
        if (IsAreaNumber(v.area)) {
            g_areas[v.area].present = 0;
            g_areas[v.area].blinkTimer = AREA_BLINK_FRAMES;
        }
    }
    // Otherwise the area was left from the pause menu: the refill pending
    // when it was entered is given again.

    v.shownLife = v.life;
    if (v.maxLife > MAX_LIFE_CAP) v.maxLife = MAX_LIFE_CAP;
    if (v.life + g_mapRefill > v.maxLife) g_mapRefill = v.maxLife - v.life;

    PlaceMapWalker(v.area);
    MapWalker& walker = g_mapWalker;
    walker.direction = WALK_STANDING;
    walker.frame = 0;
    walker.stepCounter = 0;
    walker.drawOffsetX = WALKER_DRAW_OFFSET_X;
    walker.drawOffsetY = WALKER_DRAW_OFFSET_Y;
    walker.layer = 1;

    LoadMapWalkerImages();
    LoadEffectSheets();
    ReadEffectData();
    LoadImageTiles("grp/item.png", ITEM_ICON_COUNT, 6, 10, 16, 16, g_itemImages);
    g_pickupHighlight = PickupHighlight{};
    LoadSystemImages();
    ClearAllSpriteSlots();
    ResetCamera(CAMERA_FREE);
    ClearStageEffects();

    if (g_optionMapItems == 1) BuildAreaItemIcons();

    if (v.area == 0) {
        StartTuneOnce(g_bgm[BGM_STAGE_MAP]);
    }
    v.counter = 0;
}

// One frame of the figure: blinking while it enters an area (true once the
// blink is over), walking a path with its footsteps, or standing, where an
// entrance of an area not yet cleared starts the entering and the direction
// keys start a walk. The life refill moves on one point a frame.
bool StepOverviewFrame(OverviewVisit& v) {
    MapWalker& walker = g_mapWalker;
    if (g_mapEntering == 1) {
        walker.layer = v.counter % 2;
        SubmitMapWalkerSprites();
        ++v.counter;
        if (v.counter > ENTER_BLINK_FRAMES) return true;
    } else if (walker.direction != WALK_STANDING || walker.x != walker.targetX || walker.y != walker.targetY) {
        if (v.counter % 2 == 0) WalkMapPath();
        if (v.counter == 0) PlaySoundEffect(SE_FOOTSTEP, FOOTSTEP_VOLUME, SE_MODE_SKIP_IF_PLAYING, 0, 0);
        v.counter = (v.counter + 1) % FOOTSTEP_PERIOD;
        SubmitMapWalkerSprites();
    } else {
        const int marker = GetStageCellAtPixel(STAGE_LAYER_MARKERS, walker.x, walker.y);
        if (marker >= 1 && marker <= LAST_AREA && g_areas[marker].present == 1) {
            g_mapEntering = 1;
            v.area = marker;
            v.counter = 0;
        } else {
            ReadWalkKeys(walker);
            walker.frame -= walker.frame % 2;
            v.counter = 0;
        }
        SubmitMapWalkerSprites();
    }

    if (v.shownLife < v.life) ++v.shownLife;
    if (v.shownLife > v.life) --v.shownLife;
    if (g_mapRefill > 0) {
        ++v.life;
        --g_mapRefill;
    }
    return false;
}

// The frame's picture: area icons, head-up display, paths, life gauge,
// inventory bar and stage number.
void DrawOverviewFrame(const OverviewVisit& v) {
    SubmitAreaIconSprites();
    DrawHudTryCount();
    DrawHudPlayTime();
    PlaceModeLabels();

    ClearRenderTarget(nullptr);
    DrawStagePaths();
    DrawLifeGauge(v.maxLife, v.life, g_mapRefill, v.shownLife);
    DrawInventoryBar(g_mapInventory);
    PlaceStageNumber(v.stage);
    DrawSprites();
}

}  // namespace

int RunStageMapScene(int32_t* maxLifeBasePtr, int32_t* maxLifePtr, int32_t* lifePtr, int32_t* stagePtr,
                     int32_t* areaPtr, Inventory* inventory) {
    OverviewVisit v{*maxLifeBasePtr, *maxLifePtr, *lifePtr, 0, *stagePtr, *areaPtr, 0};
    g_mapInventory = *inventory;
    g_mapEntering = 0;
    ArriveOnOverview(v, stagePtr, areaPtr);

    for (;;) {
        PaceFrame();
        if (PumpMessages() != 0) {
            *areaPtr = 1;
            return SCENE_QUIT;
        }
        ReadInput();

        if (StepOverviewFrame(v)) {
            *maxLifeBasePtr = v.maxLifeBase;
            *lifePtr = v.life + g_mapRefill;
            *stagePtr = v.stage;
            *areaPtr = v.area;
            ClearRenderTarget(nullptr);
            ReleaseAllImages();
            return SCENE_STAGE_PLAY;
        }
        DrawOverviewFrame(v);
    }
}
