// The stage overview's data: loading, the area table and its icons, the
// walking figure on small fixture maps, and the map-items icons.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "overview_map_fixture.h"
#include "platform.h"
#include "test_support.h"

namespace {

using stage_map_test::Marker;
using stage_map_test::RestX;
using stage_map_test::RestY;
using stage_map_test::SetStageMap;
using stage_map_test::WriteStageMap;

// Resets every global the overview code reads: areas, walker, map inventory, escape flag, stage
// back to 1, sprite slots and an empty map. StageMapTest calls it in both SetUp and TearDown, so
// no test sees or leaves behind another test's state.
void ClearStageMapState() {
    for (AreaEntry& entry : g_areas) entry = AreaEntry{};
    g_mapWalker = MapWalker{};
    g_mapInventory = Inventory{};
    g_escapedArea = 0;
    g_mapStage = 1;
    for (SpriteSlot& s : g_spriteSlots) s = SpriteSlot{};
    SetStageMap({}, {});
}

class StageMapTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStageMapState(); }
    void TearDown() override { ClearStageMapState(); }
};

// ---- walking ---------------------------------------------------------------

struct Step {
    // Position, animation frame and direction as they stand after one WalkMapPath call.
    int x;
    int y;
    int frame;
    int direction;
};

// Places the figure at rest on a cell with its target equal to its position. With a direction
// other than WALK_STANDING, the next WalkMapPath call only picks a new target. The draw offsets
// are what SubmitMapWalkerSprites later adds to the position.
void StandOn(int column, int row, int direction) {
    MapWalker& w = g_mapWalker;
    w = MapWalker{};
    w.x = w.targetX = RestX(column);
    w.y = w.targetY = RestY(row);
    w.direction = direction;
    w.drawOffsetX = WALKER_DRAW_OFFSET_X;
    w.drawOffsetY = WALKER_DRAW_OFFSET_Y;
    w.layer = 1;
}

// A figure sitting on its target still counts as moving while it has a direction, because the next
// call may set a new target.
bool IsResting() {
    const MapWalker& w = g_mapWalker;
    return w.direction == WALK_STANDING && w.x == w.targetX && w.y == w.targetY;
}

// Calls WalkMapPath until the figure stands at its target (at most limit calls).
std::vector<Step> WalkUntilResting(int limit = 500) {
    std::vector<Step> trace;
    // The limit keeps a figure that never stops from hanging the test; the caller's ASSERT on
    // IsResting then reports it.
    for (int i = 0; i < limit && !IsResting(); ++i) {
        WalkMapPath();
        const MapWalker& w = g_mapWalker;
        // Records after each call, so trace[0] already holds the first call's result and the start
        // position is not in the trace.
        trace.push_back({w.x, w.y, w.frame, w.direction});
    }
    return trace;
}

// Every call moves the figure at most one pixel on each axis.
void ExpectSinglePixelSteps(const std::vector<Step>& trace, int startX, int startY) {
    int x = startX;
    int y = startY;
    for (const Step& s : trace) {
        // A diagonal step changes both axes by one and still passes; only jumps of two or more
        // pixels fail.
        EXPECT_LE(std::abs(s.x - x), 1);
        EXPECT_LE(std::abs(s.y - y), 1);
        x = s.x;
        y = s.y;
    }
}

// Counts the calls that changed x and y together, i.e. the diagonal corner steps.
int CountDiagonalSteps(const std::vector<Step>& trace, int startX, int startY) {
    int n = 0;
    int x = startX;
    int y = startY;
    for (const Step& s : trace) {
        if (s.x != x && s.y != y) ++n;
        x = s.x;
        y = s.y;
    }
    return n;
}

