// Stage play on the sample data with the stage objects in place: the hero
// climbs to the key chest of stage 1 area 1, takes the key, goes down to the
// door its chest placed, and clears the area with up inside the door.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Steps of the walk; each frame the script looks at the hero and holds the
// keys of the step it is in.
enum Step {
    WALK_TO_LADDER,
    GRAB_LADDER,
    CLIMB,
    JUMP_TO_LEDGE,
    WALK_TO_KEY,
    WALK_OFF_LEDGE,
    WALK_TO_DOOR,
    ENTER_DOOR,
    DONE,
};

constexpr int LADDER_GRAB_X = 402;   // the ladder is column 52 (x 416..423)
constexpr int LEDGE_FLOOR_Y = 112;   // row 14, from column 55 (x 440) to the right wall
constexpr int GROUND_FLOOR_Y = 200;  // row 25
constexpr int CLIMB_TOP_Y = 72;      // the ladder's top row is 10 (y 80)
constexpr int JUMP_HOLD_FRAMES = 14;

struct Walk {
    Step step = WALK_TO_LADDER;
    int stepFrames = 0;
    int lastX = -1;
    int stuckFrames = 0;
    int jumpFrames = 0;
    int keyFrame = -1;
    int doorReachedFrame = -1;
    int chestsAtStart = 0;
};

int LiveObjectsOfKind(int kind) {
    int n = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
    return n;
}

const FloorItem* KeyOnTheFloor() {
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        if (g_floorItems[i].kind == ITEM_KEY) return &g_floorItems[i];
    }
    return nullptr;
}

bool InsideDoor() {
    const PlayerRecord& p = g_player;
    const ExitDoor& d = g_exitDoor;
    return d.x < p.x && p.x + p.width < d.x + EXIT_DOOR_SIZE && d.y < p.y && p.y < d.y + EXIT_DOOR_SIZE;
}

void Drive(Walk& w, int frame) {
    const PlayerRecord& p = g_player;
    HeadlessReleaseAllKeys();
    if (g_sceneState != SCENE_STAGE_PLAY) return;
    ++w.stepFrames;
    auto next = [&](Step s) {
        w.step = s;
        w.stepFrames = 0;
    };
    const bool standing = p.groundState == GROUND_STANDING;
    // Walking into a step: jump it, the walking key still held.
    auto walk = [&](int key) {
        HeadlessSetKey(key, 1);
        w.stuckFrames = (standing && p.x == w.lastX) ? w.stuckFrames + 1 : 0;
        if (w.stuckFrames >= 3 && w.jumpFrames == 0) w.jumpFrames = JUMP_HOLD_FRAMES;
        if (w.jumpFrames > 0) {
            HeadlessSetKey(GAME_KEY_UP, 1);
            --w.jumpFrames;
        }
        w.lastX = p.x;
    };
    switch (w.step) {
        case WALK_TO_LADDER:
            if (p.x >= LADDER_GRAB_X && standing) {
                next(GRAB_LADDER);
            } else {
                walk(GAME_KEY_RIGHT);
            }
            break;
        case GRAB_LADDER:
            if (p.groundState == GROUND_LADDER) {
                next(CLIMB);
            } else if (w.stepFrames % 2 == 0) {
                HeadlessSetKey(GAME_KEY_UP, 1);
            }
            break;
        case CLIMB:
            if (p.y <= CLIMB_TOP_Y) {
                next(JUMP_TO_LEDGE);
                HeadlessSetKey(GAME_KEY_RIGHT, 1);
            } else {
                HeadlessSetKey(GAME_KEY_UP, 1);
            }
            break;
        case JUMP_TO_LEDGE:
            HeadlessSetKey(GAME_KEY_RIGHT, 1);
            if (standing && p.y + p.height == LEDGE_FLOOR_Y) next(WALK_TO_KEY);
            break;
        case WALK_TO_KEY: {
            if (OwnsItem(INV_KEY)) {
                w.keyFrame = frame;
                next(WALK_OFF_LEDGE);
                break;
            }
            // The key pops out of its chest and hangs above the floor: walk
            // under it and jump.
            const FloorItem* key = KeyOnTheFloor();
            const int cx = p.x + p.width / 2;
            if (key == nullptr || cx < key->x + 4) {
                walk(GAME_KEY_RIGHT);
            } else if (cx > key->x + 12) {
                walk(GAME_KEY_LEFT);
            } else if (standing) {
                HeadlessSetKey(GAME_KEY_UP, 1);
            } else if (p.groundState == GROUND_JUMPING) {
                HeadlessSetKey(GAME_KEY_UP, 1);
            }
            break;
        }
        case WALK_OFF_LEDGE:
            if (p.y + p.height == GROUND_FLOOR_Y && standing) {
                next(WALK_TO_DOOR);
            } else if (p.y + p.height == LEDGE_FLOOR_Y) {
                HeadlessSetKey(GAME_KEY_LEFT, 1);  // off its left end, down to the ground
            }
            break;
        case WALK_TO_DOOR:
            if (InsideDoor() && standing) {
                w.doorReachedFrame = frame;
                next(ENTER_DOOR);
            } else {
                walk(p.x + p.width / 2 < g_exitDoor.x + EXIT_DOOR_SIZE / 2 ? GAME_KEY_RIGHT : GAME_KEY_LEFT);
            }
            break;
        case ENTER_DOOR:
            if (g_stageResult == STAGE_RESULT_CLEARED) {
                next(DONE);
            } else if (w.stepFrames % 2 == 0) {
                HeadlessSetKey(GAME_KEY_UP, 1);
            }
            break;
        case DONE:
            break;
    }
}

