// The places a flying boss can reach, flooded with its own moves and its
// corner-only wall test, and whether its centre can come to rest in a wall;
// the places the hero can reach, and whether his zone reads 0 at one of them
// inside a boss's room.
#include "boss_room_traps.h"

#include <deque>
#include <vector>

#include "game/stage/cell_codes.h"
#include "hero_reach.h"

namespace mapcheck {
namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int KIND_SNAKE_HEAD = 56;
constexpr int KIND_HOVERING_BOSS = 57;
constexpr int SNAKE_STEP = 2;       // pixels along each axis per frame
constexpr int HOVER_DASH_STEP = 2;  // the slowest dash speed: every place a dash passes
constexpr int HOVER_BOB_RISE = 3;   // the bob lifts it this far above where it was placed, no lower

struct Flight {
    const MapFile& map;
    int w, h;

    bool WallAt(int px, int py) const { return map.Cell(MAP_LAYER_ATTRIBUTES, px / CELL, py / CELL) == CELL_WALL; }
    bool InsideMap(int x, int y) const {
        return x >= 0 && y >= 0 && x + w <= map.width * CELL && y + h <= map.height * CELL;
    }
    // The boss's own wall test: its four corners.
    bool Blocked(int x, int y) const {
        return !InsideMap(x, y) || WallAt(x, y) || WallAt(x + w - 1, y) || WallAt(x, y + h - 1) ||
               WallAt(x + w - 1, y + h - 1);
    }
    bool CentreInWall(int x, int y) const { return WallAt(x + w / 2, y + h / 2); }
};

// Floods the places on the lattice of `step` pixels through (x0, y0), moving
// by the given steps; `tested` says whether a step is wall-tested. Stops at
// the first place whose centre lies in a wall.
struct Move {
    int dx, dy;
    bool tested;
};

bool Flood(const Flight& f, int x0, int y0, int step, const std::vector<Move>& moves, int yMin, int yMax,
           PixelPlace& sink) {
    const int cols = f.map.width * CELL / step + 2;
    const int rows = f.map.height * CELL + 2;  // y moves by single pixels for the bob
    const int xBase = x0 % step;
    std::vector<uint8_t> seen(static_cast<size_t>(cols) * rows, 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(y) * cols + (x - xBase) / step; };
    std::deque<PixelPlace> open;
    if (f.Blocked(x0, y0)) return false;
    seen[index(x0, y0)] = 1;
    open.push_back({x0, y0});
    while (!open.empty()) {
        const PixelPlace p = open.front();
        open.pop_front();
        if (f.CentreInWall(p.x, p.y)) {
            sink = p;
            return true;
        }
        for (const Move& m : moves) {
            const int x = p.x + m.dx, y = p.y + m.dy;
            if (y < yMin || y > yMax || !f.InsideMap(x, y)) continue;
            if (m.tested && f.Blocked(x, y)) continue;
            uint8_t& s = seen[index(x, y)];
            if (s != 0) continue;
            s = 1;
            open.push_back({x, y});
        }
    }
    return false;
}

}  // namespace

bool FindBossSinkPlace(const MapFile& map, int kind, int x, int y, int w, int h, PixelPlace& sink) {
    if (w <= 0 || h <= 0 || map.width <= 0 || map.height <= 0) return false;
    const Flight flight{map, w, h};
    if (kind == KIND_SNAKE_HEAD) {
        const int s = SNAKE_STEP;
        const std::vector<Move> diagonals = {{-s, -s, true}, {s, -s, true}, {-s, s, true}, {s, s, true}};
        return Flood(flight, x, y, s, diagonals, 0, map.height * CELL, sink);
    }
    if (kind == KIND_HOVERING_BOSS) {
        const int s = HOVER_DASH_STEP;
        const std::vector<Move> dashAndBob = {{-s, 0, true}, {s, 0, true}, {0, -1, false}, {0, 1, false}};
        return Flood(flight, x, y, s, dashAndBob, y - HOVER_BOB_RISE, y, sink);
    }
    return false;
}

bool FindHeroZoneLoss(const MapFile& map, int startCol, int startRow, bool doubleJump, int zone, PixelPlace& at) {
    std::vector<ReachTarget> targets(1);
    targets[0].kind = ReachTarget::ZONE_LOST;
    targets[0].zone = zone;
    WalkHeroReach(map, startCol, startRow, doubleJump, nullptr, targets);
    at = {targets[0].atX, targets[0].atY};
    return targets[0].reached;
}

}  // namespace mapcheck
