// The map checker on small maps built here: a clean area, overview and set
// piece pass; each broken one is caught by the rule it breaks, named with
// its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hero_fixture.h"
#include "map_checker.h"

using namespace mapcheck;

namespace {

constexpr int ATTR = 2;
constexpr int OBJ = 3;

// Floor raises of the kinds used here (box height / 8 - 1).
KindTable Kinds() {
    KindTable k;
    k.loaded = true;
    for (int i = 0; i < 100; ++i) k.hp[i] = 10;
    for (int i = 0; i <= 5; ++i) k.floorRaise[i] = 1;
    k.floorRaise[9] = 3;
    k.floorRaise[26] = 2;
    k.floorRaise[29] = 4;
    k.floorRaise[56] = 1;
    k.floorRaise[72] = 2;
    k.floorRaise[83] = 6;
    k.floorRaise[84] = 4;
    return k;
}

// An area map from rows of characters: '#' wall, '.' open, 'H' ladder,
// '3'..'9' zone codes.
MapFile Area(const std::vector<std::string>& rows, const std::string& name = "fixture.fmf") {
    MapFile map = MakeMap(name, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 5);
    for (int r = 0; r < map.height; ++r) {
        for (int c = 0; c < map.width; ++c) {
            const char ch = rows[r][c];
            const int v = ch == '#' ? 1 : ch == 'H' ? 2 : (ch >= '3' && ch <= '9') ? ch - '0' : 0;
            map.SetCell(ATTR, c, r, v);
        }
    }
    return map;
}

// A w x h room: outer ring of wall, floor from row `floorRow` down.
std::vector<std::string> Room(int w, int h, int floorRow) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
        std::string row(w, '.');
        row[0] = '#';
        row[w - 1] = '#';
        if (r == 0 || r >= floorRow) row.assign(w, '#');
        rows.push_back(row);
    }
    return rows;
}

void Fill(std::vector<std::string>& rows, int c0, int r0, int c1, int r1, char ch) {
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) rows[r][c] = ch;
    }
}

// A monster of `kind` at (col, row) carrying `carried` (object code above it, 0 none).
void Put(MapFile& map, int col, int row, int kind, int carried = 0) {
    map.SetCell(OBJ, col, row, kind <= 78 ? kind + 1 : kind + 81);
    if (carried != 0) map.SetCell(OBJ, col, row - 1, carried);
}

// The clean area: start on the left, key hopper in the middle, door hopper
// on the right, all on one floor (row 25).
MapFile CleanArea(std::vector<std::string> rows = Room(40, 30, 25)) {
    MapFile map = Area(rows);
    map.SetCell(OBJ, 2, 20, 145);
    Put(map, 15, 24, 0, 86);
    Put(map, 28, 24, 0, 144);
    return map;
}

std::vector<Finding> CheckArea(const MapFile& map, int stage = 1, bool clearable = true, int area = 1) {
    AreaContext context;
    context.stage = stage;
    context.area = area;
    context.clearable = clearable;
    context.doubleJump = OwnsDoubleJumpOnStage(stage);
    std::vector<Finding> findings;
    CheckAreaMap(map, Kinds(), context, findings);
    return findings;
}

std::string Describe(const std::vector<Finding>& findings) {
    std::string all;
    for (const Finding& f : findings) all += FormatFinding(f) + "\n";
    return all;
}

const Finding* FindRule(const std::vector<Finding>& findings, const std::string& rule) {
    for (const Finding& f : findings) {
        if (f.rule == rule) return &f;
    }
    return nullptr;
}

}  // namespace

