// Stage play on the generated sample data, driven frame by frame: the area
// lists and placed monsters read from the generated maps, and the boss fight
// of an area 15 played from its start to the next stage.
#include "sample_stage_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Reads the whole file under the data directory as raw bytes; a missing file gives an empty
// vector, which the size check in ReadMap then rejects.
std::vector<uint8_t> ReadData(const std::string& rel) {
    std::ifstream f(std::string(VM_DATA_DIR) + "/" + rel, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// One map file's cells as stored: one byte per cell, laid out layer by layer, each layer row by
// row.
struct MapBytes {
    int width = 0, height = 0, layers = 0;
    std::vector<uint8_t> cells;
    // Cells off the map or past the layer count read as 0, so callers may look one row above row 0
    // without a guard. Example: on a 40 x 30 map, layer 1, row 2, column 3 is byte 3 + 40 * (2 + 1
    // * 30) = 1283.
    int At(int layer, int row, int col) const {
        if (row < 0 || col < 0 || row >= height || col >= width || layer >= layers) return 0;
        return cells[(size_t)col + (size_t)width * ((size_t)row + (size_t)layer * height)];
    }
};

// The header is 20 bytes: width as a little-endian 32-bit value at byte 8, height at byte 12,
// layer count in byte 18. Cells start at byte 20. Returns false when the file is too short for the
// header or for width * height * layers cells.
bool ReadMap(const std::string& rel, MapBytes& m) {
    std::vector<uint8_t> b = ReadData(rel);
    if (b.size() < 20) return false;
    auto le32 = [&](size_t at) { return (int)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    m.width = le32(8);
    m.height = le32(12);
    m.layers = b[18];
    if (b.size() < 20 + (size_t)m.width * m.height * m.layers) return false;
    m.cells.assign(b.begin() + 20, b.end());
    return true;
}

// Shared buffer for MapName; each call returns its own string, so later calls do not change
// strings already returned.
char Buf[64];
std::string MapName(int stage, int area) {
    std::snprintf(Buf, sizeof Buf, "mapdata/stage%d_%d.fmf", stage, area);
    return Buf;
}

// Attribute of a cell of the area currently loaded in g_areaMap, not of a file read by ReadMap.
int Attr(int col, int row) { return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row); }

// Slot 0 is never counted; live records are scanned from slot 1, as everywhere in this file.
int CountLive(int kind) {
    int n = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
    return n;
}

// First floor item of the kind from slot 1 up, or null when none lies on the floor.
const FloorItem* FloorItemOf(int kind) {
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        if (g_floorItems[i].kind == kind) return &g_floorItems[i];
    }
    return nullptr;
}

// Sets the shown life as well as the real one, so the display matches full life every frame.
void KeepHeroAlive() {
    g_player.life = g_player.maxLife;
    g_player.shownLife = g_player.maxLife;
}

}  // namespace

// Area numbers listed on a stage's overview: a marker icon from 32 to 47 on layer 1 with a number
// from 1 to 15 in the cell just above it. They come in row-then-column order, and an area marked
// twice is listed twice.
std::vector<int> SampleStageAreas(int stage) {
    std::vector<int> areas;
    MapBytes m;
    char name[64];
    std::snprintf(name, sizeof name, "mapdata/stage%d.fmf", stage);
    if (!ReadMap(name, m)) return areas;
    for (int r = 1; r < m.height; ++r)
        for (int c = 0; c < m.width; ++c) {
            const int icon = m.At(1, r, c), number = m.At(1, r - 1, c);
            if (icon >= 32 && icon <= 47 && number >= 1 && number <= 15) areas.push_back(number);
        }
    return areas;
}

// Stage 1 always counts as its own layout. For a later stage, the area is a copy when layers 1 to
// 3 match those of any stage 1 area of the same size. An unreadable map counts as not its own.
bool SampleAreaHasOwnLayout(int stage, int area) {
    if (stage <= 1) return true;
    MapBytes m;
    if (!ReadMap(MapName(stage, area), m)) return false;
    const size_t layer = (size_t)m.width * m.height;
    for (int a = 1; a <= 15; ++a) {
        MapBytes first;
        if (!ReadMap(MapName(1, a), first) || first.width != m.width || first.height != m.height) continue;
        // Layer 0 (the backdrop) follows the area's kind; the rest is the layout.
        if (std::equal(m.cells.begin() + layer, m.cells.begin() + 4 * layer, first.cells.begin() + layer)) return false;
    }
    return true;
}

