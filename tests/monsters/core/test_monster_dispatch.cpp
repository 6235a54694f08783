// The per-frame dispatcher, the small kinds it runs itself, and the sword's
// damage rule with defeat and drops.
#include <cstdio>
#include <string>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "monster_fixture.h"
#include "stage_fixture.h"

namespace {

constexpr int FLOOR_HAZARD = 52;
constexpr int INERT_KIND = 53;

class MonsterDispatchTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(0, 10, 3, 6);                          // an ordinary field monster
        SetKind(MONSTER_FIRE_BREATH_BOSS, 500, 8, 6);  // plays its own death
        SetKind(MONSTER_TREASURE_CHEST, 1, 0, 12);
        SetKind(MONSTER_BITING_CHEST, 5, 8, 12);
        SetWallRow(25);
    }
    // Record 0 is skipped, because a slot number of 0 stands for no record: Spawn and
    // FindFreeMonsterSlot return 0 when nothing was made.
    static int LiveCount() {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += g_monsters[s].hp != 0 ? 1 : 0;
        return n;
    }
    // An effect counts only when its position is not at the origin, so a cleared entry of the same
    // kind is not counted.
    static int EffectsOfKind(int kind) {
        int n = 0;
        for (const EffectInstance& e : g_effects) n += (e.kind == kind && (e.x != 0 || e.y != 0)) ? 1 : 0;
        return n;
    }
};

// With hitStun 3 the chest stays put for three updates while the stun counts down 2, 1, 0. On the
// fourth update it moves 2 pixels.
TEST_F(MonsterDispatchTest, StunnedRecordsWaitUnlessTheyIgnoreTheStun) {
    const int chest = Spawn(MONSTER_TREASURE_CHEST, 80, 100);
    g_monsters[chest].hitStun = 3;
    UpdateMonsters();
    EXPECT_EQ(g_monsters[chest].y, 100);  // did not fall
    EXPECT_EQ(g_monsters[chest].hitStun, 2);
    UpdateMonsters();
    UpdateMonsters();
    EXPECT_EQ(g_monsters[chest].hitStun, 0);
    EXPECT_EQ(g_monsters[chest].y, 100);
    UpdateMonsters();
    EXPECT_EQ(g_monsters[chest].y, 102);
    g_monsters[chest].hitStun = 5;
    // With ignoresHitStun set the chest keeps moving, but its stun still counts down, from 5 to 4.
    g_monsters[chest].ignoresHitStun = 1;
    UpdateMonsters();
    EXPECT_EQ(g_monsters[chest].y, 104);
    EXPECT_EQ(g_monsters[chest].hitStun, 4);
}

TEST_F(MonsterDispatchTest, GuardCountsDownToOneAndStays) {
    const int slot = Spawn(0, 80, 100);
    g_monsters[slot].guard = 30;
    // Twenty-nine updates bring guard from 30 down to 1. Five more show it never drops to 0.
    for (int i = 0; i < 29; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].guard, 1);
    for (int i = 0; i < 5; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].guard, 1);
}

// Kind 53 and kinds 90..99 have no behaviour: they stay where they were put
// and keep every field.
TEST_F(MonsterDispatchTest, KindsWithoutBehaviourStayInert) {
    for (int kind : {INERT_KIND, 90, 95, 99}) {
        SetKind(kind, 10, 1, 4);
        const int slot = Spawn(kind, 64, 64);
        ASSERT_NE(slot, 0) << kind;
        const MonsterRecord before = g_monsters[slot];
        UpdateMonsters();
        // The whole record is compared byte for byte, so an update must not touch even a single
        // field.
        EXPECT_EQ(std::memcmp(&before, &g_monsters[slot], sizeof before), 0) << kind;
        FreeMonster(slot);
    }
}

TEST_F(MonsterDispatchTest, KeyPositionFollowsTheCarrierEvenWhileHidden) {
    const int slot = Spawn(0, 120, 96);
    g_monsters[slot].carriedItem = ITEM_KEY;
    // Being hidden does not stop the key position from following its carrier.
    g_monsters[slot].hidden = 5;
    UpdateMonsters();
    EXPECT_EQ(g_keyPosition.x, 120);
    EXPECT_EQ(g_keyPosition.y, 96);
    g_monsters[slot].x = 130;
    UpdateMonsters();
    EXPECT_EQ(g_keyPosition.x, 130);
}

