// The items of a set: where a chest's item can be taken, the table of the
// latest stage by which each item with a behaviour must be offered, and the
// scan of the areas a player reaches against that table.
#include "item_rules.h"

#include <map>
#include <string>
#include <utility>

#include "game/hero/hero_motion.h"
#include "game/stage/cell_codes.h"

namespace mapcheck {
namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int CHEST_WIDTH_CELLS = 3;  // its right edge cell, from its left one
constexpr int CHEST_FLOOR_ROWS = 3;   // it rests on the cell three rows below its top
constexpr int CHEST_FALL_STEP = 2;
constexpr int CHEST_OPEN_DY = 8;  // the hero's centre 8 below its top: his feet on its floor
constexpr int CHEST_OPEN_LEFT = 8;
constexpr int CHEST_OPEN_RIGHT = 32;
constexpr int DROP_DX = 8;  // the chest drops its item at its x + 8
constexpr int DROP_TRIES = 9;
constexpr int ITEM_SIZE = 16;
constexpr int ITEM_RISE = 24;  // the icon's top is this far above the drop point

constexpr int LAST_STAGE = 12;
constexpr int FIRST_DARK_STAGE = 6;  // darkness, and the key and door disguised

bool Wall(const MapFile& map, int col, int row) { return map.Cell(MAP_LAYER_ATTRIBUTES, col, row) == CELL_WALL; }

// Item kinds of the equipment: tier = (kind - 30) / 6, part = (kind - 30) % 6;
// tiers 1 to 3 are the better pieces, tier 4 the cursed special ones.
constexpr int LAST_BETTER_TIER = 3;
constexpr int SPECIAL_TIER = 4;
int GetPieceTier(int kind) { return (kind - ITEM_FIRST_EQUIPMENT) / EQUIP_PARTS; }
int GetPiecePart(int kind) { return (kind - ITEM_FIRST_EQUIPMENT) % EQUIP_PARTS; }
bool IsBetterPiece(int kind) {
    return kind >= ITEM_FIRST_EQUIPMENT + EQUIP_PARTS && GetPieceTier(kind) <= LAST_BETTER_TIER;
}
int GetSpecialPiece(int kind) { return ITEM_FIRST_EQUIPMENT + EQUIP_PARTS * SPECIAL_TIER + GetPiecePart(kind); }

// Items that void another: picking the second up clears the first (or a
// first picked up later stays empty), so the first must come earlier.
constexpr std::pair<int, int> VOIDED_BY[] = {
    {8, 9},    // ghost sight for three areas, by the lasting one
    {12, 13},  // light for three areas, by the lasting one
    {21, 23},  // crawler ward A, by the ward of all crawlers
    {22, 23},  // crawler ward B, likewise
};

std::string NameOverview(int stage) { return "mapdata/stage" + std::to_string(stage) + ".fmf"; }

}  // namespace

bool FindChestItemTargets(const MapFile& map, int x, int y, ReachTarget& open, ReachTarget& take) {
    // It settles out of a wall, then falls to the floor three rows below its top.
    bool clear = false;
    for (int look = 0; look < DROP_TRIES && !clear; ++look) {
        if (Wall(map, x / CELL, y / CELL)) {
            x += CELL;
        } else if (Wall(map, x / CELL + CHEST_WIDTH_CELLS, y / CELL)) {
            x -= CELL;
        } else {
            clear = true;
        }
    }
    if (!clear) return false;
    while (!Wall(map, x / CELL, y / CELL + CHEST_FLOOR_ROWS)) {
        y += CHEST_FALL_STEP;
        if (y >= map.height * CELL) return false;
    }
    y -= y % CELL;
    open.kind = ReachTarget::STAND_AT;
    open.x0 = x - CHEST_OPEN_LEFT - PLAYER_WIDTH / 2 + 1;
    open.x1 = x + CHEST_OPEN_RIGHT - PLAYER_WIDTH / 2 - 1;
    open.y0 = open.y1 = y + CHEST_OPEN_DY - PLAYER_HEIGHT / 2;

    // The item comes out away from side walls and up off the floor.
    int ix = x + DROP_DX, iy = y;
    bool placed = false;
    for (int i = 0; i < DROP_TRIES && !placed; ++i) {
        const int c = ix / CELL;
        if (Wall(map, c - 1, iy / CELL)) {
            ix += CELL;
        } else if (Wall(map, c + 1, iy / CELL)) {
            ix -= CELL;
        } else {
            placed = true;
        }
    }
    if (!placed) return false;
    placed = false;
    for (int i = 0; i < DROP_TRIES && !placed; ++i) {
        if (Wall(map, ix / CELL, iy / CELL + CHEST_FLOOR_ROWS)) {
            iy -= CELL;
        } else {
            placed = true;
        }
    }
    if (!placed) return false;
    // Taken when the icon's centre lies strictly inside the hero's box.
    const int cx = ix + ITEM_SIZE / 2, cy = iy - ITEM_RISE + ITEM_SIZE / 2;
    take.kind = ReachTarget::CENTRE_IN;
    take.x0 = cx - PLAYER_WIDTH / 2 + 1;
    take.x1 = cx + PLAYER_WIDTH / 2 - 1;
    take.y0 = cy - PLAYER_HEIGHT / 2 + 1;
    take.y1 = cy + PLAYER_HEIGHT / 2 - 1;
    return true;
}

