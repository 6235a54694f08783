// Effect kinds, the effect table reader and the per-frame life of effect
// instances.
#include "game/stage/effects.h"

#include <functional>

#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/frame/sprites.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "platform.h"

EffectKind g_effectKinds[EFFECT_KIND_COUNT];
EffectInstance g_effects[MAX_EFFECTS];

namespace {

struct EffectSheet {
    int kind;
    const char* path;
    int tiles;
    int tileWidth;
    int tileHeight;
};

// Kind 5 has no sheet: nothing starts it and it borrows the quake burst's step.
constexpr EffectSheet EFFECT_SHEETS[] = {
    {EFFECT_SPARK, "grp/efect00.png", 5, 16, 16},       {EFFECT_PUFF, "grp/efect01.png", 5, 16, 24},
    {EFFECT_EXPLOSION, "grp/space.png", 1, 8, 8},       {EFFECT_SHOCKWAVE, "grp/efect03.png", 2, 56, 56},
    {EFFECT_QUAKE_BURST, "grp/efect04.png", 8, 48, 56}, {EFFECT_APPEAR_SOURCE, "grp/efect06.png", 1, 32, 48},
    {EFFECT_APPEAR, "grp/efect07.png", 3, 32, 48},      {EFFECT_FLARE, "grp/efect08.png", 4, 96, 96},
};

constexpr int FRAMES_T4[] = {0, 1, 2, 3, ANIM_END};
constexpr int FRAMES_T5[] = {0, 1, 2, 3, 4, ANIM_END};
constexpr int FRAMES_T8[] = {0, 1, 2, 3, 4, 5, 6, 7, ANIM_END};

constexpr int EXPLOSION_LAST_TICK = 100;
constexpr int SHOCKWAVE_SPEED = 16;
constexpr int SHOCKWAVE_SIZE = 56;
constexpr int SHOCKWAVE_LAST_AGE = 50;
constexpr int QUAKE_BURST_WIDTH = 48;
constexpr int QUAKE_BURST_HEIGHT = 56;
constexpr int QUAKE_BURST_LAST_HIT_FRAME = 5;
constexpr int APPEAR_SOURCE_LAST_AGE = 170;
constexpr int APPEAR_LAST_AGE = 190;
// Ticks per animation frame are kept to 1..EFFECT_TICKS_MAX when the table is
// read, so the steps can double them without overflow.
constexpr int EFFECT_TICKS_MAX = 1000000;

constexpr const char* EFFECT_TABLE_PATH = "grp/efect_data.csv";
constexpr int EFFECT_TABLE_NUMBERS = 4;              // width, height, frames per step, layer
constexpr int EFFECT_KINDS_USED = EFFECT_FLARE + 1;  // rows 0..8 are read by the game

// Entry s of a frame table; past its end the table reads as ended.
template <int N>
int TableEntry(const int (&table)[N], int step) {
    if (step < 0 || step >= N) return ANIM_END;
    return table[step];
}

// The table keeps ticksPerFrame at 1 or more once read; a kind never read
// (still zero) steps as if it were 1, so no step divides by zero.
int TicksPerFrame(int kind) {
    const int ticks = g_effectKinds[kind].ticksPerFrame;
    return ticks > 0 ? ticks : 1;
}

bool IsLive(const EffectInstance& e) { return e.x != 0 || e.y != 0; }

// True while a sprite slot's picture is one of the effect kinds' handles.
bool ShowsEffectPicture(int slot) {
    const SpriteSlot& s = g_spriteSlots[slot];
    if (s.layer == 0 && s.x == 0 && s.y == 0) return false;
    const int32_t* first = &g_effectKinds[0].frames[0];
    const int32_t* last = &g_effectKinds[EFFECT_KIND_COUNT - 1].frames[EFFECT_FRAME_HANDLES - 1];
    return s.image != nullptr && std::less_equal<const int32_t*>()(first, s.image) &&
           std::less_equal<const int32_t*>()(s.image, last);
}

void WriteSpriteSlot(const EffectInstance& e) {
    const EffectKind& k = g_effectKinds[e.kind];
    // A frame past the loaded pictures reads an empty handle: nothing shows.
    const int frame = (e.frame >= 0 && e.frame < EFFECT_FRAME_HANDLES) ? e.frame : EFFECT_FRAME_HANDLES - 1;
    SetWorldSprite(e.spriteSlot, e.x, e.y, &k.frames[frame], k.drawLayer, e.mirror);
}

// Shows the table's frame for the effect's tick; the effect ends with its
// table.
template <int N>
void PlayFramesOnce(int index, const int (&table)[N]) {
    EffectInstance& e = g_effects[index];
    const int frame = TableEntry(table, e.tick / TicksPerFrame(e.kind));
    if (frame == ANIM_END) {
        FreeEffect(index);
    } else {
        e.frame = frame;
    }
}

void StepSparkOrPuff(int index) { PlayFramesOnce(index, FRAMES_T5); }

void StepExplosion(int index) {
    EffectInstance& e = g_effects[index];
    if (e.tick % 2 == 0) {
        PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_SKIP_IF_PLAYING, e.x, e.y);
        const int a = RollRandom(80);
        const int b = RollRandom(80);
        // The puff may land in a lower record; keep our own values by index.
        SpawnEffect(EFFECT_PUFF, e.x + b - 40, e.y + a - 20, e.mirror);
    }
    if (g_effects[index].tick > EXPLOSION_LAST_TICK) {
        FreeEffect(index);
    }
}