TEST_F(MonsterDispatchTest, HitStunsClearsAttackBoxesAndCostsHitPoints) {
    const int slot = Spawn(0, 80, 100);
    MonsterRecord& m = g_monsters[slot];
    m.attackBoxX[0] = 5;
    m.attackBoxW[3] = 9;
    // The arguments give 20 stun frames, 4 damage and attack id 77. So hp 10 becomes 6, and every
    // attack box is zeroed so the stunned monster cannot hurt anything.
    DamageMonster(slot, 20, 4, 77);
    EXPECT_EQ(m.hp, 6);
    EXPECT_EQ(m.hitStun, 20);
    EXPECT_EQ(m.lastAttackId, 77);
    EXPECT_EQ(m.attackBoxX[0], 0);
    EXPECT_EQ(m.attackBoxW[3], 0);
    // It does not act for 20 frames.
    for (int i = 0; i < 20; ++i) UpdateMonsters();
    EXPECT_EQ(m.hitStun, 0);
}

TEST_F(MonsterDispatchTest, EveryHitSoundsOnceEvenWhenAParentTakesIt) {
    TempWorkDir dir;
    // A short silent clip is written into the temporary working directory so LoadSounds has a
    // sword-hit clip to load and the headless log can record its starts.
    WriteSilentEffect(SE_SWORD_HIT, 5);
    LoadSounds();
    HeadlessClearSoundLog();
    const int parent = Spawn(0, 80, 100);
    const int child = Spawn(0, 120, 100);
    g_monsters[child].parent = parent;
    DamageMonster(parent, 10, 1, 1);
    // The child passes this hit to its parent, which is still stunned from the first hit. The hit
    // still plays the sound, so there are two starts in all.
    DamageMonster(child, 10, 1, 2);
    ASSERT_EQ(HeadlessSoundStartCount(), 2);
    EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_SWORD_HIT]);
    EXPECT_EQ(HeadlessGetSoundStart(1)->clip, g_seHandles[SE_SWORD_HIT]);
}

TEST_F(MonsterDispatchTest, OrdinaryKindVanishesWithAPuffAtZero) {
    const int slot = Spawn(0, 80, 100);
    // 9 damage leaves 1 hp, so the next point of damage is the killing one.
    DamageMonster(slot, 10, 9, 1);
    EXPECT_EQ(g_monsters[slot].hp, 1);
    DamageMonster(slot, 10, 1, 2);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // A defeated ordinary record has its sprite moved to the parked slot, and a single puff is
    // left behind.
    EXPECT_EQ(g_monsters[slot].spriteSlot, PARKED_SPRITE_SLOT);
    EXPECT_EQ(EffectsOfKind(EFFECT_PUFF), 1);
}

TEST_F(MonsterDispatchTest, OwnDeathKindIsDefeatedAtOne) {
    const int slot = Spawn(MONSTER_FIRE_BREATH_BOSS, 80, 40);
    MonsterRecord& m = g_monsters[slot];
    // The kind was set up with 500, yet the spawned boss has 150 hp.
    ASSERT_EQ(m.hp, 150);
    m.timer = 33;
    m.carriedItem = ITEM_KEY;
    DamageMonster(slot, 10, 148, 1);
    EXPECT_EQ(m.hp, 2);
    // The boss stops at 1 hp instead of 0. It becomes invulnerable, its timer goes back to 0 and
    // it keeps its kind.
    DamageMonster(slot, 10, 1, 2);
    EXPECT_EQ(m.hp, 1);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.kind, MONSTER_FIRE_BREATH_BOSS);
    EXPECT_EQ(EffectsOfKind(EFFECT_EXPLOSION), 1);
    // The key was dropped once, in a chest.
    EXPECT_EQ(LiveCount(), 2);
    EXPECT_EQ(m.carriedItem, ITEM_NONE);
}

TEST_F(MonsterDispatchTest, KindsThatPlayTheirOwnDeath) {
    for (int k = 0; k < MONSTER_KIND_COUNT; ++k) {
        // Kinds 54 to 70, 72 to 79 and 83 upward play their own death. Kind 71 and kinds 80 to 82
        // do not.
        const bool expected = (k >= 54 && k <= 70) || (k >= 72 && k <= 79) || k >= 83;
        EXPECT_EQ(PlaysOwnDeath(k), expected) << k;
    }
}

