// Stages 11 and 12 on the sample data, played headless on the generated maps:
// the gauntlet statue's three fights at their fixed places, the stage-11
// trigger statue's gift, the sealed guardian and its key, and the unseen
// king's appearance, tune and defeat.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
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
    Play(11, 1, 1600, [&](int) {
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
            if (m.hp != 0 && m.kind == MONSTER_TREASURE_CHEST && m.carriedItem == TRIGGER_STATUE_GIFT && chestX < 0) {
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
    }, [](Inventory& inv) { inv[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_3)] = 0; });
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
    Play(12, 2, 1400, [&](int) {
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
    }, [&](Inventory& inv) { inv[INV_GUARDIAN_KEY] = c.guardianKey ? 1 : 0; });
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
                    g_player.facing = 1;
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

}  // namespace
