// Menus and the overview by keys. The overview walk is searched over the
// places where the figure stops (a path's end, a junction), each step being
// one direction press that the figure then follows along the path pieces by
// the overview's own rules until it stops again.
#include "key_bot_scenes.h"

#include <deque>
#include <vector>

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/overview/overview_map.h"
#include "game/stage/tile_map.h"
#include "headless.h"

namespace {

constexpr int CELL = 8;
// The title menu's NEW GAME and CONTINUE rows, and the slot of the
// CONTINUE label (shown only when the save has progress).
constexpr int NEW_GAME_ROW_Y = 164;
constexpr int CONTINUE_ROW_Y = 172;
constexpr int CONTINUE_ROW_SLOT = 204;

int Tap(int key, int held) { return (held & key) != 0 ? 0 : key; }

int Piece(int col, int row) {
    if (col < 0 || row < 0 || col >= STAGE_MAP_COLS || row >= STAGE_MAP_ROWS) return PATH_NONE;
    return GetMapCell(g_stageMap, STAGE_LAYER_PATHS, col, row);
}

int Marker(int col, int row) { return GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, col, row); }

struct Step {
    int dx, dy;
};

Step DirectionStep(int direction) {
    switch (direction) {
        case WALK_LEFT:
            return {-1, 0};
        case WALK_RIGHT:
            return {1, 0};
        case WALK_UP:
            return {0, -1};
        case WALK_DOWN:
            return {0, 1};
        default:
            return {0, 0};
    }
}

// The figure's walk after a press of `direction` on cell (col, row), by the
// overview's piece rules: on along straight pieces, round corners, stopping
// on junctions and where the path ends. False when it would be left stuck on
// a piece not open toward the side it came from.
bool FollowPath(int col, int row, int direction, int& endCol, int& endRow) {
    for (int guard = 0; guard < STAGE_MAP_COLS * STAGE_MAP_ROWS; ++guard) {
        const Step s = DirectionStep(direction);
        const int nc = col + s.dx, nr = row + s.dy;
        const int p = Piece(nc, nr);
        if (p == PATH_NONE) break;
        int next = -1;  // -1 stuck, 0 stop there, else the new direction
        switch (direction) {
            case WALK_RIGHT:
                next = p == PATH_HORIZONTAL ? WALK_RIGHT
                       : (p == PATH_JUNCTION_LEFT_RIGHT_UP || p == PATH_JUNCTION_LEFT_RIGHT_DOWN ||
                          p == PATH_JUNCTION_LEFT_UP_DOWN)
                           ? 0
                       : p == PATH_CORNER_LEFT_DOWN ? WALK_DOWN
                       : p == PATH_CORNER_LEFT_UP   ? WALK_UP
                                                    : -1;
                break;
            case WALK_LEFT:
                next = p == PATH_HORIZONTAL ? WALK_LEFT
                       : (p == PATH_JUNCTION_LEFT_RIGHT_UP || p == PATH_JUNCTION_LEFT_RIGHT_DOWN ||
                          p == PATH_JUNCTION_RIGHT_UP_DOWN)
                           ? 0
                       : p == PATH_CORNER_RIGHT_DOWN ? WALK_DOWN
                       : p == PATH_CORNER_RIGHT_UP   ? WALK_UP
                                                     : -1;
                break;
            case WALK_UP:
                next = p == PATH_VERTICAL ? WALK_UP
                       : (p == PATH_JUNCTION_LEFT_RIGHT_DOWN || p == PATH_JUNCTION_LEFT_UP_DOWN ||
                          p == PATH_JUNCTION_RIGHT_UP_DOWN)
                           ? 0
                       : p == PATH_CORNER_RIGHT_DOWN ? WALK_RIGHT
                       : p == PATH_CORNER_LEFT_DOWN  ? WALK_LEFT
                                                     : -1;
                break;
            case WALK_DOWN:
                next = p == PATH_VERTICAL ? WALK_DOWN
                       : (p == PATH_JUNCTION_LEFT_RIGHT_UP || p == PATH_JUNCTION_LEFT_UP_DOWN ||
                          p == PATH_JUNCTION_RIGHT_UP_DOWN)
                           ? 0
                       : p == PATH_CORNER_RIGHT_UP ? WALK_RIGHT
                       : p == PATH_CORNER_LEFT_UP  ? WALK_LEFT
                                                   : -1;
                break;
            default:
                return false;
        }
        if (next < 0) return false;
        col = nc;
        row = nr;
        if (next == 0) break;
        direction = next;
    }
    endCol = col;
    endRow = row;
    return true;
}

