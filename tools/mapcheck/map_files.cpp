// Reading the checker's inputs: .fmf map files, the monster table, and the
// one-line form of a finding.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "map_checker.h"

namespace mapcheck {

int MapFile::Cell(int layer, int col, int row) const {
    if (layer < 0 || layer >= layers || col < 0 || col >= width || row < 0 || row >= height) return 0;
    const size_t index =
        static_cast<size_t>(col) + static_cast<size_t>(width) * (row + static_cast<size_t>(layer) * height);
    return index < cells.size() ? cells[index] : 0;
}

void MapFile::SetCell(int layer, int col, int row, int value) {
    if (layer < 0 || layer >= layers || col < 0 || col >= width || row < 0 || row >= height) return;
    const size_t index =
        static_cast<size_t>(col) + static_cast<size_t>(width) * (row + static_cast<size_t>(layer) * height);
    if (index < cells.size()) cells[index] = static_cast<uint8_t>(value);
}

MapFile MakeMap(const std::string& name, int width, int height, int layers) {
    MapFile map;
    map.name = name;
    map.width = width;
    map.height = height;
    map.layers = layers;
    map.cells.assign(static_cast<size_t>(width) * height * layers, 0);
    return map;
}

bool ReadMapFile(const std::string& path, const std::string& name, MapFile& map) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 20) return false;
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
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
    if (want > 0 && want <= 800u * 600u * 5u) {
        map.cells.assign(want, 0);
        const size_t have = bytes.size() - 20;
        std::memcpy(map.cells.data(), bytes.data() + 20, have < want ? have : want);
    }
    return true;
}

bool ReadKindTable(const std::string& path, KindTable& table) {
    std::ifstream in(path);
    if (!in) return false;
    table = KindTable{};
    std::string line;
    int values[13] = {};
    for (int kind = 0; kind < 100 && std::getline(in, line); ++kind) {
        const size_t comma = line.find(',');
        if (comma != std::string::npos) {
            std::stringstream rest(line.substr(comma + 1));
            std::string field;
            for (int i = 0; i < 13 && std::getline(rest, field, ','); ++i) values[i] = std::atoi(field.c_str());
        }
        table.hp[kind] = values[0];
        table.floorRaise[kind] = values[12];
    }
    table.loaded = true;
    return true;
}

std::string FormatFinding(const Finding& f) {
    char where[64];
    if (f.col >= 0) {
        std::snprintf(where, sizeof where, " cell (%d, %d)", f.col, f.row);
    } else {
        where[0] = '\0';
    }
    return f.file + where + ": [" + f.rule + "] " + f.detail;
}

bool OwnsDoubleJumpOnStage(int stage) { return stage >= 0 && stage <= 12 && DOUBLE_JUMP_BY_STAGE[stage]; }

}  // namespace mapcheck
