// Item pickups over the item kinds: counters, the pairs that replace each
// other, cursed equipment, life items, and the stats of the equipment.
#include <gtest/gtest.h>

#include <cstring>

#include "game/frame/sound.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/menus/options_menu.h"
#include "game/stage/camera.h"
#include "headless.h"
#include "hero_fixture.h"
#include "monsters/monsters.h"
#include "platform.h"
#include "test_support.h"

namespace {

class ItemTest : public ::testing::Test {
protected:
    // Easy mode and the key position are globals outside the hero world. They are set here so each
    // test starts from known values.
    void SetUp() override {
        ResetHeroWorld();
        g_easyMode = 0;
        g_keyPosition.x = 0;
        g_keyPosition.y = 0;
    }
    // Easy mode is reset afterwards so a test that turns it on cannot leak it into tests outside
    // this suite.
    void TearDown() override { g_easyMode = 0; }
};

// Kinds 6..59 whose pickup only adds to their own counter (no pair rule, no
// equipment rule): +3, or +1 for the magic charge, and blink their icon.
TEST_F(ItemTest, PlainKindsAddToTheirCounterAndBlinkTheirIcon) {
    // Kinds run from the first item slot up to the first equipment slot. The inventory slot is the
    // kind minus ITEM_FIRST_SLOT.
    for (int kind = ITEM_FIRST_SLOT; kind < EquipSlot(0, 0) + ITEM_FIRST_SLOT; ++kind) {
        const int s = kind - ITEM_FIRST_SLOT;
        // These slots follow the pair rules and are covered by PairRules.
        if (s == 2 || s == 3 || s == 6 || s == 7 || (s >= 15 && s <= 17)) continue;  // pair rules
        SCOPED_TRACE(kind);
        g_inventory = Inventory{};
        // Starting at 2 makes the added amount visible.
        g_inventory[s] = 2;
        // The whole inventory is compared byte for byte after the one expected slot is copied
        // over. Any other counter the pickup touched therefore fails the check.
        Inventory before = g_inventory;
        ApplyItemPickup(kind);
        const int added = kind == ITEM_MAGIC_CHARGE ? 1 : 3;
        EXPECT_EQ(g_inventory[s], 2 + added);
        before[s] = g_inventory[s];
        EXPECT_EQ(std::memcmp(&before, &g_inventory, sizeof before), 0) << "another counter changed";
        EXPECT_EQ(g_pickupHighlight.slot, s);
        EXPECT_EQ(g_pickupHighlight.framesLeft, HIGHLIGHT_FRAMES);
    }
}

// Slots 2 and 3 form a pair, and so do 6 and 7. The first stacks +3. The second (the lasting one)
// replaces the first, and a first picked beside a second adds nothing. Slots 15 and 16 replace
// each other, and 17 clears both. Picking 15 or 16 while 17 is owned changes nothing. The picked
// slot is highlighted even when no counter changed.
TEST_F(ItemTest, PairRules) {
    struct Case {
        int picked;                 // inventory slot picked up
        int ownedSlot, ownedCount;  // owned before (slot -1: none)
        int ownedSlot2, ownedCount2;
        int expectSlot[3];
        int expectCount[3];
    };
    const Case cases[] = {
        // Three-area ghost sight: stacks; worthless beside the lasting one.
        {2, 2, 2, -1, 0, {2, 3, -1}, {5, 0, 0}},
        {2, 3, 3, -1, 0, {2, 3, -1}, {0, 3, 0}},
        {3, 2, 2, -1, 0, {2, 3, -1}, {0, 3, 0}},
        // Lights behave the same.
        {6, 7, 3, -1, 0, {6, 7, -1}, {0, 3, 0}},
        {7, 6, 2, -1, 0, {6, 7, -1}, {0, 3, 0}},
        {6, -1, 0, -1, 0, {6, 7, -1}, {3, 0, 0}},
        // Crawler wards: A and B cancel each other, the full ward beats both.
        {15, 16, 3, -1, 0, {15, 16, 17}, {3, 0, 0}},
        {16, 15, 3, -1, 0, {15, 16, 17}, {0, 3, 0}},
        {15, 17, 3, -1, 0, {15, 16, 17}, {0, 0, 3}},
        {16, 17, 3, -1, 0, {15, 16, 17}, {0, 0, 3}},
        {17, 15, 3, 16, 2, {15, 16, 17}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        g_inventory = Inventory{};
        if (c.ownedSlot >= 0) g_inventory[c.ownedSlot] = c.ownedCount;
        if (c.ownedSlot2 >= 0) g_inventory[c.ownedSlot2] = c.ownedCount2;
        ApplyItemPickup(c.picked + ITEM_FIRST_SLOT);
        for (int i = 0; i < 3; ++i) {
            if (c.expectSlot[i] >= 0) {
                EXPECT_EQ(g_inventory[c.expectSlot[i]], c.expectCount[i]) << c.expectSlot[i];
            }
        }
        EXPECT_EQ(g_pickupHighlight.slot, c.picked);
    }
}

// Every equipment piece of every part and tier, with and without the
// true-equipment item.
TEST_F(ItemTest, EquipmentTiersCursedSwapAndTrueEquipment) {
    // Each row owns one cursed (special) piece of the part, plus 2 of the tier being picked.
    // Picking the special piece adds 3, from 1 to 4. Picking the base tier, or any tier while the
    // true-equipment item is owned, adds 3 (2 to 5) and removes the cursed piece. Otherwise the
    // picked tier is cleared and the cursed piece stays at 1 and takes the highlight. No pickup
    // touches the special slot of any other part.
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        for (int tier = 0; tier < EQUIP_TIER_COUNT; ++tier) {
            for (int trueEquipment = 0; trueEquipment < 2; ++trueEquipment) {
                SCOPED_TRACE(testing::Message() << "part " << part << " tier " << tier << " true " << trueEquipment);
                const int s = EquipSlot(part, tier);
                const int q = EquipSlot(part, EQUIP_TIER_SPECIAL);
                g_inventory = Inventory{};
                g_inventory[INV_TRUE_EQUIPMENT] = trueEquipment ? 3 : 0;
                g_inventory[q] = 1;  // the cursed piece is owned
                if (tier != EQUIP_TIER_SPECIAL) g_inventory[s] = 2;
                ApplyItemPickup(s + ITEM_FIRST_SLOT);
                if (tier == EQUIP_TIER_SPECIAL) {
                    EXPECT_EQ(g_inventory[q], 4);  // simply added
                    EXPECT_EQ(g_pickupHighlight.slot, q);
                } else if (tier == EQUIP_TIER_BASE || trueEquipment) {
                    EXPECT_EQ(g_inventory[s], 5);
                    EXPECT_EQ(g_inventory[q], 0) << "the cursed piece is taken away";
                    EXPECT_EQ(g_pickupHighlight.slot, s);
                } else {
                    EXPECT_EQ(g_inventory[s], 0) << "the piece turned cursed, the old one is lost too";
                    EXPECT_EQ(g_inventory[q], 1);
                    EXPECT_EQ(g_pickupHighlight.slot, q);
                }
                for (int other = 0; other < EQUIP_PART_COUNT; ++other) {
                    if (other == part) continue;
                    EXPECT_EQ(g_inventory[EquipSlot(other, EQUIP_TIER_SPECIAL)], 0);
                }
            }
        }
    }
}

// The key adds 3 like a plain counter and also resets the stored key position to (0, 0).
TEST_F(ItemTest, KeyPickupClearsTheKeyPosition) {
    g_keyPosition.x = 120;
    g_keyPosition.y = 64;
    ApplyItemPickup(ITEM_KEY);
    EXPECT_EQ(g_inventory[INV_KEY], 3);
    EXPECT_EQ(g_keyPosition.x, 0);
    EXPECT_EQ(g_keyPosition.y, 0);
}

// A heal adds 40 to the heal pool, or 80 in easy mode. The pool is limited so that life plus pool
// stays within max life: from 190 of 200 it becomes 10, even when 5 were pooled already. Poison
// takes 40 from life with a floor of 20, so 10 rises to 20. With the special helmet, poison
// instead fills the pool to max life. A full heal pools the whole gap (130), except with the
// special helmet, where life drops to 1. Mimic and the empty kind do nothing. No life item changes
// the inventory or blinks an icon.
TEST_F(ItemTest, LifeItems) {
    struct Case {
        int kind;
        int life, maxLife, healPool;
        int specialHelmet, easy;
        int expectLife, expectPool;
    };
    const Case cases[] = {
        {ITEM_HEAL, 100, 200, 0, 0, 0, 100, 40},
        {ITEM_HEAL, 100, 200, 0, 0, 1, 100, 80},
        {ITEM_HEAL, 190, 200, 0, 0, 0, 190, 10},  // only what fits
        {ITEM_HEAL, 190, 200, 5, 0, 0, 190, 10},
        {ITEM_POISON, 70, 200, 0, 0, 0, 30, 0},
        {ITEM_POISON, 50, 200, 0, 0, 0, 20, 0},
        {ITEM_POISON, 10, 200, 0, 0, 0, 20, 0},  // a weak hero goes up to 20
        {ITEM_POISON, 70, 80, 0, 1, 0, 70, 10},  // special helmet: full heal
        {ITEM_FULL_HEAL, 70, 200, 0, 0, 0, 70, 130},
        {ITEM_FULL_HEAL, 70, 200, 0, 1, 0, 1, 0},  // special helmet: life 1
        {ITEM_MIMIC, 70, 200, 0, 0, 0, 70, 0},
        {ITEM_NONE, 70, 200, 0, 0, 0, 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " life " << c.life);
        g_inventory = Inventory{};
        if (c.specialHelmet) {
            g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_SPECIAL)] = 1;
            // The special helmet gives 0.8 of the base, as the max-life test shows (120 gives 96).
            // The base is therefore scaled by 10/8 so the stated max life holds: 80 × 10 / 8 =
            // 100, and 0.8 of that is 80.
            g_player.maxLifeBase = c.maxLife * 10 / 8;
        } else {
            g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_BASE)] = 1;
            g_player.maxLifeBase = c.maxLife;
        }
        g_player.maxLife = c.maxLife;
        g_player.life = c.life;
        g_player.shownLife = c.life;
        g_player.healPool = c.healPool;
        g_easyMode = c.easy;
        g_pickupHighlight = PickupHighlight{};
        const Inventory before = g_inventory;
        ApplyItemPickup(c.kind);
        EXPECT_EQ(g_player.life, c.expectLife);
        EXPECT_EQ(g_player.healPool, c.expectPool);
        EXPECT_EQ(g_player.maxLife, c.maxLife);
        EXPECT_EQ(std::memcmp(&before, &g_inventory, sizeof before), 0);
        EXPECT_EQ(g_pickupHighlight.framesLeft, 0) << "life items blink nothing";
    }
}

