// The names of the 100 monster kinds, in kind order. A kind is the row of
// "grp/monster_data.csv" and the number in its sheet files' names; the map's
// object layer places kinds 0..78 with code kind + 1, kinds 79..99 with code
// kind + 81. Where a family's rows differ only in their numbers, the kinds
// are numbered within the family. No dependencies.
#pragma once

enum MonsterKindId : int {
    MONSTER_HOPPER_0 = 0,
    MONSTER_HOPPER_1 = 1,
    MONSTER_HOPPER_2 = 2,
    MONSTER_HOPPER_3 = 3,
    MONSTER_HORNED_HOPPER = 4,  // pushed back when struck
    MONSTER_FLAME_HOPPER = 5,   // drops flame pillars
    MONSTER_CEILING_DROPPER_0 = 6,
    MONSTER_CEILING_DROPPER_1 = 7,
    MONSTER_CEILING_DROPPER_2 = 8,
    MONSTER_LEDGE_STABBER_0 = 9,
    MONSTER_LEDGE_STABBER_1 = 10,
    MONSTER_LEDGE_STABBER_2 = 11,
    MONSTER_LEDGE_STABBER_3 = 12,
    MONSTER_TELEPORT_CASTER_0 = 13,  // casts the straight shot
    MONSTER_TELEPORT_CASTER_1 = 14,  // casts the pillar shot
    MONSTER_TELEPORT_CASTER_2 = 15,  // casts the straight shot
    MONSTER_TELEPORT_CASTER_3 = 16,  // casts the piercing shot
    MONSTER_THRUST_PATROLLER_0 = 17,
    MONSTER_THRUST_PATROLLER_1 = 18,
    MONSTER_THRUST_PATROLLER_2 = 19,
    MONSTER_THRUST_PATROLLER_3 = 20,
    MONSTER_THRUST_PATROLLER_4 = 21,
    MONSTER_EDGE_CRAWLER_0 = 22,
    MONSTER_EDGE_CRAWLER_1 = 23,
    MONSTER_EDGE_CRAWLER_2 = 24,
    MONSTER_EDGE_CRAWLER_3 = 25,
    MONSTER_GHOST = 26,           // casts the straight shot
    MONSTER_PILLAR_GHOST = 27,    // raises flame pillars
    MONSTER_PIERCING_GHOST = 28,  // casts the piercing shot
    MONSTER_PLAIN_DUELLIST_0 = 29,
    MONSTER_PLAIN_DUELLIST_1 = 30,
    MONSTER_FLURRY_DUELLIST_0 = 31,
    MONSTER_FLURRY_DUELLIST_1 = 32,  // also has the heavy wind-up
    MONSTER_MIRROR_DUELLIST_0 = 33,
    MONSTER_MIRROR_DUELLIST_1 = 34,
    MONSTER_SHIELD_GIANT_0 = 35,
    MONSTER_SHIELD_GIANT_1 = 36,
    MONSTER_GRAPPLER_0 = 37,
    MONSTER_GRAPPLER_1 = 38,
    MONSTER_LEAPING_BRUTE_0 = 39,
    MONSTER_LEAPING_BRUTE_1 = 40,
    MONSTER_MINION_SUMMONER = 41,
    MONSTER_BOLT_SUMMONER = 42,  // also fires straight bolts
    MONSTER_CHAIN_CASTER_0 = 43,
    MONSTER_CHAIN_CASTER_1 = 44,
    MONSTER_BREATHING_CASTER_0 = 45,  // also breathes
    MONSTER_BREATHING_CASTER_1 = 46,  // also breathes
    MONSTER_ARMORED_CRAWLER = 47,
    MONSTER_WAVE_BRUTE = 48,  // a leaping brute that also sends ground waves
    MONSTER_BROOD_MOTHER = 49,
    MONSTER_CURLING_WALKER = 50,
    MONSTER_BOUNCING_SPARK = 51,
    MONSTER_FLOOR_HAZARD = 52,
    MONSTER_INERT_OBJECT = 53,
    MONSTER_FIRE_BREATH_BOSS = 54,
    MONSTER_ARMORED_BOSS = 55,
    MONSTER_SNAKE_BOSS = 56,
    MONSTER_HOVERING_BOSS = 57,
    MONSTER_CHARGING_BOSS = 58,
    MONSTER_INVISIBLE_BOSS = 59,
    MONSTER_MINION = 60,
    MONSTER_STRAIGHT_BOLT = 61,
    MONSTER_STRAIGHT_SHOT = 62,  // stops at walls
    MONSTER_PILLAR_SHOT = 63,    // stops at walls, may turn into a flame pillar
    MONSTER_PIERCING_SHOT = 64,  // passes walls
    MONSTER_FLAME_PILLAR = 65,
    MONSTER_ARENA_GATE = 66,
    MONSTER_BREATH = 67,
    MONSTER_EXTENDING_CHAIN = 68,
    MONSTER_BOSS_HITBOX = 69,
    MONSTER_FIRE_BLAST = 70,
    MONSTER_BITING_CHEST = 71,
    MONSTER_TREASURE_CHEST = 72,
    MONSTER_SHOCKWAVE = 73,
    MONSTER_SNAKE_SEGMENT = 74,
    MONSTER_BOSS_HAND = 75,
    MONSTER_BOSS_EYE = 76,
    MONSTER_GROUND_WAVE = 77,
    MONSTER_LASER_BEAM = 78,
    MONSTER_SEALED_GUARDIAN = 79,
    MONSTER_GAUNTLET_FIRST_FIGHTER = 80,   // a shield giant
    MONSTER_GAUNTLET_SECOND_FIGHTER = 81,  // a caster, also its three decoys (variant 1)
    MONSTER_GAUNTLET_THIRD_FIGHTER = 82,   // a chain caster that breathes
    MONSTER_GAUNTLET_STATUE = 83,
    MONSTER_TRIGGER_STATUE = 84,
    MONSTER_ITEM_DOOR = 85,
    MONSTER_FINAL_GATE = 86,
    MONSTER_LIGHTNING_PIECE = 87,
    MONSTER_FALLING_BLOCK = 88,
    MONSTER_FLYING_WHEEL = 89,
    // 90..99: rows of the table with neither behaviour nor pictures.
    MONSTER_SPARE_90 = 90,
    MONSTER_SPARE_91 = 91,
    MONSTER_SPARE_92 = 92,
    MONSTER_SPARE_93 = 93,
    MONSTER_SPARE_94 = 94,
    MONSTER_SPARE_95 = 95,
    MONSTER_SPARE_96 = 96,
    MONSTER_SPARE_97 = 97,
    MONSTER_SPARE_98 = 98,
    MONSTER_SPARE_99 = 99,
};

constexpr int MONSTER_KIND_COUNT = 100;

// The columns P0..P12 of a kind's row, by their number: KindParam(m, P3)
// reads column P3.
enum KindColumn : int {
    P0 = 0,  // hit points at spawn
    P1 = 1,  // attack
    P2 = 2,  // draw layer
    P3 = 3,  // P3..P11: behaviour values, per family
    P4 = 4,
    P5 = 5,
    P6 = 6,
    P7 = 7,
    P8 = 8,
    P9 = 9,
    P10 = 10,
    P11 = 11,
    P12 = 12,  // floor raise
};
