// Stages 11 and 12 on the sample data, played headless on the generated maps:
// the last stage played to the end from a save (the final gate, its item
// doors, the ending and the item-select start it unlocks), the gauntlet
// statue's three fights at their fixed places, the stage-11 trigger statue's
// gift, the sealed guardian and its key, and the unseen king's appearance,
// tune and defeat.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/frame/ending.h"
#include "game/frame/frame.h"
#include "game/frame/save_file.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sprites.h"
#include "game/game_state.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/overview/overview_map.h"
#include "game/stage/floor_items.h"
#include "game/stage/stage_play.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "monsters/monsters.h"
#include "monsters/set_pieces/statues_and_doors.h"
#include "platform.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

constexpr int CELL = 8;
constexpr int HERO_W = 24;
constexpr int HERO_H = 32;

// The equipment and key items a hero has gathered by the last stages: every
// piece up to the third tier (the helmet to the second, for a life near the
// stage's 340), the light, the compass and the two door spells.
void GiveLateGameInventory(Inventory& inv) {
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        for (int tier = EQUIP_TIER_BASE; tier <= EQUIP_TIER_3; ++tier) {
            if (part != EQUIP_HELMET || tier < EQUIP_TIER_3) inv[EquipSlot(part, tier)] = 1;
        }
    }
    inv[INV_LIGHT] = 1;
    inv[INV_KEY_COMPASS] = 1;
    inv[INV_SHOCKWAVE_SPELL] = 1;
    inv[INV_QUAKE_SPELL] = 1;
}

bool Playing() { return g_playTime.minutes > 0 || g_playTime.seconds > 0 || g_playTime.frames > 0; }

int Attr(int col, int row) { return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row); }

// First live record of a kind, or 0.
int FindKind(int kind) {
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        if (g_monsters[slot].hp != 0 && g_monsters[slot].kind == kind) return slot;
    }
    return 0;
}

int CountKind(int kind) {
    int n = 0;
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) n += g_monsters[slot].hp != 0 && g_monsters[slot].kind == kind;
    return n;
}

// A blow through the game's own damage routine, dealt between frames.
void Strike(int slot, int damage) {
    static int attackId = 500000;
    DamageMonster(slot, 0, damage, ++attackId);
}

void Fell(int slot) { Strike(slot, g_monsters[slot].hp + 1000); }

// Puts the hero's feet on the floor whose top is floorY.
void PutHero(int x, int floorY) {
    g_player.x = x;
    g_player.y = floorY - HERO_H;
}

// Every cell of the row under a box's bottom edge, across its width, is wall.
bool StandsOnFloor(const MonsterRecord& m, int boxW, int boxH) {
    const int row = (m.y + boxH) / CELL;
    for (int col = m.x / CELL; col <= (m.x + boxW - 1) / CELL; ++col) {
        if (Attr(col, row) != CELL_WALL) return false;
    }
    return true;
}

int ZoneUnderCentre(const MonsterRecord& m, int boxW, int boxH) {
    return Attr((m.x + boxW / 2) / CELL, (m.y + boxH / 2) / CELL);
}

class SampleAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
        LoadSounds();
    }
    void TearDown() override { ReleaseScript(); }

    // Plays one area of the sample data (its stage overview read first for
    // the area kinds) with the script run at every pump; returns the scene
    // that follows. The hero comes with the late-game inventory.
    int Play(int stage, int area, int closeAt, std::function<void(int)> script,
             std::function<void(Inventory&)> items = nullptr) {
        LoadStageMap(stage);
        BuildAreaTable();
        g_sceneState = SCENE_STAGE_PLAY;
        g_progress = Progress{};
        g_progress.maxLifeBase = 340;
        g_progress.maxLife = 340;
        g_progress.life = 340;
        g_progress.stage = stage;
        g_progress.highestStage = stage;
        g_progress.area = area;
        GiveLateGameInventory(g_progress.inventory);
        if (items) items(g_progress.inventory);
        g_playTime = PlayTime{};
        g_tryCount = 1;
        g_escapedArea = 0;
        g_player = PlayerRecord{};
        g_inventory = Inventory{};
        SetFrameScript(std::move(script));
        HeadlessCloseWindowAtFrame(closeAt);
        return RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, stage, area,
                                 &g_progress.inventory);
    }

    TempWorkDir dir_{true};
};

// ---- every monster of the new areas ---------------------------------------

constexpr int FIRST_CHILD_KIND = 60;  // minions, shots, gates, chests, boss parts: made, not placed

// A box whose inner cells (one cell in from each edge) hold a wall is stuck.
bool InsideWall(int x, int y, int w, int h) {
    for (int row = (y + CELL) / CELL; row <= (y + h - 1 - CELL) / CELL; ++row) {
        for (int col = (x + CELL) / CELL; col <= (x + w - 1 - CELL) / CELL; ++col) {
            if (Attr(col, row) == CELL_WALL) return true;
        }
    }
    return false;
}