TEST(MapCheckerArea, CleanAreaHasNoFinding) {
    const std::vector<Finding> findings = CheckArea(CleanArea());
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

struct BrokenArea {
    const char* name;
    std::function<MapFile()> build;
    const char* rule;
    int col, row;  // the cell the finding names (-1: the whole file)
};

TEST(MapCheckerArea, EachBrokenAreaIsCaughtByItsRule) {
    const BrokenArea cases[] = {
        {"narrow map", [] { return CleanArea(Room(39, 30, 25)); }, "header", -1, -1},
        {"no start marker",
         [] {
             MapFile m = CleanArea();
             m.SetCell(OBJ, 2, 20, 0);
             return m;
         },
         "start-marker", -1, -1},
        {"start marker under a low ceiling",
         [] {
             MapFile m = CleanArea();
             m.SetCell(ATTR, 4, 22, 1);
             return m;
         },
         "start-room", 2, 20},
        {"no key carrier",
         [] {
             MapFile m = CleanArea();
             m.SetCell(OBJ, 15, 23, 0);
             return m;
         },
         "key-carrier", -1, -1},
        {"no door carrier",
         [] {
             MapFile m = CleanArea();
             m.SetCell(OBJ, 28, 23, 0);
             return m;
         },
         "door-carrier", -1, -1},
        {"door carrier beside a wall",
         [] {
             MapFile m = CleanArea();
             Put(m, 36, 24, 0, 144);
             return m;
         },
         "door-sides", 36, 24},
        {"door carrier with no floor below",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 30, 11, 32, 29, '.');
             MapFile m = CleanArea(rows);
             Put(m, 30, 10, 26, 144);
             return m;
         },
         "door-floor", 30, 10},
        {"item code with no monster below",
         [] {
             MapFile m = CleanArea();
             m.SetCell(OBJ, 6, 10, 90);
             return m;
         },
         "item-code", 6, 10},
        {"high monster code above a monster",
         [] {
             MapFile m = CleanArea();
             Put(m, 20, 24, 0, 170);
             return m;
         },
         "above-monster", 20, 23},
        {"150 monsters",
         [] {
             MapFile m = CleanArea();
             for (int i = 0; i < 150; ++i) m.SetCell(OBJ, 1 + i % 38, 2 + i / 38 * 2, 1);
             return m;
         },
         "monster-count", 36, 8},
        {"monster on a wall",
         [] {
             MapFile m = CleanArea();
             Put(m, 20, 26, 0);
             return m;
         },
         "monster-cell", 20, 26},
        {"stabber lifted into a low ceiling",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 18, 22, 24, 22, '#');
             MapFile m = CleanArea(rows);
             Put(m, 20, 24, 9);
             return m;
         },
         "monster-in-wall", 20, 24},
        {"arena fighter outside any zone",
         [] {
             MapFile m = CleanArea();
             Put(m, 20, 24, 29);
             return m;
         },
         "arena-zone", 20, 24},
        {"arena zone running on past 100 cells",
         [] {
             auto rows = Room(130, 30, 25);
             Fill(rows, 1, 17, 128, 24, '3');
             MapFile m = CleanArea(rows);
             Put(m, 10, 24, 29);
             return m;
         },
         "arena-bound", 10, 24},
        {"arena at the map's top with no room for a gate",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 1, 6, 30, 6, '#');
             Fill(rows, 2, 1, 20, 5, '3');
             MapFile m = CleanArea(rows);
             Put(m, 10, 5, 29);
             return m;
         },
         "arena-gate-room", 10, 5},
        {"boss room open above",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 2, 10, 20, 24, '3');
             rows[0][15] = '.';
             MapFile m = CleanArea(rows);
             Put(m, 10, 24, 56);
             return m;
         },
         "boss-room-closed", 10, 24},
    };
    for (const BrokenArea& c : cases) {
        const std::vector<Finding> findings = CheckArea(c.build());
        const Finding* f = FindRule(findings, c.rule);
        ASSERT_NE(f, nullptr) << c.name << ":\n" << Describe(findings);
        EXPECT_EQ(f->file, "fixture.fmf") << c.name;
        EXPECT_EQ(f->col, c.col) << c.name << ": " << FormatFinding(*f);
        EXPECT_EQ(f->row, c.row) << c.name << ": " << FormatFinding(*f);
    }
}

