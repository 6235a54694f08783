// Monster attacks on the hero: guard stance and parry, shields and armour,
// knockback and guard recoil, the counter blast, invincibility and the order
// in which several attacks land.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "combat_fixture.h"

namespace {

// ---- HitPlayerWithMonsterAttacks: guard decision ------------------------------

struct GuardCase {
    const char* name;
    int heroGuard;
    int action;
    // Copied into g_guardPressTimer. The rows treat 1 through 14 as inside the parry window, 15 as
    // past it and 0 as no press at all.
    int pressTimer;
    int impact;
    // 0 counts as a hit from the front and 1 as a hit from behind.
    int monsterFacing;  // the hero faces right (1)
    int weaponSlot;     // -1 none
    int shieldSlot;     // -1 none
    bool guarded;
};

// Each row sets the stance, the current move, the press timer and the owned gear, then lets one
// monster with knockback 20 strike. A guarded hit puts the hero into guard recoil and leaves no
// knockback. An open hit leaves the guard value as it was and copies the monster's knockback into
// the knockback timer. Light and push impacts are stopped by the stance alone; heavy, heavy-push
// and pin impacts need a parry. From behind, only tier-3 and special shields still guard.
TEST_F(CombatTest, StanceAndParryDecideWhetherAHitIsGuarded) {
    const int W2 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_2);
    const int WS = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);
    const int W1 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_1);
    const int W3 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_3);
    const int S2 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_2);
    const int S3 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3);
    const int SS = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL);
    const GuardCase cases[] = {
        {"stance, light, from the front", 1, 0, 0, IMPACT_LIGHT, 0, -1, -1, true},
        {"stance, push, from the front", 1, 0, 0, IMPACT_PUSH, 0, -1, -1, true},
        {"stance does not stop heavy", 1, 0, 0, IMPACT_HEAVY, 0, -1, -1, false},
        {"stance does not stop heavy push", 1, 0, 0, IMPACT_HEAVY_PUSH, 0, -1, -1, false},
        {"stance does not stop a pin", 1, 0, 0, IMPACT_PIN, 0, -1, -1, false},
        {"open hero", 0, 0, 0, IMPACT_LIGHT, 0, -1, -1, false},
        {"stance, from behind", 1, 0, 0, IMPACT_LIGHT, 1, -1, -1, false},
        {"stance, from behind, tier-2 shield", 1, 0, 0, IMPACT_LIGHT, 1, -1, S2, false},
        {"stance, from behind, tier-3 shield", 1, 0, 0, IMPACT_LIGHT, 1, -1, S3, true},
        {"stance, from behind, special shield", 1, 0, 0, IMPACT_LIGHT, 1, -1, SS, true},
        {"parry, tier-2 weapon, heavy", 0, ACTION_SLASH, 5, IMPACT_HEAVY, 0, W2, -1, true},
        {"parry, special weapon, pin", 0, ACTION_AIR_SLASH, 5, IMPACT_PIN, 0, WS, -1, true},
        {"parry on the first frame of the window", 0, ACTION_SLASH, 1, IMPACT_HEAVY, 0, W2, -1, true},
        {"parry on the last frame of the window", 0, ACTION_SLASH, 14, IMPACT_HEAVY, 0, W2, -1, true},
        {"parry window over", 0, ACTION_SLASH, 15, IMPACT_HEAVY, 0, W2, -1, false},
        {"no parry without a press", 0, ACTION_SLASH, 0, IMPACT_HEAVY, 0, W2, -1, false},
        {"no parry without a move", 0, 0, 5, IMPACT_HEAVY, 0, W2, -1, false},
        {"no parry with the tier-1 weapon", 0, ACTION_SLASH, 5, IMPACT_HEAVY, 0, W1, -1, false},
        {"no parry with the tier-3 weapon", 0, ACTION_SLASH, 5, IMPACT_HEAVY, 0, W3, -1, false},
        {"parry during the plunge", 0, ACTION_PLUNGE, 5, IMPACT_LIGHT, 0, W2, -1, true},
        {"parry from behind", 0, ACTION_SLASH, 5, IMPACT_LIGHT, 1, W2, -1, false},
        {"parry from behind, tier-3 shield", 0, ACTION_SLASH, 5, IMPACT_LIGHT, 1, W2, S3, true},
        {"never in a dash attack", 0, ACTION_DASH_ATTACK, 5, IMPACT_LIGHT, 0, W2, -1, false},
        {"never in the stance during a dash attack", 1, ACTION_DASH_ATTACK, 0, IMPACT_LIGHT, 0, -1, -1, false},
        {"never in the shockwave spell", 0, ACTION_SHOCKWAVE_SPELL, 5, IMPACT_LIGHT, 0, W2, -1, false},
        {"never in the freeze", 1, ACTION_FREEZE_SPELL, 5, IMPACT_LIGHT, 0, W2, -1, false},
        {"never in the counter dash", 1, ACTION_COUNTER_DASH, 5, IMPACT_LIGHT, 0, WS, -1, false},
    };
    // Every row starts from empty monster records and an empty inventory, so gear owned by one row
    // cannot make a later row guarded.
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        g_inventory = Inventory{};
        StandHero(100);
        g_player.guard = c.heroGuard;
        g_player.action = c.action;
        g_guardPressTimer = c.pressTimer;
        if (c.weaponSlot >= 0) Own(c.weaponSlot);
        if (c.shieldSlot >= 0) Own(c.shieldSlot);
        Attacker(1, ON_HERO, 20, c.impact, 20, c.monsterFacing);
        HitPlayerWithMonsterAttacks();
        // Whether or not the hit is guarded, the hit is recorded the same way on monster and hero.
        EXPECT_EQ(g_monsters[1].hasHitPlayer, 1);
        EXPECT_EQ(g_player.lastHitBy, 1);
        EXPECT_EQ(g_player.lastHitByFacing, c.monsterFacing);
        if (c.guarded) {
            // Knockback 20 is more than the recoil can last, so a guarded hit leaves the guard at
            // the cap.
            EXPECT_EQ(g_player.guard, GUARD_RECOIL_MAX);
            EXPECT_EQ(g_player.knockbackTimer, 0);
        } else {
            EXPECT_EQ(g_player.guard, c.heroGuard);
            EXPECT_EQ(g_player.knockbackTimer, 20);
        }
        // The impact kind is stored on both paths. The knockback step and the recoil step read it
        // on the next hero frame.
        EXPECT_EQ(g_player.lastImpactKind, c.impact);
    }
}

