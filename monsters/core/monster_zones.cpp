// Zones of the attribute layer as the objects see them: the player's zone,
// the zone under an object, and the wait of a monster placed in a zone.
#include "game/hero/player.h"
#include "game/stage/tile_map.h"
#include "monsters/monsters.h"

int GetPlayerZone() { return GetBoxZone(g_player.x, g_player.y, g_player.width, g_player.height); }

int GetMonsterZone(int slot) {
    if (slot < 0 || slot >= MAX_MONSTERS) return 0;
    const MonsterRecord& m = g_monsters[slot];
    return GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, m.x + m.width / 2, m.y + m.height / 2);
}

bool WaitForPlayerZone(int slot) {
    if (slot < 0 || slot >= MAX_MONSTERS) return false;
    MonsterRecord& m = g_monsters[slot];
    if (m.hidden <= 0) return false;
    // Both of the player's edge cells must hold the monster's zone code; the
    // player's zone is 0 whenever the two differ.
    if (GetPlayerZone() != m.hidden) return true;
    m.hidden = 0;
    return false;
}
