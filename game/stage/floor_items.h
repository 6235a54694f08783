// Items lying on the floor of an area, and the area's exit door.
#pragma once

#include <cstdint>

constexpr int MAX_FLOOR_ITEMS = 20;
constexpr int EXIT_DOOR_SIZE = 40;

// Records 1..19 hold the items of the area; record 0 takes an item only when
// they are all taken, and such an item is never shown nor picked up.
struct FloorItem {
    int32_t kind;  // ItemKind; 0 = free record
    int32_t spriteSlot;
    int32_t x;  // top-left of the 16 x 16 icon, world pixels
    int32_t y;
};

struct ExitDoor {
    int32_t spriteSlot;  // SLOT_EXIT_DOOR once placed
    int32_t x;           // top-left of the 40 x 40 door; x and y both 0 = no door
    int32_t y;
    int32_t open;  // 0 closed, 1 open: index into g_doorImages
};

extern FloorItem g_floorItems[MAX_FLOOR_ITEMS];
extern ExitDoor g_exitDoor;

// Drops an item near (x, y), clear of side walls and lifted off the floor.
// A code that names no item with an icon (outside 0..59) drops nothing.
void SpawnFloorItem(int kind, int x, int y);
// Places the closed door on the floor below a point near (x, y).
void PlaceExitDoor(int x, int y);
// Writes the sprite slots of the floor items and the door for this frame.
void SubmitItemAndDoorSprites();
// Empties every floor-item record and the door and releases their slots
// (records keep their slot numbers), as an area starts.
void ClearFloorItemsAndDoor();
