// What the stage objects may call in the game frame: sounds, effects, floor
// items and the door, the hero's posture, and free sprite slots.
#pragma once

#include "game/frame/sound.h"        // PlaySoundEffect
#include "game/stage/effects.h"      // SpawnEffect
#include "game/stage/floor_items.h"  // SpawnFloorItem, PlaceExitDoor
#include "game/hero/player.h"       // GetPlayerPosture, g_player
#include "game/frame/sprites.h"      // FindFreeSpriteSlot