// ---- guarded hits -------------------------------------------------------------

struct DamageCase {
    const char* name;
    int itemSlots[2];  // -1 for none
    // The monster's attack strength before the shield or armour rule is applied.
    int damage;
    // Set on the monster record. 1 makes the attacker a shot that is freed when it lands.
    int vanishOnHit;
    // The pendingDamage expected after the hit.
    int expected;
};

// With no shield (the base shield counts as none) a guarded hit costs damage/3, so 20 gives 6.
// Tier 1 costs damage/4, so 20 gives 5. Tier 2 costs 0.18 of the damage truncated, so 20 gives 3
// and 100 gives 18. Tier 3 costs damage/8 − 1 with a floor of 0, so 40 gives 4 and 7 gives 0. The
// first three rules never go below 1. The shot ward makes a shot count as damage 1 before the
// shield: 1/3 is then raised to 1, and with tier 3 it gives 0.
TEST_F(CombatTest, ShieldDecidesTheDamageOfAGuardedHit) {
    const int S1 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_1);
    const int S2 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_2);
    const int S3 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3);
    const int SB = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_BASE);
    const DamageCase cases[] = {
        {"no shield: a third", {-1, -1}, 20, 0, 6},
        {"base shield counts as none", {SB, -1}, 20, 0, 6},
        {"no shield: at least 1", {-1, -1}, 2, 0, 1},
        {"tier 1: a quarter", {S1, -1}, 20, 0, 5},
        {"tier 1: at least 1", {S1, -1}, 3, 0, 1},
        {"tier 2: 0.18 truncated", {S2, -1}, 20, 0, 3},
        {"tier 2: at least 1", {S2, -1}, 5, 0, 1},
        {"tier 3: an eighth less 1", {S3, -1}, 20, 0, 1},
        {"tier 3: 7 does nothing", {S3, -1}, 7, 0, 0},
        {"tier 3: 40 gives 4", {S3, -1}, 40, 0, 4},
        {"the best shield wins", {S1, S3}, 40, 0, 4},
        {"tier 2 over tier 1", {S1, S2}, 100, 0, 18},
        {"shot ward: a shot counts 1", {INV_SHOT_WARD, -1}, 20, 1, 1},
        {"shot ward with tier 3: nothing", {INV_SHOT_WARD, S3}, 20, 1, 0},
        {"shot ward does not help against a blow", {INV_SHOT_WARD, -1}, 20, 0, 6},
        {"a shot without the ward", {-1, -1}, 20, 1, 6},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        g_inventory = Inventory{};
        StandHero(100);
        g_player.guard = 1;
        // A negative start value shows the hit overwrites pendingDamage rather than adding to it.
        g_player.pendingDamage = -5;
        for (int slot : c.itemSlots) {
            if (slot >= 0) Own(slot);
        }
        MonsterRecord& m = Attacker(3, ON_HERO, c.damage, IMPACT_PUSH, 12, 0);
        m.vanishOnHit = c.vanishOnHit;
        SoundWatch sounds;
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.pendingDamage, c.expected);
        // The recoil equals the monster's knockback of 12, which is under the cap.
        EXPECT_EQ(g_player.guard, 12);
        EXPECT_EQ(g_player.guardSlideFrames, 2);
        EXPECT_EQ(g_player.lastImpactKind, IMPACT_PUSH);
        EXPECT_EQ(g_player.knockbackTimer, 0);
        EXPECT_TRUE(HasSpark(104, STAND_Y + 8, 1));
        EXPECT_EQ(sounds.Take(), std::vector<int>{SE_GUARD_CLANG});
        // A shot is spent on the guard.
        EXPECT_EQ(g_monsters[3].hp, c.vanishOnHit == 1 ? 0 : 100);
        // The spark check uses HasSpark. Clearing effects keeps one row's spark from satisfying
        // the next row's check.
        ClearEffects();
    }
}

