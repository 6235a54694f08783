// What the stage objects may call in the game frame: sounds, effects, floor
// items and the door, the hero's posture, and free sprite slots.
#pragma once

#include "sound.h"        // PlaySoundEffect
#include "effects.h"      // SpawnEffect
#include "floor_items.h"  // SpawnFloorItem, PlaceExitDoor
#include "player.h"       // GetPlayerPosture, g_player
#include "sprites.h"      // FindFreeSpriteSlot
