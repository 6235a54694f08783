// The whole data set: which maps the game opens (overviews 1..12 and the
// areas their icons offer, the attract parade's map, the fallback map, the
// text maps), each checked by its rules, and the rules that join maps.
#include <string>
#include <utility>

#include "game/stage/cell_codes.h"
#include "map_checker.h"

namespace mapcheck {
namespace {

// Only stages 1 to this count are looked for; a stage whose overview map cannot be read is skipped
// and reported as missing.
constexpr int STAGE_COUNT = 12;
constexpr int CODE_TRIGGER_STATUE = 165;
constexpr int CODE_GAUNTLET_STATUE = 164;

// Scans every cell of the objects layer for `code`; a map with fewer than 4 layers counts as
// holding nothing.
bool Holds(const MapFile& map, int code) {
    if (map.layers < 4) return false;
    for (int r = 0; r < map.height; ++r) {
        for (int c = 0; c < map.width; ++c) {
            if (map.Cell(MAP_LAYER_OBJECTS, c, r) == code) return true;
        }
    }
    return false;
}

}  // namespace

// Each (stage, area) pair is an area found with a trigger statue; every stage 11 pair outside area
// 1 gets its own finding, so two stray areas give two.
void CheckSetWideRules(const std::vector<std::pair<int, int>>& triggerAreas, std::vector<Finding>& findings) {
    bool stage11Area1 = false, stage12 = false;
    for (const auto& [stage, area] : triggerAreas) {
        if (stage == 11 && area == 1) stage11Area1 = true;
        if (stage == 12) stage12 = true;
        if (stage == 11 && area != 1) {
            findings.push_back(
                Finding{"mapdata/stage11_" + std::to_string(area) + ".fmf", -1, -1, "trigger-statue",
                        "stage 11's trigger statue belongs in area 1 (the overview lists item 48 there)"});
        }
    }
    // Reported once, whether stage 11 had no trigger statue at all or only ones in other areas.
    if (!stage11Area1) {
        findings.push_back(Finding{"mapdata/stage11_1.fmf", -1, -1, "trigger-statue",
                                   "no trigger statue (code 165) in stage 11 area 1: item 48's chest is never given"});
    }
    if (!stage12) {
        findings.push_back(Finding{"mapdata/stage12.fmf", -1, -1, "trigger-statue",
                                   "no stage 12 area offered holds a trigger statue: the final gate never rises"});
    }
}

// Findings come back in the order they are found: kind table, stages, set-wide rules, parade,
// fallback, text maps.
std::vector<Finding> CheckDataSet(const std::string& dataDir, std::vector<std::string>* checked) {
    std::vector<Finding> findings;
    KindTable kinds;
    std::vector<std::string> badLines;
    // A table that cannot be read still lets every map be checked; each line it rejected is
    // reported on its own.
    if (!ReadKindTable(dataDir + "/grp/monster_data.csv", kinds, &badLines)) {
        findings.push_back(Finding{"grp/monster_data.csv", -1, -1, "kind-table",
                                   "cannot read the monster table; floor raises taken as 0"});
    }
    for (const std::string& bad : badLines)
        findings.push_back(Finding{"grp/monster_data.csv", -1, -1, "kind-table", bad});
    // Only maps that load are added to `checked`; a failure becomes a "missing" finding carrying
    // the reader's problem text.
    auto load = [&](const std::string& name, MapFile& map) {
        std::string problem;
        if (ReadMapFile(dataDir + "/" + name, name, map, &problem)) {
            if (checked != nullptr) checked->push_back(name);
            return true;
        }
        findings.push_back(Finding{name, -1, -1, "missing", problem});
        return false;
    };

    std::vector<std::pair<int, int>> triggerAreas;
    std::vector<AreaOffers> offers;
    bool gauntlet = false;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        MapFile overview;
        const std::string overviewName = "mapdata/stage" + std::to_string(stage) + ".fmf";
        if (!load(overviewName, overview)) continue;
        std::vector<int> areas;
        // The overview decides which area maps are loaded for this stage.
        CheckOverviewMap(overview, findings, &areas);
        for (int area : areas) {
            MapFile map;
            if (!load("mapdata/stage" + std::to_string(stage) + "_" + std::to_string(area) + ".fmf", map)) continue;
            AreaContext context;
            context.stage = stage;
            context.area = area;
            context.doubleJump = OwnsDoubleJumpOnStage(stage);
            // Recorded for every area loaded, clearable or not, so stage 12's ending area still
            // counts for the set-wide rules.
            const bool trigger = Holds(map, CODE_TRIGGER_STATUE);
            if (trigger) triggerAreas.emplace_back(stage, area);
            if (Holds(map, CODE_GAUNTLET_STATUE)) gauntlet = true;
            // The area where the stage 12 trigger statue raises the final gate
            // ends the game there: it is left through the ending, not a door.
            context.clearable = !(stage == 12 && trigger);
            // An item is kept only by leaving through the exit door, so only
            // the clearable areas offer items.
            AreaOffers areaOffers{stage, area, {}};
            // CheckAreaMap fills the items through this pointer, so the move into `offers` has to
            // wait until it has returned.
            if (context.clearable) context.offers = &areaOffers.items;
            CheckAreaMap(map, kinds, context, findings);
            if (context.clearable) offers.push_back(std::move(areaOffers));
        }
    }
    // Sees only clearable areas, since non-clearable ones are never pushed.
    CheckItemOffers(offers, findings);
    // Set by any loaded area of any stage holding code 164.
    if (!gauntlet) {
        findings.push_back(Finding{"mapdata/stage11.fmf", -1, -1, "gauntlet-statue",
                                   "no area of stage 11 or 12 holds the gauntlet statue (code 164)"});
    }
    // Runs after all stages, once every trigger area is known.
    CheckSetWideRules(triggerAreas, findings);

    MapFile parade;
    // No offers pointer is set here, so items in the parade map reach no item rule.
    if (load("mapdata/stage1_0.fmf", parade)) {
        AreaContext context;
        context.stage = 1;
        context.area = 0;
        context.clearable = false;
        CheckAreaMap(parade, kinds, context, findings);
        MapFile names;
        // Read without a problem string and not added to `checked`; a missing file still gets
        // reported by the text-map loop below, which loads it again.
        if (ReadMapFile(dataDir + "/mapdata/monster_name.fmf", "mapdata/monster_name.fmf", names))
            CheckParadeLabels(parade, names, findings);
    }
    MapFile fallback;
    // Checked like an area but not clearable, so it offers no items.
    if (load("mapdata/stage0_0.fmf", fallback)) {
        AreaContext context;
        context.stage = 0;
        context.area = 0;
        context.clearable = false;
        CheckAreaMap(fallback, kinds, context, findings);
    }
    const std::pair<const char*, TextMapKind> texts[] = {
        {"mapdata/monster_name.fmf", TextMapKind::MONSTER_NAMES},
        {"mapdata/end_roll.fmf", TextMapKind::END_ROLL},
        {"mapdata/staff_roll.fmf", TextMapKind::STAFF_ROLL},
    };
    // Each text map is checked only if it loads; the kind tells CheckTextMap which layout to
    // expect.
    for (const auto& [name, kind] : texts) {
        MapFile text;
        if (load(name, text)) CheckTextMap(text, kind, findings);
    }
    return findings;
}

}  // namespace mapcheck
