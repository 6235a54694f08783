// Reading the checker's inputs: .fmf map files, the monster table, and the
// one-line form of a finding.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "map_checker.h"

namespace mapcheck {

// Layers are stored one after another, each row by row, so the index is col + width * (row + layer
// * height); for a 40 x 30 map, layer 1, col 3, row 2 gives 3 + 40 * 32 = 1283. Coordinates
// outside the map, or an index past the stored cells (a map whose cell block was not loaded), read
// as 0.
int MapFile::Cell(int layer, int col, int row) const {
    if (layer < 0 || layer >= layers || col < 0 || col >= width || row < 0 || row >= height) return 0;
    const size_t index =
        static_cast<size_t>(col) + static_cast<size_t>(width) * (row + static_cast<size_t>(layer) * height);
    return index < cells.size() ? cells[index] : 0;
}

// Uses the same index as Cell; writes outside the map or past the stored cells are dropped without
// notice, and the value is cut to one byte.
void MapFile::SetCell(int layer, int col, int row, int value) {
    if (layer < 0 || layer >= layers || col < 0 || col >= width || row < 0 || row >= height) return;
    const size_t index =
        static_cast<size_t>(col) + static_cast<size_t>(width) * (row + static_cast<size_t>(layer) * height);
    if (index < cells.size()) cells[index] = static_cast<uint8_t>(value);
}

// Cell width and height keep their MapFile defaults; only the grid size and layer count are set
// here.
MapFile MakeMap(const std::string& name, int width, int height, int layers) {
    MapFile map;
    map.name = name;
    map.width = width;
    map.height = height;
    map.layers = layers;
    map.cells.assign(static_cast<size_t>(width) * height * layers, 0);
    return map;
}

// True once the 20-byte header is present, even when no cells are loaded; rules that need cells
// must check for an empty vector themselves.
bool ReadMapFile(const std::string& path, const std::string& name, MapFile& map, std::string* problem) {
    auto fail = [problem](const std::string& why) {
        if (problem != nullptr) *problem = why;
        return false;
    };
    std::error_code error;
    // The error_code forms do not throw, so a filesystem error here is reported as a missing or
    // irregular file.
    if (!std::filesystem::exists(path, error)) return fail("the file is missing");
    if (!std::filesystem::is_regular_file(path, error)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot be read to its end");
    if (bytes.size() < 20)
        return fail("only " + std::to_string(bytes.size()) + " bytes: shorter than the 20-byte map header");
    // Reads a little-endian 32-bit value starting at byte `at`; every caller passes an offset
    // whose four bytes lie inside the checked header.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    // Resets the output so nothing from an earlier read survives into this map.
    map = MapFile{};
    map.name = name;
    const uint32_t w = u32(8);
    const uint32_t h = u32(12);
    // Sizes past the game's arrays are kept small here so a broken header
    // cannot ask for gigabytes; the header rule reports them.
    map.width = w > 100000 ? 100000 : static_cast<int>(w);
    map.height = h > 100000 ? 100000 : static_cast<int>(h);
    map.cellWidth = bytes[16];
    map.cellHeight = bytes[17];
    map.layers = bytes[18];
    const size_t want = static_cast<size_t>(map.width) * map.height * map.layers;
    // Cells are loaded only when the count is above zero and within 800 x 600 x 5; otherwise
    // `cells` stays empty, Cell returns 0 everywhere, and CheckOverviewMap stops after its header
    // finding.
    if (want > 0 && want <= 800u * 600u * 5u) {
        map.cells.assign(want, 0);
        const size_t have = bytes.size() - 20;
        // A file shorter than the cell block leaves the remaining cells 0; bytes beyond it are
        // ignored.
        std::memcpy(map.cells.data(), bytes.data() + 20, have < want ? have : want);
    }
    return true;
}

namespace {

// True when the field is blanks, an optional sign and digits, and blanks.
bool IsWholeNumber(const std::string& field) {
    // " -12 " passes, while "+", "1.5" and an all-blank field fail.
    size_t i = field.find_first_not_of(" \t\r");
    if (i == std::string::npos) return false;
    if (field[i] == '-' || field[i] == '+') ++i;
    const size_t digits = i;
    while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
    if (i == digits) return false;
    return field.find_first_not_of(" \t\r", i) == std::string::npos;
}

}  // namespace

// Line N gives kind N - 1; lines past the hundredth are ignored, and kinds without a line stay 0
// because the table is reset first.
bool ReadKindTable(const std::string& path, KindTable& table, std::vector<std::string>* badLines) {
    std::ifstream in(path);
    if (!in) return false;
    table = KindTable{};
    std::string line;
    // Declared outside the loop so a line with fewer fields, or no comma, keeps the earlier line's
    // values.
    int values[13] = {};
    for (int kind = 0; kind < 100 && std::getline(in, line); ++kind) {
        const size_t comma = line.find(',');
        int numbers = 0;
        bool whole = true;
        if (comma != std::string::npos) {
            std::stringstream rest(line.substr(comma + 1));
            std::string field;
            for (int i = 0; i < 13 && std::getline(rest, field, ','); ++i) {
                // atoi turns a non-numeric field into 0; IsWholeNumber flags that field
                // separately.
                values[i] = std::atoi(field.c_str());
                whole = whole && IsWholeNumber(field);
                ++numbers;
            }
        }
        if (badLines != nullptr && (comma == std::string::npos || numbers < 13 || !whole)) {
            badLines->push_back("line " + std::to_string(kind + 1) + " (kind " + std::to_string(kind) +
                                "): not a name and 13 whole numbers between commas");
        }
        // The first number after the name is stored as hp, the thirteenth as floorRaise.
        table.hp[kind] = values[0];
        table.floorRaise[kind] = values[12];
    }
    table.loaded = true;
    return true;
}

// For file "a.fmf", cell (4, 7) and rule "icon" this gives "a.fmf cell (4, 7): [icon] detail";
// with col -1 the cell part is left out.
std::string FormatFinding(const Finding& f) {
    char where[64];
    if (f.col >= 0) {
        std::snprintf(where, sizeof where, " cell (%d, %d)", f.col, f.row);
    } else {
        where[0] = '\0';
    }
    return f.file + where + ": [" + f.rule + "] " + f.detail;
}

// Stages outside 0..12 give false instead of reading past the table.
bool OwnsDoubleJumpOnStage(int stage) { return stage >= 0 && stage <= 12 && DOUBLE_JUMP_BY_STAGE[stage]; }

}  // namespace mapcheck