// A base of 400 under the special helmet gives max life 320. A heal then pools 60 rather than 40,
// and in easy mode a further 120, reaching 180. The gap of 220 is large enough that no limit
// applies.
TEST_F(ItemTest, HealWithTheSpecialHelmetGivesMore) {
    g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_SPECIAL)] = 1;
    g_player.maxLifeBase = 400;  // max life 320
    g_player.life = 100;
    RecomputePlayerStats();
    ApplyItemPickup(ITEM_HEAL);
    EXPECT_EQ(g_player.healPool, 60);
    g_easyMode = 1;
    ApplyItemPickup(ITEM_HEAL);
    EXPECT_EQ(g_player.healPool, 180);
}

// Life-up adds 10 to the base and recomputes max life from it. The rise in max life goes into the
// heal pool. With tier 3, a base of 310 gives 496, so 16 is pooled. A base of 330 would pass the
// 500 cap, so max life stays 500 and nothing is pooled.
TEST_F(ItemTest, LifeUpRaisesTheBaseThenHeals) {
    struct Case {
        int helmetTier, base, life;
        int expectBase, expectMax, expectLife, expectPool;
    };
    const Case cases[] = {
        {EQUIP_TIER_BASE, 120, 120, 130, 130, 120, 10},
        {EQUIP_TIER_3, 300, 480, 310, 496, 480, 16},
        {EQUIP_TIER_3, 320, 500, 330, 500, 500, 0},  // capped at 500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        g_inventory = Inventory{};
        g_inventory[EquipSlot(EQUIP_HELMET, c.helmetTier)] = 1;
        g_player.maxLifeBase = c.base;
        g_player.life = c.life;
        g_player.shownLife = c.life;
        g_player.healPool = 0;
        RecomputePlayerStats();
        ApplyItemPickup(ITEM_LIFE_UP);
        EXPECT_EQ(g_player.maxLifeBase, c.expectBase);
        EXPECT_EQ(g_player.maxLife, c.expectMax);
        EXPECT_EQ(g_player.life, c.expectLife);
        EXPECT_EQ(g_player.healPool, c.expectPool);
    }
}