TEST(MonsterScene, HeroTakesTheKeyFromItsChestAndClearsStageOneAreaOne) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    ResetHeadlessGame();
    TempWorkDir dir{true};
    LoadSounds();
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress = Progress{};
    g_progress.maxLifeBase = 120;
    g_progress.maxLife = 120;
    g_progress.life = 120;
    g_progress.stage = 1;
    g_progress.area = 1;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    g_itemSelectMode = 0;
    g_optionMonsterInfo = 0;
    g_player = PlayerRecord{};

    Walk walk;
    bool sawChests = false;
    int doorPlacedBeforePlay = 0;
    SetFrameScript([&](int frame) {
        if (!sawChests && g_sceneState == SCENE_STAGE_PLAY && g_player.width != 0) {
            sawChests = true;
            walk.chestsAtStart = LiveObjectsOfKind(MONSTER_TREASURE_CHEST);
            doorPlacedBeforePlay = (g_exitDoor.x != 0 || g_exitDoor.y != 0) ? 1 : 0;
        }
        Drive(walk, frame);
    });
    HeadlessCloseWindowAtFrame(4000);
    const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage,
                                       g_progress.area, &g_progress.inventory);
    ReleaseScript();

    // Every placed chest but the door's (which places the door at once and
    // goes) waited on its floor.
    EXPECT_EQ(walk.chestsAtStart, 4);
    EXPECT_EQ(doorPlacedBeforePlay, 1);
    EXPECT_GT(walk.keyFrame, 0) << "the key was never taken; stopped at step " << walk.step << " with the hero at ("
                                << g_player.x << ", " << g_player.y << ")";
    EXPECT_GT(walk.doorReachedFrame, walk.keyFrame);
    EXPECT_EQ(walk.step, DONE) << "hero at (" << g_player.x << ", " << g_player.y << "), ground state "
                               << g_player.groundState << ", door at (" << g_exitDoor.x << ", " << g_exitDoor.y << ")";
    EXPECT_EQ(g_stageResult, STAGE_RESULT_CLEARED);
    EXPECT_EQ(next, SCENE_STAGE_MAP);
}

}  // namespace
