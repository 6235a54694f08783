// The map checker: reads the maps of a data set (area maps, overview maps,
// text maps) and the monster table, and lists every place where a map breaks
// a rule the game relies on: sizes, start markers, carriers of the key and the
// exit door, monster placement, arenas and boss rooms (and the thin walls in
// a boss room that put its boss to sleep mid-fight), the set pieces of
// stages 11 and 12, overview paths and icons, whether the hero can walk,
// jump and climb from his start to the key, the door carrier, the door and
// every item, and whether the set offers each item with a behaviour by the
// stage that needs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/stage/cell_codes.h"

namespace mapcheck {

// One .fmf file as read: header fields and every layer's cells.
struct MapFile {
    std::string name;  // shown in findings, e.g. "mapdata/stage3_2.fmf"
    int width = 0;
    int height = 0;
    int cellWidth = MAP_CHIP_SIZE;
    int cellHeight = MAP_CHIP_SIZE;
    int layers = 0;
    std::vector<uint8_t> cells;  // layers x height x width

    int Cell(int layer, int col, int row) const;  // 0 outside the map
    void SetCell(int layer, int col, int row, int value);
};

// A map filled with 0 cells.
MapFile MakeMap(const std::string& name, int width, int height, int layers);
// Reads a .fmf file; false when it cannot be opened or its header is cut off,
// with the reason in *problem when given. The header is kept as read (no
// range check): the rules judge it.
bool ReadMapFile(const std::string& path, const std::string& name, MapFile& map, std::string* problem = nullptr);

// The parts of the monster table the checker needs.
struct KindTable {
    int floorRaise[100] = {};
    int hp[100] = {};
    bool loaded = false;
};
// Reads "grp/monster_data.csv" the way the game does (a short line keeps the
// previous line's values for the missing fields). Lines that do not hold a
// name and 13 whole numbers are listed in *badLines ("line N: ...") when given.
bool ReadKindTable(const std::string& path, KindTable& table, std::vector<std::string>* badLines = nullptr);

// One broken rule: the file, the cell (-1 when the finding is about the
// whole file) and the rule's short name, with a sentence saying what is wrong.
struct Finding {
    std::string file;
    int col = -1;
    int row = -1;
    std::string rule;
    std::string detail;
};
std::string FormatFinding(const Finding& f);

// Whether the hero owns the boots of the double jump on each stage (index =
// stage, 0 = the fallback and attract parade's maps). The sample game hands
// them out in stage 1, so every stage from 2 on may count on them.
constexpr bool DOUBLE_JUMP_BY_STAGE[13] = {
    false,                                                              // 0
    false,                                                              // 1: found here
    true,  true, true, true, true, true, true, true, true, true, true,  // 2..12
};
bool OwnsDoubleJumpOnStage(int stage);

// An item an area gives the hero: its kind and the cell of its chest or carrier.
struct OfferedItem {
    int kind = 0;
    int col = -1;
    int row = -1;
};

// What the checker knows about an area besides its map.
struct AreaContext {
    int stage = 1;
    int area = 1;
    bool clearable = true;    // offered by the overview: needs key, door, and the walk to them
    bool doubleJump = false;  // the hero owns the double-jump boots here
    // Receives the items of the area the hero can walk, jump and climb to
    // (optional): what the item scan counts as offered.
    std::vector<OfferedItem>* offers = nullptr;
};

// Area maps: every rule of the area-map table, the fixed positions of the
// stage 11 and 12 set pieces found in the map, and the hero's walk.
void CheckAreaMap(const MapFile& map, const KindTable& kinds, const AreaContext& context,
                  std::vector<Finding>& findings);

// Overview maps: sizes, joined paths, markers, icons and the HUD. `areas`
// receives the areas the overview offers (from its icons).
void CheckOverviewMap(const MapFile& map, std::vector<Finding>& findings, std::vector<int>* areas = nullptr);

// Text maps: header and the least number of rows the reader shows.
enum class TextMapKind { MONSTER_NAMES, END_ROLL, STAFF_ROLL };
void CheckTextMap(const MapFile& map, TextMapKind kind, std::vector<Finding>& findings);

// The attract parade's map with the monster-name text map: no two names the
// parade draws can meet, wherever each monster roams in the room around it.
void CheckParadeLabels(const MapFile& parade, const MapFile& names, std::vector<Finding>& findings);

// Rules that join several maps of one set: the stage 11 trigger statue's
// area. `triggerAreas` lists (stage, area) of every area holding a trigger
// statue.
void CheckSetWideRules(const std::vector<std::pair<int, int>>& triggerAreas, std::vector<Finding>& findings);

// The items the areas of a set give, area by area.
struct AreaOffers {
    int stage = 1;
    int area = 1;
    std::vector<OfferedItem> items;
};

// The latest stage by which the set must offer an item with a behaviour, and
// why its use needs it by then.
struct ItemDeadline {
    int kind;
    int latestStage;
    const char* use;
};
const std::vector<ItemDeadline>& GetItemDeadlines();

// The item scan over the areas a player reaches: every item of the deadline
// table is offered on a stage at or before its latest one (a tier 1 to 3
// piece counts as genuine only where the area also offers the true-equipment
// charm, and as its part's cursed special piece where it does not), and a
// three-area or single item is offered on a stage before the lasting item
// that would void it.
void CheckItemOffers(const std::vector<AreaOffers>& offers, std::vector<Finding>& findings);

// The whole set under a data directory: overviews 1..12, the areas each
// offers, the attract parade's map, the fallback map and the text maps.
// `visited` (optional) receives a line per map checked.
std::vector<Finding> CheckDataSet(const std::string& dataDir, std::vector<std::string>* checked = nullptr);

}  // namespace mapcheck