// The special shield beats the tier-3 one also owned. A zero roll blocks everything. Any other
// roll lets 40% through with a floor of 1: 20 gives 8, and 2 gives 0.8, which becomes 1.
TEST_F(CombatTest, SpecialShieldBlocksAllOnceInNineElseFortyPercent) {
    Own(EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL));
    Own(EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3));  // the special one wins
    struct Case {
        bool zeroRoll;
        int damage;
        int expected;
    };
    for (const Case& c : {Case{true, 20, 0}, Case{false, 20, 8}, Case{false, 2, 1}, Case{true, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "zero roll " << c.zeroRoll << " damage " << c.damage);
        ClearMonsters();
        StandHero(100);
        g_player.guard = 1;
        // Preset to show the result replaces the old pendingDamage.
        g_player.pendingDamage = 99;
        Attacker(1, ON_HERO, c.damage);
        // SeedForRoll picks a seed whose first draw gives the zero roll or misses it.
        const uint32_t seed = SeedForRoll(c.zeroRoll);
        SeedRandom(seed);
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.pendingDamage, c.expected);
        // Exactly one draw was taken.
        std::mt19937 g(seed);
        g();
        const uint64_t next = g();
        EXPECT_EQ(RollRandom(1000), static_cast<int>((next * 1001) >> 32));
    }
}

