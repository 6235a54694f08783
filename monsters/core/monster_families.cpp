// The family table: every monster kind's behaviour, defeat rule, sheet cuts,
// borrowed pictures and column floors, one row per family, in kind order.
#include "monsters/core/monster_families.h"

#include <array>

#include "monsters/arena/arena.h"
#include "monsters/arena/duellists.h"
#include "monsters/arena/giants.h"
#include "monsters/arena/summoners.h"
#include "monsters/bosses/armored_boss.h"
#include "monsters/bosses/charging_boss.h"
#include "monsters/bosses/fire_breath_boss.h"
#include "monsters/bosses/hovering_boss.h"
#include "monsters/bosses/invisible_boss.h"
#include "monsters/bosses/snake_boss.h"
#include "monsters/children/boss_projectiles.h"
#include "monsters/children/child_objects.h"
#include "monsters/field/ambushers.h"
#include "monsters/field/crawler_curler_spark.h"
#include "monsters/field/patrollers_crawlers_ghosts.h"
#include "monsters/set_pieces/statues_and_doors.h"

namespace {

// The value of a row's playsOwnDeath. For such a kind, DamageMonster lets it survive a hit only at
// 2 hit points or more. Below that it spawns an explosion over the record, keeps it at 1 hit point
// with timer 0, marks it invulnerable and clears its carried item, so the kind's own behaviour
// plays the rest of its death.
constexpr bool OWN_DEATH = true;
// The other value of playsOwnDeath. DamageMonster frees such a record as soon as its hit points
// drop below 1, leaving a puff 8 pixels left of its centre and 16 above.
constexpr bool VANISHES = false;
// Goes in borrowsFrom for every family that shows its own pictures, paired with a borrowedSheets
// of 0. Only the three gauntlet fighters name a kind there instead.
constexpr int NO_BORROW = -1;

// Builds one FamilySheetCut in a constant expression, so the whole family table can stay
// constexpr. The path defaults to null, meaning the kind's own sheet file. For example, Sheet(0,
// 20, 10, 2, 80, 56) is sheet 0 with 20 tiles of 80 by 56, ten across and two down. Cuts a row
// leaves out are value-initialised to a count of 0, which marks no such sheet.
constexpr FamilySheetCut Sheet(int sheet, int count, int across, int down, int width, int height,
                               const char* path = nullptr) {
    return FamilySheetCut{sheet, count, across, down, width, height, path};
}

}  // namespace