struct AreaCase {
    int stage;
    int area;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << "stage " << c.stage << " area " << c.area; }

class AreaMonstersTest : public SampleAreaTest, public ::testing::WithParamInterface<AreaCase> {};

// The hero visits every monster the map placed: each has spawned clear of
// the walls, shows itself once he stands beside it, and is still clear of
// the walls a moment later.
TEST_P(AreaMonstersTest, EveryPlacedMonsterSpawnsWakesNearTheHeroAndStaysOutOfTheWalls) {
    const AreaCase c = GetParam();
    struct Seen {
        int slot, kind;
        bool stuckAtSpawn = false, shown = false, stuckLater = false;
    };
    std::vector<Seen> seen;
    size_t visiting = 0;
    int arrived = 0;
    Play(c.stage, c.area, 20000, [&](int frame) {
        if (!Playing()) return;
        g_player.invincibility = 60;
        if (seen.empty()) {
            for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
                const MonsterRecord& m = g_monsters[slot];
                // What the map placed: no chests, no children or shots.
                const bool child = m.kind >= FIRST_CHILD_KIND && m.kind < MONSTER_SEALED_GUARDIAN;
                if (m.hp == 0 || child) continue;
                Seen s{slot, m.kind};
                s.stuckAtSpawn = m.kind != MONSTER_GAUNTLET_STATUE && InsideWall(m.x, m.y, m.width, m.height);
                seen.push_back(s);
            }
            if (seen.empty()) HeadlessCloseWindowAtFrame(frame + 1);
            return;
        }
        if (visiting >= seen.size()) return;
        Seen& s = seen[visiting];
        const MonsterRecord& m = g_monsters[s.slot];
        if (arrived == 0) {
            // Beside it, feet on the level of its box's bottom.
            PutHero(m.x + m.width / 2 - HERO_W / 2, m.y + m.height);
            arrived = frame;
            return;
        }
        if (m.hp != 0 && m.kind == s.kind && m.hidden == 0) s.shown = true;
        if (frame - arrived == 90) {
            if (m.hp != 0 && m.kind == s.kind && m.kind != MONSTER_GAUNTLET_STATUE) {
                s.stuckLater = InsideWall(m.x, m.y, m.width, m.height);
            }
            arrived = 0;
            if (++visiting == seen.size()) HeadlessCloseWindowAtFrame(frame + 1);
        }
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(visiting, seen.size());
    for (const Seen& s : seen) {
        EXPECT_FALSE(s.stuckAtSpawn) << "kind " << s.kind << " in slot " << s.slot;
        EXPECT_TRUE(s.shown) << "kind " << s.kind << " in slot " << s.slot;
        EXPECT_FALSE(s.stuckLater) << "kind " << s.kind << " in slot " << s.slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages11And12, AreaMonstersTest,
                         ::testing::Values(AreaCase{11, 1}, AreaCase{11, 2}, AreaCase{11, 3}, AreaCase{11, 15},
                                           AreaCase{12, 1}, AreaCase{12, 2}, AreaCase{12, 3}, AreaCase{12, 15}),
                         [](const auto& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Area" +
                                    std::to_string(info.param.area);
                         });

// ---- the gauntlet (stage 11 area 2) ---------------------------------------

struct GauntletRun {
    int phase = 0;
    int statueX = 0, statueY = 0;
    int giantX = -1, giantY = -1, giantZone = -1;
    bool giantOnFloor = false, giantSleptOutside = false, giantWoke = false, gatesClosed = false;
    int casterX = -1, casterY = -1, casterCell = -1, decoys = 0;
    int priestX = -1, priestY = -1, priestZone = -1;
    bool priestOnFloor = false, priestSleptOutside = false, priestWoke = false;
    bool statueGone = false, passageOpen = false;
    int wokeAt = 0;
};

void StepGauntlet(GauntletRun& r, int frame) {
    if (!Playing()) return;
    g_player.invincibility = 60;
    const int statue = FindKind(MONSTER_GAUNTLET_STATUE);
    const MonsterRecord& s = g_monsters[statue];
    switch (r.phase) {
        case 0:  // the hero comes to the statue holding the area's key
            r.statueX = s.x;
            r.statueY = s.y;
            g_inventory[INV_KEY] = 1;
            PutHero(s.x - 40, s.y + 56);
            r.phase = 1;
            break;
        case 1:  // first fight: the shield giant waits in its arena
            if (statue == 0 || s.state < 2) break;
            {
                const MonsterRecord& g = g_monsters[s.linked[0]];
                r.giantX = g.x;
                r.giantY = g.y;
                r.giantOnFloor = StandsOnFloor(g, 40, 56);
                r.giantZone = ZoneUnderCentre(g, 40, 56);
                r.giantSleptOutside = g.state == 0;
                PutHero(g.x - 48, g.y + 56);  // into its arena
                r.phase = 2;
            }
            break;
        case 2: {
            const MonsterRecord& g = g_monsters[s.linked[0]];
            if (g.state != 0 && !r.giantWoke) {
                r.giantWoke = true;
                r.wokeAt = frame;
            }
            if (CountKind(MONSTER_ARENA_GATE) > 0) r.gatesClosed = true;
            if (s.state == 2 && r.giantWoke && frame > r.wokeAt + 30) Fell(s.linked[0]);
            if (s.state >= 3) {
                // second fight: the caster and its decoys at their place
                const MonsterRecord& c = g_monsters[s.linked[0]];
                r.casterX = c.x;
                r.casterY = c.y;
                r.casterCell = Attr((c.x + 24) / CELL, (c.y + 20) / CELL);
                for (int k = 1; k <= GAUNTLET_DECOYS; ++k) {
                    const MonsterRecord& d = g_monsters[s.linked[k]];
                    r.decoys += d.hp != 0 && d.kind == MONSTER_GAUNTLET_SECOND_FIGHTER && d.variant == 1;
                }
                PutHero(r.statueX - 240, r.statueY + 56);  // back, short of the statue's room
                r.phase = 3;
            }
            break;
        }
        case 3:
            if (s.state == 3) Fell(s.linked[0]);
            if (s.state >= 4) {
                const MonsterRecord& p = g_monsters[s.linked[0]];
                r.priestX = p.x;
                r.priestY = p.y;
                r.priestOnFloor = StandsOnFloor(p, 56, 48);
                r.priestZone = ZoneUnderCentre(p, 56, 48);
                r.priestSleptOutside = p.state == 0;
                PutHero(r.statueX - 40, r.statueY + 56);  // into the statue's room
                r.phase = 4;
            }
            break;
        case 4:
            if (s.state == 4) {
                const MonsterRecord& p = g_monsters[s.linked[0]];
                if (p.state != 0) {
                    r.priestWoke = true;
                    Fell(s.linked[0]);
                }
            }
            if (statue == 0) {
                r.statueGone = true;
                r.passageOpen = true;
                for (int k = 0; k < GAUNTLET_CELLS; ++k) {
                    if (Attr(r.statueX / CELL, r.statueY / CELL + k) != CELL_OPEN) r.passageOpen = false;
                }
                r.phase = 5;
            }
            break;
        default:
            break;
    }
}

// The three fights start where the statue's routine puts them, on floors and
// in the zones the map gives them; after the third the statue crumbles and
// opens its passage. Runs with several seeds until the giant has come at
// both of its places.
TEST_F(SampleAreaTest, GauntletFightsStartOnTheirFloorsInTheirZonesAndTheStatueCrumbles) {
    std::set<int> giantPlaces;
    for (int seed = 1; seed <= 12 && giantPlaces.size() < 2; ++seed) {
        ResetHeadlessGame();
        LoadSounds();
        SeedRandom(seed);
        GauntletRun r;
        Play(11, 2, 4000, [&r](int frame) { StepGauntlet(r, frame); });
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(r.phase, 5);
        EXPECT_EQ(r.giantX, FIRST_FIGHTER_X);
        EXPECT_TRUE(r.giantY == FIRST_FIGHTER_Y_HIGH || r.giantY == FIRST_FIGHTER_Y_LOW) << r.giantY;
        giantPlaces.insert(r.giantY);
        EXPECT_TRUE(r.giantOnFloor);
        EXPECT_GE(r.giantZone, 3);
        EXPECT_LE(r.giantZone, 16);
        EXPECT_TRUE(r.giantSleptOutside);
        EXPECT_TRUE(r.giantWoke);
        EXPECT_TRUE(r.gatesClosed);
        EXPECT_EQ(r.casterX, SECOND_FIGHTER_X);
        EXPECT_EQ(r.casterY, SECOND_FIGHTER_Y);
        EXPECT_EQ(r.casterCell, CELL_OPEN);  // no zone: it acts at once
        EXPECT_EQ(r.decoys, GAUNTLET_DECOYS);
        EXPECT_EQ(r.priestX, r.statueX + THIRD_FIGHTER_DX);
        EXPECT_EQ(r.priestY, r.statueY + THIRD_FIGHTER_DY);
        EXPECT_TRUE(r.priestOnFloor);
        EXPECT_GE(r.priestZone, 3);
        EXPECT_LE(r.priestZone, 16);
        EXPECT_TRUE(r.priestSleptOutside);
        EXPECT_TRUE(r.priestWoke);
        EXPECT_TRUE(r.statueGone);
        EXPECT_TRUE(r.passageOpen);
    }
    EXPECT_EQ(giantPlaces.size(), 2u);
}

// ---- the trigger statue of stage 11 (area 1) --------------------------------

struct GiftCase {
    const char* name;
    bool trueEquipment;
    bool gives;
};

class TriggerStatueGiftTest : public SampleAreaTest, public ::testing::WithParamInterface<GiftCase> {};

// The hero walks in from the start marker; with the true equipment the
// statue on his way turns into a chest holding the third-tier weapon, which
// his sword opens.
TEST_P(TriggerStatueGiftTest, TheStatueOnTheWayGivesTheChestOfItemFortyEight) {
    const GiftCase c = GetParam();
    int statueX = 0, statueY = 0, chestX = -1, chestY = -1, walkedPast = 0;
    Play(
        11, 1, 1600,
        [&](int) {
            if (!Playing()) return;
            g_player.invincibility = 60;
            g_inventory[INV_TRUE_EQUIPMENT] = c.trueEquipment ? 1 : 0;
            const int statue = FindKind(MONSTER_TRIGGER_STATUE);
            if (statue != 0 && statueX == 0) {
                statueX = g_monsters[statue].x;
                statueY = g_monsters[statue].y;
            }
            for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
                const MonsterRecord& m = g_monsters[slot];
                if (m.hp != 0 && m.kind == MONSTER_TREASURE_CHEST && m.carriedItem == TRIGGER_STATUE_GIFT &&
                    chestX < 0) {
                    chestX = m.x;
                    chestY = m.y;
                }
            }
            // Walk right up to the statue, slash at whatever it leaves, then jump
            // along over what falls out.
            bool gift = false;
            for (const FloorItem& item : g_floorItems) gift = gift || item.kind == TRIGGER_STATUE_GIFT;
            if (gift || walkedPast > 200) {
                HoldKeys({GAME_KEY_RIGHT, GAME_KEY_UP});  // items float a little above the floor
            } else if (g_player.x + HERO_W / 2 < statueX - 20) {
                HoldKeys({GAME_KEY_RIGHT});
            } else {
                ++walkedPast;
                HoldKeys(walkedPast % 16 < 8 ? std::initializer_list<int>{GAME_KEY_X} : std::initializer_list<int>{});
            }
        },
        [](Inventory& inv) { inv[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_3)] = 0; });
    ASSERT_NE(statueX, 0);
    EXPECT_GT(walkedPast, 0);
    if (c.gives) {
        EXPECT_EQ(chestX, statueX + 4);
        EXPECT_EQ(chestY, statueY + 16);
        EXPECT_GT(g_inventory[TRIGGER_STATUE_GIFT - 6], 0) << "the weapon was not picked up";
    } else {
        EXPECT_EQ(chestX, -1);
        EXPECT_EQ(g_inventory[TRIGGER_STATUE_GIFT - 6], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stage11, TriggerStatueGiftTest,
                         ::testing::Values(GiftCase{"WithTrueEquipment", true, true},
                                           GiftCase{"WithoutIt", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the sealed guardian (stage 12 area 2) ------------------------------------

struct GuardianCase {
    const char* name;
    bool guardianKey;
    bool wakes;
};

class SealedGuardianWakeTest : public SampleAreaTest, public ::testing::WithParamInterface<GuardianCase> {};

// The hero walks up to the guardian in its vault and strikes it: with the
// guardian key it wakes and shuts the vault; without, it answers with its
// blast and stays sealed.
TEST_P(SealedGuardianWakeTest, ABlowWithTheGuardianKeyWakesIt) {
    const GuardianCase c = GetParam();
    int guardian = 0, bestState = 0, gates = 0, flashes = 0, wokeZone = -1;
    Play(
        12, 2, 1400,
        [&](int) {
            if (!Playing()) return;
            g_player.invincibility = 60;
            guardian = FindKind(MONSTER_SEALED_GUARDIAN);
            if (guardian == 0) return;
            const MonsterRecord& m = g_monsters[guardian];
            if (m.state > bestState) bestState = m.state;
            if (CountKind(MONSTER_ARENA_GATE) > gates) gates = CountKind(MONSTER_ARENA_GATE);
            if (g_camera.flashFramesLeft > 0) ++flashes;
            if (wokeZone < 0 && m.state >= 2) wokeZone = ZoneUnderCentre(m, 48, 40);
            if (g_player.x + HERO_W < m.x + 4) {
                HoldKeys({GAME_KEY_RIGHT});
            } else {
                HoldKeys({GAME_KEY_X});
            }
        },
        [&](Inventory& inv) { inv[INV_GUARDIAN_KEY] = c.guardianKey ? 1 : 0; });
    ASSERT_NE(guardian, 0);
    if (c.wakes) {
        EXPECT_GE(bestState, 2);
        EXPECT_GE(wokeZone, 3);
        EXPECT_GT(gates, 0) << "the vault did not close";
    } else {
        EXPECT_EQ(bestState, 0);
        EXPECT_EQ(gates, 0);
        EXPECT_GT(flashes, 0) << "no blast";
    }
}

INSTANTIATE_TEST_SUITE_P(Stage12, SealedGuardianWakeTest,
                         ::testing::Values(GuardianCase{"WithTheKey", true, true},
                                           GuardianCase{"WithoutIt", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the sky warden (stage 11 area 15) ---------------------------------------

// From a save at stage 11: the warden sleeps until the hero stands in its
// hall, the gate closes, its defeat drops the key, and leaving through the
// door starts stage 12.
TEST(Stage11BossTest, TheSkyWardenSleepsFightsDropsTheKeyAndClearsTheStage) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    ExpectBossStageClears(11, MONSTER_HOVERING_BOSS);
}

// ---- the unseen king (stage 12 area 15) -------------------------------------

// The hero walks into the throne hall; the king shows itself as he comes
// near, its own tune replaces the area's when the fight begins, and its
// defeat (blows dealt between frames) drops the key that opens the door by
// the entrance: leaving through it clears the area.
TEST_F(SampleAreaTest, TheUnseenKingAppearsFightsToItsTuneAndItsDefeatClearsTheArea) {
    int lurked = 0, appearedAt = -1, fightAt = -1, tuneStarts = 0, tuneLoopMs = 0, tuneVolume = 0;
    int defeatedAt = -1, keyTaken = -1, phase = 0, doorX = 0, doorY = 0;
    const int result = Play(12, 15, 4000, [&](int frame) {
        if (!Playing()) return;
        g_player.invincibility = 60;
        const int king = FindKind(MONSTER_INVISIBLE_BOSS);
        const MonsterRecord& k = g_monsters[king];
        switch (phase) {
            case 0:  // walk toward the middle of the hall
                if (king != 0 && k.state == 12) ++lurked;
                if (king != 0 && k.state == 13) {
                    appearedAt = frame;
                    HoldKeys({});
                    phase = 1;
                } else {
                    HoldKeys({GAME_KEY_RIGHT});
                }
                break;
            case 1:  // the appearance runs 300 frames, then the fight
                if (k.state != 13 && k.state != 0) {
                    fightAt = frame;
                    tuneLoopMs = g_areaTune.loopMs;
                    tuneVolume = g_areaTune.volume;
                    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
                        const HeadlessSoundStart* s = HeadlessGetSoundStart(i);
                        if (s->clip == g_areaTune.handle && s->frame >= appearedAt) ++tuneStarts;
                    }
                    phase = 2;
                }
                break;
            case 2:  // blows of the late sword, a few a second
                if (king != 0 && k.hp >= 2) {
                    if (frame % 8 == 0) Strike(king, 30);
                } else {
                    defeatedAt = frame;
                    phase = 3;
                }
                break;
            case 3:  // the key comes in a chest where the king fell: slash it open
                for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
                    const MonsterRecord& c = g_monsters[slot];
                    if (c.hp == 0 || c.kind != MONSTER_TREASURE_CHEST || c.carriedItem != ITEM_KEY) continue;
                    PutHero(c.x - 20, c.y + 24);
                    g_player.facing = FACING_RIGHT;
                    HoldKeys(frame % 16 < 8 ? std::initializer_list<int>{GAME_KEY_X} : std::initializer_list<int>{});
                }
                for (const FloorItem& item : g_floorItems) {
                    if (item.kind == ITEM_KEY) {
                        HoldKeys({});
                        PutHero(item.x - 4, item.y + 16);
                    }
                }
                if (g_inventory[INV_KEY] > 0) {
                    keyTaken = frame;
                    doorX = g_exitDoor.x;
                    doorY = g_exitDoor.y;
                    PutHero(doorX + 8, doorY + 40);
                    phase = 4;
                }
                break;
            case 4:  // up in the door
                if (g_player.x <= doorX || g_player.x + HERO_W >= doorX + 40) PutHero(doorX + 8, doorY + 40);
                HoldKeys(frame % 2 == 0 ? std::initializer_list<int>{GAME_KEY_UP} : std::initializer_list<int>{});
                break;
            default:
                break;
        }
    });
    EXPECT_GT(lurked, 0) << "the king never lurked";
    ASSERT_GT(appearedAt, 0);
    ASSERT_GT(fightAt, appearedAt);
    EXPECT_GE(fightAt - appearedAt, 300);
    EXPECT_EQ(tuneLoopMs, 4580);
    EXPECT_EQ(tuneVolume, 190);
    EXPECT_GE(tuneStarts, 1) << "the king's tune was not started";
    EXPECT_GT(defeatedAt, fightAt);
    EXPECT_GT(keyTaken, defeatedAt);
    EXPECT_NE(doorX + doorY, 0);
    EXPECT_EQ(g_stageResult, STAGE_RESULT_CLEARED);
    EXPECT_EQ(result, SCENE_STAGE_MAP);
}

// ---- the last stage to the end, from a save --------------------------------

// Where the walk through the gate hall has got to.
enum HallStep : int {
    HALL_TO_UPPER_DOOR,  // right along the hall floor, through the statue
    HALL_AT_UPPER_DOOR,
    HALL_DOWN_THE_SHAFT,
    HALL_TO_LOWER_DOOR,
    HALL_AT_LOWER_DOOR,
    HALL_TO_LADDER,
    HALL_CLIMB,
    HALL_LEAVE_LADDER,
    HALL_TO_GATE,
    HALL_AT_GATE,
    HALL_TO_ENDING_PLACE,
    HALL_WAIT,
};

// The gate hall, by the numbers its set pieces are built around.
constexpr int DOOR_STAND_X = 976;     // hero x with his centre on the item doors' column
constexpr int SHAFT_X = 1112;         // hero x in the shaft to the lower gallery, on its ladder
constexpr int HALL_FLOOR_Y = 192;     // top of row 24
constexpr int GALLERY_FLOOR_Y = 368;  // top of row 46
constexpr int LADDER_LEAVE_Y = 140;   // high enough on the ladder to step onto the hall floor
constexpr int GATE_REACH_X = 2700;    // hero x within reach of the gate's opening test
constexpr int ENDING_STAND_X = 2014;  // hero x just left of the gate's resting place

struct FinaleRun {
    int stageMapFrames = 0;
    int playFrames = 0;
    int step = HALL_TO_UPPER_DOOR;
    int gateSeen = -1, gateX = 0, gateY = 0;
    int upperDoorOpen = -1, lowerDoorOpen = -1, gateOpening = -1, gateResting = -1;
    int endingAt = -1, endRollAt = -1, staffRollAt = -1, resultsAt = -1, titleAgainAt = -1, itemSelectAt = -1;
    int heroAtRequestX = -1, lastHeroX = -1;
    bool itemSelectRowShown = false;
    int titleVisits = 0;
    int titleFrames = 0;
    int held = 0;
    std::vector<std::string> goldenFailures;
};

int DoorOfVariant(int variant) {
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        const MonsterRecord& m = g_monsters[slot];
        if (m.hp != 0 && m.kind == MONSTER_ITEM_DOOR && m.variant == variant) return slot;
    }
    return 0;
}

// Presses a key on every other frame, so that each press counts as new.
void Tap(int frame, int key) {
    if (frame % 8 == 0) {
        HoldKeys({key});
    } else {
        HoldKeys({});
    }
}

void Golden(FinaleRun& r, const char* name) {
    const std::string diff = CompareWithGolden(name);
    if (!diff.empty()) r.goldenFailures.push_back(std::string(name) + ": " + diff);
}

void WalkTheGateHall(FinaleRun& r, int frame) {
    PlayerRecord& p = g_player;
    const bool standing = p.groundState == GROUND_STANDING || p.groundState == GROUND_DASH;
    const int gate = FindKind(MONSTER_FINAL_GATE);
    if (gate != 0 && r.gateSeen < 0) {
        r.gateSeen = frame;
        r.gateX = g_monsters[gate].x;
        r.gateY = g_monsters[gate].y;
    }
    const int upper = DoorOfVariant(DOOR_QUAKE);
    const int lower = DoorOfVariant(DOOR_SHOCKWAVE);
    if (upper != 0 && g_monsters[upper].state == 3 && r.upperDoorOpen < 0) r.upperDoorOpen = frame;
    if (lower != 0 && g_monsters[lower].state == 3 && r.lowerDoorOpen < 0) r.lowerDoorOpen = frame;
    if (gate != 0 && g_monsters[gate].state >= 2 && r.gateOpening < 0) r.gateOpening = frame;
    if (gate != 0 && g_monsters[gate].state == 4 && r.gateResting < 0) {
        r.gateResting = frame;
        Golden(r, "stage12_final_gate");
    }
    switch (r.step) {
        case HALL_TO_UPPER_DOOR:
            HoldKeys({GAME_KEY_RIGHT});
            if (p.x >= DOOR_STAND_X) {
                HoldKeys({});
                r.step = HALL_AT_UPPER_DOOR;
            }
            break;
        case HALL_AT_UPPER_DOOR:
            HoldKeys({});
            if (r.upperDoorOpen >= 0) r.step = HALL_DOWN_THE_SHAFT;
            break;
        case HALL_DOWN_THE_SHAFT:
            HoldKeys({GAME_KEY_RIGHT});
            if (p.x >= SHAFT_X) HoldKeys({});
            if (standing && p.y + HERO_H == GALLERY_FLOOR_Y) r.step = HALL_TO_LOWER_DOOR;
            break;
        case HALL_TO_LOWER_DOOR:
            HoldKeys({GAME_KEY_LEFT});
            if (p.x <= DOOR_STAND_X) {
                HoldKeys({});
                r.step = HALL_AT_LOWER_DOOR;
            }
            break;
        case HALL_AT_LOWER_DOOR:
            HoldKeys({});
            if (r.lowerDoorOpen >= 0) r.step = HALL_TO_LADDER;
            break;
        case HALL_TO_LADDER:
            HoldKeys({GAME_KEY_RIGHT});
            if (p.x >= SHAFT_X) {
                HoldKeys({});
                r.step = HALL_CLIMB;
            }
            break;
        case HALL_CLIMB:
            HoldKeys({GAME_KEY_UP});
            if (p.groundState == GROUND_LADDER && p.y <= LADDER_LEAVE_Y) {
                HoldKeys({});
                r.step = HALL_LEAVE_LADDER;
                r.held = frame;
            }
            break;
        case HALL_LEAVE_LADDER:  // a sideways jump off the ladder onto the hall floor
            HoldKeys(frame == r.held + 2 ? std::initializer_list<int>{GAME_KEY_RIGHT} : std::initializer_list<int>{});
            if (standing && p.y + HERO_H == HALL_FLOOR_Y) r.step = HALL_TO_GATE;
            if (frame > r.held + 120) r.step = HALL_CLIMB;  // fell back: climb again
            break;
        case HALL_TO_GATE:
            HoldKeys({GAME_KEY_RIGHT});
            if (p.x >= GATE_REACH_X) {
                HoldKeys({});
                r.step = HALL_AT_GATE;
            }
            break;
        case HALL_AT_GATE:
            HoldKeys({});
            if (r.gateOpening >= 0) r.step = HALL_TO_ENDING_PLACE;
            break;
        case HALL_TO_ENDING_PLACE:
            HoldKeys({GAME_KEY_LEFT});
            if (p.x <= ENDING_STAND_X) {
                HoldKeys({});
                r.step = HALL_WAIT;
            }
            break;
        default:
            HoldKeys({});
            break;
    }
}

void StepFinale(FinaleRun& r, int frame) {
    if (g_endingRequested == 1 && r.endingAt < 0) {
        r.endingAt = frame;
        r.heroAtRequestX = r.lastHeroX;  // the ending has placed him since
    }
    r.lastHeroX = g_player.x;
    if (r.endingAt >= 0 && r.resultsAt < 0) {
        HoldKeys({});
        if (g_ending.phase == ENDING_END_ROLL && r.endRollAt < 0) r.endRollAt = frame;
        if (g_ending.phase == ENDING_STAFF_ROLL && r.staffRollAt < 0) r.staffRollAt = frame;
        if (g_ending.phase == ENDING_END_ROLL && g_ending.scroll == 320 && g_ending.subCounter == 0) {
            Golden(r, "stage12_end_roll");
        }
        if (g_ending.phase == ENDING_STAFF_ROLL && g_ending.scroll == 600 && g_ending.subCounter == 0) {
            Golden(r, "stage12_staff_roll");
        }
        if (g_stageResult == STAGE_RESULT_ENDING) r.resultsAt = frame;
        return;
    }
    switch (g_sceneState) {
        case SCENE_PRESS_KEY:
        case SCENE_PRESS_KEY_RETURN:
        case SCENE_CONTINUE:  // the stage offered is the saved one, 12
            r.titleFrames = 0;
            Tap(frame, GAME_KEY_X);
            break;
        case SCENE_TITLE_MENU:
            // First visit: CONTINUE, one row down. After the ending: the
            // item-select row, shown now, two rows down.
            if (r.titleFrames++ == 0) {
                ++r.titleVisits;
                if (r.titleVisits == 2) {
                    r.titleAgainAt = frame;
                    r.itemSelectRowShown = g_spriteSlots[205].image != nullptr;
                }
            }
            if (r.titleFrames == 20) HoldKeys({GAME_KEY_DOWN});
            if (r.titleFrames == 21) HoldKeys({});
            if (r.titleVisits == 2 && r.titleFrames == 30) HoldKeys({GAME_KEY_DOWN});
            if (r.titleFrames == 31 || r.titleFrames == 41) HoldKeys({});
            if (r.titleFrames == 40) HoldKeys({GAME_KEY_X});
            break;
        case SCENE_ITEM_SELECT:
            if (r.itemSelectAt < 0) r.itemSelectAt = frame;
            HoldKeys({});
            break;
        case SCENE_STAGE_MAP: {
            r.titleFrames = 0;
            ++r.stageMapFrames;
            // The figure rests on (8c + 4, 8r + 1): right along row 17 to
            // column 30, then up to the gate hall's entrance on row 8.
            const MapWalker& w = g_mapWalker;
            const bool resting = w.x == w.targetX && w.y == w.targetY;
            if (r.stageMapFrames < 120 || !resting) {
                HoldKeys({});
            } else if ((w.x - 4) / 8 < 30) {
                Tap(frame, GAME_KEY_RIGHT);
            } else {
                Tap(frame, GAME_KEY_UP);
            }
            break;
        }
        case SCENE_STAGE_PLAY:
            r.titleFrames = 0;
            if (r.resultsAt >= 0) {
                Tap(frame, GAME_KEY_X);  // the results screen after the ending
            } else if (++r.playFrames > 330) {
                WalkTheGateHall(r, frame);
            }
            break;
        default:
            HoldKeys({});
            r.titleFrames = 0;
            break;
    }
}

class FinaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    void TearDown() override { ReleaseScript(); }
    TempWorkDir dir_{true};
};

// From a save at stage 12 holding what the earlier stages give: continue, walk
// the overview to the gate hall, walk through the statue, open both item
// doors with their spells, open the gate, wait beside it for the ending, and
// follow the end roll and the staff roll to the title, where the finished
// game now offers the item-select start.
TEST_F(FinaleTest, GoldenLastStageFromASaveToTheEndingAndTheItemSelectStart) {
    ApplyNewGameDefaults(0);
    g_progress.stage = 12;
    g_progress.highestStage = 12;
    g_progress.area = 0;
    g_progress.maxLifeBase = 340;
    GiveLateGameInventory(g_progress.inventory);
    g_progress.inventory[INV_GUARDIAN_KEY] = 1;
    g_progress.inventory[INV_SCREEN_SPELL] = 1;
    g_gameCleared = 0;
    WriteSave();

    FinaleRun r;
    HeadlessCloseWindowAtFrame(40000);
    SetFrameScript([&r](int frame) {
        StepFinale(r, frame);
        if (r.itemSelectAt >= 0 && frame == r.itemSelectAt + 5) HeadlessCloseWindowAtFrame(frame + 1);
    });
    WinMain();
    ReleaseScript();

    for (const std::string& f : r.goldenFailures) ADD_FAILURE() << f;
    // The statue raised the gate at its place; both doors opened, then the gate.
    ASSERT_GE(r.gateSeen, 0) << "the gate never rose; the walk stopped at step " << r.step;
    EXPECT_EQ(r.gateX, FINAL_GATE_X);
    EXPECT_EQ(r.gateY, FINAL_GATE_Y);
    ASSERT_GE(r.upperDoorOpen, 0) << "step " << r.step;
    ASSERT_GE(r.lowerDoorOpen, 0) << "step " << r.step;
    ASSERT_GE(r.gateOpening, 0) << "step " << r.step;
    EXPECT_GT(r.gateOpening, r.upperDoorOpen);
    EXPECT_GT(r.gateOpening, r.lowerDoorOpen);
    ASSERT_GE(r.gateResting, 0);
    EXPECT_GE(r.gateResting - r.gateOpening, 1336 + 140);  // opening, then half a pixel a frame to x 2060
    // The ending ran from the hero's place beside the gate to the title.
    ASSERT_GE(r.endingAt, r.gateResting);
    EXPECT_GE(r.heroAtRequestX, 2007);
    EXPECT_LE(r.heroAtRequestX, 2023);
    ASSERT_GE(r.endRollAt, 0);
    ASSERT_GT(r.staffRollAt, r.endRollAt);
    EXPECT_GE(r.staffRollAt - r.endRollAt, END_ROLL_LENGTH * END_ROLL_STEP);
    ASSERT_GT(r.resultsAt, r.staffRollAt);
    EXPECT_GE(r.resultsAt - r.staffRollAt, STAFF_ROLL_LENGTH * STAFF_ROLL_STEP);
    ASSERT_GT(r.titleAgainAt, r.resultsAt);
    EXPECT_TRUE(r.itemSelectRowShown);
    EXPECT_GT(r.itemSelectAt, r.titleAgainAt);
    // The save written after the ending has the game marked finished.
    EXPECT_EQ(g_gameCleared, 1);
    FILE* f = std::fopen("save.dat", "rb");
    ASSERT_NE(f, nullptr);
    uint8_t bytes[SAVE_FILE_SIZE] = {};
    EXPECT_EQ(std::fread(bytes, 1, SAVE_FILE_SIZE, f), size_t(SAVE_FILE_SIZE));
    std::fclose(f);
    const int cleared = bytes[332] | bytes[333] << 8 | bytes[334] << 16 | bytes[335] << 24;
    EXPECT_EQ(cleared, 1);
}

}  // namespace
