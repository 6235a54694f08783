// The rules of a stage overview map (paths joined, markers where the figure
// rests, icons with their numbers, the HUD kept clear) and of the text maps.
#include <string>

#include "map_checker.h"

namespace mapcheck {
namespace {

constexpr int OPEN_LEFT = 1, OPEN_RIGHT = 2, OPEN_UP = 4, OPEN_DOWN = 8;
// Open sides of path pieces 0..10.
constexpr int PIECE_OPEN[11] = {
    0,
    OPEN_LEFT | OPEN_RIGHT,
    OPEN_UP | OPEN_DOWN,
    OPEN_RIGHT | OPEN_DOWN,
    OPEN_LEFT | OPEN_RIGHT | OPEN_UP,
    OPEN_LEFT | OPEN_DOWN,
    OPEN_RIGHT | OPEN_UP,
    OPEN_LEFT | OPEN_RIGHT | OPEN_DOWN,
    OPEN_LEFT | OPEN_UP,
    OPEN_LEFT | OPEN_UP | OPEN_DOWN,
    OPEN_RIGHT | OPEN_UP | OPEN_DOWN,
};
bool IsJunction(int piece) { return piece == 4 || piece == 7 || piece == 9 || piece == 10; }

struct Step {
    int dc, dr, side, opposite;
};
constexpr Step STEPS[4] = {
    {-1, 0, OPEN_LEFT, OPEN_RIGHT},
    {1, 0, OPEN_RIGHT, OPEN_LEFT},
    {0, -1, OPEN_UP, OPEN_DOWN},
    {0, 1, OPEN_DOWN, OPEN_UP},
};

constexpr int COLS = 40;
constexpr int ROWS = 30;
constexpr int MARKER_ARRIVAL = 16;
constexpr int MARKER_ICON_BASE = 32;
constexpr int MARKER_ESCAPE_BASE = 48;

struct Rect {
    int x0, y0, x1, y1;  // pixels, x1 and y1 exclusive
    bool Meets(const Rect& o) const { return x0 < o.x1 && x1 > o.x0 && y0 < o.y1 && y1 > o.y0; }
};
// Drawn over the map: the stage label, the life gauge and inventory bar, the try count.
constexpr Rect HUD[] = {{32, 24, 96, 32}, {0, 188, 320, 240}, {256, 224, 288, 232}};
bool HitsHud(const Rect& r) {
    for (const Rect& h : HUD) {
        if (r.Meets(h)) return true;
    }
    return false;
}

// An area icon is 32 x 32, drawn with its top-left at (8c - 12, 8r - 24 + 2)
// for its marker cell (c, r): centred over the cell, its bottom edge 2 pixels
// below the cell's. Its foot, the middle of that edge, is where the pictures
// put their doors, so that is where the path to the area must end.
constexpr int ICON_SIZE = 32;
constexpr int ICON_LEFT = -12;
constexpr int ICON_TOP = -22;
Rect IconBox(int c, int r) {
    return Rect{8 * c + ICON_LEFT, 8 * r + ICON_TOP, 8 * c + ICON_LEFT + ICON_SIZE, 8 * r + ICON_TOP + ICON_SIZE};
}
// How far the end of a path may lie from the icon's foot: half a cell across
// (a road arriving from the side ends beside the door), the 2 pixels of the
// icon's overhang up and down.
constexpr int FOOT_REACH_X = 4;
constexpr int FOOT_REACH_Y = 2;
// The road drawn in a path cell: its middle square, which the arms join.
Rect RoadMiddle(int c, int r) { return Rect{8 * c + 2, 8 * r + 2, 8 * c + 6, 8 * r + 6}; }

}  // namespace

void CheckOverviewMap(const MapFile& map, std::vector<Finding>& findings, std::vector<int>* areas) {
    auto add = [&](int col, int row, const char* rule, const std::string& detail) {
        findings.push_back(Finding{map.name, col, row, rule, detail});
    };
    if (map.width != COLS || map.height != ROWS || map.cellWidth != 8 || map.cellHeight != 8 || map.layers != 2) {
        add(-1, -1, "header",
            "overview map is " + std::to_string(map.width) + " x " + std::to_string(map.height) + " cells of " +
                std::to_string(map.cellWidth) + " x " + std::to_string(map.cellHeight) + " with " +
                std::to_string(map.layers) + " layers; it must be 40 x 30 cells of 8 x 8 with 2 layers");
    }
    if (map.layers < 2 || map.width < COLS || map.height < ROWS || map.cells.empty()) return;
    auto piece = [&](int c, int r) { return (c < 0 || c >= COLS || r < 0 || r >= ROWS) ? 0 : map.Cell(0, c, r); };
    auto open = [&](int c, int r) {
        const int p = piece(c, r);
        return p >= 0 && p <= 10 ? PIECE_OPEN[p] : 0;
    };
    auto marker = [&](int c, int r) { return map.Cell(1, c, r); };

    int arrivalCol = -1, arrivalRow = -1;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            const int p = piece(c, r);
            if (p > 10) add(c, r, "path-code", "path code " + std::to_string(p) + "; only 0..10 are pieces");
            if (p != 0 && HitsHud(Rect{8 * c, 8 * r, 8 * c + 8, 8 * r + 8})) {
                add(c, r, "path-hud", "path cell under the HUD");
            }
            if (p != 0) {
                // Right and down neighbours cover every pair once.
                for (int s = 1; s <= 3; s += 2) {
                    const Step& st = STEPS[s];
                    const int q = piece(c + st.dc, r + st.dr);
                    if (q == 0) continue;
                    if (!(open(c, r) & st.side) || !(open(c + st.dc, r + st.dr) & st.opposite)) {
                        add(c, r, "path-join",
                            "pieces " + std::to_string(p) + " and " + std::to_string(q) + " at (" +
                                std::to_string(c + st.dc) + ", " + std::to_string(r + st.dr) +
                                ") touch but are not both open toward each other");
                    }
                }
            }
            if (marker(c, r) == MARKER_ARRIVAL) {
                arrivalCol = c;
                arrivalRow = r;
                if (p == 0) add(c, r, "arrival", "arrival marker 16 off the path");
            }
        }
    }
    if (arrivalCol < 0) add(-1, -1, "arrival", "no arrival marker 16");

    // Joined path from the arrival point.
    bool reach[ROWS][COLS] = {};
    if (arrivalCol >= 0 && piece(arrivalCol, arrivalRow) != 0) {
        int stack[ROWS * COLS][2];
        int n = 0;
        reach[arrivalRow][arrivalCol] = true;
        stack[n][0] = arrivalCol;
        stack[n][1] = arrivalRow;
        ++n;
        while (n > 0) {
            --n;
            const int c = stack[n][0], r = stack[n][1];
            for (const Step& st : STEPS) {
                const int nc = c + st.dc, nr = r + st.dr;
                if (nc < 0 || nc >= COLS || nr < 0 || nr >= ROWS || reach[nr][nc] || piece(nc, nr) == 0) continue;
                if (!(open(c, r) & st.side) || !(open(nc, nr) & st.opposite)) continue;
                reach[nr][nc] = true;
                stack[n][0] = nc;
                stack[n][1] = nr;
                ++n;
            }
        }
    }

    // Icons and the areas they offer; the game keeps the last icon of an area
    // in scan order.
    bool offered[16] = {};
    int iconCol[16] = {}, iconRow[16] = {};
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            const int m = marker(c, r);
            if (m < MARKER_ICON_BASE || m >= MARKER_ESCAPE_BASE) continue;
            const int kind = m - MARKER_ICON_BASE;
            if (kind < 1 || kind > 7)
                add(c, r, "icon", "icon of area kind " + std::to_string(kind) + "; kinds 1..7 are used");
            if (r == 0) {
                add(c, r, "icon", "icon in row 0 has no cell above for its area number");
                continue;
            }
            const int area = marker(c, r - 1);
            if (area == 0) {
                add(c, r, "icon", "icon for area 0: area 0 has no entrance");
            } else if (area > 15) {
                add(c, r - 1, "icon",
                    "the cell above an icon holds " + std::to_string(area) + ", not an area number 1..15");
            } else {
                offered[area] = true;
                iconCol[area] = c;
                iconRow[area] = r;
            }
            if (piece(c, r) != 0 || piece(c, r - 1) != 0)
                add(c, r, "icon-path", "icon or its area number on the walked path");
            if (HitsHud(IconBox(c, r))) add(c, r, "icon-hud", "icon drawn under the HUD");
            for (int pr = 0; pr < ROWS; ++pr) {
                for (int pc = 0; pc < COLS; ++pc) {
                    if (piece(pc, pr) != 0 && IconBox(c, r).Meets(RoadMiddle(pc, pr)))
                        add(pc, pr, "icon-cover",
                            "path cell hidden under the icon at (" + std::to_string(c) + ", " + std::to_string(r) +
                                ")");
                }
            }
        }
    }
    // The path to an area ends at its icon: the entrance is the last cell of
    // its path, and where the road leaves that cell it meets the icon's foot.
    auto CheckEntranceAtIcon = [&](int c, int r, int a, int ic, int ir) {
        int joined = 0;
        const Step* from = nullptr;
        for (const Step& st : STEPS) {
            if ((open(c, r) & st.side) && piece(c + st.dc, r + st.dr) != 0 &&
                (open(c + st.dc, r + st.dr) & st.opposite)) {
                ++joined;
                from = &st;
            }
        }
        const std::string name = "area " + std::to_string(a);
        if (joined != 1 || from == nullptr) {
            add(c, r, "entrance-icon", "the entrance of " + name + " is not the end of its path");
            return;
        }
        // The middle of the entrance cell's side facing away from the path.
        const int endX = 8 * c + 4 - 4 * from->dc;
        const int endY = 8 * r + 4 - 4 * from->dr;
        const int footX = 8 * ic + ICON_LEFT + ICON_SIZE / 2;
        const int footY = 8 * ir + ICON_TOP + ICON_SIZE;
        const int dx = endX - footX, dy = endY - footY;
        if (dx < -FOOT_REACH_X || dx > FOOT_REACH_X || dy < -FOOT_REACH_Y || dy > FOOT_REACH_Y) {
            add(c, r, "entrance-icon",
                "the path of " + name + " ends " + std::to_string(dx) + ", " + std::to_string(dy) +
                    " pixels from the foot of its icon at (" + std::to_string(ic) + ", " + std::to_string(ir) + ")");
        }
    };
    for (int a = 1; a <= 15; ++a) {
        if (!offered[a]) continue;
        if (areas != nullptr) areas->push_back(a);
        bool entrance = false, entranceReached = false, returnMarker = false;
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLS; ++c) {
                const int m = marker(c, r);
                if (m == a && piece(c, r) != 0) {
                    entrance = true;
                    if (reach[r][c]) entranceReached = true;
                    // The figure tests the marker only while standing: on a
                    // junction, or on the last piece before ground.
                    bool rests = IsJunction(piece(c, r));
                    for (const Step& st : STEPS) {
                        if ((open(c, r) & st.side) && piece(c + st.dc, r + st.dr) == 0) rests = true;
                    }
                    if (!rests)
                        add(c, r, "entrance-rest",
                            "entrance of area " + std::to_string(a) + " where the figure does not stop");
                    CheckEntranceAtIcon(c, r, a, iconCol[a], iconRow[a]);
                }
                if (m == MARKER_ARRIVAL + a) {
                    returnMarker = true;
                    if (piece(c, r) == 0)
                        add(c, r, "return-marker", "return marker of area " + std::to_string(a) + " off the path");
                }
                if (m == MARKER_ESCAPE_BASE + a && piece(c, r) == 0) {
                    add(c, r, "return-marker", "escape marker of area " + std::to_string(a) + " off the path");
                }
            }
        }
        if (!entrance) {
            add(-1, -1, "entrance", "area " + std::to_string(a) + " has an icon but no entrance on the path");
        } else if (!entranceReached && arrivalCol >= 0) {
            add(-1, -1, "entrance-reach",
                "no entrance of area " + std::to_string(a) + " is joined to the arrival point");
        }
        if (!returnMarker)
            add(-1, -1, "return-marker",
                "area " + std::to_string(a) + " has no return marker " + std::to_string(16 + a));
    }
}

void CheckTextMap(const MapFile& map, TextMapKind kind, std::vector<Finding>& findings) {
    auto add = [&](const std::string& detail) { findings.push_back(Finding{map.name, -1, -1, "text-map", detail}); };
    if (map.width < 1 || map.width > 800 || map.height < 1 || map.height > 600 || map.cellWidth == 0 ||
        map.cellHeight == 0 || map.layers < 1 || map.layers > 5) {
        add("header out of range: the reader treats the file as missing");
        return;
    }
    int rows = 0;
    const char* what = "";
    switch (kind) {
        case TextMapKind::MONSTER_NAMES:
            rows = 200;
            what = "two name rows for each kind 0..99";
            break;
        case TextMapKind::END_ROLL:
            rows = 112;
            what = "rows 0..111 scroll by at the least";
            break;
        case TextMapKind::STAFF_ROLL:
            rows = 148;
            what = "the roll stops with rows 117..147 on screen";
            break;
    }
    if (map.height < rows) {
        add(std::to_string(map.height) + " rows; it needs at least " + std::to_string(rows) + " (" + what + ")");
    }
}

}  // namespace mapcheck
