// Start-up, the scene loop, the press-key title, the options loop and
// shut-down: the spine of the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "game/frame/sound.h"
#include "game/game_state.h"
#include "game/stage/camera.h"
#include "platform.h"

int g_sceneState = SCENE_PRESS_KEY;
Progress g_progress;
int g_optionScreenSize = 0;
int g_itemSelectMode = 0;
int g_escapedArea = 0;

namespace {

constexpr int VSYNC_TEST_PRESENTS = 30;
constexpr int VSYNC_GOOD_INTERVALS = 6;
constexpr int VSYNC_TOLERANCE_US = 500;
constexpr int PRESS_KEY_IDLE_FRAMES = 1000;

// Presents up to 30 frames and trusts the vertical blank to pace the game
// only when 6 of the intervals fall within half a millisecond of the period.
void TestVBlankPacing() {
    FrameTimer& t = g_frameTimer;
    PresentFrame();
    t.now = QueryMicroseconds();
    t.softwareTiming = 1;
    int good = 0;
    for (int i = 0; i < VSYNC_TEST_PRESENTS; ++i) {
        PresentFrame();
        t.previous = t.now;
        t.now = QueryMicroseconds();
        const int64_t interval = t.now - t.previous;
        if (interval > t.period - VSYNC_TOLERANCE_US && interval < t.period + VSYNC_TOLERANCE_US) {
            ++good;
            if (good == VSYNC_GOOD_INTERVALS) {
                t.softwareTiming = 0;
                return;
            }
        }
    }
}

// The files the game cannot be played without: the words and digits of every
// screen, the monsters' numbers, the overview of each stage (the first also
// stands in for a missing one) and the map every missing area falls back to.
// Anything else may be missing: it is named when it fails to load, and the
// game goes on without it.
constexpr const char* REQUIRED_DATA_FILES[] = {
    "grp/system.png",     "grp/monster_data.csv", "mapdata/stage0_0.fmf", "mapdata/stage1.fmf",  "mapdata/stage2.fmf",
    "mapdata/stage3.fmf", "mapdata/stage4.fmf",   "mapdata/stage5.fmf",   "mapdata/stage6.fmf",  "mapdata/stage7.fmf",
    "mapdata/stage8.fmf", "mapdata/stage9.fmf",   "mapdata/stage10.fmf",  "mapdata/stage11.fmf", "mapdata/stage12.fmf",
};
constexpr int MISSING_FILES_NAMED = 4;  // the line names this many, then counts the rest

bool IsRegularFile(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// Looks for the files the game cannot run without, in the working folder
// where every data path starts. When some are missing, one line on standard
// error says which, where the game looked and how to make them.
bool CheckDataFolder() {
    char missing[512] = "";
    int count = 0;
    size_t used = 0;
    for (const char* path : REQUIRED_DATA_FILES) {
        if (IsRegularFile(path)) continue;
        ++count;
        if (count <= MISSING_FILES_NAMED && used < sizeof missing) {
            const int n = std::snprintf(missing + used, sizeof missing - used, "%s%s", count > 1 ? ", " : "", path);
            if (n > 0) used += static_cast<size_t>(n);
        }
    }
    if (count == 0) return true;
    char folder[1024];
    if (getcwd(folder, sizeof folder) == nullptr) std::snprintf(folder, sizeof folder, "the current folder");
    char more[32] = "";
    if (count > MISSING_FILES_NAMED) std::snprintf(more, sizeof more, " and %d more", count - MISSING_FILES_NAMED);
    std::fprintf(stderr,
                 "vellmarch: the game data is missing from %s (%s%s): the game runs in the folder that holds its "
                 "grp, sound and mapdata folders; scripts/play in the game's source folder builds the sample data "
                 "and starts the game there (see README.md)\n",
                 folder, missing, more);
    return false;
}

// Start-up in the order of the program's rules; 0, or the exit status of a
// program that cannot start.
int StartUp() {
    g_sceneState = SCENE_PRESS_KEY;
    if (!CheckDataFolder()) return EXIT_DATA_MISSING;
    SetWindowCaption("Vellmarch  ver2.01");
    SelectWindowIcon(102);
    SelectWindowIcon(103);
    ConfigureScreen(SCREEN_WIDTH, SCREEN_HEIGHT, 16, FRAME_RATE);
    SetWindowScale(2.0, -1.0);
    ChangeWindowMode(1);
    SetUpscaleFilter(UPSCALE_NEAREST, 0);
    EnableVBlankWait(1);
    // The platform says why it could not start; a game that cannot show a
    // window must not run on unseen, nor end as if all went well.
    if (StartPlatform() != 0) return EXIT_START_FAILED;
    SelectRenderTarget(TARGET_BACK_SCREEN);
    g_frameTimer.period = FRAME_PERIOD_US;
    g_frameTimer.now = QueryMicroseconds();
    SelectRenderTarget(TARGET_BACK_SCREEN);
    TestVBlankPacing();
    LoadSounds();
    ApplyNewGameDefaults(0);
    ReadSave();
    return 0;
}

void ShutDown() {
    ClearRenderTarget(nullptr);
    ReleaseAllImages();
    ReleaseAllSounds();
    StopPlatform();
}

int RunScene(int state) {
    switch (state) {
        case SCENE_PRESS_KEY:
        case SCENE_PRESS_KEY_RETURN:
            return RunPressKeyScene();
        case SCENE_TITLE_MENU:
            return RunTitleMenuScene();
        case SCENE_CONTINUE:
            return RunContinueScene();
        case SCENE_STAGE_MAP: {
            const int next = RunStageMapScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life,
                                              &g_progress.stage, &g_progress.area, &g_progress.inventory);
            WriteSave();
            return next;
        }
        case SCENE_STAGE_PLAY: {
            const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life,
                                               g_progress.stage, g_progress.area, &g_progress.inventory);
            WriteSave();
            return next;
        }
        case SCENE_ATTRACT:
            return RunAttractParadeScene();
        case SCENE_OPTIONS:
            return RunOptionsScene();
        case SCENE_ITEM_SELECT:
            return RunItemSelectScene();
        default:
            return SCENE_QUIT;
    }
}

}  // namespace