// The best weapon sets attack power: tier 0 gives 10, 1 gives 15, 2 gives 20, 3 gives 30. The
// special tier ranks above tier 3, gives 7 and wins even beside tier 3.
TEST_F(ItemTest, AttackPowerByHighestWeaponTier) {
    struct Case {
        int tiers[3];  // owned weapon tiers, -1 unused
        int expect;
    };
    const Case cases[] = {
        {{0, -1, -1}, 10}, {{0, 1, -1}, 15}, {{1, 2, -1}, 20}, {{0, 3, -1}, 30},
        {{4, -1, -1}, 7},  {{3, 4, -1}, 7},  {{0, 1, 2}, 20},
    };
    for (const Case& c : cases) {
        g_inventory = Inventory{};
        for (int t : c.tiers) {
            if (t >= 0) g_inventory[EquipSlot(EQUIP_WEAPON, t)] = 1;
        }
        g_player.attackPower = 99;
        RecomputePlayerStats();
        EXPECT_EQ(g_player.attackPower, c.expect);
    }
    g_inventory = Inventory{};
    g_player.attackPower = 99;
    RecomputePlayerStats();
    EXPECT_EQ(g_player.attackPower, 99) << "no weapon keeps the value";
}

TEST_F(ItemTest, MaxLifeByHighestHelmetTier) {
    struct Case {
        int tier, base, expect;
    };
    const Case cases[] = {
        {EQUIP_TIER_BASE, 125, 125},   {EQUIP_TIER_1, 125, 144},    {EQUIP_TIER_2, 125, 168}, {EQUIP_TIER_3, 125, 192},
        {EQUIP_TIER_SPECIAL, 120, 96}, {EQUIP_TIER_BASE, 620, 500}, {EQUIP_TIER_3, 320, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << " base " << c.base);
        g_inventory = Inventory{};
        // The base helmet is always owned, so the row's tier decides whenever it is higher.
        g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_BASE)] = 1;
        g_inventory[EquipSlot(EQUIP_HELMET, c.tier)] = 1;
        g_player.maxLifeBase = c.base;
        g_player.life = 50;
        g_player.healPool = 0;
        RecomputePlayerStats();
        EXPECT_EQ(g_player.maxLife, c.expect);
    }
}

