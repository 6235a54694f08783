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