// Monsters placed on the objects layer (3): values 1 to 79 give kind value - 1, and 160 to 180
// give kind value - 81, so 160 is kind 79. A value of 80 to 144 in the cell above is kept as the
// carried value minus 80.
std::vector<PlacedMonster> SamplePlacedMonsters(int stage, int area) {
    std::vector<PlacedMonster> v;
    MapBytes m;
    if (!ReadMap(MapName(stage, area), m)) return v;
    for (int r = 0; r < m.height; ++r)
        for (int c = 0; c < m.width; ++c) {
            const int o = m.At(3, r, c);
            const int kind = (o >= 1 && o <= 79) ? o - 1 : (o >= 160 && o <= 180) ? o - 81 : -1;
            if (kind < 0) continue;
            const int above = r > 0 ? m.At(3, r - 1, c) : 0;
            PlacedMonster p{c, r, kind, 0};
            if (above >= 80 && above <= 144) p.carried = above - 80;
            v.push_back(p);
        }
    return v;
}

// Life grows 10 a stage from 120, so stage 5 starts with 160. Only the base tier of each part is
// owned.
void PrepareSampleProgress(int stage, int area) {
    g_progress = Progress{};
    g_progress.maxLifeBase = 120 + 10 * (stage - 1);
    g_progress.maxLife = g_progress.maxLifeBase;
    g_progress.life = g_progress.maxLife;
    g_progress.stage = stage;
    g_progress.highestStage = stage;
    g_progress.area = area;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    g_sceneState = SCENE_STAGE_PLAY;
}

// The wrapper releases every key at the start of each frame, so a script must set any key it wants
// again on every frame. The script is not called before stage play, while the hero has no box, or
// while the area jingle plays. Once it returns false, it is never called again and the window
// closes the next frame. The frame limit counts from the current frame count.
int PlaySampleArea(const std::function<bool(int frame)>& script, int frameLimit) {
    bool ended = false;
    SetFrameScript([&](int frame) {
        HeadlessReleaseAllKeys();
        if (ended || g_sceneState != SCENE_STAGE_PLAY || g_player.width == 0) return;
        if (IsSoundPlaying(g_bgm[BGM_AREA_JINGLE].handle) == 1) return;  // the intro jingle: nothing moves yet
        if (!script(frame)) {
            ended = true;
            HeadlessCloseWindowAtFrame(frame + 1);
        }
    });
    HeadlessCloseWindowAtFrame(HeadlessGetFrameCount() + frameLimit);
    // The overview names each area's kind: its tile set, tune and darkness.
    LoadStageMap(g_progress.stage);
    BuildAreaTable();
    // The overview and area table must be loaded first, since the play scene takes each area's
    // kind from them.
    const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage,
                                       g_progress.area, &g_progress.inventory);
    ReleaseScript();
    return next;
}