struct RunCase {
    const char* name;
    std::vector<std::string> paths;  // from row 0
    int startColumn;
    int startRow;
    int direction;
    int endColumn;
    int endRow;
    // Expected number of calls that move on both axes over the whole walk.
    int diagonalSteps;
    int firstFrames[2];  // the walking pair seen on the first leg
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class WalkRunTest : public StageMapTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(WalkRunTest, FigureFollowsThePathToWhereItEnds) {
    const RunCase& c = GetParam();
    // No markers are needed; only the path layer guides the walk.
    SetStageMap(c.paths, {});
    StandOn(c.startColumn, c.startRow, c.direction);
    const std::vector<Step> trace = WalkUntilResting();
    ASSERT_TRUE(IsResting()) << "the figure comes to rest";
    EXPECT_EQ(g_mapWalker.x, RestX(c.endColumn));
    EXPECT_EQ(g_mapWalker.y, RestY(c.endRow));
    // The start cell's rest position is passed in because the trace begins with the first call's
    // result.
    ExpectSinglePixelSteps(trace, RestX(c.startColumn), RestY(c.startRow));
    EXPECT_EQ(CountDiagonalSteps(trace, RestX(c.startColumn), RestY(c.startRow)), c.diagonalSteps);
    ASSERT_GE(trace.size(), 2u);
    // The second call is the first pixel moved: the walking pair of the first leg.
    EXPECT_TRUE(trace[1].frame == c.firstFrames[0] || trace[1].frame == c.firstFrames[1]) << trace[1].frame;
}

// Each string is a row of the path layer; '.' is no path. In these cases 1 runs horizontally, 2
// vertically, and 3, 5, 6 and 8 are corners. The walking pairs are down 0-1, up 2-3, left 4-5 and
// right 6-7. In the snake, only the turn at column 2 goes downward, so it has 4 diagonal steps in
// all.
INSTANTIATE_TEST_SUITE_P(
    Runs, WalkRunTest,
    ::testing::Values(
        // Straight runs stop on the last piece before no path.
        RunCase{"RightAlongHorizontal", {"", "", ".11111."}, 1, 2, WALK_RIGHT, 5, 2, 0, {6, 7}},
        RunCase{"LeftAlongHorizontal", {"", "", ".11111."}, 5, 2, WALK_LEFT, 1, 2, 0, {4, 5}},
        RunCase{"UpAlongVertical", {"", "..2", "..2", "..2", "..2"}, 2, 4, WALK_UP, 2, 1, 0, {2, 3}},
        RunCase{"DownAlongVertical", {"", "..2", "..2", "..2", "..2"}, 2, 1, WALK_DOWN, 2, 4, 0, {0, 1}},
        // Corners: a turn downward rounds the corner on a diagonal.
        RunCase{"RightTurnsDown", {"", ".115", "...2", "...2"}, 1, 1, WALK_RIGHT, 3, 3, 4, {6, 7}},
        RunCase{"RightTurnsUp", {"", "...2", "...2", ".118"}, 1, 3, WALK_RIGHT, 3, 1, 0, {6, 7}},
        RunCase{"LeftTurnsDown", {"", ".311", ".2", ".2"}, 3, 1, WALK_LEFT, 1, 3, 4, {4, 5}},
        RunCase{"LeftTurnsUp", {"", ".2", ".2", ".611"}, 3, 3, WALK_LEFT, 1, 1, 0, {4, 5}},
        RunCase{"UpTurnsRight", {"", "..311", "..2", "..2"}, 2, 3, WALK_UP, 4, 1, 0, {2, 3}},
        RunCase{"UpTurnsLeft", {"", "115", "..2", "..2"}, 2, 3, WALK_UP, 0, 1, 0, {2, 3}},
        RunCase{"DownTurnsRight", {"", "..2", "..2", "..611"}, 2, 1, WALK_DOWN, 4, 3, 0, {0, 1}},
        RunCase{"DownTurnsLeft", {"", "..2", "..2", "118"}, 2, 1, WALK_DOWN, 0, 3, 0, {0, 1}},
        // A route of several turns.
        RunCase{"SnakeRightDownRightUpRight",
                {"", ".........", ".15...31", "..2...2", "..61118"},
                1,
                2,
                WALK_RIGHT,
                7,
                2,
                4,
                {6, 7}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Cells are 8 pixels, so rounding the corner from column 2, row 1 to column 3, row 2 takes 4
// horizontal, 4 diagonal and 4 vertical pixels.
TEST_F(StageMapTest, RoundingTheLeftDownCornerGoesRightThenDiagonalThenDown) {
    SetStageMap({"", ".115", "...2", "...2"}, {});
    StandOn(1, 1, WALK_RIGHT);
    // First to the cell before the corner.
    std::vector<Step> trace;
    // Stops once the figure has reached column 2 and its x target is that column, i.e. before the
    // first step toward the corner piece.
    for (int i = 0; i < 100 && !(g_mapWalker.x == RestX(2) && g_mapWalker.x == g_mapWalker.targetX); ++i) {
        WalkMapPath();
    }
    ASSERT_EQ(g_mapWalker.x, RestX(2));
    ASSERT_EQ(g_mapWalker.y, RestY(1));
    int x = g_mapWalker.x;
    int y = g_mapWalker.y;
    std::string moves;
    std::vector<int> diagonalFrames;
    for (int i = 0; i < 100 && !(g_mapWalker.x == RestX(3) && g_mapWalker.y == RestY(2)); ++i) {
        WalkMapPath();
        const int dx = g_mapWalker.x - x;
        const int dy = g_mapWalker.y - y;
        // Each real move is classified as 'R' (x only), 'V' (y only) or 'D' (both).
        if (dx != 0 || dy != 0) moves += dx != 0 && dy != 0 ? 'D' : (dx != 0 ? 'R' : 'V');
        if (dx != 0 && dy != 0) diagonalFrames.push_back(g_mapWalker.frame);
        x = g_mapWalker.x;
        y = g_mapWalker.y;
    }
    EXPECT_EQ(moves, "RRRRDDDDVVVV");
    EXPECT_EQ(g_mapWalker.direction, WALK_DOWN);
    // Frames 0 and 1 are the walking-down pair, so the diagonal already uses the down animation.
    for (int f : diagonalFrames) EXPECT_LE(f, 1) << "the diagonal shows the walking-down pair";
    // Then on down to the end of the path.
    WalkUntilResting();
    EXPECT_EQ(g_mapWalker.x, RestX(3));
    EXPECT_EQ(g_mapWalker.y, RestY(3));
}

// The expected frames show the walking-right pair changing every third pixel: 6,6,6 then 7,7,7
// then 6.
TEST_F(StageMapTest, WalkingFramesAdvanceEveryThreeSteps) {
    SetStageMap({".11111111"}, {});
    StandOn(1, 0, WALK_RIGHT);
    WalkMapPath();  // at the target: only a new target
    EXPECT_EQ(g_mapWalker.x, RestX(1));
    std::vector<int> frames;
    for (int i = 0; i < 12; ++i) {
        WalkMapPath();
        // The eighth call lands on the target, where x equals targetX; i == 7 keeps that sample,
        // giving exactly the eight the expectation needs.
        if (g_mapWalker.x != g_mapWalker.targetX || i == 7) frames.push_back(g_mapWalker.frame);
    }
    const std::vector<int> expected = {6, 6, 6, 7, 7, 7, 6, 6};
    ASSERT_GE(frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frames[i], expected[i]) << "step " << i;
}

struct JunctionCase {
    int direction;
    int piece;
};

class JunctionStopTest : public StageMapTest, public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionStopTest, FigureStopsOnTheJunction) {
    const JunctionCase& c = GetParam();
    // Piece 10 is written as 'a' in the map strings, since each cell is one character.
    const char j = c.piece == 10 ? 'a' : char('0' + c.piece);
    int startColumn = 2;
    int startRow = 2;
    int junctionColumn = 2;
    int junctionRow = 2;
    // Each direction lays a straight path through the junction at column 2, row 2 and starts the
    // figure one cell before it. The default branch is WALK_DOWN.
    switch (c.direction) {
        case WALK_RIGHT:
            SetStageMap({"", "", std::string(".1") + j + "11"}, {});
            startColumn = 1;
            break;
        case WALK_LEFT:
            SetStageMap({"", "", std::string("11") + j + "1"}, {});
            startColumn = 3;
            break;
        case WALK_UP:
            SetStageMap({"..2", "..2", std::string("..") + j, "..2"}, {});
            startRow = 3;
            break;
        default:
            SetStageMap({"..2", "..2", std::string("..") + j, "..2", "..2"}, {});
            startRow = 1;
            break;
    }
    StandOn(startColumn, startRow, c.direction);
    WalkUntilResting();
    ASSERT_TRUE(IsResting());
    EXPECT_EQ(g_mapWalker.x, RestX(junctionColumn));
    EXPECT_EQ(g_mapWalker.y, RestY(junctionRow));
    // Standing: further steps change nothing until a key sets a direction.
    WalkMapPath();
    EXPECT_EQ(g_mapWalker.x, RestX(junctionColumn));
    EXPECT_EQ(g_mapWalker.y, RestY(junctionRow));
}

// Each junction piece is listed only with the directions in which the figure walks onto it.
INSTANTIATE_TEST_SUITE_P(Junctions, JunctionStopTest,
                         ::testing::Values(JunctionCase{WALK_RIGHT, 4}, JunctionCase{WALK_RIGHT, 7},
                                           JunctionCase{WALK_RIGHT, 9}, JunctionCase{WALK_LEFT, 4},
                                           JunctionCase{WALK_LEFT, 7}, JunctionCase{WALK_LEFT, 10},
                                           JunctionCase{WALK_UP, 7}, JunctionCase{WALK_UP, 9},
                                           JunctionCase{WALK_UP, 10}, JunctionCase{WALK_DOWN, 4},
                                           JunctionCase{WALK_DOWN, 9}, JunctionCase{WALK_DOWN, 10}));

// A piece not open toward the figure (or a code no piece has) stops it where
// it stands instead of leaving it stuck with a direction.
class BadPieceTest : public StageMapTest, public ::testing::WithParamInterface<JunctionCase> {};

// Builds a 5 x 5 map with a straight piece under the figure and the tested piece in the next cell
// ahead. A single call must leave the figure standing without moving a pixel.
TEST_P(BadPieceTest, FigureStopsInFrontOfIt) {
    const JunctionCase& c = GetParam();
    // 200 is written as 'X', a code no piece has.
    const char p = c.piece == 10 ? 'a' : (c.piece == 200 ? 'X' : char('0' + c.piece));
    const char straight = c.direction == WALK_LEFT || c.direction == WALK_RIGHT ? '1' : '2';
    std::vector<std::string> paths(5, std::string(5, '.'));
    paths[2][2] = straight;
    int column = 2;
    int row = 2;
    if (c.direction == WALK_RIGHT) column = 3;
    if (c.direction == WALK_LEFT) column = 1;
    if (c.direction == WALK_UP) row = 1;
    if (c.direction == WALK_DOWN) row = 3;
    paths[row][column] = p;
    SetStageMap(paths, {});
    StandOn(2, 2, c.direction);
    // One call is enough: the look-ahead finds no opening and sets the figure standing at its own
    // cell.
    WalkMapPath();
    EXPECT_EQ(g_mapWalker.direction, WALK_STANDING);
    EXPECT_TRUE(IsResting());
    EXPECT_EQ(g_mapWalker.x, RestX(2));
    EXPECT_EQ(g_mapWalker.y, RestY(2));
}

INSTANTIATE_TEST_SUITE_P(
    NotOpen, BadPieceTest,
    ::testing::Values(JunctionCase{WALK_RIGHT, 0}, JunctionCase{WALK_RIGHT, 2}, JunctionCase{WALK_RIGHT, 3},
                      JunctionCase{WALK_RIGHT, 6}, JunctionCase{WALK_RIGHT, 10}, JunctionCase{WALK_RIGHT, 200},
                      JunctionCase{WALK_LEFT, 0}, JunctionCase{WALK_LEFT, 2}, JunctionCase{WALK_LEFT, 5},
                      JunctionCase{WALK_LEFT, 8}, JunctionCase{WALK_LEFT, 9}, JunctionCase{WALK_UP, 0},
                      JunctionCase{WALK_UP, 1}, JunctionCase{WALK_UP, 4}, JunctionCase{WALK_UP, 6},
                      JunctionCase{WALK_UP, 8}, JunctionCase{WALK_DOWN, 0}, JunctionCase{WALK_DOWN, 1},
                      JunctionCase{WALK_DOWN, 3}, JunctionCase{WALK_DOWN, 5}, JunctionCase{WALK_DOWN, 7}));

// The path runs up column 0 from row 2 and along row 2.
TEST_F(StageMapTest, PathAtTheScreenEdgeEndsThere) {
    // Column 0 and row 0: the cells beyond lie outside the map.
    SetStageMap({"2", "2", "111"}, {});
    StandOn(2, 2, WALK_LEFT);
    WalkUntilResting();
    EXPECT_EQ(g_mapWalker.x, RestX(0));
    EXPECT_EQ(g_mapWalker.y, RestY(2));
    // On column 0 the piece 8 pixels further left is outside the map.
    g_mapWalker.direction = WALK_LEFT;
    // With a direction set again, the look-ahead would point outside the map; the figure must stay
    // resting on column 0.
    WalkMapPath();
    EXPECT_TRUE(IsResting());
    EXPECT_EQ(g_mapWalker.x, RestX(0));
}

// ---- standing points ----------------------------------------------------------

struct PlaceCase {
    const char* name;
    int stage;
    int area;
    int escaped;
    int column;  // -1: the figure stays where it was
    int row;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceWalkerTest : public StageMapTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceWalkerTest, FigureStandsOnItsMarker) {
    const PlaceCase& c = GetParam();
    // Each marker is {column, row, code}. The cases expect code 16 + area after clearing an area
    // (0 → 16, 1 → 17, 4 → 20, 15 → 31) and 48 + area after an escape (1 → 49). An escape with no
    // such marker falls back to 16 + area. A boss escape from area 15 uses 48 on stages 4 and 11
    // and 63 on stage 12.
    SetStageMap({}, {{2, 3, 16},
                     {5, 3, 17},
                     {6, 4, 49},
                     {4, 4, 18},
                     {7, 7, 48},
                     {8, 8, 63},
                     {9, 9, 31},
                     {10, 10, 20},
                     {3, 10, 20},
                     {1, 12, 20}});
    g_mapStage = c.stage;
    g_escapedArea = c.escaped;
    // Values that no rest position produces, so the no-marker cases can tell that the figure was
    // left alone.
    g_mapWalker = MapWalker{123, 45, 120, 40, WALK_RIGHT, -8, -13, 1, 5, 2};
    PlaceMapWalker(c.area);
    // Cleared in every case, including those where no marker is found.
    EXPECT_EQ(g_escapedArea, 0) << "the escape is used up";
    if (c.column < 0) {
        EXPECT_EQ(g_mapWalker.x, 123);
        EXPECT_EQ(g_mapWalker.y, 45);
        return;
    }
    EXPECT_EQ(g_mapWalker.x, RestX(c.column));
    EXPECT_EQ(g_mapWalker.y, RestY(c.row));
    EXPECT_EQ(g_mapWalker.targetX, RestX(c.column));
    EXPECT_EQ(g_mapWalker.targetY, RestY(c.row));
    EXPECT_EQ(g_mapWalker.direction, WALK_STANDING);
}

INSTANTIATE_TEST_SUITE_P(Markers, PlaceWalkerTest,
                         ::testing::Values(PlaceCase{"ArrivalOnAStage", 1, 0, 0, 2, 3},
                                           PlaceCase{"AfterClearingArea1", 1, 1, 0, 5, 3},
                                           PlaceCase{"AfterEscapingArea1", 1, 1, 1, 6, 4},
                                           PlaceCase{"EscapeWithoutItsMarkerUsesTheReturnMarker", 1, 2, 1, 4, 4},
                                           PlaceCase{"BossEscapeOnStage4UsesMarker48", 4, 15, 1, 7, 7},
                                           PlaceCase{"BossEscapeOnStage11UsesMarker48", 11, 15, 1, 7, 7},
                                           PlaceCase{"BossEscapeOnStage12UsesMarker63", 12, 15, 1, 8, 8},
                                           PlaceCase{"BossClearedOnStage12", 12, 15, 0, 9, 9},
                                           PlaceCase{"FirstMatchRowByRow", 1, 4, 0, 3, 10},
                                           PlaceCase{"NoMarkerLeavesTheFigure", 1, 5, 0, -1, -1},
                                           PlaceCase{"NoMarkerAfterAnEscapeLeavesTheFigure", 1, 5, 1, -1, -1}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---- area table and icons -------------------------------------------------------

TEST_F(StageMapTest, AreaTableComesFromIconMarkersWithTheNumberAbove) {
    // Must be wiped by BuildAreaTable even though no marker names area 7, so the table is reset as
    // a whole.
    g_areas[7] = AreaEntry{1, 5, 1, 2, 3};  // left over from another stage
    // A marker code of 32 + kind marks an icon, and the cell above holds the area number. The icon
    // cell gives x = 8 * column - 12 and y = 8 * row - 24; for example, (20, 5) gives 148, 16.
    // Code 48 is not an icon marker, and an icon on row 0 has no cell above, so both are ignored.
    SetStageMap({}, {{10, 11, 3},
                     {10, 12, 32 + 2},
                     {20, 4, 15},
                     {20, 5, 32 + 7},
                     {30, 20, 16},  // not an area number
                     {30, 21, 32 + 1},
                     {5, 0, 32 + 1},  // row 0: no cell above
                     {6, 25, 9},
                     {6, 26, 32 + 15},
                     {8, 15, 4},
                     {8, 16, 48}});  // not an icon marker
    BuildAreaTable();
    EXPECT_EQ(g_areas[3].present, 1);
    EXPECT_EQ(g_areas[3].x, 8 * 10 - 12);
    EXPECT_EQ(g_areas[3].y, 8 * 12 - 24);
    EXPECT_EQ(g_areas[3].kind, 2);
    EXPECT_EQ(g_areas[3].blinkTimer, 0);
    EXPECT_EQ(g_areas[15].present, 1);
    EXPECT_EQ(g_areas[15].x, 148);
    EXPECT_EQ(g_areas[15].y, 16);
    EXPECT_EQ(g_areas[15].kind, 7);
    EXPECT_EQ(g_areas[9].kind, 15);
    EXPECT_EQ(g_areas[4].present, 0);
    EXPECT_EQ(g_areas[7].present, 0);
    EXPECT_EQ(g_areas[7].blinkTimer, 0);
    EXPECT_EQ(g_areas[7].x, 0);
    int present = 0;
    for (const AreaEntry& e : g_areas) present += e.present;
    EXPECT_EQ(present, 3) << "areas 3, 9 and 15 only";
}

// Area n uses slot 11 + n. The icon is drawn 2 pixels below the table's y (72 → 74) on layer 15,
// in screen coordinates.
TEST_F(StageMapTest, IconsAreShownWhilePresentInSlots11To26) {
    g_areas[3] = AreaEntry{1, 0, 68, 72, 2};
    g_areas[4] = AreaEntry{0, 0, 100, 20, 5};
    // Kind 12 has no picture on the icon sheet, so its slot's image must stay null.
    g_areas[9] = AreaEntry{1, 0, 30, 40, 12};  // a kind the icon sheet has no picture for
    SubmitAreaIconSprites();
    const SpriteSlot& s = g_spriteSlots[11 + 3];
    EXPECT_EQ(s.layer, 15);
    EXPECT_EQ(s.x, 68);
    EXPECT_EQ(s.y, 74);
    EXPECT_EQ(s.image, &g_areaIconImages[2]);
    EXPECT_EQ(s.mirror, 0);
    EXPECT_EQ(s.worldCoords, 0);
    EXPECT_EQ(g_spriteSlots[11 + 4].layer, 0);
    EXPECT_EQ(g_spriteSlots[11 + 9].image, nullptr) << "no picture, nothing read past the sheet";
    EXPECT_EQ(g_spriteSlots[11].layer, 0);
    EXPECT_EQ(g_spriteSlots[27].layer, 0) << "slot 27 is not an icon";
}

TEST_F(StageMapTest, ClearedIconBlinksOnOddCountsFor60FramesThenDisappears) {
    // A cleared area (present 0) with a running blink timer. Each call counts the timer down,
    // showing the icon only when the count before the call is odd: 30 of 60 calls, after which the
    // timer is 0 and the icon never shows again.
    g_areas[5] = AreaEntry{0, AREA_BLINK_FRAMES, 50, 60, 1};
    int shown = 0;
    std::vector<int> shownAt;
    for (int i = 0; i < 60; ++i) {
        const int before = g_areas[5].blinkTimer;
        SubmitAreaIconSprites();
        if (g_spriteSlots[16].layer == 15) {
            ++shown;
            EXPECT_EQ(before % 2, 1) << "shown on odd counts";
        }
    }
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(g_areas[5].blinkTimer, 0);
    for (int i = 0; i < 5; ++i) {
        SubmitAreaIconSprites();
        EXPECT_EQ(g_spriteSlots[16].layer, 0);
    }
}

// ---- the figure's sprites ---------------------------------------------------------

TEST_F(StageMapTest, FigureAndOverlaysOfTheBestTierPerPart) {
    StandOn(10, 10, WALK_STANDING);
    g_mapWalker.frame = 5;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_mapInventory[EquipSlot(part, 0)] = 1;
    g_mapInventory[EquipSlot(EQUIP_HELMET, 2)] = 1;
    g_mapInventory[EquipSlot(EQUIP_ARMOR, 1)] = 1;
    g_mapInventory[EquipSlot(EQUIP_ARMOR, 3)] = 1;
    g_mapInventory[EquipSlot(EQUIP_BOOTS, EQUIP_TIER_SPECIAL)] = 1;
    g_mapInventory[EquipSlot(EQUIP_WEAPON, 3)] = 1;  // the weapon has no overlay
    // Pre-filled so the test can see that a part with only tier 0 clears its slot instead of
    // leaving old contents.
    g_spriteSlots[4] = SpriteSlot{9, 9, &g_stageTiles[0], 0, 3, 0, 0};
    SubmitMapWalkerSprites();
    const int x = RestX(10) - 8;
    const int y = RestY(10) - 13;
    EXPECT_EQ(g_spriteSlots[1].x, x);
    EXPECT_EQ(g_spriteSlots[1].y, y);
    EXPECT_EQ(g_spriteSlots[1].image, &g_mapPlayerImages[0][5]);
    EXPECT_EQ(g_spriteSlots[1].layer, 1);
    EXPECT_EQ(g_spriteSlots[2].image, &g_mapPlayerImages[2][0 * 8 + 5]) << "helmet tier 2";
    EXPECT_EQ(g_spriteSlots[3].image, &g_mapPlayerImages[3][1 * 8 + 5]) << "armour tier 3";
    EXPECT_EQ(g_spriteSlots[6].image, &g_mapPlayerImages[4][4 * 8 + 5]) << "special boots";
    for (int slot : {2, 3, 6}) {
        EXPECT_EQ(g_spriteSlots[slot].x, x);
        EXPECT_EQ(g_spriteSlots[slot].y, y);
        EXPECT_EQ(g_spriteSlots[slot].layer, 1);
    }
    for (int slot : {4, 5}) {
        EXPECT_EQ(g_spriteSlots[slot].layer, 0) << "tier 0 only: no overlay";
        EXPECT_EQ(g_spriteSlots[slot].x, 0);
        EXPECT_EQ(g_spriteSlots[slot].y, 0);
    }
    EXPECT_EQ(g_spriteSlots[7].layer, 0);
}

// A count of 2 still counts as owned; the overlay's layer is copied from the figure's layer on
// every call.
TEST_F(StageMapTest, OverlaysFollowTheFiguresLayer) {
    StandOn(3, 3, WALK_STANDING);
    g_mapInventory[EquipSlot(EQUIP_SHIELD, 1)] = 2;
    g_mapWalker.layer = 0;
    SubmitMapWalkerSprites();
    EXPECT_EQ(g_spriteSlots[1].layer, 0);
    EXPECT_EQ(g_spriteSlots[5].layer, 0);
    EXPECT_EQ(g_spriteSlots[5].image, &g_mapPlayerImages[1][3 * 8]);
    g_mapWalker.layer = 1;
    SubmitMapWalkerSprites();
    EXPECT_EQ(g_spriteSlots[5].layer, 1);
}

// ---- loading -------------------------------------------------------------------------

class StageMapFileTest : public StageMapTest {
protected:
    TempWorkDir dir_;
};

TEST_F(StageMapFileTest, LoadsTheStagesOverview) {
    // Stage 1 is written too, so the checks show that stage 2's own file was read and not the
    // fallback.
    WriteStageMap(1, {"", "1"}, {{0, 1, 16}});
    WriteStageMap(2, {"", "", "111"}, {{2, 2, 16}});
    LoadStageMap(2);
    EXPECT_EQ(g_mapStage, 2);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, 2, 2), 16);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_PATHS, 0, 2), 1);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, 0, 1), 0);
}