TEST(MapCheckerArea, ArenaWithZoneAndGateRoomPasses) {
    auto rows = Room(40, 30, 25);
    Fill(rows, 1, 10, 20, 24, '3');
    MapFile m = CleanArea(rows);
    Put(m, 10, 24, 29);
    const std::vector<Finding> findings = CheckArea(m);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// The attract parade shows arena fighters and bosses without their rooms; the
// same fighter in a played area is caught.
TEST(MapCheckerArea, ParadeShowsArenaFightersWithoutAnArena) {
    MapFile m = CleanArea();
    Put(m, 20, 24, 29);
    Put(m, 24, 24, 54);
    EXPECT_EQ(FindRule(CheckArea(m, 1, false, 0), "arena-zone"), nullptr);
    EXPECT_NE(FindRule(CheckArea(m, 1, true, 1), "arena-zone"), nullptr);
}

// The key waits on a plateau `step` rows above the floor, far from its edge.
MapFile StepArea(int step, bool ladder) {
    auto rows = Room(40, 30, 25);
    Fill(rows, 25, 25 - step, 38, 24, '#');
    if (ladder) Fill(rows, 23, 25 - step - 4, 23, 24, 'H');
    MapFile m = Area(rows);
    m.SetCell(OBJ, 2, 20, 145);
    Put(m, 34, 24 - step, 0, 86);
    Put(m, 10, 24, 0, 144);
    return m;
}

TEST(MapCheckerReach, JumpHeightDecidesWhetherAPlateauIsReached) {
    struct Case {
        int step;
        bool ladder;
        int stage;  // stage 1: no double jump yet; stage 2 on: double jump
        bool reached;
    };
    const Case cases[] = {
        {3, false, 1, true},                         // a jump rises 24 px: three rows
        {4, false, 1, false},                        // one row more is out of reach
        {4, false, 2, true},                         // the double jump rises 46 px more
        {8, false, 2, true},  {9, false, 2, false},  // 70 px in all: not nine rows
        {8, true, 1, true},                          // a ladder beside the plateau
    };
    for (const Case& c : cases) {
        const std::vector<Finding> findings = CheckArea(StepArea(c.step, c.ladder), c.stage);
        const Finding* f = FindRule(findings, "reach-key");
        EXPECT_EQ(f == nullptr, c.reached)
            << "step " << c.step << " ladder " << c.ladder << " stage " << c.stage << ":\n"
            << Describe(findings);
        if (f != nullptr) {
            EXPECT_EQ(f->col, 34);
            EXPECT_EQ(f->row, 24 - c.step);
        }
    }
}

// The same plateaus played with the game's own movement: a hero holding
// right and jumping (and jumping again at the top of the rise when he owns
// the boots) ends on the plateau exactly when the checker says he can.
bool RealHeroClimbsStep(int step, bool doubleJump) {
    const MapFile fixture = StepArea(step, false);
    ResetHeroWorld();
    ClearAreaMap(fixture.width, fixture.height);
    for (int r = 0; r < fixture.height; ++r) {
        for (int c = 0; c < fixture.width; ++c) {
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][r][c] = static_cast<uint8_t>(fixture.Cell(ATTR, c, r));
        }
    }
    if (doubleJump) g_inventory[EquipSlot(5, 2)] = 1;  // the boots of the double jump
    PlaceHero(16, 168, GROUND_STANDING);
    for (int frame = 0; frame < 600; ++frame) {
        // Up to take off, released while rising, pressed again near the top
        // of the rise (the highest double jump).
        const bool up = g_player.groundState == GROUND_STANDING ||
                        (g_player.groundState == GROUND_JUMPING && g_player.stateTimer <= 5);
        if (up) {
            HeroFrame({GAME_KEY_RIGHT, GAME_KEY_UP});
        } else {
            HeroFrame({GAME_KEY_RIGHT});
        }
    }
    for (int frame = 0; frame < 120; ++frame) HeroFrame();  // let him land
    return g_player.y + g_player.height == 8 * (25 - step);
}

TEST(MapCheckerReach, JumpModelAgreesWithTheGamesOwnMovement) {
    for (int step = 2; step <= 9; ++step) {
        for (bool boots : {false, true}) {
            const bool checker = FindRule(CheckArea(StepArea(step, false), boots ? 2 : 1), "reach-key") == nullptr;
            EXPECT_EQ(RealHeroClimbsStep(step, boots), checker)
                << "step " << step << (boots ? " with" : " without") << " the double-jump boots";
        }
    }
}

TEST(MapCheckerReach, DoorDroppedIntoAPitTooNarrowForTheHeroIsCaught) {
    auto rows = Room(40, 30, 25);
    Fill(rows, 30, 25, 31, 27, '.');
    MapFile m = Area(rows);
    m.SetCell(OBJ, 2, 20, 145);
    Put(m, 15, 24, 0, 86);
    Put(m, 30, 20, 26, 144);  // a ghost floating over the pit
    const std::vector<Finding> findings = CheckArea(m);
    const Finding* f = FindRule(findings, "reach-door");
    ASSERT_NE(f, nullptr) << Describe(findings);
    EXPECT_EQ(f->col, 30);
    EXPECT_EQ(f->row, 20);
    EXPECT_EQ(FindRule(findings, "reach-door-carrier"), nullptr) << Describe(findings);
}

TEST(MapCheckerReach, AreaThatIsNotClearableNeedsNoCarriers) {
    MapFile m = CleanArea();
    m.SetCell(OBJ, 15, 23, 0);
    m.SetCell(OBJ, 28, 23, 0);
    EXPECT_TRUE(CheckArea(m, 1, false).empty());
}

// ---- the items an area offers --------------------------------------------------

constexpr int KIND_CHEST = 72;
constexpr int CODE_ITEM_BASE = 80;

struct ItemArea {
    const char* name;
    std::function<MapFile()> build;
    bool offered;         // the chest's item counts as offered
    int findingCol = -1;  // the cell a reach-item finding names (-1: none expected)
};

