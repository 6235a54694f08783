// Where the hero's box meets the map: cell probes, snapping to cell edges,
// the standard and low boxes, and the wrap around the map's edges. Shared by
// the movement, the moves and the knockback.
#include "game/hero/player.h"
#include "game/stage/tile_map.h"

namespace {

// Positions past an edge of the map come back in from the other side.
int WrapCoordinate(int value, int size) {
    if (size <= 0) return value;
    value %= size;
    return value < 0 ? value + size : value;
}

// The attribute cell under a world pixel. The hero's position wraps around
// the map, so his probes wrap with it: a probe just past the right edge reads
// the left column, and no probe ever leaves the map.
int AttributeAt(int px, int py) {
    const TileMap& map = g_areaMap;
    px = WrapCoordinate(px, map.width * map.chipWidth);
    py = WrapCoordinate(py, map.height * map.chipHeight);
    return GetMapCellAtPixel(map, MAP_LAYER_ATTRIBUTES, px, py);
}

}  // namespace

bool IsWallAt(int px, int py) { return AttributeAt(px, py) == CELL_WALL; }

bool IsLadderAt(int px, int py) { return AttributeAt(px, py) == CELL_LADDER; }

bool IsFloorProbeSolid() {
    const PlayerRecord& p = g_player;
    const int py = p.y + p.height + p.stateTimer / PLAYER_RISE_DIVISOR;
    return IsWallAt(p.x, py) || IsWallAt(p.x + p.width - 1, py);
}

void SnapPlayerLeft() {
    const int chipW = AreaChipWidth();
    if (g_player.x % chipW != 0) g_player.x = chipW * (g_player.x / chipW);
}

void SnapPlayerRight() {
    const int chipW = AreaChipWidth();
    if (g_player.x % chipW != 0) g_player.x = chipW * (g_player.x / chipW + 1);
}

void SnapPlayerDown() {
    const int chipH = AreaChipHeight();
    if (g_player.y % chipH != 0) g_player.y = chipH * (g_player.y / chipH + 1);
}

void SnapPlayerToward(int facing) {
    if (facing == FACING_RIGHT) {
        SnapPlayerRight();
    } else {
        SnapPlayerLeft();
    }
}

bool IsPlayerSideOpen(int facing, int reach) {
    const PlayerRecord& p = g_player;
    // The probed column is a one-pixel strip just past his right edge,
    // mirrored to just past his left edge when he looks left.
    const int column = p.x + MirrorOffsetX(p.width - 1 + reach, 1, p.width, facing);
    return !IsWallAt(column, p.y + PLAYER_SIDE_PROBE_Y) && !IsWallAt(column, p.y + p.height - 1);
}

bool SlidePlayer(int facing, int speed) {
    if (!IsPlayerSideOpen(facing, speed)) {
        SnapPlayerToward(facing);
        return false;
    }
    g_player.x += FacingSign(facing) * speed;
    return true;
}

namespace {

void PlacePlayerBody(const PlayerBodyShape& body) {
    g_player.pushBox = PlaceFixedPlayerBox(body.push);
    g_player.hurtBox = PlaceFixedPlayerBox(body.hurt);
}

}  // namespace

void SetStandardPlayerBoxes() { PlacePlayerBody(PLAYER_STANDING_BODY); }

void SetLowPlayerBoxes() { PlacePlayerBody(PLAYER_LOW_BODY); }

void ClearPlayerAttackBoxes() {
    PlayerRecord& p = g_player;
    for (int i = 0; i < PLAYER_ATTACK_BOX_COUNT; ++i) {
        p.attackBoxX[i] = 0;
        p.attackBoxY[i] = 0;
        p.attackBoxW[i] = 0;
        p.attackBoxH[i] = 0;
    }
}

void WrapPlayerPosition() {
    PlayerRecord& p = g_player;
    p.x = WrapCoordinate(p.x, g_areaMap.width * g_areaMap.chipWidth);
    p.y = WrapCoordinate(p.y, g_areaMap.height * g_areaMap.chipHeight);
}
