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
};
// Drawn over the map: the stage label, the life gauge and inventory bar, the try count.
constexpr Rect HUD[] = {{32, 24, 96, 32}, {0, 188, 320, 240}, {256, 224, 288, 232}};
bool HitsHud(const Rect& r) {
    for (const Rect& h : HUD) {
        if (r.x0 < h.x1 && r.x1 > h.x0 && r.y0 < h.y1 && r.y1 > h.y0) return true;
    }
    return false;
}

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

    // Icons and the areas they offer.
    bool offered[16] = {};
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
            }
            if (piece(c, r) != 0 || piece(c, r - 1) != 0)
                add(c, r, "icon-path", "icon or its area number on the walked path");
            if (HitsHud(Rect{8 * c - 12, 8 * r - 22, 8 * c + 20, 8 * r + 10}))
                add(c, r, "icon-hud", "icon drawn under the HUD");
        }
    }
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