struct BadHeaderCase {
    const char* name;
    FmfHeader header;
    bool write;
};

void PrintTo(const BadHeaderCase& c, std::ostream* os) { *os << c.name; }

class StageMapFallbackTest : public StageMapFileTest, public ::testing::WithParamInterface<BadHeaderCase> {};

// Stage 5 is either missing or has a header that is rejected: 0 or 6 layers, width 0 or 801,
// height 601, or chip width 0. The load then uses stage 1's overview, while g_mapStage still
// records 5.
TEST_P(StageMapFallbackTest, MissingOrBadOverviewFallsBackToStage1) {
    const BadHeaderCase& c = GetParam();
    WriteStageMap(1, {"", "1"}, {{0, 1, 16}});
    if (c.write) {
        const std::vector<uint8_t> bytes = MakeFmf(
            c.header, [](int, int, int) { return 7; }, true);
        WriteFileBytes("mapdata/stage5.fmf", bytes.data(), bytes.size());
    }
    LoadStageMap(5);
    EXPECT_EQ(g_mapStage, 5);
    EXPECT_EQ(g_stageMap.width, 40);
    EXPECT_EQ(g_stageMap.chipWidth, 8);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, 0, 1), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, StageMapFallbackTest,
    ::testing::Values(BadHeaderCase{"Missing", {40, 30, 2}, false}, BadHeaderCase{"NoLayers", {40, 30, 0}, true},
                      BadHeaderCase{"SixLayers", {40, 30, 6}, true}, BadHeaderCase{"ZeroWidth", {0, 30, 2}, true},
                      BadHeaderCase{"TooWide", {801, 30, 2}, true}, BadHeaderCase{"TooHigh", {40, 601, 2}, true},
                      BadHeaderCase{"ZeroChip", {40, 30, 2, 0, 8}, true}),
    [](const ::testing::TestParamInfo<BadHeaderCase>& info) { return std::string(info.param.name); });

