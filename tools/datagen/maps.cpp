// Area maps compiled from the text sources in maps/, and the text maps.
#include "maps.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "datagen.h"
#include "tiles.h"

namespace {
constexpr int OBJ_CHEST = 73;  // treasure chest (kind 72) placed by the map
// Carried codes are ITEM_BASE plus the item number: items 1..59 give 81..139, and the key gives
// 86.
constexpr int ITEM_BASE = 80;
constexpr int ITEM_KEY = 6;
constexpr int CARRIED_DOOR = 144;

// A monster placed by the map: its kind and the object code above it (0 =
// carries nothing, else 80 + item or the exit door's 144).
struct Placed {
    // carried stays 0 when the monster carries nothing; otherwise it holds the object code written
    // into the cell above the monster.
    int kind = 0, carried = 0;
};

// A monster placed by position instead of by a grid letter (for maps that
// show more kinds than there are letters, like the attract parade).
struct PlacedAt {
    Placed what;
    int col = 0, row = 0;
};

// grid rows all have the first row's width; items maps chest letters to item numbers and monsters
// maps grid letters to placements, and a later line for the same letter replaces an earlier one.
struct AreaSource {
    std::vector<std::string> grid;
    std::map<char, int> items;
    std::map<char, Placed> monsters;
    std::vector<PlacedAt> positioned;
};

// Reads "key", "door" or "item <k>" after a monster's kind; false when the
// words name nothing carried.
bool ParseCarried(const char* what, int n, int item, int& carried) {
    // n is how many fields sscanf filled after the kind. With n < 1 nothing was given, so the
    // monster carries nothing. Example: "key" gives n 1 and 86; "item 12" gives n 2 and 92; "item
    // 70" or "item" alone is rejected.
    carried = 0;
    if (n < 1) return true;
    if (std::string(what) == "key")
        carried = ITEM_BASE + ITEM_KEY;
    else if (std::string(what) == "door")
        carried = CARRIED_DOOR;
    else if (n >= 2 && std::string(what) == "item" && item >= 1 && item <= 59)
        carried = ITEM_BASE + item;
    else
        return false;
    return true;
}

// Reads an area source: header lines (item, monster, place; '#' starts a
// comment), then "grid:" and the rows of the map. A line it cannot read is
// named with its file and line number, and fails the build.
bool ParseArea(Output& out, const std::string& name, AreaSource& src) {
    const std::string file = "maps/" + name + ".txt";
    std::istringstream in(ReadSource(out, file));
    std::string line;
    bool inGrid = false;
    int lineNumber = 0;
    int gridLine = 0;
    // Reports the file and line, clears out.ok and returns false, so each error path can simply
    // return its result.
    auto fail = [&](int at, const std::string& what) {
        std::fprintf(stderr, "datagen: %s:%d: %s\n", file.c_str(), at, what.c_str());
        out.ok = false;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops the carriage return of CRLF files so that row widths and prefix tests match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (line.empty()) continue;
            // The first grid row sets the width that every later row must match; blank lines
            // inside the grid are skipped above rather than ending it.
            const size_t width = src.grid.empty() ? line.size() : src.grid[0].size();
            if (line.size() != width)
                return fail(lineNumber, "grid row is " + std::to_string(line.size()) + " wide, not " +
                                            std::to_string(width) + " as the first row");
            src.grid.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        // rfind with position 0 is a prefix test; the rest of the "grid:" line is ignored.
        if (line.rfind("grid:", 0) == 0) {
            inGrid = true;
            gridLine = lineNumber;
        } else if (line.rfind("item ", 0) == 0) {
            char letter = 0;
            int kind = 0;
            if (std::sscanf(line.c_str(), "item %c %d", &letter, &kind) != 2)
                return fail(lineNumber, "bad item line '" + line + "' (item <letter> <item kind>)");
            src.items[letter] = kind;
        } else if (line.rfind("monster ", 0) == 0) {
            char letter = 0, what[16] = {0};
            int kind = -1, item = 0;
            // n counts the fields matched: 2 means only a letter and a kind, so ParseCarried
            // receives 0 and accepts it. what holds at most 15 characters plus the terminator.
            int n = std::sscanf(line.c_str(), "monster %c %d %15s %d", &letter, &kind, what, &item);
            Placed p;
            p.kind = kind;
            // An unreadable carried word sets kind to -1, so the single range check below reports
            // it together with the other errors. H, K and D are refused because the grid uses them
            // for ladders, key chests and door chests.
            if (!ParseCarried(what, n - 2, item, p.carried)) kind = -1;
            if (n < 2 || kind < 0 || kind > 89 || letter < 'A' || letter > 'Z' || letter == 'H' || letter == 'K' ||
                letter == 'D')
                return fail(lineNumber,
                            "bad monster line '" + line + "' (monster <letter> <kind> [key|door|item <k>])");
            src.monsters[letter] = p;
        } else if (line.rfind("place ", 0) == 0) {
            char what[16] = {0};
            PlacedAt at;
            int item = 0;
            int n =
                std::sscanf(line.c_str(), "place %d at %d %d %15s %d", &at.what.kind, &at.col, &at.row, what, &item);
            if (n < 3 || at.what.kind < 0 || at.what.kind > 89 || !ParseCarried(what, n - 3, item, at.what.carried))
                return fail(lineNumber,
                            "bad place line '" + line + "' (place <kind> at <col> <row> [key|door|item <k>])");
            src.positioned.push_back(at);
        } else {
            return fail(lineNumber, "cannot read '" + line + "' (expected item, monster, place or grid:)");
        }
    }
    // Reports the "grid:" line when the header was found but no rows followed, and otherwise the
    // last line read.
    if (src.grid.empty()) return fail(inGrid ? gridLine : lineNumber, "no grid (a line \"grid:\" and the map's rows)");
    return true;
}

bool Solid(char c) { return c == '#' || c == '='; }
// Zone characters 3..9 give codes 3..9; f gives 17 and g gives 18. These codes go into the
// attribute layer.
bool IsZone(char c) { return (c >= '3' && c <= '9') || c == 'f' || c == 'g'; }
int ZoneCode(char c) { return c == 'f' ? 17 : c == 'g' ? 18 : c - '0'; }
bool IsDecor(char c) { return c == 't' || c == 'w' || c == 'b' || c == 'v' || c == 'p' || c == '*' || c == '"'; }
// A chest is K, D or any lower-case letter that is neither decoration nor a zone letter.
bool IsChest(char c) { return c == 'K' || c == 'D' || (c >= 'a' && c <= 'z' && !IsDecor(c) && c != 'f' && c != 'g'); }

// Background layer: the area's backdrop, pillars every few columns, sky rows
// for the open-air kinds.
void FillBackground(FmfMap& m, int kind) {
    // The background covers at most width/2 + 21 columns and 32 rows, and the rest of layer 0
    // stays 0. Example: width 40 gives 40 columns; width 100 gives 71.
    int cols = std::min(m.width, m.width / 2 + 21);
    bool openAir = kind == 3 || kind == 7;
    for (int r = 0; r < 32 && r < m.height; ++r)
        for (int c = 0; c < cols; ++c) {
            // Hash picks one of 8 backdrop tiles per cell, and rows from 20 down use the next 8
            // tiles.
            int t = TILE_BACK + (int)(Hash(c, r, kind) % 8) + (r >= 20 ? 8 : 0);
            // Kinds 3 and 7 get sky on rows 0..7, with each sky tile spanning two rows (r/2 gives
            // 0..3).
            if (openAir && r < 8)
                t = TILE_SKY + r / 2;
            else if ((c % 14) == 5 && (kind == 2 || kind == 5 || kind == 7 || kind == 3))
                t = TILE_PILLAR;
            m.At(0, r, c) = (uint8_t)t;
        }
}

FmfMap CompileArea(Output& out, const std::string& name, const AreaSource& src, int kind) {
    int h = (int)src.grid.size(), w = (int)src.grid[0].size();
    // Layer 0 holds the background, 1 the tile, 2 the attribute and 3 the object or carried code;
    // CompileArea never writes layer 4, which stays zero.
    FmfMap m(w, h, 5);
    FillBackground(m, kind);
    auto at = [&](int r, int c) -> char {
        // Cells outside the grid read as '#', so walls at the border look closed outward, and
        // positioned monsters off the grid find no room.
        if (r < 0 || c < 0 || r >= h || c >= w) return '#';
        return src.grid[(size_t)r][(size_t)c];
    };
    int starts = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            char ch = at(r, c);
            uint8_t tile = TILE_BLANK, attr = 0, obj = 0;
            if (ch == '#') {
                // Each bit marks an open side: 1 above, 2 right, 4 below, 8 left. Example: open
                // above and to the left gives 9, so the tile is TILE_WALL + 9. A wall closed on
                // all sides gets one of four fill tiles chosen by hash.
                int mask = (!Solid(at(r - 1, c)) ? 1 : 0) | (!Solid(at(r, c + 1)) ? 2 : 0) |
                           (!Solid(at(r + 1, c)) ? 4 : 0) | (!Solid(at(r, c - 1)) ? 8 : 0);
                tile = (uint8_t)(mask == 0 ? TILE_FILL + (int)(Hash(c, r, 99) % 4) : TILE_WALL + mask);
                // Attribute 1 marks solid cells (walls and platforms), and 2 marks ladders.
                attr = 1;
            } else if (ch == '=') {
                bool left = at(r, c - 1) == '=', right = at(r, c + 1) == '=';
                // A platform with no '=' to its left takes offset 0; one with a neighbour on the
                // left but none on the right takes 2 (the right end); any other takes 1. A lone
                // '=' takes 0.
                tile = (uint8_t)(TILE_PLATFORM + (!left ? 0 : !right ? 2 : 1));
                attr = 1;
            } else if (ch == 'H') {
                // The top rung is the one with no 'H' above it.
                tile = (uint8_t)(at(r - 1, c) == 'H' ? TILE_LADDER : TILE_LADDER_TOP);
                attr = 2;
            } else if (IsZone(ch)) {
                // A zone cell keeps the blank tile and carries only its zone code.
                attr = (uint8_t)ZoneCode(ch);
            } else if (ch != '.') {
                // objects and decorations sit in the zone around them
                if (IsZone(at(r, c - 1)))
                    attr = (uint8_t)ZoneCode(at(r, c - 1));
                else if (IsZone(at(r, c + 1)))
                    attr = (uint8_t)ZoneCode(at(r, c + 1));
                switch (ch) {
                    case 't':
                        tile = TILE_TORCH;
                        break;
                    case 'w':
                        tile = TILE_WINDOW;
                        break;
                    case 'b':
                        tile = TILE_BANNER;
                        break;
                    case 'v':
                        tile = TILE_CHAIN;
                        break;
                    case 'p':
                        tile = TILE_PILLAR;
                        break;
                    case '*':
                        tile = TILE_GEM;
                        break;
                    case '"':
                        tile = TILE_TUFT;
                        break;
                    case '>':
                        // '>' and '<' write start objects 145 and 146, and the area must have at
                        // least one of them.
                        obj = 145, ++starts;
                        break;
                    case '<':
                        obj = 146, ++starts;
                        break;
                    default:
                        if (src.monsters.count(ch)) {
                            const Placed& p = src.monsters.at(ch);
                            // Kinds 0..78 become object codes 1..79, and kinds 79..89 become
                            // 160..170. Example: kind 54 gives 55, and kind 80 gives 161.
                            obj = (uint8_t)(p.kind < 79 ? p.kind + 1 : p.kind + 81);
                            if (p.carried) {
                                char above = at(r - 1, c);
                                // Rows are filled top to bottom, so row r-1 is already final. A
                                // nonzero layer-3 value there means an object or another carried
                                // code would be overwritten.
                                if (r == 0 || m.At(3, r - 1, c) != 0 ||
                                    !(above == '.' || IsZone(above) || IsDecor(above))) {
                                    std::fprintf(stderr,
                                                 "datagen: %s: the cell above monster '%c' at %d,%d must be open\n",
                                                 name.c_str(), ch, c, r);
                                    out.ok = false;
                                    break;
                                }
                                m.At(3, r - 1, c) = (uint8_t)p.carried;
                            }
                        } else if (IsChest(ch)) {
                            // K carries the key (86) and D the exit door (144); any other chest
                            // letter must have an item line with an item from 1 to 59.
                            int carried = ch == 'K' ? ITEM_BASE + ITEM_KEY : ch == 'D' ? CARRIED_DOOR : -1;
                            if (carried < 0) {
                                auto it = src.items.find(ch);
                                if (it == src.items.end() || it->second < 1 || it->second > 59) {
                                    std::fprintf(stderr, "datagen: %s: chest '%c' has no item\n", name.c_str(), ch);
                                    out.ok = false;
                                    break;
                                }
                                carried = ITEM_BASE + it->second;
                            }
                            char above = at(r - 1, c);
                            if (r == 0 || !(above == '.' || IsZone(above) || IsDecor(above))) {
                                std::fprintf(stderr,
                                             "datagen: %s: the cell above chest '%c' at %d,%d must be open or a zone\n",
                                             name.c_str(), ch, c, r);
                                out.ok = false;
                                break;
                            }
                            obj = OBJ_CHEST;
                            m.At(3, r - 1, c) = (uint8_t)carried;
                        } else {
                            // The error is reported, and the cell is still written as blank, with
                            // no object.
                            std::fprintf(stderr, "datagen: %s: unknown cell '%c' at %d,%d\n", name.c_str(), ch, c, r);
                            out.ok = false;
                        }
                }
            }
            m.At(1, r, c) = tile;
            m.At(2, r, c) = attr;
            if (obj) m.At(3, r, c) = obj;
        }
    // Positioned monsters are placed after the whole grid, so they see every grid object and
    // carried code already in layer 3 and refuse those cells.
    for (const PlacedAt& p : src.positioned) {
        char ch = at(p.row, p.col), above = at(p.row - 1, p.col);
        bool open = ch == '.' || IsZone(ch) || IsDecor(ch);
        bool aboveOpen =
            p.row > 0 && (above == '.' || IsZone(above) || IsDecor(above)) && m.At(3, p.row - 1, p.col) == 0;
        // The cell itself must be open and free of objects; when something is carried, the cell
        // above must also be inside the grid, open and free.
        if (!open || m.At(3, p.row, p.col) != 0 || (p.what.carried && !aboveOpen)) {
            std::fprintf(stderr, "datagen: %s: no room for the monster placed at %d,%d\n", name.c_str(), p.col, p.row);
            out.ok = false;
            continue;
        }
        m.At(3, p.row, p.col) = (uint8_t)(p.what.kind < 79 ? p.what.kind + 1 : p.what.kind + 81);
        if (p.what.carried) m.At(3, p.row - 1, p.col) = (uint8_t)p.what.carried;
    }
    if (starts == 0) {
        std::fprintf(stderr, "datagen: %s has no start marker\n", name.c_str());
        out.ok = false;
    }
    return m;
}
}  // namespace