void ApplyNewGameDefaults(int tryCount) {
    const int life = g_easyMode == 1 ? 240 : 120;
    g_progress.maxLifeBase = life;
    g_progress.maxLife = life;
    g_progress.life = 0;
    g_progress.highestStage = 1;
    g_progress.stage = 1;
    g_progress.area = 0;
    for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
        g_progress.inventory[slot] = 0;
    }
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        g_progress.inventory[EQUIP_BASE_SLOT + part] = 1;
    }
    for (int32_t& flag : g_progress.areaFlags) {
        flag = 0;
    }
    g_progress.savedSetting1 = 100;
    g_progress.savedSetting2 = 100;
    g_itemSelectMode = 0;
    g_escapedArea = 0;
    g_playTime = PlayTime{};
    g_tryCount = tryCount;
}

void BeginStageAtOverview(int stage) {
    Progress& p = g_progress;
    p.stage = stage;
    p.area = 0;
    p.life = 0;
    p.inventory[INV_KEY] = 0;
    p.inventory[INV_TRUE_EQUIPMENT] = 0;
}

int RunPressKeyScene() {
    const int32_t titleImage = LoadImageFile("grp/title01.png", 0);
    LoadSystemImages();
    ClearAllSpriteSlots();
    ResetCamera(CAMERA_FREE);
    int blink = 0;
    int frames = 0;
    for (;;) {
        PaceFrame();
        if (PumpMessages() != 0) {
            return SCENE_QUIT;
        }
        ReadInput();
        blink = PlacePressKeyPrompt(blink);
        if (IsKeyPressed(GAME_KEY_X) || IsKeyPressed(GAME_KEY_Z)) {
            StartTuneOnce(g_bgm[BGM_TITLE], TITLE_MENU_GREETING_VOLUME);
            return SCENE_TITLE_MENU;
        }
        DrawHudTryCount();
        ClearRenderTarget(nullptr);
        BlitImage(0, 0, titleImage, 1);
        DrawSprites();
        ++frames;
        if (frames >= PRESS_KEY_IDLE_FRAMES) {
            return SCENE_ATTRACT;
        }
    }
}

int RunOptionsScene() {
    PaceFrame();
    for (;;) {
        if (PumpMessages() != 0) {
            WriteSave();
            return SCENE_QUIT;
        }
        ReadInput();
        if (UpdateOptionsMenu() == 0) {
            ClearRenderTarget(nullptr);
            ReleaseAllImages();
            WriteSave();
            return SCENE_TITLE_MENU;
        }
        DrawHudTryCount();
        ClearRenderTarget(nullptr);
        DrawSprites();
        PaceFrame();
    }
}

int WinMain() {
    const int failed = StartUp();
    if (failed != 0) {
        g_sceneState = SCENE_QUIT;
        return failed;
    }
    while (g_sceneState != SCENE_QUIT) {
        g_sceneState = RunScene(g_sceneState);
    }
    ShutDown();
    return 0;
}