// In the stance with a nonzero press timer, damage is zero for every shield tried. This includes
// press 30, which is past the 14-frame parry window. The default knockback of the attacker ends as
// a recoil of 15.
TEST_F(CombatTest, GuardPressedDuringAMoveTakesNoDamageWhateverTheShield) {
    const int shields[] = {-1, EquipSlot(EQUIP_SHIELD, EQUIP_TIER_1), EquipSlot(EQUIP_SHIELD, EQUIP_TIER_2),
                           EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3), EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL)};
    for (int shield : shields) {
        for (int press : {1, 14, 30}) {
            SCOPED_TRACE(testing::Message() << "shield " << shield << " press " << press);
            ClearMonsters();
            g_inventory = Inventory{};
            if (shield >= 0) Own(shield);
            StandHero(100);
            g_player.guard = 1;
            g_player.pendingDamage = 7;
            g_guardPressTimer = press;
            Attacker(1, ON_HERO, 50);
            SeedRandom(77);
            HitPlayerWithMonsterAttacks();
            EXPECT_EQ(g_player.guard, 15);
            EXPECT_EQ(g_player.pendingDamage, 0);
            // No draw for the special shield when nothing gets through.
            EXPECT_EQ(RollRandom(8), FirstRoll(77, 8));
        }
    }
}

// The recoil is min(knockback, 15). Both monsters are lined up on the hero. A recoil of 2 or more
// ends the scan before monster 2. A recoil of 1 equals the plain stance value, so monster 2 still
// lands, and knockback 0 drops the guard to 0.
TEST_F(CombatTest, GuardRecoilLastsTheMonstersKnockbackUpToFifteen) {
    struct Case {
        int knockback;
        int guard;
        bool scanStops;
    };
    for (const Case& c : {Case{40, 15, true}, Case{16, 15, true}, Case{15, 15, true}, Case{6, 6, true},
                          Case{2, 2, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "knockback " << c.knockback);
        ClearMonsters();
        StandHero(100);
        g_player.guard = 1;
        // Both attackers use the same knockback, so monster 2 only shows whether the scan went on.
        Attacker(1, ON_HERO, 20, IMPACT_LIGHT, c.knockback);
        Attacker(2, ON_HERO, 20, IMPACT_LIGHT, c.knockback);
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.guard, c.guard);
        // A recoil takes the hero out of reach of the second monster.
        EXPECT_EQ(g_monsters[2].hasHitPlayer, c.scanStops ? 0 : 1);
        EXPECT_EQ(g_player.lastHitBy, c.scanStops ? 1 : 2);
    }
}

// ---- unguarded hits -----------------------------------------------------------