void StepShockwave(int index) {
    EffectInstance& e = g_effects[index];
    e.x += (e.mirror != 0) ? SHOCKWAVE_SPEED : -SHOCKWAVE_SPEED;
    SetMoveAttackBox(0, e.x, e.y, SHOCKWAVE_SIZE, SHOCKWAVE_SIZE);
    const int ticks = TicksPerFrame(e.kind);
    e.tick %= 2 * ticks;
    e.frame = e.tick / ticks;
    if (e.age > SHOCKWAVE_LAST_AGE) {
        FreeEffect(index);
        ClearPlayerAttackBoxes();
    }
}

void UpdateQuakeBurstEffect(int index) {
    EffectInstance& e = g_effects[index];
    e.frame = TableEntry(FRAMES_T8, e.tick / TicksPerFrame(e.kind));
    if (e.frame <= QUAKE_BURST_LAST_HIT_FRAME) {
        SetMoveAttackBox(e.mirror, e.x, e.y, QUAKE_BURST_WIDTH, QUAKE_BURST_HEIGHT);
        return;
    }
    ClearPlayerAttackBoxes();
    if (e.frame == ANIM_END) {
        FreeEffect(index);
    }
}

void UpdateAppearanceEffect(int index) {
    EffectInstance& e = g_effects[index];
    if (e.kind == EFFECT_APPEAR_SOURCE) {
        e.frame = 0;
        if (e.tick == 0) {
            const int x = e.x;
            const int y = e.y;
            SpawnEffect(EFFECT_APPEAR, x, y, 0);
            const EffectKind& k = g_effectKinds[EFFECT_APPEAR_SOURCE];
            PlaySoundEffect(SE_APPEARANCE, 180, SE_MODE_RESTART, x + k.width / 2, y + k.height / 2);
        }
        if (g_effects[index].age > APPEAR_SOURCE_LAST_AGE) {
            FreeEffect(index);
            return;
        }
    } else {
        e.frame = TableEntry(FRAMES_T4, e.tick / TicksPerFrame(e.kind));
        if (e.frame == ANIM_END) {
            e.tick = 0;  // starts over after one empty step: a short blink
        }
        if (e.age > APPEAR_LAST_AGE) {
            FreeEffect(index);
            return;
        }
    }
    g_effects[index].age += 1;
}

void StepFlare(int index) {
    EffectInstance& e = g_effects[index];
    const EffectKind& k = g_effectKinds[EFFECT_FLARE];
    PlaySoundEffect(SE_FLARE, 180, SE_MODE_SKIP_IF_PLAYING, e.x + k.width / 2, e.y + k.height / 2);
    PlayFramesOnce(index, FRAMES_T4);
}

void StepEffect(int index) {
    switch (g_effects[index].kind) {
        case EFFECT_SPARK:
        case EFFECT_PUFF:
            StepSparkOrPuff(index);
            break;
        case EFFECT_EXPLOSION:
            StepExplosion(index);
            break;
        case EFFECT_SHOCKWAVE:
            StepShockwave(index);
            break;
        case EFFECT_QUAKE_BURST:
        case 5:
            UpdateQuakeBurstEffect(index);
            break;
        case EFFECT_APPEAR_SOURCE:
        case EFFECT_APPEAR:
            UpdateAppearanceEffect(index);
            break;
        case EFFECT_FLARE:
            StepFlare(index);
            break;
        default:
            break;
    }
}

}  // namespace

