// The sprite draw list: one fixed table of slots drawn by layer, back to front.
#include "game/frame/sprites.h"

#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "platform.h"

// Scenes fill slots through SetScreenSprite and SetWorldSprite and release them by zeroing layer,
// x and y. DrawSprites sorts slots 1..299 into per-layer buckets and draws from layer 19 down to
// 1, so lower layers land in front. Within a layer, slots draw in index order. FindFreeSpriteSlot
// treats any slot whose layer, x and y are all zero as free.
SpriteSlot g_spriteSlots[SPRITE_SLOT_COUNT];

namespace {

// Per-layer lists of slot indices, rebuilt each call; fixed size, no heap.
int16_t s_layerSlots[SPRITE_LAYER_COUNT + 1][SPRITE_SLOT_COUNT];
// Rows and counts are indexed by layer 1..19, and row 0 is unused. A row holds every slot, so one
// layer taking them all cannot overflow it.
int s_layerCounts[SPRITE_LAYER_COUNT + 1];

// Sets blending and tint for a flashing sprite.
void ApplyFlashLook(int slot) {
    const int tint = GetPlayerTint();
    // Only slots below 10 take the player's tint; other slots, or no tint, draw inverted.
    if (tint <= 0 || slot >= TINTED_SLOT_LIMIT) {
        SetBlending(BLEND_INVERT, 255);
        return;
    }
    switch (tint) {
        case TINT_BLUE:
            SetBlending(BLEND_OPAQUE, 255);
            SetTint(0, 128, 255);
            break;
        case TINT_RED:
            SetBlending(BLEND_OPAQUE, 255);
            SetTint(255, 128, 128);
            break;
        case TINT_GREEN:
            SetBlending(BLEND_OPAQUE, 255);
            SetTint(128, 255, 128);
            break;
        case TINT_WHITE:
            SetBlending(BLEND_ADD, 255);
            SetTint(255, 255, 255);
            break;
        default:
            break;  // other tints leave the sprite plain
    }
}

}  // namespace

void DrawSprites() {
    for (int layer = 1; layer <= SPRITE_LAYER_COUNT; ++layer) {
        s_layerCounts[layer] = 0;
    }
    // Slot 0 is skipped, and a layer outside 1..19 leaves the slot undrawn.
    for (int slot = 1; slot < SPRITE_SLOT_COUNT; ++slot) {
        const int layer = g_spriteSlots[slot].layer;
        if (layer >= 1 && layer <= SPRITE_LAYER_COUNT) {
            s_layerSlots[layer][s_layerCounts[layer]++] = static_cast<int16_t>(slot);
        }
    }
    for (int layer = SPRITE_LAYER_COUNT; layer >= 1; --layer) {
        for (int i = 0; i < s_layerCounts[layer]; ++i) {
            const int slot = s_layerSlots[layer][i];
            const SpriteSlot& s = g_spriteSlots[slot];
            if (s.image == nullptr) {
                continue;  // a slot left with no picture draws nothing
            }
            int x = s.x;
            int y = s.y;
            // World sprites are shifted by the camera and its shake; screen sprites are not.
            if (s.worldCoords != 0) {
                x -= g_camera.x + g_camera.shakeOffsetX;
                y -= g_camera.y + g_camera.shakeOffsetY;
            }
            // For example, flash 3 draws the flash look, while 0, 7 and 14 draw plain.
            if (s.flash % 7 > 0) {
                ApplyFlashLook(slot);
            }
            if (s.mirror != 0) {
                BlitImageMirrored(x, y, *s.image, 1);
            } else {
                BlitImage(x, y, *s.image, 1);
            }
            // Blending and tint are reset after each sprite so the flash look cannot leak onto the
            // next one.
            SetBlending(BLEND_OPAQUE, 0);
            SetTint(255, 255, 255);
        }
    }
}

int FindFreeSpriteSlot() {
    for (int slot = FIRST_DYNAMIC_SLOT; slot <= LAST_DYNAMIC_SLOT; ++slot) {
        const SpriteSlot& s = g_spriteSlots[slot];
        // Only slots 11..249 are searched; 0 means none is free, and the setters ignore slot 0.
        if (s.layer == 0 && s.x == 0 && s.y == 0) {
            return slot;
        }
    }
    return 0;
}

void ReleaseSpriteSlot(int slot) {
    if (slot <= 0 || slot >= SPRITE_SLOT_COUNT) return;
    g_spriteSlots[slot].layer = 0;
    g_spriteSlots[slot].x = 0;
    g_spriteSlots[slot].y = 0;
}

void ClearAllSpriteSlots() {
    // Slot 0 is included here as well; the image pointer is kept.
    for (SpriteSlot& s : g_spriteSlots) {
        s.layer = 0;
        s.x = 0;
        s.y = 0;
    }
}

void SetScreenSprite(int slot, int x, int y, const int32_t* image, int layer) {
    if (slot <= 0 || slot >= SPRITE_SLOT_COUNT) return;
    SpriteSlot& s = g_spriteSlots[slot];
    s.x = x;
    s.y = y;
    s.image = image;
    s.mirror = 0;
    s.layer = layer;
    s.worldCoords = 0;
    s.flash = 0;
}

void SetWorldSprite(int slot, int x, int y, const int32_t* image, int layer, int mirror) {
    if (slot <= 0 || slot >= SPRITE_SLOT_COUNT) return;
    SpriteSlot& s = g_spriteSlots[slot];
    s.x = x;
    s.y = y;
    s.image = image;
    s.mirror = mirror;
    s.layer = layer;
    s.worldCoords = 1;
    s.flash = 0;
}

const int32_t* ImageTableEntry(const int32_t* table, int count, int index) {
    // An index outside 0..count-1 gives null, which DrawSprites skips.
    if (index < 0 || index >= count) return nullptr;
    return &table[index];
}