// Neither stage 3 nor stage 1 exists in the temporary directory, so the map set in memory must
// survive untouched.
TEST_F(StageMapFileTest, BothOverviewsMissingKeepThePreviousOne) {
    SetStageMap({"", "", "11"}, {{1, 2, 16}});
    LoadStageMap(3);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, 1, 2), 16);
    EXPECT_EQ(GetMapCell(g_stageMap, STAGE_LAYER_PATHS, 0, 2), 1);
    EXPECT_EQ(g_stageMap.width, 40);
}

// stage.png at 128 x 8 and area.png at 128 x 64 are cut into tiles. mini_item.png is absent, so
// its handles stay at -1. The walker sheets are invalid until their files exist, and a sheet whose
// file is still missing stays at -1.
TEST_F(StageMapFileTest, PicturesAreCutOrLeftInvalid) {
    WriteStageMap(1, {}, {});
    WriteSolidPng("grp/stage.png", 128, 8, 10, 20, 30);
    WriteSolidPng("grp/area.png", 128, 64, 10, 20, 30);
    LoadStageMap(1);
    for (int32_t h : g_stageTiles) EXPECT_GT(h, 0);
    for (int32_t h : g_areaIconImages) EXPECT_GT(h, 0);
    for (int32_t h : g_miniItemImages) EXPECT_EQ(h, -1) << "mini_item.png is missing";
    LoadMapWalkerImages();
    for (const auto& sheet : g_mapPlayerImages)
        for (int32_t h : sheet) EXPECT_EQ(h, -1);
    WriteSolidPng("grp/brem_st_def00.png", 128, 16, 1, 2, 3);
    WriteSolidPng("grp/brem_st_red00.png", 128, 80, 1, 2, 3);
    LoadMapWalkerImages();
    for (int i = 0; i < MAP_BODY_FRAME_COUNT; ++i) EXPECT_GT(g_mapPlayerImages[0][i], 0);
    for (int32_t h : g_mapPlayerImages[2]) EXPECT_GT(h, 0);
    EXPECT_EQ(g_mapPlayerImages[1][0], -1);
    ReleaseAllImages();
}