void ReadEffectData() {
    const int file = OpenDataFile(EFFECT_TABLE_PATH);
    if (file != 0) {
        int rows = 0;
        for (int n = 0; n < EFFECT_KIND_COUNT; ++n) {
            EffectKind& k = g_effectKinds[n];
            char name[EFFECT_NAME_SIZE] = {};
            int32_t width = k.width;
            int32_t height = k.height;
            int32_t ticks = k.ticksPerFrame;
            int32_t layer = k.drawLayer;
            // The name is cut to its field; the rest of an over-long name is
            // skipped so the row's numbers still land in this row. Columns a
            // short row lacks keep their previous values.
            const int stored = ScanDataFile(file, "%511[^,]", name);
            // A row that stores nothing (an empty name, or the end of the
            // file) ends the table; the reader must never spin on it.
            if (stored <= 0) {
                if (stored == 0)
                    ReportDataFault(EFFECT_TABLE_PATH, "the row of kind %d has no name; the table ends there", n);
                break;
            }
            if (name[EFFECT_NAME_SIZE - 2] != '\0') {
                // Each full piece consumed 511 characters, so this ends.
                char spill[EFFECT_NAME_SIZE] = {};
                while (ScanDataFile(file, "%511[^,]", spill) == 1 && spill[EFFECT_NAME_SIZE - 2] != '\0') {
                    spill[EFFECT_NAME_SIZE - 2] = '\0';
                }
            }
            const int numbers = ScanDataFile(file, ",%d,%d,%d,%d", &width, &height, &ticks, &layer);
            if (numbers < EFFECT_TABLE_NUMBERS)
                ReportDataFault(EFFECT_TABLE_PATH,
                                "the row of kind %d holds %d of its %d numbers (a name, then width, height, frames "
                                "per step and layer between commas); the rest keep their previous values",
                                n, numbers < 0 ? 0 : numbers, EFFECT_TABLE_NUMBERS);
            for (int i = 0; i < EFFECT_NAME_SIZE; ++i) k.name[i] = name[i];
            k.width = width;
            k.height = height;
            k.ticksPerFrame = ticks;
            k.drawLayer = layer;
            ++rows;
            if (IsDataFileAtEnd(file)) break;
        }
        CloseDataFile(file);
        if (rows < EFFECT_KINDS_USED)
            ReportDataFault(EFFECT_TABLE_PATH,
                            "holds %d rows, not the %d of kinds 0..%d; the rest keep their previous "
                            "values",
                            rows, EFFECT_KINDS_USED, EFFECT_KINDS_USED - 1);
    }
    // Values used as divisors and layers are brought into range once, here.
    for (EffectKind& k : g_effectKinds) {
        if (k.ticksPerFrame < 1) k.ticksPerFrame = 1;
        if (k.ticksPerFrame > EFFECT_TICKS_MAX) k.ticksPerFrame = EFFECT_TICKS_MAX;
        if (k.drawLayer < EFFECT_LAYER_MIN) k.drawLayer = EFFECT_LAYER_MIN;
        if (k.drawLayer > EFFECT_LAYER_MAX) k.drawLayer = EFFECT_LAYER_MAX;
    }
}

void LoadEffectSheets() {
    for (const EffectSheet& sheet : EFFECT_SHEETS) {
        LoadImageTiles(sheet.path, sheet.tiles, sheet.tiles, 1, sheet.tileWidth, sheet.tileHeight,
                       g_effectKinds[sheet.kind].frames);
    }
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        FreeEffect(i);
    }
}

void FreeEffect(int index) {
    if (index < 0 || index >= MAX_EFFECTS) return;
    EffectInstance& e = g_effects[index];
    // Release the slot only while it still shows an effect picture (a scene
    // start may have cleared it and handed it to another owner), then drop
    // the claim, so a later clear never frees a slot someone else holds.
    if (e.spriteSlot > 0 && e.spriteSlot < SPRITE_SLOT_COUNT && ShowsEffectPicture(e.spriteSlot)) {
        ReleaseSpriteSlot(e.spriteSlot);
    }
    e = EffectInstance{};
}

int SpawnEffect(int kind, int x, int y, int mirror) {
    // An unknown kind, or a start at (0, 0) that would read as a free record
    // while holding a slot, starts nothing.
    if (kind < 0 || kind >= EFFECT_KIND_COUNT) return 0;
    if (x == 0 && y == 0) return 0;
    int index = 0;
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        if (!IsLive(g_effects[i])) {
            index = i;
            break;
        }
    }
    if (index == 0) return 0;
    EffectInstance& e = g_effects[index];
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.mirror = mirror;
    e.frame = 0;
    e.tick = 0;
    e.age = 0;
    e.spriteSlot = FindFreeSpriteSlot();  // 0 when the list is full: runs unseen
    WriteSpriteSlot(e);
    return index;
}

void UpdateEffects() {
    if (g_keyPosition.x != 0 && g_keyPosition.y != 0 && OwnsItem(INV_KEY_COMPASS) &&
        (g_sceneState == SCENE_ATTRACT || g_progress.area != LAST_AREA)) {
        PlaySoundEffect(SE_COMPASS_BEEP, 140, SE_MODE_SKIP_IF_PLAYING, g_keyPosition.x, g_keyPosition.y);
    }
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        if (!IsLive(g_effects[i])) continue;
        StepEffect(i);
        if (IsLive(g_effects[i])) {
            g_effects[i].tick += 1;
            g_effects[i].age += 1;
        }
    }
}

void SubmitEffectSprites() {
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        if (e.x != 0 && e.y != 0) {
            WriteSpriteSlot(e);
        }
    }
}