// A chest on the floor gives its item; one on a ledge the hero cannot jump
// to, or under a slab that leaves no room to jump into its item, is caught
// and gives nothing.
TEST(MapCheckerItems, AnItemCountsAsOfferedOnlyWhereTheHeroCanTakeIt) {
    const ItemArea cases[] = {
        {"chest on the floor",
         [] {
             MapFile m = CleanArea();
             Put(m, 20, 24, KIND_CHEST, CODE_ITEM_BASE + 20);
             return m;
         },
         true},
        {"chest on a ledge out of jumping reach",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 30, 10, 36, 10, '#');
             MapFile m = CleanArea(rows);
             Put(m, 32, 9, KIND_CHEST, CODE_ITEM_BASE + 20);
             return m;
         },
         false, 32},
        {"chest under a slab: it opens, but its item rises into the slab",
         [] {
             auto rows = Room(40, 30, 25);
             Fill(rows, 6, 19, 12, 19, '#');
             MapFile m = CleanArea(rows);
             Put(m, 8, 24, KIND_CHEST, CODE_ITEM_BASE + 20);
             return m;
         },
         false, 8},
        {"monster carrying it on the floor",
         [] {
             MapFile m = CleanArea();
             Put(m, 22, 24, 0, CODE_ITEM_BASE + 20);
             return m;
         },
         true},
    };
    for (const ItemArea& c : cases) {
        SCOPED_TRACE(c.name);
        AreaContext context;
        std::vector<OfferedItem> offers;
        context.offers = &offers;
        std::vector<Finding> findings;
        CheckAreaMap(c.build(), Kinds(), context, findings);
        ASSERT_EQ(offers.size(), c.offered ? 1u : 0u) << Describe(findings);
        if (c.offered) {
            EXPECT_EQ(offers[0].kind, 20);
            EXPECT_TRUE(findings.empty()) << Describe(findings);
        } else {
            const Finding* f = FindRule(findings, "reach-item");
            ASSERT_NE(f, nullptr) << Describe(findings);
            EXPECT_EQ(f->col, c.findingCol);
        }
    }
}

// Every item of the deadline table on its latest stage: the genuine pieces
// beside the true-equipment charm, the special pieces as better pieces in
// an area without it.
std::vector<AreaOffers> CleanOffers() {
    constexpr int SPECIAL_BASE = 54, TIER3_BASE = 48;
    std::vector<AreaOffers> areas;
    auto add = [&](int stage, int area, int kind) {
        for (AreaOffers& a : areas) {
            if (a.stage == stage && a.area == area) {
                a.items.push_back({kind});
                return;
            }
        }
        areas.push_back({stage, area, {{kind}}});
    };
    for (const ItemDeadline& d : GetItemDeadlines()) {
        if (d.kind >= SPECIAL_BASE && d.kind < SPECIAL_BASE + 6) {
            add(d.latestStage, 3, TIER3_BASE + d.kind - SPECIAL_BASE);  // no charm in area 3
        } else if (d.kind >= 36 && d.kind <= 53) {
            add(d.latestStage, 1, d.kind);
            add(d.latestStage, 1, 10);
        } else {
            add(d.latestStage, 2, d.kind);
        }
    }
    return areas;
}

// Takes `kind` out of every area (or only out of the areas numbered `area`).
void DropItem(std::vector<AreaOffers>& areas, int kind, int area = 0) {
    for (AreaOffers& a : areas) {
        if (area != 0 && a.area != area) continue;
        a.items.erase(
            std::remove_if(a.items.begin(), a.items.end(), [&](const OfferedItem& i) { return i.kind == kind; }),
            a.items.end());
    }
}

struct BrokenOffers {
    const char* name;
    std::function<void(std::vector<AreaOffers>&)> breakIt;
    const char* rule;
    const char* mentions;  // words the finding's sentence holds
};

TEST(MapCheckerItems, EveryItemIsOfferedByItsStageAndEachMissingOrLateOneIsCaught) {
    std::vector<Finding> clean;
    CheckItemOffers(CleanOffers(), clean);
    EXPECT_TRUE(clean.empty()) << Describe(clean);

    const BrokenOffers cases[] = {
        {"no guard charm anywhere", [](auto& a) { DropItem(a, 20); }, "item-offer", "item 20 "},
        {"the mimic breaker only on stage 4",
         [](auto& a) {
             DropItem(a, 11);
             a.push_back({4, 1, {{11}}});
         },
         "item-offer", "first offered on stage 4"},
        {"the ghost sight for three areas no earlier than the lasting one",
         [](auto& a) {
             a.push_back({6, 4, {{9}}});
         },
         "item-order", "item 8 "},
        {"the tier-3 boots only beside the charm: no cursed boots", [](auto& a) { DropItem(a, 53, 3); }, "item-offer",
         "item 59 "},
        {"the tier-2 sword only without the charm: no genuine one",
         [](auto& a) {
             DropItem(a, 42);
             a.push_back({9, 5, {{42}}});
         },
         "item-offer", "item 42 "},
    };
    for (const BrokenOffers& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AreaOffers> offers = CleanOffers();
        c.breakIt(offers);
        std::vector<Finding> findings;
        CheckItemOffers(offers, findings);
        const Finding* f = FindRule(findings, c.rule);
        ASSERT_NE(f, nullptr) << Describe(findings);
        EXPECT_NE(f->detail.find(c.mentions), std::string::npos) << f->detail;
    }
}

