// What the stage objects (monsters/) may use of the game: the list of the
// game headers they include, each with what they take from it. The objects
// include these topic headers directly; a monsters file that includes any
// other game header fails the monster_boundary test, so a new reverse
// dependency shows and is added here on purpose. monsters/monster_services.h
// lists the other direction.
#pragma once

#include "game/frame/music_tracks.h"   // the tunes by name (the invisible boss brings its own)
#include "game/frame/scene.h"          // g_sceneState: the attract parade's own rules
#include "game/frame/sound.h"          // PlaySoundEffect, LoadAreaTune, g_areaTune
#include "game/frame/sound_effects.h"  // the effects by name
#include "game/frame/sprites.h"        // FindFreeSpriteSlot, the sprite slots
#include "game/geometry.h"             // Rect
#include "game/hero/combat.h"          // impact kinds, the hero's hurt and guard rules
#include "game/hero/items.h"           // the inventory, item kinds, OwnsItem
#include "game/hero/player.h"          // g_player, GetPlayerPosture
#include "game/menus/options_menu.h"   // g_easyMode: the kind table's easy attack
#include "game/stage/area_assets.h"    // the font glyphs of the name labels
#include "game/stage/camera.h"         // g_camera, StartCameraShake
#include "game/stage/effects.h"        // SpawnEffect, ANIM_END
#include "game/stage/floor_items.h"    // SpawnFloorItem, PlaceExitDoor
#include "game/stage/stage_play.h"     // g_endingRequested: the final gate asks for the ending
#include "game/stage/tile_map.h"       // g_areaMap, its cells, walls and zones
