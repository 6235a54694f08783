// Drives stage play on the generated sample data: reads which areas a stage
// offers and which monsters a map places, enters an area from a save at that
// stage, and plays a boss area through to the next stage. Shared by the suites
// that check the stages of the sample set.
#pragma once

#include <functional>
#include <vector>

// One monster cell of an area map's object layer.
struct PlacedMonster {
    int col, row, kind;
    int carried;  // item kind above it, 64 for the exit door, 0 for none
};

// The areas (1..15) whose icons the stage's overview shows.
std::vector<int> SampleStageAreas(int stage);

// False for an area of a later stage that still plays one of stage 1's
// layouts (the same walls, tiles and objects): a placeholder until that
// stage gets maps of its own.
bool SampleAreaHasOwnLayout(int stage, int area);

// The monster cells of mapdata/stage<stage>_<area>.fmf in the order the
// game spawns them (row by row, left to right).
std::vector<PlacedMonster> SamplePlacedMonsters(int stage, int area);

// The progress of a player arriving at `area` of `stage`: the base
// equipment, the life the stage expects, nothing else owned; called on the
// start-up records (ResetHeadlessGame).
void PrepareSampleProgress(int stage, int area);

// Enters the current progress's area from its stage's overview (so the area
// has its own tile set, tune and darkness) and runs RunStagePlayScene;
// `script` runs every frame
// (after the hero is placed) and returns false to end the scene early (the
// window is closed). Returns the scene the play scene returned.
int PlaySampleArea(const std::function<bool(int frame)>& script, int frameLimit);

// From a save at `stage`, enters area 15 and checks the whole boss fight on
// the sample data: the boss of `bossKind` sleeps until the hero stands in its
// zone, the gates close, hits dealt through DamageMonster defeat it, it drops
// what the area needs, the door stands on the floor the hero fights on, and
// leaving through it clears the stage: the overview starts the next stage and
// the save holds it. Reports failures through gtest.
void ExpectBossStageClears(int stage, int bossKind);

// Enters `area` of `stage` from a save at that stage and visits every monster
// the map places: each is found spawned in its slot, wakes (comes out of its
// zone wait, or leaves its sleep for an arena fighter or boss) when the hero
// stands beside it, and no walker of the area stands inside a wall.
void ExpectAreaMonstersSpawnAndWake(int stage, int area);