// ---- set pieces of stages 11 and 12 -----------------------------------------

// A gauntlet area: an upper floor (row 27) and a lower one (row 89), the
// shield giant's two zones, a hole down, and the statue closing a corridor
// between the key (left) and the door (right).
std::vector<std::string> GauntletRows() {
    auto rows = Room(140, 92, 89);
    Fill(rows, 1, 27, 138, 28, '#');
    Fill(rows, 60, 27, 64, 28, '.');
    Fill(rows, 70, 1, 90, 19, '#');
    Fill(rows, 20, 20, 50, 26, '3');
    Fill(rows, 20, 82, 50, 88, '4');
    return rows;
}

MapFile GauntletArea(const std::vector<std::string>& rows, int keyCol) {
    MapFile m = Area(rows, "gauntlet.fmf");
    m.SetCell(OBJ, 5, 20, 145);
    Put(m, 80, 26, 83);
    Put(m, keyCol, 26, 0, 86);
    Put(m, 110, 26, 0, 144);
    return m;
}

TEST(MapCheckerSetPieces, GauntletStatueAreaBuiltAroundItsFightsPasses) {
    const std::vector<Finding> findings = CheckArea(GauntletArea(GauntletRows(), 10), 11);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(MapCheckerSetPieces, EachBrokenGauntletAreaIsCaught) {
    struct Case {
        const char* name;
        std::function<MapFile()> build;
        const char* rule;
    };
    const Case cases[] = {
        {"key behind the statue", [] { return GauntletArea(GauntletRows(), 120); }, "reach-key"},
        {"no ceiling over the statue",
         [] {
             auto rows = GauntletRows();
             Fill(rows, 70, 1, 90, 19, '.');
             return GauntletArea(rows, 10);
         },
         "statue-passage"},
        {"no lower zone for the shield giant",
         [] {
             auto rows = GauntletRows();
             Fill(rows, 20, 82, 50, 88, '.');
             return GauntletArea(rows, 10);
         },
         "giant-zone"},
        {"no lower floor under the giant",
         [] {
             auto rows = GauntletRows();
             Fill(rows, 30, 89, 40, 91, '.');
             return GauntletArea(rows, 10);
         },
         "giant-floor"},
        {"no floor for the chain caster",
         [] {
             auto rows = GauntletRows();
             Fill(rows, 66, 27, 77, 28, '.');
             return GauntletArea(rows, 10);
         },
         "chain-caster-floor"},
        {"map too small for the fights",
         [] {
             MapFile m = Area(Room(120, 60, 27), "gauntlet.fmf");
             m.SetCell(OBJ, 5, 20, 145);
             Put(m, 80, 26, 83);
             return m;
         },
         "caster-place"},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> findings = CheckArea(c.build(), 11, std::string(c.rule) != "caster-place");
        const Finding* f = FindRule(findings, c.rule);
        ASSERT_NE(f, nullptr) << c.name << ":\n" << Describe(findings);
        EXPECT_EQ(f->file, "gauntlet.fmf");
        EXPECT_GE(f->col, 0) << c.name;
    }
}

// The final gate's area: 344 x 47, an upper floor (row 24) with a hole down
// to the lower one (row 46), the trigger statue on the way.
std::vector<std::string> FinalGateRows(int width) {
    auto rows = Room(width, 47, 46);
    Fill(rows, 1, 24, width - 2, 25, '#');
    Fill(rows, 100, 24, 104, 25, '.');
    return rows;
}

MapFile FinalGateArea(const std::vector<std::string>& rows) {
    MapFile m = Area(rows, "gate.fmf");
    m.SetCell(OBJ, 5, 19, 145);
    Put(m, 60, 23, 84);
    return m;
}

TEST(MapCheckerSetPieces, FinalGateAreaPassesAndEachBrokenOneIsCaught) {
    EXPECT_TRUE(CheckArea(FinalGateArea(FinalGateRows(346)), 12, false).empty())
        << Describe(CheckArea(FinalGateArea(FinalGateRows(346)), 12, false));
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* rule;
    };
    std::vector<Case> cases;
    cases.push_back({"too narrow", FinalGateRows(300), "final-gate-size"});
    auto noGateFloor = FinalGateRows(346);
    Fill(noGateFloor, 300, 24, 305, 25, '.');
    cases.push_back({"hole in the gate's floor", noGateFloor, "final-gate-floor"});
    auto noDoorFloor = FinalGateRows(346);
    Fill(noDoorFloor, 120, 24, 125, 25, '.');
    cases.push_back({"hole under item door 1", noDoorFloor, "item-door-floor"});
    auto noEnding = FinalGateRows(346);
    Fill(noEnding, 250, 24, 253, 25, '.');
    cases.push_back({"no floor at the ending's place", noEnding, "ending-place"});
    auto noWayDown = FinalGateRows(346);
    Fill(noWayDown, 100, 24, 104, 25, '#');
    cases.push_back({"no way down to item door 0", noWayDown, "reach-item-door"});
    for (const Case& c : cases) {
        const std::vector<Finding> findings = CheckArea(FinalGateArea(c.rows), 12, false);
        EXPECT_NE(FindRule(findings, c.rule), nullptr) << c.name << ":\n" << Describe(findings);
    }
}