// Recompute limits life and shown life to max life, and the pool to the gap that is left: 100 − 90
// = 10. Shown life may stay above life.
TEST_F(ItemTest, RecomputeLimitsLifeShownLifeAndPool) {
    g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_BASE)] = 1;
    g_player.maxLifeBase = 100;
    g_player.maxLife = 200;
    g_player.life = 150;
    g_player.shownLife = 140;
    g_player.healPool = 30;
    RecomputePlayerStats();
    EXPECT_EQ(g_player.maxLife, 100);
    EXPECT_EQ(g_player.life, 100);
    EXPECT_EQ(g_player.shownLife, 100);
    EXPECT_EQ(g_player.healPool, 0);

    g_player.life = 90;
    g_player.shownLife = 95;
    g_player.healPool = 30;
    RecomputePlayerStats();
    EXPECT_EQ(g_player.life, 90);
    EXPECT_EQ(g_player.shownLife, 95);
    EXPECT_EQ(g_player.healPool, 10);

    // Without a helmet the max life stays as it was.
    g_inventory = Inventory{};
    // With no helmet the max life is not recomputed, but life is still limited to it: 90 becomes
    // 80.
    g_player.maxLife = 80;
    RecomputePlayerStats();
    EXPECT_EQ(g_player.maxLife, 80);
    EXPECT_EQ(g_player.life, 80);
}