const std::vector<ItemDeadline>& GetItemDeadlines() {
    static const std::vector<ItemDeadline> table = [] {
        std::vector<ItemDeadline> t = {
            {1, LAST_STAGE, "life up"},
            {2, LAST_STAGE, "heal"},
            {3, LAST_STAGE, "poison"},
            {4, 3, "mimic: its carrier leaves the biting chest that the stage 3 breaker is for"},
            {5, LAST_STAGE, "full heal"},
            {7, LAST_STAGE, "key compass"},
            {8, FIRST_DARK_STAGE, "ghost sight for three areas: ghosts haunt the dark stages"},
            {9, LAST_STAGE, "ghost sight"},
            {10, LAST_STAGE, "true equipment"},
            {11, 3, "mimic breaker: the biting chest of stage 3"},
            {12, FIRST_DARK_STAGE, "light for three areas: the areas are dark from stage 6"},
            {13, LAST_STAGE, "light"},
            {14, FIRST_DARK_STAGE, "door sight: the exit door is disguised from stage 6"},
            {15, FIRST_DARK_STAGE, "key sight: the key is disguised from stage 6"},
            {16, LAST_STAGE - 1, "guardian key: the sealed guardian, whose area may be stage 12's first"},
            {17, LAST_STAGE - 1, "see invisible: the invisible boss, whose area may be stage 12's first"},
            {18, LAST_STAGE, "shot ward"},
            {19, LAST_STAGE, "flame ward"},
            {20, FIRST_DARK_STAGE,
             "guard specials: stage 6's boss is the first whose special takes a tenth of the hero's life"},
            {21, 4, "crawler ward A: the fire urchins of stage 4"},
            {22, 3, "crawler ward B: the iron urchins of stage 3"},
            {23, LAST_STAGE, "crawler ward"},
            {24, LAST_STAGE, "shockwave spell: item door 0 of the final gate"},
            {25, LAST_STAGE, "quake spell: item door 1 of the final gate"},
            {26, LAST_STAGE, "screen spell: the final gate"},
            {29, LAST_STAGE, "magic charge"},
        };
        for (int part = 0; part < EQUIP_PARTS; ++part) {
            t.push_back(
                {ITEM_FIRST_EQUIPMENT + part, LAST_STAGE, "base piece: takes the cursed piece of its part away"});
            for (int tier = 1; tier <= 3; ++tier) {
                t.push_back({ITEM_FIRST_EQUIPMENT + EQUIP_PARTS * tier + part, LAST_STAGE,
                             "genuine piece (offered beside the true-equipment charm)"});
            }
            t.push_back({ITEM_FIRST_EQUIPMENT + EQUIP_PARTS * SPECIAL_TIER + part, LAST_STAGE,
                         "special piece (a better piece taken without the true-equipment charm)"});
        }
        return t;
    }();
    return table;
}

void CheckItemOffers(const std::vector<AreaOffers>& offers, std::vector<Finding>& findings) {
    // The first stage that offers each kind, and where.
    std::map<int, std::pair<int, int>> first;  // kind -> (stage, area)
    auto note = [&](int kind, int stage, int area) {
        auto it = first.find(kind);
        if (it == first.end() || stage < it->second.first) first[kind] = {stage, area};
    };
    for (const AreaOffers& a : offers) {
        bool genuine = false;
        for (const OfferedItem& item : a.items) genuine = genuine || item.kind == ITEM_TRUE_EQUIPMENT;
        for (const OfferedItem& item : a.items) {
            if (IsBetterPiece(item.kind) && !genuine) {
                note(GetSpecialPiece(item.kind), a.stage, a.area);  // the curse turns it
            } else {
                note(item.kind, a.stage, a.area);
            }
        }
    }
    for (const ItemDeadline& d : GetItemDeadlines()) {
        const auto it = first.find(d.kind);
        const std::string what = "item " + std::to_string(d.kind) + " (" + d.use + ")";
        if (it == first.end()) {
            findings.push_back(Finding{
                NameOverview(d.latestStage), -1, -1, "item-offer",
                what + " is offered in no area a player reaches; offer it by stage " + std::to_string(d.latestStage)});
        } else if (it->second.first > d.latestStage) {
            findings.push_back(Finding{
                "mapdata/stage" + std::to_string(it->second.first) + "_" + std::to_string(it->second.second) + ".fmf",
                -1, -1, "item-offer",
                what + " is first offered on stage " + std::to_string(it->second.first) + "; offer it by stage " +
                    std::to_string(d.latestStage)});
        }
    }
    for (const auto& [earlier, later] : VOIDED_BY) {
        const auto a = first.find(earlier), b = first.find(later);
        if (a == first.end() || b == first.end() || a->second.first < b->second.first) continue;
        findings.push_back(Finding{NameOverview(a->second.first), -1, -1, "item-order",
                                   "item " + std::to_string(earlier) + " is first offered on stage " +
                                       std::to_string(a->second.first) + ", not before item " + std::to_string(later) +
                                       " (stage " + std::to_string(b->second.first) +
                                       "), which makes picking it up do nothing"});
    }
}

}  // namespace mapcheck