TEST_F(MonsterDispatchTest, HitOnAChildGoesToItsParent) {
    const int parent = Spawn(0, 80, 100);
    const int child = Spawn(MONSTER_FIRE_BREATH_BOSS, 120, 100);
    g_monsters[child].parent = parent;
    const int childHp = g_monsters[child].hp;
    // The child takes only the stun. The parent loses 3 hp (10 to 7) and also records the stun and
    // the attack id.
    DamageMonster(child, 15, 3, 5);
    EXPECT_EQ(g_monsters[child].hp, childHp);
    EXPECT_EQ(g_monsters[child].hitStun, 15);
    EXPECT_EQ(g_monsters[parent].hp, 7);
    EXPECT_EQ(g_monsters[parent].hitStun, 15);
    EXPECT_EQ(g_monsters[parent].lastAttackId, 5);
}

TEST_F(MonsterDispatchTest, StunnedOrGuardingParentShrugsTheHitOff) {
    for (int which = 0; which < 2; ++which) {
        const int parent = Spawn(0, 80, 100);
        const int child = Spawn(0, 120, 100);
        g_monsters[child].parent = parent;
        // One pass stuns the parent and the other gives it guard. In each case the child is still
        // stunned, but neither record loses hp.
        if (which == 0) g_monsters[parent].hitStun = 4;
        if (which == 1) g_monsters[parent].guard = 1;
        DamageMonster(child, 15, 3, 5);
        EXPECT_EQ(g_monsters[child].hp, 10);
        EXPECT_EQ(g_monsters[child].hitStun, 15);
        EXPECT_EQ(g_monsters[parent].hp, 10);
        EXPECT_NE(g_monsters[parent].lastAttackId, 5);
        FreeMonster(parent);
        FreeMonster(child);
    }
}

TEST_F(MonsterDispatchTest, KillingTheParentThroughAChildDropsTheParentsItem) {
    const int parent = Spawn(0, 80, 100);
    const int child = Spawn(0, 160, 100);
    g_monsters[parent].carriedItem = 30;
    g_monsters[parent].width = 16;
    g_monsters[child].parent = parent;
    // 10 damage takes the parent from 10 hp to 0, although the child was the record that was
    // struck.
    DamageMonster(child, 15, 10, 5);
    EXPECT_EQ(g_monsters[child].hp, 10);
    // The parent vanished; the chest took the first free record, which is
    // the parent's own slot only after it was freed.
    ASSERT_EQ(g_monsters[3].kind, MONSTER_TREASURE_CHEST);
    EXPECT_EQ(g_monsters[3].carriedItem, 30);
    // The chest is centred under the parent: parent x plus half its width, minus 12, which is 80 +
    // 8 - 12 = 76.
    EXPECT_EQ(g_monsters[3].x, 80 + 8 - 12);
    EXPECT_EQ(g_monsters[parent].hp, 0);
}

// A parent link that names no live record is not followed: the struck
// record takes the hit itself.
TEST_F(MonsterDispatchTest, DeadParentLinkIsNotFollowed) {
    const int child = Spawn(0, 160, 100);
    // Record 40 is free, so the hit stays on the child (10 - 4 = 6). A link of 500 is past the end
    // of the table and is not followed either (6 - 4 = 2).
    g_monsters[child].parent = 40;  // free
    DamageMonster(child, 15, 4, 5);
    EXPECT_EQ(g_monsters[child].hp, 6);
    EXPECT_EQ(g_monsters[40].hp, 0);
    EXPECT_EQ(g_monsters[40].hitStun, 0);
    g_monsters[child].parent = 500;
    DamageMonster(child, 15, 4, 6);
    EXPECT_EQ(g_monsters[child].hp, 2);
}

TEST_F(MonsterDispatchTest, DamageOnAFreeOrMissingSlotDoesNothing) {
    // Record 0, a free record, a negative index and an index one past the end are each ignored.
    DamageMonster(0, 10, 5, 1);
    DamageMonster(7, 10, 5, 1);
    DamageMonster(-1, 10, 5, 1);
    DamageMonster(MAX_MONSTERS, 10, 5, 1);
    EXPECT_EQ(g_monsters[7].hp, 0);
    EXPECT_EQ(g_monsters[7].hitStun, 0);
}

