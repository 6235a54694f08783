// An object's shape as a row of data: its size, body and hurt boxes and where
// its picture is drawn, written once for the right-facing frame and mirrored
// for the left by the helpers here. The opening that every behaviour writes
// first in each frame (shown, solid, vulnerable, its shape, attack boxes
// cleared) is one call.
#pragma once

#include "game/geometry.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

// One pose of an object, as it stands facing right. A body box of zero size
// is still written: the object is not solid there.
struct MonsterShape {
    int32_t width;
    int32_t height;
    ShapeBox body;  // solid to the hero (the push box)
    ShapeBox hurt;  // where the hero's sword lands
    PicturePlace picture;
};

// What the opening does with the attack boxes of the frame before.
enum AttackBoxesAtOpening : int {
    CLEAR_ATTACK_BOXES = 0,
    KEEP_ATTACK_BOXES = 1,  // the behaviour clears them itself, when its swing ends
};

// A shape box placed for the record's position, width and facing.
inline Rect PlaceMonsterBox(const MonsterRecord& m, const ShapeBox& box) {
    return PlaceShapeBox(box, m.x, m.y, m.width, m.facing);
}

// The picture's draw offset for the record's width and facing.
inline void PlaceMonsterPicture(MonsterRecord& m, const PicturePlace& picture) {
    m.drawOffsetX = PictureOffsetX(picture, m.width, m.facing);
    m.drawOffsetY = picture.y;
}

// Body and hurt boxes from the record's current position (a behaviour that
// moved the object sets them again after its step).
inline void PlaceMonsterBoxes(MonsterRecord& m, const MonsterShape& shape) {
    m.bodyBox = PlaceMonsterBox(m, shape.body);
    m.hurtBox = PlaceMonsterBox(m, shape.hurt);
}

// Size, body and hurt boxes and draw offset of the shape, for the record's
// facing.
inline void ApplyMonsterShape(MonsterRecord& m, const MonsterShape& shape) {
    m.width = shape.width;
    m.height = shape.height;
    PlaceMonsterBoxes(m, shape);
    PlaceMonsterPicture(m, shape.picture);
}

// The per-frame opening: shown, solid, open to the sword, in this shape, and
// (unless kept) with every attack box cleared.
inline void OpenMonsterFrame(MonsterRecord& m, const MonsterShape& shape,
                             AttackBoxesAtOpening attacks = CLEAR_ATTACK_BOXES) {
    m.hidden = 0;
    m.notSolid = 0;
    m.invulnerable = 0;
    ApplyMonsterShape(m, shape);
    if (attacks == CLEAR_ATTACK_BOXES) ClearAttackBoxes(m);
}

// Attack box `box` (0..4) from a right-facing shape box, mirrored for the
// record's facing.
inline void SetShapeAttackBox(MonsterRecord& m, int box, const ShapeBox& shape) {
    const Rect r = PlaceMonsterBox(m, shape);
    SetAttackBox(m, box, r.x, r.y, r.w, r.h);
}

// The world x of something `width` wide (a child, a shot, an effect) that
// stands `dx` from the record's left edge when it faces right.
inline int AheadX(const MonsterRecord& m, int dx, int width) {
    return m.x + MirrorOffsetX(dx, width, m.width, m.facing);
}

// The facing toward the hero: right when his centre x is at or right of the
// record's own.
inline int FacingTowardHero(const MonsterRecord& m) { return FacingToward(HeroCentreX() >= CentreX(m)); }

// ---- shapes that do not turn, and attack objects ------------------------------

// A box placed as written, whichever way the owner faces: for a box the
// object keeps on one side of itself (a narrow body at the left of a wider
// record, a blow that does not turn with its owner).
inline Rect PlaceFixedBox(const MonsterRecord& m, const ShapeBox& box) {
    return PlaceShapeBox(box, m.x, m.y, m.width, FACING_RIGHT);
}

// Body and hurt boxes of the shape, placed as written.
inline void PlaceFixedBoxes(MonsterRecord& m, const MonsterShape& shape) {
    m.bodyBox = PlaceFixedBox(m, shape.body);
    m.hurtBox = PlaceFixedBox(m, shape.hurt);
}

// The picture drawn at its offset as written, whichever way the owner faces.
inline void PlaceFixedPicture(MonsterRecord& m, const PicturePlace& picture) {
    m.drawOffsetX = picture.x;
    m.drawOffsetY = picture.y;
}

// Attack box `box` (0..4) from a shape box placed as written.
inline void SetFixedAttackBox(MonsterRecord& m, int box, const ShapeBox& shape) {
    const Rect r = PlaceFixedBox(m, shape);
    SetAttackBox(m, box, r.x, r.y, r.w, r.h);
}

// The per-frame opening of an object whose shape does not turn with it (a
// set piece that only turns to look at the hero): as OpenMonsterFrame, with
// boxes and picture placed as written.
inline void OpenFixedMonsterFrame(MonsterRecord& m, const MonsterShape& shape,
                                  AttackBoxesAtOpening attacks = CLEAR_ATTACK_BOXES) {
    OpenMonsterFrame(m, shape, attacks);
    PlaceFixedBoxes(m, shape);
    PlaceFixedPicture(m, shape.picture);
}

// No box at all, in the rows of an attack object.
constexpr ShapeBox NO_SHAPE_BOX = {0, 0, 0, 0};

// A shape box of no size on an attack object is no box at all: placed, it is
// all zero (as a free record holds it), not an empty box on the owner.
inline Rect PlaceMonsterBoxOrNone(const MonsterRecord& m, const ShapeBox& box) {
    if (box.w == 0 && box.h == 0) return Rect{};
    return PlaceMonsterBox(m, box);
}

// The per-frame opening of an attack object (a shot, a flame, a wave, a
// minion): nothing strikes it and nothing pushes against it, in this shape.
// `hidden` (a child waiting in its zone is hidden) and the attack boxes are
// left to the behaviour.
inline void OpenAttackObjectFrame(MonsterRecord& m, const MonsterShape& shape) {
    m.width = shape.width;
    m.height = shape.height;
    m.bodyBox = PlaceMonsterBoxOrNone(m, shape.body);
    m.hurtBox = PlaceMonsterBoxOrNone(m, shape.hurt);
    PlaceMonsterPicture(m, shape.picture);
    m.notSolid = 1;
    m.invulnerable = 1;
}

// The rare place whose left-facing x is not the mirror of its right-facing
// one (no width mirrors the one onto the other): both x offsets from the
// owner's left edge, as they stand.
struct UnmirroredX {
    int32_t right;
    int32_t left;
};

// The world x of an unmirrored place for the record's facing.
inline int UnmirroredAheadX(const MonsterRecord& m, const UnmirroredX& dx) {
    return m.x + (m.facing == FACING_RIGHT ? dx.right : dx.left);
}

// A box whose x is an unmirrored place; the rest as in a shape box.
struct UnmirroredBox {
    UnmirroredX x;
    int32_t y;
    int32_t w;
    int32_t h;
};

inline Rect PlaceUnmirroredBox(const MonsterRecord& m, const UnmirroredBox& box) {
    return Rect{UnmirroredAheadX(m, box.x), m.y + box.y, box.w, box.h};
}