// Kinds first..last, name, behaviour, defeat, sheets, borrowed pictures
// (kind, sheets), column floors.
constexpr MonsterFamily MONSTER_FAMILIES[] = {
    {MONSTER_HOPPER_0, MONSTER_FLAME_HOPPER, "hoppers", UpdateHopper, VANISHES,
     {Sheet(0, 9, 9, 1, 16, 16)}, NO_BORROW, 0, {{P5, 1}}},
    {MONSTER_CEILING_DROPPER_0, MONSTER_CEILING_DROPPER_2, "ceiling droppers", UpdateCeilingDropper, VANISHES,
     {Sheet(0, 3, 3, 1, 16, 16)}, NO_BORROW, 0, {}},
    {MONSTER_LEDGE_STABBER_0, MONSTER_LEDGE_STABBER_3, "ledge stabbers", UpdateLedgeStabber, VANISHES,
     {Sheet(0, 4, 4, 1, 24, 32)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_TELEPORT_CASTER_0, MONSTER_TELEPORT_CASTER_3, "teleporting casters", UpdateTeleportCaster, VANISHES,
     {Sheet(0, 7, 7, 1, 48, 40)}, NO_BORROW, 0, {{P3, 1}}},
    {MONSTER_THRUST_PATROLLER_0, MONSTER_THRUST_PATROLLER_4, "thrust patrollers", UpdateThrustPatroller, VANISHES,
     {Sheet(0, 4, 4, 1, 32, 32), Sheet(1, 3, 3, 1, 72, 32)}, NO_BORROW, 0, {}},
    {MONSTER_EDGE_CRAWLER_0, MONSTER_EDGE_CRAWLER_3, "edge crawlers", UpdateEdgeCrawler, VANISHES,
     {Sheet(0, 4, 4, 1, 24, 24)}, NO_BORROW, 0, {}},
    {MONSTER_GHOST, MONSTER_PIERCING_GHOST, "ghosts", UpdateGhost, VANISHES,
     {Sheet(0, 4, 4, 1, 24, 24)}, NO_BORROW, 0, {}},
    {MONSTER_PLAIN_DUELLIST_0, MONSTER_PLAIN_DUELLIST_1, "plain duellists", UpdateKind29Duelist, VANISHES,
     {Sheet(0, 10, 10, 1, 48, 40), Sheet(1, 6, 6, 1, 88, 56)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_FLURRY_DUELLIST_0, MONSTER_FLURRY_DUELLIST_1, "flurry duellists", UpdateKind31Duelist, VANISHES,
     {Sheet(0, 10, 10, 1, 48, 48), Sheet(1, 8, 8, 1, 88, 48)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_MIRROR_DUELLIST_0, MONSTER_MIRROR_DUELLIST_1, "mirror duellists", UpdateMirrorDuelist, VANISHES,
     {Sheet(0, 12, 12, 1, 48, 40), Sheet(1, 11, 11, 1, 80, 56)}, NO_BORROW, 0, {{P4, 2}}},
    {MONSTER_SHIELD_GIANT_0, MONSTER_SHIELD_GIANT_1, "shield giants", UpdateShieldGiant, VANISHES,
     {Sheet(0, 11, 11, 1, 72, 56), Sheet(1, 7, 7, 1, 128, 80), Sheet(2, 10, 10, 1, 104, 88)}, NO_BORROW, 0,
     {{P4, 1}}},
    {MONSTER_GRAPPLER_0, MONSTER_GRAPPLER_1, "grapplers", UpdateGrappler, VANISHES,
     {Sheet(0, 5, 5, 1, 56, 56), Sheet(1, 10, 10, 1, 80, 64)}, NO_BORROW, 0, {{P4, 2}}},
    {MONSTER_LEAPING_BRUTE_0, MONSTER_LEAPING_BRUTE_1, "leaping brutes", UpdateLeapingBrute, VANISHES,
     {Sheet(0, 10, 10, 1, 72, 80), Sheet(1, 7, 7, 1, 88, 96), Sheet(2, 5, 5, 1, 120, 104)}, NO_BORROW, 0,
     {{P4, 2}}},
    {MONSTER_MINION_SUMMONER, MONSTER_BOLT_SUMMONER, "minion summoners", UpdateMinionSummoner, VANISHES,
     {Sheet(0, 6, 6, 1, 40, 40)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_CHAIN_CASTER_0, MONSTER_BREATHING_CASTER_1, "chain casters", UpdateChainCaster, VANISHES,
     {Sheet(0, 20, 10, 2, 80, 56)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_ARMORED_CRAWLER, MONSTER_ARMORED_CRAWLER, "armoured crawler", UpdateArmoredCrawler, VANISHES,
     {Sheet(0, 4, 4, 1, 32, 24)}, NO_BORROW, 0, {}},
    {MONSTER_WAVE_BRUTE, MONSTER_WAVE_BRUTE, "wave brute", UpdateLeapingBrute, VANISHES,
     {Sheet(0, 10, 10, 1, 72, 80), Sheet(1, 7, 7, 1, 88, 96), Sheet(2, 5, 5, 1, 120, 104)}, NO_BORROW, 0,
     {{P4, 2}}},
    {MONSTER_BROOD_MOTHER, MONSTER_BROOD_MOTHER, "brood mother", UpdateBroodMother, VANISHES,
     {Sheet(0, 18, 9, 2, 64, 32), Sheet(1, 8, 4, 2, 48, 64)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_CURLING_WALKER, MONSTER_CURLING_WALKER, "curling walker", UpdateCurlingWalker, VANISHES,
     {Sheet(0, 4, 4, 1, 32, 40), Sheet(1, 5, 5, 1, 40, 40)}, NO_BORROW, 0, {{P3, 1}}},
    {MONSTER_BOUNCING_SPARK, MONSTER_BOUNCING_SPARK, "bouncing spark", UpdateBouncingSpark, VANISHES,
     {Sheet(0, 3, 3, 1, 24, 24)}, NO_BORROW, 0, {{P3, 1}}},
    {MONSTER_FLOOR_HAZARD, MONSTER_FLOOR_HAZARD, "floor hazard", UpdateFloorHazard, VANISHES,
     {Sheet(0, 3, 1, 3, 48, 16)}, NO_BORROW, 0, {{P3, 1}}},
    // The inert object never acts and has no picture.
    {MONSTER_INERT_OBJECT, MONSTER_INERT_OBJECT, "inert object", nullptr, VANISHES, {}, NO_BORROW, 0, {}},
    {MONSTER_FIRE_BREATH_BOSS, MONSTER_FIRE_BREATH_BOSS, "fire-breath boss", UpdateFireBreathBoss, OWN_DEATH,
     {Sheet(0, 20, 4, 5, 136, 104)}, NO_BORROW, 0, {}},
    {MONSTER_ARMORED_BOSS, MONSTER_ARMORED_BOSS, "armoured boss", UpdateArmoredBoss, OWN_DEATH,
     {Sheet(0, 11, 11, 1, 80, 88)}, NO_BORROW, 0, {}},
    {MONSTER_SNAKE_BOSS, MONSTER_SNAKE_BOSS, "snake boss", UpdateSnakeBoss, OWN_DEATH,
     {Sheet(0, 4, 4, 1, 32, 24)}, NO_BORROW, 0, {}},
    {MONSTER_HOVERING_BOSS, MONSTER_HOVERING_BOSS, "hovering boss", UpdateHoveringBoss, OWN_DEATH,
     {Sheet(0, 12, 6, 2, 88, 80)}, NO_BORROW, 0, {}},
    {MONSTER_CHARGING_BOSS, MONSTER_CHARGING_BOSS, "charging boss", UpdateChargingBoss, OWN_DEATH,
     {Sheet(0, 10, 10, 1, 144, 136)}, NO_BORROW, 0, {}},
    {MONSTER_INVISIBLE_BOSS, MONSTER_INVISIBLE_BOSS, "invisible boss", UpdateInvisibleBoss, OWN_DEATH,
     {Sheet(0, 22, 11, 2, 112, 112), Sheet(1, 8, 8, 1, 128, 112)}, NO_BORROW, 0, {{P4, 1}, {P5, 1}}},
    {MONSTER_MINION, MONSTER_MINION, "minion", UpdateMinion, OWN_DEATH,
     {Sheet(0, 6, 6, 1, 16, 16)}, NO_BORROW, 0, {{P4, 1}}},
    {MONSTER_STRAIGHT_BOLT, MONSTER_STRAIGHT_BOLT, "straight bolt", UpdateStraightBolt, OWN_DEATH,
     {Sheet(0, 2, 2, 1, 32, 16)}, NO_BORROW, 0, {}},
    {MONSTER_STRAIGHT_SHOT, MONSTER_PIERCING_SHOT, "straight shots", UpdateStraightShot, OWN_DEATH,
     {Sheet(0, 2, 2, 1, 16, 16)}, NO_BORROW, 0, {}},
    {MONSTER_FLAME_PILLAR, MONSTER_FLAME_PILLAR, "flame pillar", UpdateFlamePillar, OWN_DEATH,
     {Sheet(0, 8, 8, 1, 24, 40)}, NO_BORROW, 0, {}},
    {MONSTER_ARENA_GATE, MONSTER_ARENA_GATE, "arena gate", UpdateArenaGate, OWN_DEATH,
     {Sheet(0, 1, 1, 1, 32, 56)}, NO_BORROW, 0, {}},
    {MONSTER_BREATH, MONSTER_BREATH, "breath", UpdateBreath, OWN_DEATH,
     {Sheet(0, 9, 9, 1, 48, 32)}, NO_BORROW, 0, {}},
    {MONSTER_EXTENDING_CHAIN, MONSTER_EXTENDING_CHAIN, "extending chain", UpdateExtendingChain, OWN_DEATH,
     {Sheet(0, 6, 6, 1, 8, 24)}, NO_BORROW, 0, {}},
    {MONSTER_BOSS_HITBOX, MONSTER_BOSS_HITBOX, "boss hit-box piece", UpdateBossHitbox, OWN_DEATH,
     {Sheet(0, 1, 1, 1, 8, 8, "grp/space.png")}, NO_BORROW, 0, {}},
    {MONSTER_FIRE_BLAST, MONSTER_FIRE_BLAST, "fire blast", UpdateFireBlast, OWN_DEATH,
     {Sheet(0, 10, 5, 2, 72, 40)}, NO_BORROW, 0, {}},
    {MONSTER_BITING_CHEST, MONSTER_BITING_CHEST, "biting chest", UpdateTreasureChest, VANISHES,
     {Sheet(0, 3, 3, 1, 32, 24)}, NO_BORROW, 0, {}},
    // The treasure chest loads the biting chest's sheet into its own handles.
    {MONSTER_TREASURE_CHEST, MONSTER_TREASURE_CHEST, "treasure chest", UpdateTreasureChest, OWN_DEATH,
     {Sheet(0, 3, 3, 1, 32, 24, "grp/monster71_00.png")}, NO_BORROW, 0, {}},
    {MONSTER_SHOCKWAVE, MONSTER_SHOCKWAVE, "shockwave", UpdateShockwave, OWN_DEATH,
     {Sheet(0, 1, 1, 1, 56, 56)}, NO_BORROW, 0, {}},
    {MONSTER_SNAKE_SEGMENT, MONSTER_SNAKE_SEGMENT, "snake segment", UpdateSnakeSegment, OWN_DEATH,
     {Sheet(0, 8, 8, 1, 32, 32)}, NO_BORROW, 0, {}},
    {MONSTER_BOSS_HAND, MONSTER_BOSS_HAND, "boss hands", UpdateBossHand, OWN_DEATH,
     {Sheet(0, 2, 2, 1, 24, 24)}, NO_BORROW, 0, {}},
    {MONSTER_BOSS_EYE, MONSTER_BOSS_EYE, "boss eye", UpdateBossEye, OWN_DEATH,
     {Sheet(0, 6, 6, 1, 5, 6)}, NO_BORROW, 0, {}},
    {MONSTER_GROUND_WAVE, MONSTER_GROUND_WAVE, "ground wave", UpdateGroundWave, OWN_DEATH,
     {Sheet(0, 6, 6, 1, 40, 16)}, NO_BORROW, 0, {}},
    {MONSTER_LASER_BEAM, MONSTER_LASER_BEAM, "laser beam", UpdateLaserBeam, OWN_DEATH,
     {Sheet(0, 3, 1, 3, 192, 56)}, NO_BORROW, 0, {}},
    {MONSTER_SEALED_GUARDIAN, MONSTER_SEALED_GUARDIAN, "sealed guardian", UpdateSealedGuardian, OWN_DEATH,
     {Sheet(0, 10, 10, 1, 48, 40)}, NO_BORROW, 0, {{P4, 1}}},
    // The gauntlet's three fighters show the pictures of the kinds they fight as.
    {MONSTER_GAUNTLET_FIRST_FIGHTER, MONSTER_GAUNTLET_FIRST_FIGHTER, "gauntlet shield giant", UpdateShieldGiant,
     VANISHES, {}, MONSTER_SHIELD_GIANT_1, 3, {{P4, 1}}},
    {MONSTER_GAUNTLET_SECOND_FIGHTER, MONSTER_GAUNTLET_SECOND_FIGHTER, "gauntlet caster", UpdateTeleportCaster,
     VANISHES, {}, MONSTER_TELEPORT_CASTER_3, 1, {{P3, 1}}},
    {MONSTER_GAUNTLET_THIRD_FIGHTER, MONSTER_GAUNTLET_THIRD_FIGHTER, "gauntlet chain caster", UpdateChainCaster,
     VANISHES, {}, MONSTER_CHAIN_CASTER_0, 1, {{P4, 1}}},
    {MONSTER_GAUNTLET_STATUE, MONSTER_GAUNTLET_STATUE, "gauntlet statue", UpdateGauntletStatue, OWN_DEATH,
     {Sheet(0, 2, 2, 1, 24, 56)}, NO_BORROW, 0, {}},
    {MONSTER_TRIGGER_STATUE, MONSTER_TRIGGER_STATUE, "trigger statue", UpdateTriggerStatue, OWN_DEATH,
     {Sheet(0, 1, 1, 1, 32, 40)}, NO_BORROW, 0, {}},
    {MONSTER_ITEM_DOOR, MONSTER_ITEM_DOOR, "item door", UpdateItemDoor, OWN_DEATH,
     {Sheet(0, 4, 4, 1, 24, 32)}, NO_BORROW, 0, {}},
    {MONSTER_FINAL_GATE, MONSTER_FINAL_GATE, "final gate", UpdateFinalGate, OWN_DEATH,
     {Sheet(0, 6, 6, 1, 24, 32)}, NO_BORROW, 0, {}},
    {MONSTER_LIGHTNING_PIECE, MONSTER_LIGHTNING_PIECE, "lightning piece", UpdateLightningPiece, OWN_DEATH,
     {Sheet(0, 10, 10, 1, 16, 16)}, NO_BORROW, 0, {}},
    {MONSTER_FALLING_BLOCK, MONSTER_FALLING_BLOCK, "falling block", UpdateFallingBlock, OWN_DEATH,
     {Sheet(0, 4, 4, 1, 48, 48)}, NO_BORROW, 0, {}},
    {MONSTER_FLYING_WHEEL, MONSTER_FLYING_WHEEL, "flying wheel", UpdateFlyingWheel, OWN_DEATH,
     {Sheet(0, 5, 5, 1, 40, 40)}, NO_BORROW, 0, {}},
    // Rows of the table with neither behaviour nor pictures: inert if placed.
    {MONSTER_SPARE_90, MONSTER_SPARE_99, "spare kinds", nullptr, OWN_DEATH, {}, NO_BORROW, 0, {}},
};

// The row count is taken from the array itself, so adding or removing a row keeps it right without
// editing a number.
const int MONSTER_FAMILY_COUNT = static_cast<int>(sizeof MONSTER_FAMILIES / sizeof MONSTER_FAMILIES[0]);

namespace {

// The family row of every kind, built from the table; the checks below make
// the table cover every kind exactly once, in kind order.
constexpr std::array<int, MONSTER_KIND_COUNT> BuildFamilyOfKind() {
    // Every kind starts at -1, meaning no row yet. The assertion below rules out any kind keeping
    // that value in a build that compiles.
    std::array<int, MONSTER_KIND_COUNT> rows{};
    for (int& r : rows) r = -1;
    // Rows are counted with the same sizeof division as MONSTER_FAMILY_COUNT, here inside the
    // constant evaluation.
    for (int f = 0; f < static_cast<int>(sizeof MONSTER_FAMILIES / sizeof MONSTER_FAMILIES[0]); ++f) {
        // Each kind of the row's first..last run points at row f. For example, the last row,
        // 90..99, gives rows[90] through rows[99] the last row's index. If two rows overlapped,
        // the later would win, but CoversEveryKindOnceInOrder forbids overlaps.
        for (int k = MONSTER_FAMILIES[f].firstKind; k <= MONSTER_FAMILIES[f].lastKind; ++k) rows[k] = f;
    }
    // The array is returned by value and consumed at compile time to initialise FAMILY_OF_KIND.
    return rows;
}
// Built once during compilation, so a kind's family is one array read at run time rather than a
// search of the rows.
constexpr std::array<int, MONSTER_KIND_COUNT> FAMILY_OF_KIND = BuildFamilyOfKind();

// Checks the table's order and coverage in one pass. `next` is the kind the following row must
// start at, beginning at 0.
constexpr bool CoversEveryKindOnceInOrder() {
    int next = 0;
    for (const MonsterFamily& f : MONSTER_FAMILIES) {
        // A gap, an overlap or a row out of order makes firstKind differ from `next`, and a
        // reversed row has lastKind below firstKind. Either ends the check as false. For example,
        // hoppers cover 0..5, so the ceiling droppers must start at 6.
        if (f.firstKind != next || f.lastKind < f.firstKind) return false;
        // The row after this one must begin just past this row's last kind.
        next = f.lastKind + 1;
    }
    // The last row must end at kind 99, so that no kind above the final row is left without a
    // family.
    return next == MONSTER_KIND_COUNT;
}
// A table that breaks the order or coverage stops the build here, instead of leaving some kind
// mapped to -1 or to the wrong behaviour.
static_assert(CoversEveryKindOnceInOrder(), "the family rows must cover kinds 0..99 once, in order");

}  // namespace

// Used by the dispatcher, the defeat rule and the others that read the table. The row returned can
// still have a null update, as the inert object and the spare kinds do, so callers check that
// separately.
const MonsterFamily* FindMonsterFamily(int kind) {
    // Kinds below 0 or at 100 and above give null. UpdateMonsters and PlaysOwnDeath both treat a
    // null family as no behaviour and no death of its own.
    if (kind < 0 || kind >= MONSTER_KIND_COUNT) return nullptr;
    // The static assertion guarantees that every kind 0..99 names a real row. For example, kinds
    // 62, 63 and 64 all return the one "straight shots" row.
    return &MONSTER_FAMILIES[FAMILY_OF_KIND[kind]];
}