// Plays area 15 of the stage as a sequence of phases. The script advances one phase when its
// condition holds and gives up with a reason in `stuck` when a phase runs past its frame limit.
// The checks after the run then test the fight and the next overview.
void ExpectBossStageClears(int stage, int bossKind) {
    ResetHeadlessGame();
    // The save.dat checked at the end is opened by a path relative to the working directory.
    TempWorkDir dir{true};
    LoadSounds();
    PrepareSampleProgress(stage, LAST_AREA);

    enum Phase { SLEEPING, WAKING, FIGHTING, DYING, TAKING_KEY, LEAVING };
    Phase phase = SLEEPING;
    // hitEvery spaces blows 15 frames apart. damage is set once the boss wakes, to a sixth of its
    // hit points plus one.
    int phaseFrames = 0, boss = 0, zone = -1, floorRow = 0, hits = 0, hitEvery = 15, damage = 1;
    bool sleptAlone = true, gatesHeld = true, doorDropped = false, keyDropped = false;
    std::vector<int> gateCols;
    int gateTop = 0;
    const char* stuck = "";

    const int next = PlaySampleArea(
        [&](int) {
            KeepHeroAlive();
            ++phaseFrames;
            auto go = [&](Phase p) {
                phase = p;
                phaseFrames = 0;
            };
            // b stays null until a boss slot is found, and again once FindLiveMonster no longer
            // finds that slot.
            MonsterRecord* b = boss ? FindLiveMonster(boss) : nullptr;
            switch (phase) {
                case SLEEPING:
                    // The first frame only finds the lowest live slot of the boss kind; the
                    // 30-frame wait starts after that.
                    if (boss == 0) {
                        for (int s = 1; s < MAX_MONSTERS && boss == 0; ++s)
                            if (g_monsters[s].hp != 0 && g_monsters[s].kind == bossKind) boss = s;
                        if (boss == 0) {
                            stuck = "no boss of that kind in area 15";
                            return false;
                        }
                        return true;
                    }
                    // Any frame before the hero moves in with the boss awake, gone, or a gate
                    // standing fails the sleeping check for the whole run.
                    if (b == nullptr || b->state != 0 || CountLive(MONSTER_ARENA_GATE) != 0) sleptAlone = false;
                    if (phaseFrames >= 30 && b != nullptr) {
                        // Into the zone, on the floor the boss stands on, a few
                        // cells in from the side the hero came from.
                        zone = GetMonsterZone(boss);
                        // Cell row of the boss's lowest pixel; the floor is the row below.
                        // Example: y 96 and height 48 give row 143 / 8 = 17 and floor 18.
                        const int bottom = (b->y + b->height - 1) / 8;
                        floorRow = bottom + 1;
                        // dir points from the boss toward the side the hero is on. edge then walks
                        // outward from the boss's centre column to the last column of that side
                        // still in its zone.
                        const int dir = g_player.x < b->x ? -1 : 1;
                        int edge = (b->x + b->width / 2) / 8;
                        while (Attr(edge + dir, bottom) == zone) edge += dir;
                        // Four columns in from the zone edge. Going right, two more columns are
                        // taken off so the 3-column hero box ends four columns in, mirroring the
                        // left side.
                        g_player.x = (edge - dir * 4 - (dir > 0 ? 2 : 0)) * 8;
                        // Feet on top of the floor row: floor 18 gives 144 - 32 = 112 for the
                        // 32-pixel hero.
                        g_player.y = floorRow * 8 - PLAYER_HEIGHT;
                        go(WAKING);
                    }
                    return true;
                case WAKING:
                    // Waking needs both the boss out of state 0 and at least one live gate.
                    // Otherwise the phase fails after 120 frames.
                    if (b != nullptr && b->state != 0 && CountLive(MONSTER_ARENA_GATE) > 0) {
                        for (int s = 1; s < MAX_MONSTERS; ++s) {
                            const MonsterRecord& g = g_monsters[s];
                            if (g.hp == 0 || g.kind != MONSTER_ARENA_GATE) continue;
                            // The wall a gate holds is three columns from its x cell in its facing
                            // direction. All 7 rows from its top cell must then be wall.
                            gateCols.push_back(g.x / 8 + 3 * g.facing);
                            gateTop = g.y / 8;
                            for (int r = gateTop; r < gateTop + 7; ++r)
                                if (Attr(gateCols.back(), r) != CELL_WALL) gatesHeld = false;
                        }
                        // Example: 60 hit points give 11 a blow.
                        damage = b->hp / 6 + 1;
                        go(FIGHTING);
                    } else if (phaseFrames > 120) {
                        stuck = "the boss never woke with its gates closed";
                        return false;
                    }
                    return true;
                case FIGHTING:
                    if (b == nullptr) {
                        stuck = "the boss vanished before its defeat";
                        return false;
                    }
                    // Hits land only while the boss is in its room, where the
                    // hero can reach it.
                    if (phaseFrames % hitEvery == 0 && b->hp > 1 && GetMonsterZone(boss) == zone) {
                        DamageMonster(boss, 8, damage, 200 + hits % 50);
                        ++hits;
                        if (b->hp <= 1 || FindLiveMonster(boss) == nullptr) {
                            // The door and key are sampled right after the killing blow; a door at
                            // (0, 0) counts as no door.
                            doorDropped = g_exitDoor.x != 0 || g_exitDoor.y != 0;
                            keyDropped = FloorItemOf(ITEM_KEY) != nullptr;
                            go(DYING);
                        }
                    }
                    if (phaseFrames > 3000) {
                        stuck = "the boss could not be struck in its room";
                        return false;
                    }
                    return true;
                case DYING:
                    // The boss slot may be gone or reused by another kind. Either way, the phase
                    // also waits for every gate to go.
                    if ((b == nullptr || b->kind != bossKind) && CountLive(MONSTER_ARENA_GATE) == 0) {
                        go(TAKING_KEY);
                    } else if (phaseFrames > 600) {
                        stuck = "the boss or its gates never went";
                        return false;
                    }
                    return true;
                case TAKING_KEY: {
                    // Taking the key, however it happens, moves on to leaving.
                    if (OwnsItem(INV_KEY)) {
                        go(LEAVING);
                        return true;
                    }
                    if (const FloorItem* key = FloorItemOf(ITEM_KEY)) {
                        // The hero box is centred 8 pixels in from the item's top-left, on each
                        // axis, so it overlaps the key.
                        g_player.x = key->x + 8 - PLAYER_WIDTH / 2;
                        g_player.y = key->y + 8 - PLAYER_HEIGHT / 2;
                    } else {
                        // The key is still carried: a chest opens for a hero
                        // standing beside it; any other carrier (a guard of
                        // the antechamber) is defeated and leaves a chest.
                        for (int s = 1; s < MAX_MONSTERS; ++s) {
                            const MonsterRecord& c = g_monsters[s];
                            if (c.hp == 0 || c.carriedItem != ITEM_KEY) continue;
                            // A chest carrying the key is approached, not struck. Any other
                            // carrier takes a blow large enough to defeat it. Only the first
                            // carrier found is handled each frame.
                            if (c.kind == MONSTER_TREASURE_CHEST) {
                                g_player.x = c.x + 12 - PLAYER_WIDTH / 2;
                                g_player.y = c.y + 8 - PLAYER_HEIGHT / 2;
                            } else {
                                DamageMonster(s, 8, 9999, 190);
                            }
                            break;
                        }
                    }
                    if (phaseFrames > 300) {
                        stuck = "the key was never taken";
                        return false;
                    }
                    return true;
                }
                case LEAVING:
                    // The hero is put at the door only on the first frame of the phase, feet level
                    // with the door's bottom.
                    if (phaseFrames == 1) {
                        g_player.x = g_exitDoor.x + 8;
                        g_player.y = g_exitDoor.y + EXIT_DOOR_SIZE - PLAYER_HEIGHT;
                    }
                    // After the clear the script keeps returning true so the scene ends on its own
                    // and hands on the next scene.
                    if (g_stageResult == STAGE_RESULT_CLEARED) return true;  // the exit runs its course
                    // Because keys are released each frame, pressing on every other frame gives
                    // repeated fresh presses of up.
                    if (phaseFrames % 2 == 0) HeadlessSetKey(GAME_KEY_UP, 1);
                    if (phaseFrames > 200) {
                        stuck = "the door did not open";
                        return false;
                    }
                    return true;
            }
            return true;
        },
        12000);

    SCOPED_TRACE("stage " + std::to_string(stage) + " boss kind " + std::to_string(bossKind));
    EXPECT_STREQ(stuck, "") << "phase " << phase << ", hero at (" << g_player.x << ", " << g_player.y << ")";
    EXPECT_TRUE(sleptAlone) << "the boss woke or gates stood before the hero entered its zone";
    EXPECT_FALSE(gateCols.empty()) << "no gate closed the room";
    EXPECT_TRUE(gatesHeld) << "a gate column is not wall";
    EXPECT_GE(hits, 2) << "the boss fell to a single blow";
    EXPECT_TRUE(doorDropped || keyDropped) << "the boss dropped nothing the area needs";
    // The door stands on the floor the fight was on, in the room the hero is
    // free to walk once the gates are open.
    const int doorFloor = (g_exitDoor.y + EXIT_DOOR_SIZE) / 8;
    EXPECT_EQ(doorFloor, floorRow) << "the door is not on the fighting floor";
    EXPECT_EQ(CELL_WALL, Attr((g_exitDoor.x + EXIT_DOOR_SIZE / 2) / 8, doorFloor));
    for (int y = g_exitDoor.y; y < g_exitDoor.y + EXIT_DOOR_SIZE; y += 8)
        for (int x = g_exitDoor.x; x < g_exitDoor.x + EXIT_DOOR_SIZE; x += 8)
            EXPECT_NE(CELL_WALL, Attr(x / 8, y / 8)) << "the door stands in a wall at (" << x << ", " << y << ")";
    // Once the gates are gone, each gate column row they held must read attribute 0.
    for (int col : gateCols)
        for (int r = gateTop; r < gateTop + 7; ++r)
            EXPECT_EQ(0, Attr(col, r)) << "gate column " << col << " stays shut";
    EXPECT_EQ(g_stageResult, STAGE_RESULT_CLEARED);
    EXPECT_EQ(next, SCENE_STAGE_MAP);
    if (next != SCENE_STAGE_MAP) return;

    // The overview that follows starts the next stage and writes the save.
    g_sceneState = SCENE_STAGE_MAP;
    // The overview scene is entered with the last area set, as after a boss clear, and runs for
    // only 5 frames.
    g_progress.area = LAST_AREA;
    HeadlessCloseWindowAtFrame(HeadlessGetFrameCount() + 5);
    RunStageMapScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, &g_progress.stage,
                     &g_progress.area, &g_progress.inventory);
    EXPECT_EQ(stage + 1, g_progress.stage);
    std::ifstream save("save.dat", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    // Bytes 16 to 17 of the save hold the stage and 264 to 265 the area, both as little-endian
    // 16-bit values; 268 bytes covers both.
    ASSERT_GE(bytes.size(), 268u) << "no save written";
    EXPECT_EQ(stage + 1, bytes[16] | bytes[17] << 8) << "the save holds the next stage";
    EXPECT_EQ(0, bytes[264] | bytes[265] << 8) << "the save arrives on the next stage's overview";
}

