// The 29 sound effects, "sound/SE01.wav" .. "sound/SE29.wav", each named for
// what it is heard as. The game plays them by these names and the data
// generator writes them by the same names, so an effect has one number
// everywhere. No dependencies: the generator includes this header too.
#pragma once

enum SoundEffect : int {
    SE_COMPASS_BEEP = 1,    // key-compass beep at the key
    SE_HOP = 2,             // a springy hop; also a brood mother laying or releasing young
    SE_CAST = 3,            // a spell cast: caster, ghost, sealed guardian's bolt
    SE_FLAME_PILLAR = 4,    // a flame pillar lands
    SE_THROWN_FORCE = 5,    // a thrown shockwave or bolt; the armoured boss's hand leaving the body
    SE_BREATH = 6,          // breath, chain or fire blast starting
    SE_HERO_SWING = 7,      // the hero's sword swing starts
    SE_SHING = 8,           // end of the hero's arc, down stab, shockwave spell; a minion summoned
    SE_CURSOR = 9,          // menu cursor; quake spell charging; a minion diving
    SE_CONFIRM = 10,        // menu confirm and back; a hero's move ending; a door or gate opening; a hand docking
    SE_SWORD_HIT = 11,      // the sword hits a monster; an explosion
    SE_MONSTER_SWING = 12,  // a monster's sword swing
    SE_GUARD_CLANG = 13,    // a guarded or deflected blow
    SE_EXIT_DOOR = 14,      // the exit door opened with the key
    SE_KEY_PICKUP = 15,     // the key picked up
    SE_ITEM_PICKUP = 16,    // any other item picked up, or switched on in item select
    SE_CHEST_OPEN = 17,     // a treasure chest opens
    SE_FOOTSTEP = 18,       // the figure's footsteps on the overview map
    SE_HEAVY_SWING = 19,    // a heavy swing or cut: flurry, brute, flying wheel
    SE_HERO_DIES = 20,      // the hero dies
    SE_LASER_HUM = 21,      // a laser beam, every frame it lives
    SE_LUNGE = 22,          // a thrust patroller lunges
    SE_HERO_HURT = 23,      // the hero is hurt
    SE_BOSS_FOOTFALL = 24,  // a boss's foot-fall
    SE_BOSS_SLAM = 25,      // the long boom: armoured boss's slam and hand landing, invisible boss's ground slam
    SE_GIANT_SLAM = 26,     // the short boom: giant's slam, brute's landing, a falling block landing
    SE_FLARE = 27,          // a bright shimmer: flare, charging guardian, waking statue, glowing eye
    SE_APPEARANCE = 28,     // a rising magical sweep: appearance effect, final gate opening
    SE_LIGHTNING = 29,      // a lightning crackle
};

constexpr int SOUND_EFFECT_COUNT = 29;  // SE_COMPASS_BEEP .. SE_LIGHTNING