TEST_F(CombatTest, ArmourDecidesTheDamageOfAnOpenHit) {
    // An open hit's damage depends on the best armour owned, with a floor of 1. No armour takes
    // the full damage. Tier 1 takes damage × 3/4 truncated: 20 gives 15, 4 gives 3, 3 gives 2, 1
    // gives 0 which is raised to 1. Tier 2 takes half, so 21 gives 10. Tier 3 takes a third, so 20
    // gives 6 and 30 gives 10. Shields and the shot ward play no part.
    const int A1 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_1);
    const int A2 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_2);
    const int A3 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_3);
    const int S3 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3);
    const DamageCase cases[] = {
        {"no armour", {-1, -1}, 20, 0, 20},
        {"no armour: at least 1", {-1, -1}, 0, 0, 1},
        {"tier 1: a quarter off", {A1, -1}, 20, 0, 15},
        {"tier 1: 4 gives 3", {A1, -1}, 4, 0, 3},
        {"tier 1: 3 gives 2", {A1, -1}, 3, 0, 2},
        {"tier 1: 1 still gives 1", {A1, -1}, 1, 0, 1},
        {"tier 2: half", {A2, -1}, 21, 0, 10},
        {"tier 2: at least 1", {A2, -1}, 1, 0, 1},
        {"tier 3: a third", {A3, -1}, 20, 0, 6},
        {"tier 3: at least 1", {A3, -1}, 2, 0, 1},
        {"the best armour wins", {A1, A3}, 30, 0, 10},
        {"a shield does nothing for an open hit", {S3, -1}, 20, 0, 20},
        {"shot ward does nothing for an open hit", {INV_SHOT_WARD, -1}, 20, 1, 20},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        g_inventory = Inventory{};
        StandHero(100);
        for (int slot : c.itemSlots) {
            if (slot >= 0) Own(slot);
        }
        // Two of the hero's own attack boxes are filled, so the check below can see that an open
        // hit clears every one of them.
        SetHeroBox(0, {130, 120, 20, 20});
        SetHeroBox(3, {1, 2, 3, 4});
        MonsterRecord& m = Attacker(7, ON_HERO, c.damage, IMPACT_HEAVY_PUSH, 25, 1);
        m.vanishOnHit = c.vanishOnHit;
        SoundWatch sounds;
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.pendingDamage, c.expected);
        EXPECT_EQ(g_player.knockbackTimer, 25);
        EXPECT_EQ(g_player.lastImpactKind, IMPACT_HEAVY_PUSH);
        EXPECT_EQ(g_player.lastHitBy, 7);
        EXPECT_EQ(g_player.lastHitByFacing, 1);
        EXPECT_EQ(g_player.guard, 0);
        EXPECT_TRUE(AllAttackBoxesClear());  // his own swing ends
        EXPECT_EQ(sounds.Take(), std::vector<int>{SE_HERO_HURT});
        // A shot that lands is freed, with hp 0 and its hit flag reset. An ordinary monster keeps
        // its hp and stays marked as having hit.
        EXPECT_EQ(g_monsters[7].hasHitPlayer, c.vanishOnHit == 1 ? 0 : 1);
        EXPECT_EQ(g_monsters[7].hp, c.vanishOnHit == 1 ? 0 : 100);
    }
}

// The special armour beats the tier-1 armour also owned, which alone would give 15. It raises 20
// damage to 24. On a blast roll the hero's attackId moves to the next id: 5 goes to 6, 254 goes to
// 1 and 0 goes to 1. The hit also sets movePower to 120, moveStun to 8 and attack box 0 to (52,
// 96, 120, 96). Box 2 is cleared in every case. Without the blast the id and movePower stay and
// every box is empty.
TEST_F(CombatTest, SpecialArmourHurtsMoreAndMayAnswerWithACounterBlast) {
    Own(EquipSlot(EQUIP_ARMOR, EQUIP_TIER_SPECIAL));
    Own(EquipSlot(EQUIP_ARMOR, EQUIP_TIER_1));
    struct Case {
        bool blast;
        int startId;
        int nextId;
    };
    for (const Case& c : {Case{false, 5, 5}, Case{true, 5, 6}, Case{true, 254, 1}, Case{true, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "blast " << c.blast << " id " << c.startId);
        ClearMonsters();
        StandHero(100);
        g_player.attackId = c.startId;
        g_player.movePower = 3;
        g_player.moveStun = 30;
        SetHeroBox(0, {130, 120, 20, 20});
        SetHeroBox(2, {131, 121, 21, 21});
        Attacker(1, ON_HERO, 20);
        SeedRandom(SeedForRoll(c.blast));
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.pendingDamage, 24);
        EXPECT_EQ(g_player.knockbackTimer, 20);
        EXPECT_EQ(g_player.attackId, c.nextId);
        EXPECT_EQ(AttackBox(2), (Box{0, 0, 0, 0}));
        if (c.blast) {
            EXPECT_EQ(g_player.movePower, 120);
            EXPECT_EQ(g_player.moveStun, 8);
            EXPECT_EQ(AttackBox(0), (Box{52, 96, 120, 96}));
        } else {
            EXPECT_EQ(g_player.movePower, 3);
            EXPECT_TRUE(AllAttackBoxesClear());
        }
    }
}

