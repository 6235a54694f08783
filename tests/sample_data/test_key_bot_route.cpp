// The key-driven bot's model of the hero's movement against the movement
// itself: random keys over a small map of floors, gaps, ladders and ledges
// give the same pose frame after frame in both, and a route the search finds
// there is flown by the real hero exactly as planned to its goal.
#include <gtest/gtest.h>

#include <random>

#include "hero_fixture.h"
#include "hero_route.h"

namespace {

// Floors at three heights, a gap in the upper one, a pit in the lower one,
// a block to jump over, a ledge only a double jump reaches, a ladder through
// the upper floor and a short one standing free.
void LoadRouteMap() {
    LoadAttributeMap({
        "########################################", "#......................................#",
        "#......................................#", "#..................H...................#",
        "#..................H...................#", "#..................H......########.....#",
        "#..................H...................#", "#..................H...................#",
        "#..................H...................#", "#######...#####....H..##################",
        "#..................H...................#", "#..................H...................#",
        "#..................H...................#", "#.....H............H...................#",
        "#.....H............H...................#", "#.....H............H...................#",
        "#.....H...####.....H...................#", "#.....H............H...................#",
        "#.....H............H...................#", "###########################...##########",
        "###########################...##########", "###########################...##########",
        "########################################",
    });
}

HeroPose RealPose(int keys) {
    HeroPose p = CurrentHeroPose(keys);
    return p;
}

void ExpectSamePose(const HeroPose& model, int frame) {
    EXPECT_EQ(model.x, g_player.x) << "frame " << frame;
    EXPECT_EQ(model.y, g_player.y) << "frame " << frame;
    EXPECT_EQ(model.ground, g_player.groundState) << "frame " << frame;
    EXPECT_EQ(model.timer, g_player.stateTimer) << "frame " << frame;
    EXPECT_EQ(model.airVelocityX, g_player.airVelocityX) << "frame " << frame;
    EXPECT_EQ(model.facing, g_player.facing) << "frame " << frame;
    EXPECT_EQ(model.jumpLatch, g_jumpLatch) << "frame " << frame;
}

// The game keys of a set of route keys.
void HoldRouteKeys(int keys) {
    int32_t next[KEY_COUNT] = {};
    static constexpr struct {
        int bit, key;
    } KEYS[] = {{ROUTE_LEFT, GAME_KEY_LEFT},
                {ROUTE_RIGHT, GAME_KEY_RIGHT},
                {ROUTE_UP, GAME_KEY_UP},
                {ROUTE_DOWN, GAME_KEY_DOWN}};
    for (const auto& k : KEYS) {
        if ((keys & k.bit) != 0) next[k.key] = g_keyHold[k.key] + 1;
    }
    for (int i = 0; i < KEY_COUNT; ++i) g_keyHold[i] = next[i];
}

constexpr int START_X = 24;
constexpr int FLOOR_LOW = 19 * 8 - PLAYER_HEIGHT;  // the bottom floor
constexpr int PIT_FLOOR = 22 * 8 - PLAYER_HEIGHT;  // the floor of the pit in it
constexpr int FLOOR_HIGH = 9 * 8 - PLAYER_HEIGHT;  // the upper floor
constexpr int LEDGE_TOP = 5 * 8 - PLAYER_HEIGHT;   // the ledge over it
constexpr int PIT_X = 27 * 8;                      // the one place the hero fits in the pit

struct Boots {
    const char* name;
    bool doubleJump;
};

class RouteModelTest : public ::testing::TestWithParam<Boots> {};

TEST_P(RouteModelTest, RandomKeysMoveTheModelAsTheyMoveTheHero) {
    ResetHeroWorld();
    LoadRouteMap();
    if (GetParam().doubleJump) g_inventory[EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2)] = 1;
    PlaceHero(24, FLOOR_LOW - 16, GROUND_FALLING);
    const RouteWorld world = RouteWorld::FromArea();
    ASSERT_EQ(world.doubleJump, GetParam().doubleJump);
    HeroPose model = RealPose(0);
    std::mt19937 random(7);
    int keys = 0, hold = 0;
    int seen[GROUND_COUNTER_DASH + 1] = {};
    for (int frame = 0; frame < 4000 && !HasFailure(); ++frame) {
        if (hold-- <= 0) {
            // Direction keys alone or together, held a few frames, often none.
            static constexpr int CHOICES[] = {0,
                                              ROUTE_LEFT,
                                              ROUTE_RIGHT,
                                              ROUTE_UP,
                                              ROUTE_DOWN,
                                              ROUTE_UP | ROUTE_LEFT,
                                              ROUTE_UP | ROUTE_RIGHT,
                                              ROUTE_DOWN | ROUTE_RIGHT,
                                              ROUTE_LEFT | ROUTE_RIGHT};
            keys = CHOICES[random() % (sizeof CHOICES / sizeof CHOICES[0])];
            hold = (int)(random() % 24);
        }
        // A fresh tap now and then, for the double jump and the ladder jumps.
        const int frameKeys = hold % 5 == 0 ? keys & ~ROUTE_UP : keys;
        StepHeroPose(world, model, frameKeys);
        HoldRouteKeys(frameKeys);
        UpdatePlayer();
        ExpectSamePose(model, frame);
        ++seen[g_player.groundState];
    }
    // The walk covered every movement the model has.
    for (int state : {GROUND_STANDING, GROUND_JUMPING, GROUND_FALLING, GROUND_LANDING, GROUND_LADDER}) {
        EXPECT_GT(seen[state], 0) << "no frame in ground state " << state;
    }
    EXPECT_EQ(seen[GROUND_DOUBLE_JUMP] > 0, GetParam().doubleJump);
}