namespace {

// Kinds that sleep until the hero enters their zone and then fight.
bool SleepsInArena(int kind) {
    // The same kinds as the header's zone sleepers: 29 to 46, 48, 49, 54 to 59 and 79.
    return (kind >= 29 && kind <= 46) || kind == 48 || kind == 49 || (kind >= 54 && kind <= 59) || kind == 79;
}

// Kinds whose box moves by wall tests: none of them may stand inside a wall.
bool WalksByWallTests(int kind) { return kind <= 25 || (kind >= 29 && kind <= 50); }

// Where the hero stands to meet the monster at `slot`: beside it, on the
// first floor at or below its middle (under a ceiling dropper, on the floor a
// walker stands on), in the zone the monster waits for (0 = any). Returns
// false when no place beside it is free of walls.
bool PlaceHeroBeside(const MonsterRecord& m, int zone) {
    // Offsets are tried in order: 48 pixels either side, then 32, 64, 96 and finally straight on.
    // Example: a monster at x 200 and width 16 has centre 208, so the first try puts the hero at
    // 208 - 12 - 48 = 148.
    const int centre = m.x + m.width / 2;
    const int middleRow = (m.y + m.height / 2) / 8;
    for (int d : {-48, 48, -32, 32, -64, 64, -96, 96, 0}) {
        const int x = centre - PLAYER_WIDTH / 2 + d;
        // The first column and any x whose fourth cell column falls off the map are skipped.
        if (x < 8 || x / 8 + 3 >= g_areaMap.width) continue;
        int floor = middleRow;
        // The floor is the first row from the monster's middle down where either edge column of
        // the hero box meets a wall.
        while (floor < g_areaMap.height && Attr(x / 8, floor) != CELL_WALL &&
               Attr((x + PLAYER_WIDTH - 1) / 8, floor) != CELL_WALL)
            ++floor;
        const int y = floor * 8 - PLAYER_HEIGHT;
        // A try fails when no floor is found before the map bottom or the hero's top would be
        // above y 8.
        if (floor >= g_areaMap.height || y < 8) continue;
        bool free = true;
        // Every cell the hero box covers must be free of wall.
        for (int r = y / 8; r <= (y + PLAYER_HEIGHT - 1) / 8 && free; ++r)
            for (int c = x / 8; c <= (x + PLAYER_WIDTH - 1) / 8 && free; ++c) free = Attr(c, r) != CELL_WALL;
        if (!free) continue;
        const int row = (y + PLAYER_HEIGHT / 2) / 8;
        const int left = Attr(x / 8, row), right = Attr((x + PLAYER_WIDTH - 1) / 8, row);
        // Both edge cells of the box's middle row must lie in the zone. A zone of 0 accepts any
        // place.
        if (zone != 0 && (left != zone || right != zone)) continue;
        g_player.x = x;
        g_player.y = y;
        return true;
    }
    return false;
}

}  // namespace