// HitPlayerWithMonsterAttacks runs before HitMonstersWithPlayerAttack. The blast box it sets
// therefore strikes monsters in that same frame. Only the monster inside the box takes the new id
// 10 (9 + 1) and a guard of 8. The monster outside keeps guard 1 and id 0.
TEST_F(CombatTest, CounterBlastStrikesMonstersInTheSameFrame) {
    Own(EquipSlot(EQUIP_ARMOR, EQUIP_TIER_SPECIAL));
    g_player.attackId = 9;
    Attacker(1, ON_HERO, 10);
    MonsterRecord& guarding = Target(2, {60, 100, 16, 16}, 1);  // inside (52, 96, 120, 96)
    MonsterRecord& outside = Target(3, {180, 100, 16, 16}, 1);
    SeedRandom(SeedForRoll(true));
    HitPlayerWithMonsterAttacks();
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(guarding.guard, 8);
    EXPECT_EQ(guarding.lastAttackId, 10);
    EXPECT_EQ(outside.guard, 1);
    EXPECT_EQ(outside.lastAttackId, 0);
}

// With int32 max as the attack strength, the special armour's raise and the blast's movePower both
// stop at int32 max. They do not wrap.
TEST_F(CombatTest, HugeAttackStrengthStaysInRange) {
    Own(EquipSlot(EQUIP_ARMOR, EQUIP_TIER_SPECIAL));
    Attacker(1, ON_HERO, std::numeric_limits<int32_t>::max());
    SeedRandom(SeedForRoll(true));
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_player.pendingDamage, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(g_player.movePower, std::numeric_limits<int32_t>::max());

    ClearMonsters();
    g_inventory = Inventory{};
    StandHero(100);
    Own(EquipSlot(EQUIP_ARMOR, EQUIP_TIER_1));
    // Int32 min through tier-1 armour still ends at the floor of 1.
    Attacker(1, ON_HERO, std::numeric_limits<int32_t>::min());
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_player.pendingDamage, 1);
}

// ---- protection, order and spent attacks -------------------------------------

TEST_F(CombatTest, InvincibilityAndRecoilDecideWhetherTheHeroIsTested) {
    // An idle hero is tested while fewer than 8 invincibility frames are left. A hero in a move is
    // tested while fewer than 18 are left. A hero still being knocked back is never tested, and
    // neither is one in a guard recoil of 2 or more. A tested hero who is still invincible uses up
    // the attack with no knockback and no damage. A shot spent this way is not freed.
    struct Case {
        const char* name;
        int action;
        int invincibility;
        int knockbackTimer;
        int guard;
        bool tested;
    };
    const Case cases[] = {
        {"idle, 7 frames left", 0, 7, 0, 0, true},
        {"idle, 8 frames left", 0, 8, 0, 0, false},
        {"acting, 8 frames left", ACTION_SLASH, 8, 0, 0, true},
        {"acting, 17 frames left", ACTION_SLASH, 17, 0, 0, true},
        {"acting, 18 frames left", ACTION_SLASH, 18, 0, 0, false},
        {"knocked back", 0, 0, 1, 0, false},
        {"guard recoil", 0, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(100);
        g_player.action = c.action;
        g_player.invincibility = c.invincibility;
        g_player.knockbackTimer = c.knockbackTimer;
        g_player.guard = c.guard;
        MonsterRecord& m = Attacker(1, ON_HERO, 10);
        m.vanishOnHit = 1;
        HitPlayerWithMonsterAttacks();
        if (c.tested) {
            // Spent on a protected hero: no knockback, no damage, not freed.
            EXPECT_EQ(m.hasHitPlayer, 1);
            EXPECT_EQ(m.hp, 100);
            EXPECT_EQ(g_player.lastHitBy, 1);
            EXPECT_EQ(g_player.knockbackTimer, 0);
            EXPECT_EQ(g_player.pendingDamage, 0);
        } else {
            // Passes through and stays armed.
            EXPECT_EQ(m.hasHitPlayer, 0);
            EXPECT_EQ(g_player.lastHitBy, 0);
            EXPECT_EQ(g_player.knockbackTimer, c.knockbackTimer);
        }
    }
}

// Unlike an open hit, a guarded hit during invincibility still recoils for the monster's 10
// frames. It also charges the no-shield third: 20/3 = 6.
TEST_F(CombatTest, GuardStillRecoilsAndTakesShieldDamageWhileInvincible) {
    g_player.guard = 1;
    g_player.invincibility = 5;
    Attacker(1, ON_HERO, 20, IMPACT_LIGHT, 10);
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_player.guard, 10);
    EXPECT_EQ(g_player.pendingDamage, 6);
}

