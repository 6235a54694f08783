// Short-lived effects: sparks, puffs, explosions, the hero's shockwave, quake
// bursts, appearances and flares. Kinds come from fixed sheets and the table
// "grp/efect_data.csv"; instances live in g_effects and draw through the
// shared sprite slots.
#pragma once

#include <cstdint>

constexpr int EFFECT_KIND_COUNT = 50;
constexpr int EFFECT_NAME_SIZE = 512;
constexpr int EFFECT_FRAME_HANDLES = 2580;
constexpr int MAX_EFFECTS = 20;
constexpr int EFFECT_LAYER_MIN = 1;
constexpr int EFFECT_LAYER_MAX = 19;

// Animation and move frame tables end with this entry.
constexpr int ANIM_END = 99;

enum EffectKindId : int {
    EFFECT_SPARK = 0,
    EFFECT_PUFF = 1,
    EFFECT_EXPLOSION = 2,
    EFFECT_SHOCKWAVE = 3,
    EFFECT_QUAKE_BURST = 4,
    EFFECT_APPEAR_SOURCE = 6,
    EFFECT_APPEAR = 7,
    EFFECT_FLARE = 8,
};

struct EffectKind {
    char name[EFFECT_NAME_SIZE];
    int32_t width;
    int32_t height;
    int32_t drawLayer;
    int32_t frames[EFFECT_FRAME_HANDLES];
    int32_t ticksPerFrame;
};

// One live effect; x and y both 0 means the record is free. Record 0 is
// never started.
struct EffectInstance {
    int32_t kind;
    int32_t spriteSlot;
    int32_t x;
    int32_t y;
    int32_t mirror;  // also the shockwave's direction and the quake burst's attack box
    int32_t frame;
    int32_t tick;
    int32_t age;
};

extern EffectKind g_effectKinds[EFFECT_KIND_COUNT];
extern EffectInstance g_effects[MAX_EFFECTS];

// Reads "grp/efect_data.csv" into g_effectKinds. Rows stop at the table size,
// a row that reads nothing ends the file, names are cut to their field, the
// ticks per frame are kept to 1..1000000 and the layer to 1..19.
void ReadEffectData();

// Loads the effect sheets and frees every instance.
void LoadEffectSheets();

// Starts an effect; returns its instance index 1..19, or 0 when all are busy.
int SpawnEffect(int kind, int x, int y, int mirror);

// One frame of every live instance (and the key compass beep).
void UpdateEffects();

// Copies the live instances into their sprite slots.
void SubmitEffectSprites();

// Frees one instance and releases the sprite slot it holds.
void FreeEffect(int index);
