// Stage overview maps compiled from maps/stageN.txt: path pieces follow from
// the neighbouring path cells, so every piece joins its neighbours.
#include <cstdio>
#include <sstream>

#include "datagen.h"
#include "maps.h"

namespace {
// The grid must be exactly 40 columns by 30 rows; the map written for each stage has the same
// size, and cells outside it read as '.'.
constexpr int COLS = 40, ROWS = 30;

struct OverviewSource {
    std::vector<OverviewArea> areas;
    std::vector<std::string> grid;
};

OverviewSource ParseOverview(Output& out, int stage) {
    OverviewSource src;
    char name[32];
    std::snprintf(name, sizeof name, "maps/stage%d.txt", stage);
    std::istringstream in(ReadSource(out, name));
    std::string line;
    bool inGrid = false;
    while (std::getline(in, line)) {
        // Dropping a trailing carriage return keeps the rows of a file with Windows line ends at
        // 40 characters, not 41.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (!line.empty()) src.grid.push_back(line);
            continue;
        }
        if (line.rfind("grid:", 0) == 0) inGrid = true;
        OverviewArea a;
        char map[64] = {0};
        // Only a line with all three fields counts; the map name is cut at 63 characters, and
        // duplicate area numbers are all kept.
        if (std::sscanf(line.c_str(), "area %d kind %d map %63s", &a.area, &a.kind, map) == 3) {
            a.source = map;
            src.areas.push_back(a);
        }
    }
    bool shapeOk = src.grid.size() == ROWS;
    for (auto& r : src.grid) shapeOk = shapeOk && r.size() == COLS;
    // A grid of the wrong shape is reported and replaced by an all-empty one, so later indexing
    // stays inside 30 rows of 40.
    if (!shapeOk) {
        std::fprintf(stderr, "datagen: %s must be a 40 x 30 grid\n", name);
        out.ok = false;
        src.grid.assign(ROWS, std::string(COLS, '.'));
    }
    return src;
}

// Digits give entrances 1..9 and A..F give 10..15, for example 'C' is 12; zero means the cell is
// no entrance.
int EntranceOf(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
bool IsPath(char c) { return c == '#' || c == '@' || EntranceOf(c) > 0; }
// Letters i..w name the icon of areas 1..15, for example 'k' is area 3; zero means no icon.
int IconOf(char c) { return (c >= 'i' && c <= 'w') ? c - 'i' + 1 : 0; }

// Piece code from the open sides (bit 0 up, 1 right, 2 down, 3 left).
int PieceFor(int open) {
    // Dead ends and lone cells take the straight piece of their axis, so a lone cell or one open
    // only to the right is piece 1; the codes match the open sides drawn for each piece in the
    // overview pictures.
    switch (open) {
        case 0xA:
        case 0x2:
        case 0x8:
        case 0x0:
            return 1;
        case 0x5:
        case 0x1:
        case 0x4:
            return 2;
        case 0x6:
            return 3;
        case 0xB:
            return 4;
        case 0xC:
            return 5;
        case 0x3:
            return 6;
        case 0xE:
            return 7;
        case 0x9:
            return 8;
        case 0xD:
            return 9;
        case 0x7:
            return 10;
        default:
            return -1;  // a four-way crossing has no piece
    }
}
}  // namespace

std::vector<OverviewArea> ReadOverviewAreas(Output& out, int stage) { return ParseOverview(out, stage).areas; }

void WriteStageOverviews(Output& out) {
    for (int stage = 1; stage <= 12; ++stage) {
        OverviewSource src = ParseOverview(out, stage);
        FmfMap m(COLS, ROWS, 2);
        // Cells off the grid read as empty, so border cells are closed on their outer side and
        // neighbour lookups never index out of range.
        auto at = [&](int r, int c) -> char {
            if (r < 0 || c < 0 || r >= ROWS || c >= COLS) return '.';
            return src.grid[(size_t)r][(size_t)c];
        };
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c) {
                char ch = at(r, c);
                if (IsPath(ch)) {
                    // Example: path cells above and to the left give 1 | 8 = 0x9, which PieceFor
                    // turns into piece 8.
                    int open = (IsPath(at(r - 1, c)) ? 1 : 0) | (IsPath(at(r, c + 1)) ? 2 : 0) |
                               (IsPath(at(r + 1, c)) ? 4 : 0) | (IsPath(at(r, c - 1)) ? 8 : 0);
                    int piece = PieceFor(open);
                    if (piece < 0) {
                        std::fprintf(stderr, "datagen: stage %d overview: crossing at %d,%d\n", stage, c, r);
                        out.ok = false;
                        piece = 1;
                    }
                    m.At(0, r, c) = (uint8_t)piece;
                    if (ch == '@') m.At(1, r, c) = 16;
                    if (EntranceOf(ch)) m.At(1, r, c) = (uint8_t)EntranceOf(ch);
                } else if (IconOf(ch)) {
                    int a = IconOf(ch);
                    const OverviewArea* area = nullptr;
                    for (auto& x : src.areas)
                        if (x.area == a) area = &x;
                    // The area number goes in the row above, so the icon needs a matching area
                    // line and an empty cell above it, never row 0; with duplicate area lines the
                    // last one wins.
                    if (!area || r == 0 || at(r - 1, c) != '.') {
                        std::fprintf(stderr, "datagen: stage %d overview: icon of area %d at %d,%d is unusable\n",
                                     stage, a, c, r);
                        out.ok = false;
                        continue;
                    }
                    m.At(1, r, c) = (uint8_t)(32 + area->kind);
                    m.At(1, r - 1, c) = (uint8_t)a;
                } else if (ch != '.') {
                    std::fprintf(stderr, "datagen: stage %d overview: unknown cell '%c'\n", stage, ch);
                    out.ok = false;
                }
            }
        // Return markers: on a path cell next to the entrance that holds no marker.
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c) {
                // Runs after the first pass, so it sees the '@', entrance and earlier return
                // markers; it tries up, down, left, right and marks the first free path neighbour
                // with 16 plus the entrance number, e.g. 19 for entrance 3.
                int a = EntranceOf(at(r, c));
                if (!a) continue;
                bool placed = false;
                const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (auto& o : d) {
                    int nr = r + o[1], nc = c + o[0];
                    if (placed || !IsPath(at(nr, nc)) || m.At(1, nr, nc) != 0) continue;
                    m.At(1, nr, nc) = (uint8_t)(16 + a);
                    placed = true;
                }
                if (!placed) {
                    std::fprintf(stderr, "datagen: stage %d overview: no room for the return marker of area %d\n",
                                 stage, a);
                    out.ok = false;
                }
            }
        // Each area line needs at least one icon letter in the grid; icons without an area line
        // were already caught above.
        for (auto& a : src.areas) {
            bool hasIcon = false;
            for (auto& row : src.grid)
                for (char ch : row) hasIcon = hasIcon || IconOf(ch) == a.area;
            if (!hasIcon) {
                std::fprintf(stderr, "datagen: stage %d overview: area %d has no icon\n", stage, a.area);
                out.ok = false;
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "mapdata/stage%d.fmf", stage);
        SaveBytes(out, name, EncodeFmf(m));
    }
}
