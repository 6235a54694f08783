// The attract parade: the first area of stage 1 with its monsters alive and
// named, the view gliding right behind an invisible walking point, until a
// key is pressed or the parade has run its course.
#include "game/game_state.h"
#include "platform.h"

namespace {

constexpr int PARADE_FRAMES = 8000;
constexpr int PARADE_WALK_FRAMES = 7250;  // the point stands still after this
constexpr int PARADE_BLINK_START = 20;    // the prompt shows from the parade's first frame
constexpr int LABELS_NAMES_ONLY = 2;

// The walk starts on the last right-facing start cell of the object layer,
// or at (0, 0) when the map has none.
void FindParadeStart(int* x, int* y) {
    *x = 0;
    *y = 0;
    for (int row = 0; row < g_areaMap.height; ++row) {
        for (int col = 0; col < g_areaMap.width; ++col) {
            if (GetMapCell(g_areaMap, MAP_LAYER_OBJECTS, col, row) != MARKER_START_RIGHT) continue;
            *x = col * g_areaMap.chipWidth;
            *y = row * g_areaMap.chipHeight;
        }
    }
}

void EnterParade(int* startX, int* startY) {
    ClearRenderTarget(nullptr);
    LoadSystemImages();
    ClearAllSpriteSlots();
    PresentFrame();

    ResetPlayer();
    g_keyPosition = KeyPosition{0, 0};

    ReadMonsterData();
    LoadMonsterSheets();
    LoadEffectSheets();
    ReadEffectData();

    ResetCamera(CAMERA_FOLLOW);

    ClearStageEffects();
    ClearFloorItemsAndDoor();

    // The area tune is loaded with the assets but the parade stays silent.
    LoadAreaMap(1, 0);
    LoadAreaAssets(1, 0);
    LoadTextMap("mapdata/monster_name.fmf");

    FindParadeStart(startX, startY);
    SpawnMapMonsters();
}

void LeaveParade() {
    ClearRenderTarget(nullptr);
    ReleaseAllImages();
}

}  // namespace

int RunAttractParadeScene() {
    int x = 0;
    int startY = 0;
    EnterParade(&x, &startY);

    int toggle = 0;
    int blink = PARADE_BLINK_START;
    for (int frame = 0;;) {
        PaceFrame();
        if (PumpMessages() != 0) {
            LeaveParade();
            return SCENE_QUIT;
        }
        ReadInput();
        if (IsKeyPressed(GAME_KEY_Z) || IsKeyPressed(GAME_KEY_X)) {
            LeaveParade();
            StartTuneOnce(g_bgm[BGM_TITLE], TITLE_MENU_GREETING_VOLUME);
            return SCENE_TITLE_MENU;
        }

        if (frame < PARADE_WALK_FRAMES) {
            // Inside a zone the point moves only every second frame. A point
            // past the map's edge reads open space, zone 0.
            int step = 1;
            if (GetBoxZone(x, startY, PLAYER_WIDTH, PLAYER_HEIGHT) != 0) {
                toggle ^= 1;
                step = toggle;
            }
            x += step;
            g_player.x = x;
            g_player.y = startY;
        }

        UpdateMonsters();
        UpdateEffects();
        SubmitMonsterSprites();
        SubmitEffectSprites();
        SubmitItemAndDoorSprites();

        blink = PlacePressKeyPrompt(blink);

        UpdateCamera(x, startY, 1);
        DrawHudTryCount();

        ClearRenderTarget(nullptr);
        DrawAreaMap();
        DrawSprites();
        DrawMonsterLabels(LABELS_NAMES_ONLY);

        ++frame;
        if (frame >= PARADE_FRAMES) {
            LeaveParade();
            return SCENE_PRESS_KEY;
        }
    }
}