// Runs the area and visits each placed monster in map order. It assumes the placed list's i-th
// entry spawned into slot i + 1. Problems are collected and reported after play, so one run lists
// all of them.
void ExpectAreaMonstersSpawnAndWake(int stage, int area) {
    SCOPED_TRACE("stage " + std::to_string(stage) + " area " + std::to_string(area));
    const std::vector<PlacedMonster> placed = SamplePlacedMonsters(stage, area);
    ASSERT_FALSE(placed.empty()) << "no monsters placed";
    // With 150 or more entries, the slot-per-entry mapping and the frame budget are not relied on.
    ASSERT_LT(placed.size(), 150u);
    ResetHeadlessGame();
    TempWorkDir dir{true};
    LoadSounds();
    PrepareSampleProgress(stage, area);

    size_t visiting = 0;
    int waited = 0, zone = 0;
    bool checkedSpawns = false;
    std::vector<std::string> problems;
    auto note = [&](const std::string& what, size_t i) {
        const PlacedMonster& p = placed[i];
        problems.push_back("kind " + std::to_string(p.kind) + " placed at " + std::to_string(p.col) + "," +
                           std::to_string(p.row) + ": " + what);
    };
    // Only kinds that move by wall tests and have a box are tested, and only while their slot
    // still holds the placed kind.
    auto checkWalls = [&]() {
        for (size_t i = 0; i < placed.size(); ++i) {
            const MonsterRecord& m = g_monsters[i + 1];
            if (m.hp == 0 || m.kind != placed[i].kind || !WalksByWallTests(m.kind) || m.width == 0) continue;
            if (TestMonsterWall((int)i + 1, m.x, m.y) != 0)
                note("stands inside a wall at " + std::to_string(m.x) + "," + std::to_string(m.y), i);
        }
    };
    // A door chest places the door and goes at once; every other record
    // waits where the map put it.
    auto skipped = [&](size_t i) { return placed[i].kind == MONSTER_TREASURE_CHEST; };

    PlaySampleArea(
        [&](int) {
            KeepHeroAlive();
            // Spawns are checked once, on the first frame the script runs. A chest carrying the
            // exit door is exempt, since it leaves no record.
            if (!checkedSpawns) {
                checkedSpawns = true;
                for (size_t i = 0; i < placed.size(); ++i) {
                    const MonsterRecord& m = g_monsters[i + 1];
                    const bool doorChest =
                        placed[i].kind == MONSTER_TREASURE_CHEST && placed[i].carried == ITEM_EXIT_DOOR;
                    if (!doorChest && (m.hp == 0 || m.kind != placed[i].kind)) note("not spawned in its slot", i);
                }
                return true;
            }
            while (visiting < placed.size() && skipped(visiting)) ++visiting;
            if (visiting >= placed.size()) {
                checkWalls();
                return false;
            }
            const int slot = (int)visiting + 1;
            MonsterRecord& m = g_monsters[slot];
            // A slot that is empty or reused before its visit is noted, and the next entry is
            // visited at once.
            if (m.hp == 0 || m.kind != placed[visiting].kind) {
                note("gone before the hero came", visiting);
                ++visiting;
                waited = 0;
                return true;
            }
            const bool arena = SleepsInArena(m.kind);
            if (waited == 0) {
                // For arena sleepers the zone comes from the game. For other kinds the record's
                // hidden value is the zone the hero must stand in, and waking means it reaches 0.
                zone = arena ? GetMonsterZone(slot) : m.hidden;
                if (!PlaceHeroBeside(m, zone)) note("no room for the hero beside it", visiting);
            }
            ++waited;
            const bool awake = arena ? m.state != 0 : m.hidden == 0;
            // Each visit lasts at most 41 frames. Walls are rechecked only after the monster has
            // had at least a frame to move.
            if (awake || waited > 40) {
                if (!awake) note("did not wake with the hero beside it", visiting);
                if (waited > 1) checkWalls();
                ++visiting;
                waited = 0;
            }
            return true;
        },
        (int)placed.size() * 60 + 600);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_TRUE(checkedSpawns) << "the area never started";
}