// Codes that name no item with an icon are no item: nothing is written past
// the 60 counters and nothing else changes.
TEST_F(ItemTest, CodesThatNameNoItemChangeNothing) {
    g_inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_BASE)] = 1;
    g_player.life = 50;
    // The snapshots are taken before the loop. Each rejected code must leave the hero and the
    // inventory byte-identical to them.
    const PlayerRecord hero = g_player;
    const Inventory inventory = g_inventory;
    // These are out-of-range codes and codes just past the counters. The exit door is a valid item
    // kind but has no icon, so its pickup changes nothing.
    for (int kind : {-1, -100, 60, 63, int(ITEM_EXIT_DOOR), 65, 200, 100000}) {
        SCOPED_TRACE(kind);
        ApplyItemPickup(kind);
        EXPECT_EQ(std::memcmp(&inventory, &g_inventory, sizeof inventory), 0);
        EXPECT_EQ(std::memcmp(&hero, &g_player, sizeof hero), 0);
        EXPECT_EQ(g_pickupHighlight.framesLeft, 0);
    }
    EXPECT_TRUE(IsItemKind(ITEM_EXIT_DOOR));
    EXPECT_TRUE(IsItemKind(0));
    EXPECT_TRUE(IsItemKind(59));
    EXPECT_FALSE(IsItemKind(60));
    EXPECT_FALSE(IsItemKind(-1));
    EXPECT_FALSE(HasItemIcon(ITEM_EXIT_DOOR));
}

TEST_F(ItemTest, HighestEquipTierCountsTheSpecialAboveTierThree) {
    Inventory inv{};
    // With no piece of the part owned the result is -1. An out-of-range part (6) also gives -1.
    EXPECT_EQ(HighestEquipTier(inv, EQUIP_BOOTS), -1);
    inv[EquipSlot(EQUIP_BOOTS, 0)] = 1;
    EXPECT_EQ(HighestEquipTier(inv, EQUIP_BOOTS), 0);
    inv[EquipSlot(EQUIP_BOOTS, 3)] = 1;
    EXPECT_EQ(HighestEquipTier(inv, EQUIP_BOOTS), 3);
    inv[EquipSlot(EQUIP_BOOTS, 4)] = 1;
    EXPECT_EQ(HighestEquipTier(inv, EQUIP_BOOTS), 4);
    EXPECT_EQ(HighestEquipTier(inv, EQUIP_WEAPON), -1);
    EXPECT_EQ(HighestEquipTier(inv, 6), -1);
    // These two values pin the inventory positions of the equipment slots that the other tests
    // rely on.
    EXPECT_EQ(EquipSlot(EQUIP_SHIELD, 2), 37);
    EXPECT_EQ(EquipSlot(EQUIP_BOOTS, 4), 53);
}

// The key sounds its own chime; every other item, life items included, the
// item chime, at volume 170 from the hero's centre.
TEST_F(ItemTest, PickupSounds) {
    // The test needs the sample data to load real clips. Without it the test is skipped rather
    // than failed.
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    ResetHeadlessGame();
    TempWorkDir dir(true);
    // Loading fills g_seHandles, which the logged clip is compared against.
    LoadSounds();
    g_camera = Camera{};
    g_player.x = 100;
    g_player.y = 100;
    struct Case {
        int kind, sound;
    };
    const Case cases[] = {{ITEM_KEY, SE_KEY_PICKUP},
                          {ITEM_HEAL, SE_ITEM_PICKUP},
                          {ITEM_NONE, SE_ITEM_PICKUP},
                          {EquipSlot(EQUIP_SHIELD, 2) + ITEM_FIRST_SLOT, SE_ITEM_PICKUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HeadlessClearSoundLog();
        ApplyItemPickup(c.kind);
        // Each pickup starts exactly one sound.
        ASSERT_EQ(HeadlessSoundStartCount(), 1);
        EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[c.sound]);
        EXPECT_EQ(HeadlessGetSoundStart(0)->volume, 170);
    }
    HeadlessClearSoundLog();
    // The exit door has no icon, so its pickup is rejected and starts no sound.
    ApplyItemPickup(ITEM_EXIT_DOOR);
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
    ReleaseAllSounds();
}

}  // namespace