TEST(MapCheckerSetPieces, StageElevenTriggerStatueBelongsInAreaOne) {
    std::vector<Finding> findings;
    CheckSetWideRules({{11, 2}, {12, 4}}, findings);
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[0].file, "mapdata/stage11_2.fmf");
    EXPECT_EQ(findings[1].file, "mapdata/stage11_1.fmf");
    findings.clear();
    CheckSetWideRules({{11, 1}, {12, 4}}, findings);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// ---- overview maps ------------------------------------------------------------

// A path along row 12 from the arrival (3, 12) to area 1's entrance (20, 12),
// its icon at (21, 11) below the number, so the road ends at the icon's foot;
// the return marker beside the entrance.
MapFile CleanOverview() {
    MapFile m = MakeMap("overview.fmf", 40, 30, 2);
    for (int c = 3; c <= 20; ++c) m.SetCell(0, c, 12, 1);
    m.SetCell(1, 3, 12, 16);
    m.SetCell(1, 20, 12, 1);
    m.SetCell(1, 19, 12, 17);
    m.SetCell(1, 21, 11, 33);
    m.SetCell(1, 21, 10, 1);
    return m;
}

// Moves the clean overview's icon of area 1 to (col, row).
void MoveIcon(MapFile& m, int col, int row) {
    m.SetCell(1, 21, 11, 0);
    m.SetCell(1, 21, 10, 0);
    m.SetCell(1, col, row, 33);
    m.SetCell(1, col, row - 1, 1);
}

TEST(MapCheckerOverview, CleanOverviewPassesAndOffersItsArea) {
    std::vector<Finding> findings;
    std::vector<int> areas;
    CheckOverviewMap(CleanOverview(), findings, &areas);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
    EXPECT_EQ(areas, std::vector<int>{1});
}

TEST(MapCheckerOverview, EachBrokenOverviewIsCaughtByItsRule) {
    struct Case {
        const char* name;
        std::function<void(MapFile&)> breakIt;
        const char* rule;
        int col, row;
    };
    const Case cases[] = {
        {"pieces not open toward each other", [](MapFile& m) { m.SetCell(0, 10, 13, 2); }, "path-join", 10, 12},
        {"entrance in the middle of a straight piece",
         [](MapFile& m) {
             m.SetCell(1, 20, 12, 0);
             m.SetCell(1, 15, 12, 1);
         },
         "entrance-rest", 15, 12},
        {"path broken before the entrance", [](MapFile& m) { m.SetCell(0, 12, 12, 0); }, "entrance-reach", -1, -1},
        {"no return marker", [](MapFile& m) { m.SetCell(1, 19, 12, 0); }, "return-marker", -1, -1},
        {"no arrival marker", [](MapFile& m) { m.SetCell(1, 3, 12, 0); }, "arrival", -1, -1},
        {"icon on the path", [](MapFile& m) { MoveIcon(m, 10, 13); }, "icon-path", 10, 13},
        {"icon under the stage label", [](MapFile& m) { MoveIcon(m, 8, 5); }, "icon-hud", 8, 5},
        {"path under the life gauge",
         [](MapFile& m) {
             m.SetCell(0, 3, 12, 3);
             for (int r = 13; r <= 24; ++r) m.SetCell(0, 3, r, 2);
         },
         "path-hud", 3, 23},
        {"icon of area 0", [](MapFile& m) { m.SetCell(1, 21, 10, 0); }, "icon", 21, 11},
        {"path stopping three cells short of its icon", [](MapFile& m) { MoveIcon(m, 21, 8); }, "entrance-icon", 20,
         12},
        {"icon beside the path's end, not over it", [](MapFile& m) { MoveIcon(m, 23, 11); }, "entrance-icon", 20, 12},
        {"entrance on a junction the path goes on from",
         [](MapFile& m) {
             m.SetCell(0, 20, 12, 7);
             m.SetCell(0, 20, 13, 2);
             m.SetCell(0, 20, 14, 2);
         },
         "entrance-icon", 20, 12},
        {"path hidden under an icon", [](MapFile& m) { m.SetCell(0, 21, 8, 2); }, "icon-cover", 21, 8},
    };
    for (const Case& c : cases) {
        MapFile m = CleanOverview();
        c.breakIt(m);
        std::vector<Finding> findings;
        CheckOverviewMap(m, findings);
        const Finding* f = FindRule(findings, c.rule);
        ASSERT_NE(f, nullptr) << c.name << ":\n" << Describe(findings);
        EXPECT_EQ(f->col, c.col) << c.name << ": " << FormatFinding(*f);
        EXPECT_EQ(f->row, c.row) << c.name << ": " << FormatFinding(*f);
    }
    MapFile wide = MakeMap("overview.fmf", 41, 30, 2);
    std::vector<Finding> findings;
    CheckOverviewMap(wide, findings);
    EXPECT_NE(FindRule(findings, "header"), nullptr);
}