TEST_F(MonsterDispatchTest, KeyCarrierLeavesAKeyChestThatTheKeyPositionFollows) {
    const int slot = Spawn(0, 100, 160);
    MonsterRecord& m = g_monsters[slot];
    m.width = 16;
    m.height = 16;
    m.carriedItem = ITEM_KEY;
    DamageMonster(slot, 10, 10, 1);
    // Record 1 is the carrier, which is still in use when the chest is placed, so the chest takes
    // record 2.
    const MonsterRecord& chest = g_monsters[2];
    ASSERT_EQ(chest.kind, MONSTER_TREASURE_CHEST);
    EXPECT_EQ(chest.x, 100 + 8 - 12);
    // 100 + 16 / 2 - 12 = 96 and 160 - 16 / 2 = 152: the chest sits under the carrier's centre,
    // half a height above its y.
    EXPECT_EQ(chest.y, 160 - 8);
    EXPECT_EQ(chest.carriedItem, ITEM_KEY);
    EXPECT_EQ(chest.facing, FACING_LEFT);
    EXPECT_EQ(chest.state, 0);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // After one update the key position moves from the dead carrier to the chest.
    UpdateMonsters();
    EXPECT_EQ(g_keyPosition.x, chest.x);
    EXPECT_EQ(g_keyPosition.y, chest.y);
}

TEST_F(MonsterDispatchTest, MimicCarrierLeavesABitingChestWithNoItem) {
    const int slot = Spawn(0, 100, 160);
    g_monsters[slot].carriedItem = ITEM_MIMIC;
    // The biting chest has no item in it, so defeating it drops nothing more.
    DamageMonster(slot, 10, 10, 1);
    EXPECT_EQ(g_monsters[2].kind, MONSTER_BITING_CHEST);
    EXPECT_EQ(g_monsters[2].carriedItem, ITEM_NONE);
}

TEST_F(MonsterDispatchTest, DoorCarrierPlacesTheExitDoorUnderItsCentre) {
    const int slot = Spawn(0, 100, 160);
    g_monsters[slot].width = 16;
    g_monsters[slot].carriedItem = ITEM_EXIT_DOOR;
    DamageMonster(slot, 10, 10, 1);
    EXPECT_FALSE(g_exitDoor.x == 0 && g_exitDoor.y == 0);
    // An exit door spawns no chest: no record is left alive.
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(MonsterDispatchTest, NoFreeRecordLosesTheItem) {
    // Records 1 to MAX_MONSTERS-1 are all taken, so FindFreeMonsterSlot has none to give.
    for (int s = 1; s < MAX_MONSTERS; ++s) Spawn(0, 8 * (s % 30) + 8, 100);
    ASSERT_EQ(FindFreeMonsterSlot(), 0);
    g_monsters[5].carriedItem = 20;
    DamageMonster(5, 10, 10, 1);
    // The target's own record does not take the chest.
    EXPECT_EQ(g_monsters[5].hp, 0);
    // Every record but the defeated one stays alive, and item 20 is lost with no chest.
    EXPECT_EQ(LiveCount(), MAX_MONSTERS - 2);
}

TEST_F(MonsterDispatchTest, ItemCodeThatNamesNoItemDropsNothing) {
    const int slot = Spawn(0, 100, 160);
    g_monsters[slot].carriedItem = 62;
    DamageMonster(slot, 10, 10, 1);
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(MonsterDispatchTest, FloorHazardAnimatesWithP3FramesPerStep) {
    SetKind(FLOOR_HAZARD, 5, 6, 9);
    // Each picture is held for two updates, and the three pictures loop 0, 1, 2.
    g_monsterKinds[FLOOR_HAZARD].params[0] = 2;
    const int slot = Spawn(FLOOR_HAZARD, 80, 184);
    const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0, 1};
    for (int f : expected) {
        UpdateMonsters();
        EXPECT_EQ(g_monsters[slot].frame, f);
    }
    const MonsterRecord& m = g_monsters[slot];
    // The hazard does not move. Its damage 6 and knockback 5 match the values given to SetKind.
    EXPECT_EQ(m.x, 80);
    EXPECT_EQ(m.attackDamage, 6);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY);
    EXPECT_EQ(m.knockback, 5);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 1);
    // The attack box sits 4 pixels under the hazard's y of 184 and is 48 by 12.
    EXPECT_EQ(m.attackBoxY[0], 188);
    EXPECT_EQ(m.attackBoxW[0], 48);
    EXPECT_EQ(m.attackBoxH[0], 12);
    EXPECT_EQ(m.bodyBox.w, 48);
}

