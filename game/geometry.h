// The plain geometry the game and the stage objects share: a box in world
// pixels, the two facings, and a shape box written once for the right-facing
// frame and mirrored for the left. No dependencies.
#pragma once

#include <cstdint>

// A box in world pixels.
struct Rect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// Which way the hero or a stage object faces (their `facing` field).
enum Facing : int32_t {
    FACING_LEFT = 0,
    FACING_RIGHT = 1,
};

// The facing that looks toward a point right of, or left of, the viewer.
constexpr int32_t FacingToward(bool right) { return right ? FACING_RIGHT : FACING_LEFT; }
constexpr int32_t OppositeFacing(int32_t facing) { return facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT; }

// +1 facing right, -1 facing left: the sign of a step forward.
constexpr int32_t FacingSign(int32_t facing) { return facing == FACING_RIGHT ? 1 : -1; }

// Where something `width` wide stands along x, relative to its owner's left
// edge, given `dx` as it stands when the owner faces right: a left-facing
// owner mirrors it across its own middle (`ownerWidth`), so its far edge
// lands as far in from the owner's left edge as its near edge was from the
// right.
constexpr int32_t MirrorOffsetX(int32_t dx, int32_t width, int32_t ownerWidth, int32_t facing) {
    return facing == FACING_RIGHT ? dx : ownerWidth - dx - width;
}

// A box relative to its owner's top-left corner, as it stands when the owner
// faces right. Shape rows write each box once, this way.
struct ShapeBox {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// A shape box placed in the world for an owner at (x, y), `ownerWidth` wide,
// facing `facing`: mirrored across the owner's middle when it faces left.
constexpr Rect PlaceShapeBox(const ShapeBox& box, int32_t x, int32_t y, int32_t ownerWidth, int32_t facing) {
    return Rect{x + MirrorOffsetX(box.x, box.w, ownerWidth, facing), y + box.y, box.w, box.h};
}

// Where a picture is drawn, relative to its owner's top-left corner, as it
// stands when the owner faces right, and how wide it is: a left-facing owner
// draws it mirrored, across its own middle.
struct PicturePlace {
    int32_t x;
    int32_t y;
    int32_t width;
};

// The picture's draw offset along x for the owner's facing.
constexpr int32_t PictureOffsetX(const PicturePlace& picture, int32_t ownerWidth, int32_t facing) {
    return MirrorOffsetX(picture.x, picture.width, ownerWidth, facing);
}