std::vector<uint8_t> EncodeFmf(const FmfMap& m) {
    // The layout is "FMF_", three little-endian 32-bit values, four single bytes (8, 8, the layer
    // count, 8), then the cells. The first value counts the bytes after it: 4 + 4 + 4 + cells.
    // Example: a 40×20 map with 5 layers has 4000 cells, so the value is 4012.
    std::vector<uint8_t> b = {'F', 'M', 'F', '_'};
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back((uint8_t)(v >> (8 * k)));
    };
    u32((uint32_t)m.cells.size() + 12);  // size of what follows, as map tools write it
    u32((uint32_t)m.width);
    u32((uint32_t)m.height);
    b.push_back(8);
    b.push_back(8);
    b.push_back((uint8_t)m.layers);
    b.push_back(8);  // bits per cell
    b.insert(b.end(), m.cells.begin(), m.cells.end());
    return b;
}

// Compiles one area source into mapdata/stageS_A.fmf with the look of kind.
void CompileAreaFile(Output& out, const std::string& source, int stage, int area, int kind) {
    AreaSource src;
    if (!ParseArea(out, source, src)) return;
    FmfMap m = CompileArea(out, source, src, kind);
    char name[64];
    std::snprintf(name, sizeof name, "mapdata/stage%d_%d.fmf", stage, area);
    SaveBytes(out, name, EncodeFmf(m));
}