INSTANTIATE_TEST_SUITE_P(Boots, RouteModelTest, ::testing::Values(Boots{"Plain", false}, Boots{"DoubleJump", true}),
                         [](const ::testing::TestParamInfo<Boots>& info) { return std::string(info.param.name); });

struct RouteCase {
    const char* name;
    int startX, startY;  // standing
    int goalX, goalY;    // standing with x in [goalX, goalX + 8), y = goalY
    bool doubleJump;
    bool reachable;
};

class RouteSearchTest : public ::testing::TestWithParam<RouteCase> {};

// The search's keys, played through the hero's movement, take him along the
// poses it planned and leave him standing at the goal.
TEST_P(RouteSearchTest, TheHeroFliesTheRouteAsPlanned) {
    const RouteCase c = GetParam();
    ResetHeroWorld();
    LoadRouteMap();
    if (c.doubleJump) g_inventory[EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2)] = 1;
    PlaceHero(c.startX, c.startY, GROUND_STANDING);
    const RouteWorld world = RouteWorld::FromArea();
    RouteGoal goal;
    goal.reached = [&](const HeroPose& h) {
        return h.ground == GROUND_STANDING && h.x >= c.goalX && h.x < c.goalX + 8 && h.y == c.goalY;
    };
    goal.centreX = c.goalX + 16;
    goal.slack = 4;
    RoutePlanner planner;
    Route route;
    const bool found = planner.Find(world, RealPose(0), goal, route);
    ASSERT_EQ(found, c.reachable);
    if (!found) return;
    ASSERT_FALSE(route.keys.empty());
    for (size_t i = 0; i < route.keys.size() && !HasFailure(); ++i) {
        HoldRouteKeys(route.keys[i]);
        UpdatePlayer();
        ExpectSamePose(route.poses[i], (int)i);
    }
    EXPECT_TRUE(goal.reached(RealPose(route.keys.back())));
    // A second search over the same walls reuses the flights and agrees.
    PlaceHero(c.startX, c.startY, GROUND_STANDING);
    Route again;
    ASSERT_TRUE(planner.Find(world, RealPose(0), goal, again));
    EXPECT_EQ(again.keys, route.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RouteSearchTest,
    ::testing::Values(RouteCase{"OverTheBlockAndThePit", START_X, FLOOR_LOW, 240, FLOOR_LOW, false, true},
                      RouteCase{"DownIntoThePit", START_X, FLOOR_LOW, PIT_X, PIT_FLOOR, false, true},
                      RouteCase{"UpTheLadderOntoTheUpperFloor", START_X, FLOOR_LOW, 240, FLOOR_HIGH, false, true},
                      RouteCase{"TheLedgeIsBeyondASingleJump", START_X, FLOOR_LOW, 232, LEDGE_TOP, false, false},
                      RouteCase{"TheLedgeWithTheDoubleJump", START_X, FLOOR_LOW, 232, LEDGE_TOP, true, true}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