// An entrance that would pull the figure into an area it does not want.
bool WrongEntrance(int col, int row, int area) {
    const int m = Marker(col, row);
    return m >= 1 && m <= LAST_AREA && m != area && g_areas[m].present != 0;
}

// The first press on the shortest walk from (col, row) to the entrance of
// `area`; 0 when there is none.
int FirstPress(int col, int row, int area) {
    static constexpr int PRESSES[] = {WALK_LEFT, WALK_RIGHT, WALK_DOWN, WALK_UP};
    std::vector<int> first(STAGE_MAP_COLS * STAGE_MAP_ROWS, -1);
    std::deque<int> open;
    const int start = row * STAGE_MAP_COLS + col;
    first[start] = 0;
    open.push_back(start);
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        const int c = at % STAGE_MAP_COLS, r = at / STAGE_MAP_COLS;
        for (int press : PRESSES) {
            const Step s = DirectionStep(press);
            if (Piece(c + s.dx, r + s.dy) == PATH_NONE) continue;
            int ec, er;
            if (!FollowPath(c, r, press, ec, er)) continue;
            const int to = er * STAGE_MAP_COLS + ec;
            if (first[to] >= 0 || to == start) continue;
            first[to] = at == start ? press : first[at];
            if (Marker(ec, er) == area) return first[to];
            if (!WrongEntrance(ec, er, area)) open.push_back(to);
        }
    }
    return 0;
}

int KeyOfDirection(int direction) {
    switch (direction) {
        case WALK_LEFT:
            return BOT_LEFT;
        case WALK_RIGHT:
            return BOT_RIGHT;
        case WALK_UP:
            return BOT_UP;
        case WALK_DOWN:
            return BOT_DOWN;
        default:
            return 0;
    }
}

}  // namespace

void HoldBotKeys(int keys) {
    static constexpr struct {
        int bit, key;
    } KEYS[] = {{BOT_LEFT, GAME_KEY_LEFT}, {BOT_RIGHT, GAME_KEY_RIGHT}, {BOT_UP, GAME_KEY_UP},
                {BOT_DOWN, GAME_KEY_DOWN}, {BOT_Z, GAME_KEY_Z},         {BOT_X, GAME_KEY_X},
                {BOT_C, GAME_KEY_C},       {BOT_ESC, GAME_KEY_ESC}};
    HeadlessReleaseAllKeys();
    for (const auto& k : KEYS) {
        if ((keys & k.bit) != 0) HeadlessSetKey(k.key, 1);
    }
}

int PressKeyTitleKeys(int held) { return Tap(BOT_X, held); }

int TitleMenuContinueKeys(int quietFrames) {
    // The cursor's sprite shows the row of the frame before last: a press is
    // seen there two frames later.
    if (quietFrames < 2) return 0;
    // A save on stage 1's overview offers no CONTINUE: NEW GAME starts the same place.
    const int row = g_spriteSlots[CONTINUE_ROW_SLOT].layer != 0 ? CONTINUE_ROW_Y : NEW_GAME_ROW_Y;
    return g_spriteSlots[SLOT_MENU_CURSOR].y == row ? BOT_X : BOT_DOWN;
}

int ContinueSceneKeys(int held) { return Tap(BOT_X, held); }

int OverviewKeys(int area, int held, bool* reachable) {
    if (reachable != nullptr) *reachable = true;
    const MapWalker& w = g_mapWalker;
    const bool standing = w.direction == WALK_STANDING && w.x == w.targetX && w.y == w.targetY;
    if (!standing || g_mapEntering != 0) return 0;
    const int col = w.x / CELL, row = w.y / CELL;
    const int press = FirstPress(col, row, area);
    if (press == 0) {
        if (reachable != nullptr) *reachable = Marker(col, row) == area;
        return 0;
    }
    return Tap(KeyOfDirection(press), held);
}