// Each OverviewArea it returns gives an area number, the look kind and the source name that
// CompileAreaFile reads.
std::vector<OverviewArea> ReadOverviewAreas(Output& out, int stage);

void WriteAreaMaps(Output& out) {
    CompileAreaFile(out, "stage0_0", 0, 0, 1);  // fallback for any missing area
    CompileAreaFile(out, "stage1_0", 1, 0, 5);  // attract parade (always drawn with the tower set)
    // Stages 1..12. From stage 2 on, area 0 is the shared source "stage_any_0" drawn with kind 5;
    // stage 1's area 0 is the parade written above.
    for (int stage = 1; stage <= 12; ++stage) {
        if (stage > 1) CompileAreaFile(out, "stage_any_0", stage, 0, 5);
        for (const OverviewArea& a : ReadOverviewAreas(out, stage))
            CompileAreaFile(out, a.source, stage, a.area, a.kind);
    }
}

// ---- text maps -----------------------------------------------------------------
namespace {
// Writes a one-layer map with one glyph code per cell. The map has at least minRows rows, and rows
// past the lines stay 0.
void WriteTextMap(Output& out, const std::string& rel, const std::vector<std::string>& lines, int width, int minRows) {
    int rows = std::max((int)lines.size(), minRows);
    FmfMap m(width, rows, 1);
    for (int r = 0; r < (int)lines.size(); ++r) {
        const std::string& s = lines[(size_t)r];
        // Integer division puts the odd space on the right. Example: width 40 and 10 characters
        // give pad 15, so columns 15..24. A 44-character line gives pad -2, so characters 2..41
        // land in columns 0..39 and both ends are cut.
        int pad = (width - (int)s.size()) / 2;  // centred
        for (int c = 0; c < (int)s.size() && pad + c < width; ++c)
            if (pad + c >= 0) m.At(0, r, pad + c) = (uint8_t)FontGlyphCode(s[(size_t)c]);
    }
    SaveBytes(out, rel, EncodeFmf(m));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    // getline yields no extra empty line after a final newline, and the trailing carriage return
    // of CRLF files is dropped.
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        v.push_back(l);
    }
    return v;
}
}  // namespace