// The header gives 16 x 16 chips, so stage.png is cut at that size. A 128 x 8 picture is too small
// and leaves the handles at -1.
TEST_F(StageMapFileTest, StageTilesAreCutAtTheMapsChipSize) {
    const std::vector<uint8_t> bytes = MakeFmf(FmfHeader{20, 15, 2, 16, 16}, [](int, int, int) { return 0; });
    WriteFileBytes("mapdata/stage1.fmf", bytes.data(), bytes.size());
    WriteSolidPng("grp/stage.png", 128, 8, 10, 20, 30);
    LoadStageMap(1);
    EXPECT_EQ(g_stageTiles[0], -1) << "16 x 16 tiles need a 256 x 16 picture";
    WriteSolidPng("grp/stage.png", 256, 16, 10, 20, 30);
    LoadStageMap(1);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(g_stageTiles[3], &w, &h), 0);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    ReleaseAllImages();
}

// Areas 1, 5, 9 and 13 are present. WriteSave copies presence into g_progress.areaFlags and into
// the 384-byte file, one 4-byte entry per area starting at offset 268. ApplyNewGameDefaults
// afterwards resets g_progress, which ClearStageMapState does not touch.
TEST_F(StageMapFileTest, SaveRecordsTheAreasStillPresent) {
    for (int a = 0; a < AREA_COUNT; ++a) g_areas[a].present = a % 4 == 1 ? 1 : 0;
    for (int32_t& flag : g_progress.areaFlags) flag = 1;
    WriteSave();
    std::ifstream in("save.dat", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 384u);
    for (int a = 0; a < AREA_COUNT; ++a) {
        EXPECT_EQ(uint8_t(bytes[268 + 4 * a]), a % 4 == 1 ? 1 : 0) << "area " << a;
        EXPECT_EQ(g_progress.areaFlags[a], a % 4 == 1 ? 1 : 0);
    }
    ApplyNewGameDefaults(0);
}