// Knockback 0 does not end the scan. Monster 4 then lands too and replaces the pending damage (4,
// not 10 + 4) and the last-hit fields. With knockback 3 the first hit ends the scan, and monster 4
// stays armed.
TEST_F(CombatTest, AttackWithoutKnockbackLetsALaterMonsterHitAndReplaceTheDamage) {
    Attacker(2, ON_HERO, 10, IMPACT_LIGHT, 0, 1);
    Attacker(4, ON_HERO, 4, IMPACT_PIN, 0, 0);
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_monsters[2].hasHitPlayer, 1);
    EXPECT_EQ(g_monsters[4].hasHitPlayer, 1);
    EXPECT_EQ(g_player.pendingDamage, 4);
    EXPECT_EQ(g_player.lastHitBy, 4);
    EXPECT_EQ(g_player.lastHitByFacing, 0);
    EXPECT_EQ(g_player.lastImpactKind, IMPACT_PIN);

    // With knockback the first hit ends the scan.
    ClearMonsters();
    StandHero(100);
    Attacker(2, ON_HERO, 10, IMPACT_LIGHT, 3);
    Attacker(4, ON_HERO, 4, IMPACT_LIGHT, 3);
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_player.pendingDamage, 10);
    EXPECT_EQ(g_monsters[4].hasHitPlayer, 0);
}

// A record takes part only with hp above 0 and its hit flag clear. Box 0 arms the record when its
// x or its width is nonzero; its y and height do not count. Once the record is armed, any of the
// five boxes may meet the hero. An unarmed box 0 keeps boxes 1 to 4 out, even one that meets the
// hero.
TEST_F(CombatTest, WhichMonsterAttackBoxesTakePart) {
    struct Case {
        const char* name;
        int hp;
        int hasHitPlayer;
        Rect boxes[5];
        bool hit;
    };
    const Rect Z{0, 0, 0, 0};
    const Rect FAR{400, 400, 8, 8};
    const Case cases[] = {
        {"box 0 meets", 10, 0, {ON_HERO, Z, Z, Z, Z}, true},
        {"box 3 meets, box 0 armed elsewhere", 10, 0, {FAR, Z, Z, ON_HERO, Z}, true},
        {"box 4 meets", 10, 0, {FAR, FAR, FAR, FAR, ON_HERO}, true},
        {"box 0 armed by its width alone", 10, 0, {{0, 400, 8, 8}, ON_HERO, Z, Z, Z}, true},
        {"box 0 armed by its x alone", 10, 0, {{400, 400, 0, 0}, ON_HERO, Z, Z, Z}, true},
        {"box 0 not armed", 10, 0, {{0, 130, 0, 20}, ON_HERO, Z, Z, Z}, false},
        {"nothing meets", 10, 0, {FAR, FAR, Z, Z, Z}, false},
        {"attack already spent", 10, 1, {ON_HERO, Z, Z, Z, Z}, false},
        {"free record", 0, 0, {ON_HERO, Z, Z, Z, Z}, false},
        {"negative hit points", -3, 0, {ON_HERO, Z, Z, Z, Z}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(100);
        // The attacker is made with an empty box 0, and all five boxes are then overwritten from
        // the row.
        MonsterRecord& m = Attacker(1, Z, 10);
        m.hp = c.hp;
        m.hasHitPlayer = c.hasHitPlayer;
        for (int k = 0; k < 5; ++k) {
            m.attackBoxX[k] = c.boxes[k].x;
            m.attackBoxY[k] = c.boxes[k].y;
            m.attackBoxW[k] = c.boxes[k].w;
            m.attackBoxH[k] = c.boxes[k].h;
        }
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.knockbackTimer, c.hit ? 20 : 0);
        EXPECT_EQ(g_player.pendingDamage, c.hit ? 10 : 0);
    }
}