void WriteTextMaps(Output& out) {
    // The end roll scrolls over the last area: 31 rows show at a time, the roll
    // runs to row 112; the staff roll stops with rows 117..147 on screen.
    std::vector<std::string> endRoll(31, "");
    // 31 blank rows, one full screen, come first, so the text scrolls in from below.
    for (const std::string& l : Lines(ReadSource(out, "maps/end_roll.txt"))) endRoll.push_back(l);
    WriteTextMap(out, "mapdata/end_roll.fmf", endRoll, 40, 120);
    std::vector<std::string> staff(31, "");
    for (const std::string& l : Lines(ReadSource(out, "maps/staff_roll.txt"))) staff.push_back(l);
    // The last screen (rows 117..147) holds the closing words, centred.
    if (staff.size() > 117) staff.resize(117);
    while (staff.size() < 117) staff.push_back("");
    std::vector<std::string> closing = Lines(ReadSource(out, "maps/staff_roll_end.txt"));
    // Centres the closing words in the 31 rows of the last screen. Example: 5 lines give top 13,
    // so rows 130..134. With more than 31 lines, top is negative and no padding is added.
    int top = (31 - (int)closing.size()) / 2;
    for (int k = 0; k < top; ++k) staff.push_back("");
    for (const std::string& l : closing) staff.push_back(l);
    // 148 rows is 117 plus one 31-row screen.
    WriteTextMap(out, "mapdata/staff_roll.fmf", staff, 40, 148);
}