// ---- map-items icons -------------------------------------------------------------------

class AreaItemIconTest : public StageMapFileTest {
protected:
    // An area map of 4 layers whose object layer holds the codes row by row,
    // 10 to a row.
    static void WriteAreaItems(int stage, int area, const std::vector<int>& codes) {
        // Always one row more than the full rows: 14 codes give 2 rows, and 10 codes give 2 rows
        // with the second empty.
        const int rows = int(codes.size()) / 10 + 1;
        char path[64];
        std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", stage, area);
        WriteFmf(path, FmfHeader{10, uint32_t(rows), 4}, [&codes](int l, int r, int c) {
            const size_t i = size_t(r) * 10 + size_t(c);
            // All other layers, and cells past the list, hold 0.
            return l == MAP_LAYER_OBJECTS && i < codes.size() ? codes[i] : 0;
        });
    }
    static std::vector<int> KindCodes(int first, int count) {
        std::vector<int> codes;
        // Item kind k is written as code 80 + k; KindCodes(30, 15) gives codes 110 to 124.
        for (int k = first; k < first + count; ++k) codes.push_back(80 + k);
        return codes;
    }
    static void ExpectIcon(int slot, int x, int y, int kind) {
        const SpriteSlot& s = g_spriteSlots[slot];
        EXPECT_EQ(s.layer, 1) << "slot " << slot;
        EXPECT_EQ(s.x, x) << "slot " << slot;
        EXPECT_EQ(s.y, y) << "slot " << slot;
        EXPECT_EQ(s.image, &g_miniItemImages[kind]) << "slot " << slot;
        EXPECT_EQ(s.worldCoords, 0);
    }
};