TEST_F(MonsterDispatchTest, StraightBoltFliesUntilAWall) {
    SetKind(MONSTER_STRAIGHT_BOLT, 1, 0, 4);
    // The bolt moves 6 pixels a frame (160 to 166). Its damage comes from the owner's attack of 9.
    g_monsterKinds[MONSTER_STRAIGHT_BOLT].params[1] = 6;  // P4
    // A wall fills column 30, which starts at x 240.
    for (int row = 0; row < 30; ++row) SetAttr(30, row, CELL_WALL);
    const int owner = Spawn(0, 16, 100);
    g_monsters[owner].attack = 9;
    const int bolt = Spawn(MONSTER_STRAIGHT_BOLT, 160, 100);
    g_monsters[bolt].facing = FACING_RIGHT;
    g_monsters[bolt].parent = owner;
    UpdateMonsters();
    const MonsterRecord& b = g_monsters[bolt];
    EXPECT_EQ(b.x, 166);
    EXPECT_EQ(b.attackDamage, 9);
    EXPECT_EQ(b.vanishOnHit, 1);
    EXPECT_EQ(b.attackBoxX[0], 166);
    EXPECT_EQ(b.attackBoxW[0], 32);
    int frames = 1;
    int lastX = b.x;
    // lastX keeps the position from before the final update, which is the last place the bolt was
    // drawn.
    while (g_monsters[bolt].hp != 0 && frames < 100) {
        lastX = g_monsters[bolt].x;
        UpdateMonsters();
        ++frames;
    }
    EXPECT_EQ(g_monsters[bolt].hp, 0);
    // It vanished before its box would have touched column 30 (x 240).
    EXPECT_LE(lastX + 32 - 1, 239);
    EXPECT_GT(lastX + 6 + 32 - 1, 239);
}

TEST_F(MonsterDispatchTest, BoltThatLeavesTheMapIsFreed) {
    SetKind(MONSTER_STRAIGHT_BOLT, 1, 0, 4);
    g_monsterKinds[MONSTER_STRAIGHT_BOLT].params[1] = 8;
    const int bolt = Spawn(MONSTER_STRAIGHT_BOLT, 16, 100);
    g_monsters[bolt].facing = FACING_LEFT;
    // Moving 8 pixels left each frame from x 16, the bolt is past the left edge within ten updates
    // and is freed.
    for (int i = 0; i < 10; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[bolt].hp, 0);
}

TEST_F(MonsterDispatchTest, ShockwaveMovesEightAndStopsAtAWall) {
    SetKind(MONSTER_SHOCKWAVE, 1, 0, 4);
    // A wall fills column 2, which covers x 16 to 23.
    for (int row = 0; row < 30; ++row) SetAttr(2, row, CELL_WALL);
    const int giant = Spawn(0, 200, 100);
    g_monsters[giant].attack = 12;
    const int wave = Spawn(MONSTER_SHOCKWAVE, 40, 100);
    g_monsters[wave].parent = giant;
    g_monsters[wave].facing = FACING_LEFT;
    // The wave moves 8 pixels a frame (40 to 32) and takes its damage of 12 from the giant's
    // attack.
    UpdateMonsters();
    const MonsterRecord& w = g_monsters[wave];
    EXPECT_EQ(w.x, 32);
    EXPECT_EQ(w.notSolid, 0);
    EXPECT_EQ(w.invulnerable, 1);
    EXPECT_EQ(w.attackDamage, 12);
    EXPECT_EQ(w.impactKind, IMPACT_PUSH);
    EXPECT_EQ(w.bodyBox.x, 48);
    EXPECT_EQ(w.hurtBox.h, 56);
    EXPECT_EQ(w.attackBoxX[0], 32);
    UpdateMonsters();  // x 24: its left corners in column 3, still open
    EXPECT_EQ(g_monsters[wave].x, 24);
    UpdateMonsters();  // x 16 puts its left corners in column 2: gone without moving
    EXPECT_EQ(g_monsters[wave].hp, 0);
}

}  // namespace