// Box 0 is far away but armed, so the all-zero boxes 1 to 4 are still tested as rectangles at (0,
// 0). They meet a hurt box that covers the origin and miss one that starts at (1, 1).
TEST_F(CombatTest, ZeroAttackBoxesActAsTheMapOrigin) {
    for (bool atOrigin : {true, false}) {
        SCOPED_TRACE(atOrigin);
        ClearMonsters();
        StandHero(100);
        g_player.hurtBox = atOrigin ? Rect{-4, -4, 16, 24} : Rect{1, 1, 16, 24};
        Attacker(1, {400, 400, 8, 8}, 10);  // box 0 far away, boxes 1..4 all zero
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_monsters[1].hasHitPlayer, atOrigin ? 1 : 0);
    }
}

// A shot that lands is freed, whether the hero guarded it or took it open. Freeing sets hp and the
// width of box 0 to 0. A shot spent on an invincible hero keeps both. The sprite slot is parked in
// every row.
TEST_F(CombatTest, ShotVanishesWhenItHits) {
    struct Case {
        const char* name;
        int guard;
        int invincibility;
        bool freed;
    };
    for (const Case& c :
         {Case{"guarded", 1, 0, true}, Case{"open", 0, 0, true}, Case{"spent on an invincible hero", 0, 3, false}}) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(100);
        g_player.guard = c.guard;
        g_player.invincibility = c.invincibility;
        MonsterRecord& shot = Attacker(6, ON_HERO, 10);
        shot.vanishOnHit = 1;
        HitPlayerWithMonsterAttacks();
        EXPECT_EQ(g_player.lastHitBy, 6);
        EXPECT_EQ(shot.hp, c.freed ? 0 : 100);
        EXPECT_EQ(shot.attackBoxW[0], c.freed ? 0 : 16);
        EXPECT_EQ(shot.spriteSlot, PARKED_SPRITE_SLOT);
    }
}

// A hit only sets timers. The movement comes from the next HeroFrame. An open push from a monster
// facing right moves the hero 2 to the right and 2 up, and the knockback timer goes from 20 to 19.
// A guarded push from a monster facing left moves the hero from 100 to 94. The guard goes from 10
// to 9 and the slide frames go from 2 to 1.
TEST_F(CombatTest, HitHandsTheNextHeroFrameToKnockbackOrRecoil) {
    // Open hit by a push attack from a monster facing right: thrown right.
    Attacker(1, ON_HERO, 10, IMPACT_PUSH, 20, 1);
    HitPlayerWithMonsterAttacks();
    HeroFrame();
    EXPECT_EQ(g_player.knockbackTimer, 19);
    EXPECT_EQ(g_player.x, 102);
    EXPECT_EQ(g_player.y, STAND_Y - 2);

    // Guarded push from a monster facing left: the recoil slides him left.
    ClearMonsters();
    StandHero(100);
    g_player.guard = 1;
    Attacker(1, ON_HERO, 10, IMPACT_PUSH, 10, 0);
    HitPlayerWithMonsterAttacks();
    HeroFrame();
    EXPECT_EQ(g_player.guard, 9);
    EXPECT_EQ(g_player.guardSlideFrames, 1);
    EXPECT_EQ(g_player.x, 94);
}

}  // namespace