TEST_F(AreaItemIconTest, SevenKindsMakeARowOfFiveAndARowOfTwo) {
    g_areas[2] = AreaEntry{1, 0, 100, 60, 1};
    WriteAreaItems(3, 2, {81, 87, 88, 89, 91, 92, 93});
    g_mapStage = 3;
    BuildAreaItemIcons();
    const int kinds[7] = {1, 7, 8, 9, 11, 12, 13};
    // Each row is centred: it starts at x = X + 16 - 9 * n / 2 for n icons in that row, with icons
    // 9 pixels apart (5 icons: 100 + 16 - 22 = 94; 2 icons: 107). Two rows sit at Y - 4 and Y + 5.
    for (int l = 0; l < 5; ++l) ExpectIcon(30 + l, 100 - 6 + 9 * l, 60 - 4, kinds[l]);
    ExpectIcon(35, 107, 65, kinds[5]);
    ExpectIcon(36, 116, 65, kinds[6]);
    EXPECT_EQ(g_spriteSlots[37].layer, 0);
}

// Only kinds 11 and 7 are shown. Repeats of a kind and every other code are skipped, and the icon
// order follows the scan order, row by row.
TEST_F(AreaItemIconTest, OnlyDistinctShownKindsCountInScanOrder) {
    g_areas[1] = AreaEntry{1, 0, 40, 50, 1};
    // Row 0: heal, poison, mimic, full heal, key, true equipment, magic
    // charge, no item, the exit door, a monster; then item 11 at column 9.
    // Row 1: item 7 twice and item 11 again.
    WriteAreaItems(2, 1, {82, 83, 84, 85, 86, 90, 109, 80, 144, 91, 87, 87, 91, 200});
    g_mapStage = 2;
    BuildAreaItemIcons();
    ExpectIcon(30, 40 + 16 - 9, 50, 11);
    ExpectIcon(31, 40 + 16, 50, 7);
    EXPECT_EQ(g_spriteSlots[32].layer, 0);
}