TEST(MapCheckerOverview, RoadComingUpToTheIconsDoorPasses) {
    // Up column 21 from the road on row 12 to the entrance (21, 9), under the
    // icon at (21, 8).
    MapFile m = CleanOverview();
    MoveIcon(m, 21, 8);
    m.SetCell(1, 20, 12, 0);
    m.SetCell(1, 19, 12, 0);
    m.SetCell(0, 20, 12, 1);
    m.SetCell(0, 21, 12, 8);
    for (int r = 9; r <= 11; ++r) m.SetCell(0, 21, r, 2);
    m.SetCell(1, 21, 9, 1);
    m.SetCell(1, 21, 10, 17);
    std::vector<Finding> findings;
    CheckOverviewMap(m, findings);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// ---- the attract parade's names ---------------------------------------------------

// A 60 x 10 parade: rooms on rows 1..7 between wall columns, the floor on
// rows 8 and 9. `walls` lists the inner wall columns (first, last).
MapFile ParadeHall(const std::vector<std::pair<int, int>>& walls) {
    std::vector<std::string> rows = Room(60, 10, 8);
    for (const auto& [first, last] : walls) Fill(rows, first, 1, last, 7, '#');
    return Area(rows, "parade.fmf");
}

// Names of kinds 0, 1 and 13 on their lower line, glyphs in columns 3..8
// (6 letters, centred as the generator centres them); kind 2 hides its label.
MapFile ParadeNames() {
    MapFile names = MakeMap("names.fmf", 13, 200, 1);
    for (int kind : {0, 1, 13}) {
        for (int c = 3; c <= 8; ++c) names.SetCell(0, c, 2 * kind + 1, 40);
    }
    names.SetCell(0, 0, 2 * 2, 31);
    return names;
}

TEST(MapCheckerParade, NamesKeptApartByTheirWallsPassAndEveryMeetingIsCaught) {
    // A name of glyphs 3..8 reaches 24 pixels left and 20 right of its
    // monster's centre, which stays 4 pixels inside its room: rooms of
    // columns 1..10 and 16..25 keep the names apart behind a 5-cell wall,
    // not behind a 2-cell one.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> walls;
        std::vector<std::pair<int, int>> monsters;  // (column, kind) on row 7
        int col;                                    // of the finding, -1 for none
    };
    const Case cases[] = {
        {"thick wall between two names", {{11, 15}, {26, 58}}, {{5, 0}, {20, 1}}, -1},
        {"thin wall between two names", {{11, 12}, {26, 58}}, {{5, 0}, {20, 1}}, 5},
        {"two named monsters in one room", {{26, 58}}, {{5, 0}, {20, 1}}, 5},
        {"a monster without a label needs no wall", {{11, 12}, {26, 58}}, {{5, 0}, {20, 2}}, -1},
        {"a teleporting caster leaves its room", {{11, 15}, {26, 58}}, {{5, 0}, {20, 13}}, 20},
    };
    for (const Case& c : cases) {
        MapFile parade = ParadeHall(c.walls);
        for (const auto& [col, kind] : c.monsters) Put(parade, col, 7, kind);
        std::vector<Finding> findings;
        CheckParadeLabels(parade, ParadeNames(), findings);
        if (c.col < 0) {
            EXPECT_TRUE(findings.empty()) << c.name << ":\n" << Describe(findings);
            continue;
        }
        const Finding* f = FindRule(findings, "parade-labels");
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->col, c.col) << c.name << ": " << FormatFinding(*f);
        EXPECT_EQ(f->row, 7) << c.name << ": " << FormatFinding(*f);
    }
}

