// The attract parade's rule: the names it draws over its monsters never meet.
// Each monster roams the open room it was placed in (the cells joined to its
// spawn cell around walls), so the reach of its name is that room widened by
// the name's printed glyphs; two names whose reaches meet can be drawn over
// each other at some frame.
#include <algorithm>
#include <string>
#include <vector>

#include "game/stage/cell_codes.h"
#include "map_checker.h"

namespace mapcheck {
namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int CODE_HIGH_KIND_BASE = 160;
constexpr int KIND_COUNT = 100;

// Name rows 2k and 2k + 1 of kind k; a first cell of 31 hides the label.
constexpr int NO_LABEL_GLYPH = 31;
// A name line starts this far left of the monster's centre, one glyph per 8 pixels.
constexpr int NAME_LEFT = 52;
// The parade draws names only: two lines right above the monster's top.
constexpr int NAME_RISE = 16;
// The narrowest and shortest box a labelled monster has: its centre stays
// this far from the walls of its room, its top this far above the floor.
constexpr int MIN_HALF_WIDTH = 4;
constexpr int MIN_HEIGHT = 8;

int KindOfCode(int code) {
    if (code >= 1 && code <= 79) return code - 1;
    if (code >= CODE_HIGH_KIND_BASE && code <= 180) return code - 81;
    return -1;
}

// Kinds whose names leave their room: the teleporting casters reappear near
// the hero through any wall, the summoners, the brood mother and the sky
// warden bring out monsters that are named too.
bool RoamsBeyondItsRoom(int kind) {
    return (kind >= 13 && kind <= 16) || kind == 81 || kind == 41 || kind == 42 || kind == 49 || kind == 57;
}

struct Box {
    int x0, y0, x1, y1;  // pixels, x1 and y1 exclusive
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Named {
    int col, row, kind, room;
    Box reach;
};

}  // namespace

void CheckParadeLabels(const MapFile& parade, const MapFile& names, std::vector<Finding>& findings) {
    auto add = [&](int col, int row, const std::string& detail) {
        findings.push_back(Finding{parade.name, col, row, "parade-labels", detail});
    };
    if (parade.layers <= MAP_LAYER_OBJECTS || names.layers < 1 || parade.width <= 0 || parade.height <= 0) return;
    const int w = parade.width, h = parade.height;

    // Rooms: the open cells joined around walls, numbered from 1, with their boxes.
    std::vector<int> room((size_t)w * h, 0);
    std::vector<Box> rooms(1, Box{0, 0, 0, 0});
    std::vector<int> stack;
    for (int r0 = 0; r0 < h; ++r0) {
        for (int c0 = 0; c0 < w; ++c0) {
            if (room[(size_t)r0 * w + c0] != 0 || parade.Cell(MAP_LAYER_ATTRIBUTES, c0, r0) == CELL_WALL) continue;
            const int id = (int)rooms.size();
            Box box{c0, r0, c0 + 1, r0 + 1};
            room[(size_t)r0 * w + c0] = id;
            stack.assign(1, r0 * w + c0);
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int c = at % w, r = at / w;
                box = Box{std::min(box.x0, c), std::min(box.y0, r), std::max(box.x1, c + 1), std::max(box.y1, r + 1)};
                const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
                    int& mark = room[(size_t)n[1] * w + n[0]];
                    if (mark != 0 || parade.Cell(MAP_LAYER_ATTRIBUTES, n[0], n[1]) == CELL_WALL) continue;
                    mark = id;
                    stack.push_back(n[1] * w + n[0]);
                }
            }
            rooms.push_back(Box{box.x0 * CELL, box.y0 * CELL, box.x1 * CELL, box.y1 * CELL});
        }
    }

    std::vector<Named> named;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const int kind = KindOfCode(parade.Cell(MAP_LAYER_OBJECTS, c, r));
            if (kind < 0 || kind >= KIND_COUNT || names.Cell(0, 0, 2 * kind) == NO_LABEL_GLYPH) continue;
            int first = -1, last = -1;
            for (int line = 0; line < 2; ++line) {
                for (int i = 0; i < names.width; ++i) {
                    if (names.Cell(0, i, 2 * kind + line) == 0) continue;
                    if (first < 0 || i < first) first = i;
                    if (i > last) last = i;
                }
            }
            if (first < 0) continue;  // a label of blanks shows nothing
            if (RoamsBeyondItsRoom(kind)) {
                add(c, r, "kind " + std::to_string(kind) + " brings its name, or named monsters, out of its room");
                continue;
            }
            const int id = room[(size_t)r * w + c];
            const Box& home = rooms[(size_t)id];
            const Box reach{home.x0 + MIN_HALF_WIDTH - NAME_LEFT + CELL * first, home.y0 - NAME_RISE,
                            home.x1 - MIN_HALF_WIDTH - NAME_LEFT + CELL * (last + 1), home.y1 - MIN_HEIGHT};
            named.push_back(Named{c, r, kind, id, reach});
        }
    }
    for (size_t i = 0; i < named.size(); ++i) {
        for (size_t j = i + 1; j < named.size(); ++j) {
            const Named& a = named[i];
            const Named& b = named[j];
            const std::string pair = "kinds " + std::to_string(a.kind) + " and " + std::to_string(b.kind) + " at (" +
                                     std::to_string(b.col) + ", " + std::to_string(b.row) + ")";
            if (a.room == b.room) {
                add(a.col, a.row, pair + " share a room: their names meet when they do");
            } else if (a.reach.Meets(b.reach)) {
                add(a.col, a.row, pair + ": the wall between their rooms is too thin for their names");
            }
        }
    }
}

}  // namespace mapcheck