TEST_F(AreaItemIconTest, Stage10SkipsItsDisguisedItems) {
    for (int stage : {9, 10}) {
        // Reset on each pass so stage 9's icons don't count toward stage 10's total.
        for (SpriteSlot& s : g_spriteSlots) s = SpriteSlot{};
        g_areas[4] = AreaEntry{1, 0, 0, 0, 1};
        WriteAreaItems(stage, 4, {81, 94, 95, 96});
        g_mapStage = stage;
        BuildAreaItemIcons();
        int icons = 0;
        for (int slot = 30; slot < 40; ++slot) icons += g_spriteSlots[slot].layer;
        EXPECT_EQ(icons, stage == 10 ? 1 : 4) << "stage " << stage;
        if (stage == 10) {
            EXPECT_EQ(g_spriteSlots[30].image, &g_miniItemImages[16]);
        }
    }
}

// With three kinds there is room for the statue's treasure (image 48) as a fourth icon, and the
// row is centred for four. With fifteen kinds, every slot from 30 to 44 is used, so the treasure
// is dropped, yet the rows are still placed as for sixteen.
TEST_F(AreaItemIconTest, Stage11Area1AddsTheStatuesTreasureWhenThereIsRoom) {
    g_areas[1] = AreaEntry{1, 0, 100, 100, 1};
    WriteAreaItems(11, 1, {87, 88, 89});
    g_mapStage = 11;
    BuildAreaItemIcons();
    EXPECT_EQ(g_spriteSlots[33].layer, 1);
    EXPECT_EQ(g_spriteSlots[33].image, &g_miniItemImages[48]);
    EXPECT_EQ(g_spriteSlots[30].x, 100 + 16 - 18) << "laid out as four icons";
    EXPECT_EQ(g_spriteSlots[34].layer, 0);

    for (SpriteSlot& s : g_spriteSlots) s = SpriteSlot{};
    WriteAreaItems(11, 1, KindCodes(30, 15));
    BuildAreaItemIcons();
    for (int l = 0; l < 15; ++l) EXPECT_EQ(g_spriteSlots[30 + l].image, &g_miniItemImages[30 + l]);
    EXPECT_EQ(g_spriteSlots[45].layer, 0) << "no room for the 16th";
    // Sixteen kinds lift the block by 13 pixels.
    EXPECT_EQ(g_spriteSlots[30].y, 100 - 13);
    EXPECT_EQ(g_spriteSlots[35].y, 100 + 9 - 13);
    EXPECT_EQ(g_spriteSlots[40].y, 100 - 9 - 13);
}

// The scan stops at fifteen distinct kinds: three rows of five, starting at Y - 9 and X + 16 - 22.
TEST_F(AreaItemIconTest, ScanStopsAtFifteenKinds) {
    g_areas[6] = AreaEntry{1, 0, 200, 100, 1};
    WriteAreaItems(5, 6, KindCodes(30, 20));
    g_mapStage = 5;
    BuildAreaItemIcons();
    for (int l = 0; l < 15; ++l) EXPECT_EQ(g_spriteSlots[30 + l].image, &g_miniItemImages[30 + l]);
    EXPECT_EQ(g_spriteSlots[45].layer, 0);
    EXPECT_EQ(g_spriteSlots[30].y, 100 - 9);
    EXPECT_EQ(g_spriteSlots[30].x, 200 + 16 - 22);
}

// Only present areas 1 to 14 are scanned. Areas 0 and 15 are present but skipped, and area 2 has a
// file but is not present. Area 1's two icons take slots 30 and 31, and area 3's three icons
// follow in slots 32 to 34.
TEST_F(AreaItemIconTest, SlotsRunOnOverThePresentAreas1To14) {
    for (int a : {0, 1, 3, 15}) g_areas[a] = AreaEntry{1, 0, 10 * a, 20, 1};
    WriteAreaItems(4, 0, {87});
    WriteAreaItems(4, 1, {87, 88});
    WriteAreaItems(4, 2, {89});  // area 2 is not on the map
    WriteAreaItems(4, 3, {91, 92, 93});
    WriteAreaItems(4, 15, {94});
    g_mapStage = 4;
    BuildAreaItemIcons();
    ExpectIcon(30, 10 + 16 - 9, 20, 7);
    ExpectIcon(31, 10 + 16, 20, 8);
    ExpectIcon(32, 30 + 16 - 13, 20, 11);
    ExpectIcon(33, 30 + 16 - 4, 20, 12);
    ExpectIcon(34, 30 + 16 + 5, 20, 13);
    EXPECT_EQ(g_spriteSlots[35].layer, 0);
}

// Fourteen areas of fifteen kinds would need 210 slots. Slots 30 to 199 must all be filled, and
// slot 200's pre-set x must survive, so filling stops before slot 200.
TEST_F(AreaItemIconTest, IconsNeverReachTheHudSlots) {
    for (int a = 1; a <= 14; ++a) {
        g_areas[a] = AreaEntry{1, 0, 0, 100, 1};
        WriteAreaItems(6, a, KindCodes(30, 15));
    }
    g_spriteSlots[200] = SpriteSlot{1, 2, nullptr, 0, 0, 0, 0};
    g_mapStage = 6;
    BuildAreaItemIcons();
    for (int slot = 30; slot < 200; ++slot) EXPECT_EQ(g_spriteSlots[slot].layer, 1) << slot;
    EXPECT_EQ(g_spriteSlots[200].x, 1);
    EXPECT_EQ(g_spriteSlots[200].layer, 0);
}

}  // namespace