// ---- text maps ------------------------------------------------------------------

TEST(MapCheckerText, TextMapsNeedTheirLeastRows) {
    struct Case {
        TextMapKind kind;
        int rows;
        bool ok;
    };
    const Case cases[] = {
        {TextMapKind::MONSTER_NAMES, 200, true}, {TextMapKind::MONSTER_NAMES, 199, false},
        {TextMapKind::END_ROLL, 112, true},      {TextMapKind::END_ROLL, 111, false},
        {TextMapKind::STAFF_ROLL, 148, true},    {TextMapKind::STAFF_ROLL, 147, false},
    };
    for (const Case& c : cases) {
        std::vector<Finding> findings;
        CheckTextMap(MakeMap("text.fmf", 20, c.rows, 1), c.kind, findings);
        EXPECT_EQ(findings.empty(), c.ok) << c.rows << "\n" << Describe(findings);
        if (!c.ok && !findings.empty()) {
            EXPECT_EQ(findings[0].rule, "text-map");
        }
    }
}

// ---- the whole sample set -------------------------------------------------------

TEST(MapCheckerDataSet, ReadsEveryMapOfTheSampleSet) {
    std::vector<std::string> checked;
    const std::vector<Finding> findings = CheckDataSet(VM_DATA_DIR, &checked);
    // Twelve overviews, their areas, the parade's map, the fallback and the three text maps.
    EXPECT_GE(checked.size(), 12u + 12u + 5u);
    EXPECT_NE(std::find(checked.begin(), checked.end(), "mapdata/stage1_0.fmf"), checked.end());
    EXPECT_EQ(FindRule(findings, "missing"), nullptr) << Describe(findings);
    EXPECT_EQ(FindRule(findings, "kind-table"), nullptr) << Describe(findings);
}

// ---- boss rooms that put their boss to sleep ------------------------------------

namespace {

// A boss room filling the clean area (zone 3 from row 1 to the floor) with
// a slab of `thickness` rows whose lowest row is `bottomRow`, over columns
// 33..37, and a boss of `kind` standing on the floor at column 20.
MapFile SlabHall(int kind, int bottomRow, int thickness) {
    auto rows = Room(40, 30, 25);
    Fill(rows, 1, 1, 38, 24, '3');
    Fill(rows, 33, bottomRow - thickness + 1, 37, bottomRow, '#');
    MapFile m = CleanArea(rows);
    Put(m, 20, 24, kind);
    return m;
}

std::vector<Finding> CheckHall(const MapFile& map) {
    KindTable kinds = Kinds();
    kinds.floorRaise[57] = 9;  // the hovering boss stands 80 pixels tall on its floor
    AreaContext context;
    context.stage = 1;
    context.area = 1;
    std::vector<Finding> findings;
    CheckAreaMap(map, kinds, context, findings);
    return findings;
}

}  // namespace

// The snake's head tests walls only at its corners: it flies into a slab
// thinner than its 16 pixels and, with its centre there, never wakes again.
// A slab as thick as the head stops it; this one is too high for the hero.
TEST(MapCheckerBossRoom, SnakeSinksIntoASlabThinnerThanItsHead) {
    const std::vector<Finding> thin = CheckHall(SlabHall(56, 16, 1));
    const Finding* f = FindRule(thin, "boss-sinks-in-wall");
    ASSERT_NE(f, nullptr) << Describe(thin);
    EXPECT_EQ(f->col, 20);
    EXPECT_EQ(f->row, 24);
    const std::vector<Finding> thick = CheckHall(SlabHall(56, 17, 2));
    EXPECT_TRUE(thick.empty()) << Describe(thick);
}

// The hero probes beside him just under his head and at his feet: on the
// floor he walks into a one-cell slab between the two, a side in the wall,
// his zone 0 while still in the room. Three cells stop him; the hovering
// boss passes over both (its corners miss them) without its centre in them.
TEST(MapCheckerBossRoom, HeroWalkingIntoAThinSlabLeavesTheBossRoomsZone) {
    const std::vector<Finding> thin = CheckHall(SlabHall(57, 23, 1));
    const Finding* f = FindRule(thin, "boss-room-zone-lost");
    ASSERT_NE(f, nullptr) << Describe(thin);
    EXPECT_EQ(f->col, 20);
    EXPECT_EQ(f->row, 24);
    EXPECT_EQ(FindRule(thin, "boss-sinks-in-wall"), nullptr) << Describe(thin);
    const std::vector<Finding> thick = CheckHall(SlabHall(57, 23, 3));
    EXPECT_TRUE(thick.empty()) << Describe(thick);
}
