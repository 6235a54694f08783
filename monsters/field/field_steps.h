// Small steps only the field monsters share (the steps every family shares
// are in monsters/core/monster_steps.h, the shape rows in
// monsters/core/monster_shape.h). Kept in their own namespace so they never
// meet another family's helpers of the same name.
#pragma once

#include <cstdint>

#include "game/geometry.h"
#include "game/stage/effects.h"  // ANIM_END
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"
#include "platform.h"

namespace field_steps {

// Every field monster's sounds play at this volume.
constexpr int FIELD_SOUND_VOLUME = 180;

// A frame-step length as a divisor: the table reader already raises these
// to 1, and a record filled by hand never divides by zero either.
inline int StepLength(int frames) { return frames < 1 ? 1 : frames; }

// One chance in n + 1.
inline bool Chance(int n) { return RollRandom(n) == 0; }

// v moved up to the next multiple of `unit` (a cell size), or down to the
// one below, and kept when it is one already. A unit below 1 counts as 1: a
// map that gives no cell size rounds to whole pixels (unlike AreaChipHeight,
// which falls back to 8).
inline int AlignUp(int v, int unit) {
    unit = StepLength(unit);
    const int r = v % unit;
    if (r == 0) return v;
    return r > 0 ? v + (unit - r) : v - r;
}
inline int AlignDown(int v, int unit) {
    unit = StepLength(unit);
    const int r = v % unit;
    if (r == 0) return v;
    return r > 0 ? v - r : v - (unit + r);
}

// True when a box the rules give the same for both facings really is: placed
// for a left-facing owner `ownerWidth` wide it lands where it does facing
// right, so mirroring it changes nothing.
constexpr bool IsCentredOn(const ShapeBox& box, int ownerWidth) {
    return MirrorOffsetX(box.x, box.w, ownerWidth, FACING_LEFT) == box.x;
}
constexpr bool IsCentredOn(const PicturePlace& picture, int ownerWidth) {
    return MirrorOffsetX(picture.x, picture.width, ownerWidth, FACING_LEFT) == picture.x;
}

// The opening of a field monster's frame, before its zone wait: its size
// and its body and hurt boxes. Not OpenMonsterFrame: that clears `hidden`,
// which holds the zone the wait reads, and the families write notSolid,
// invulnerable and their draw offset each in their own way.
inline void ApplyShapeBoxes(MonsterRecord& m, const MonsterShape& shape) {
    m.width = shape.width;
    m.height = shape.height;
    PlaceMonsterBoxes(m, shape);
}

// The blow its attack boxes deal: the kind's attack, with `impact` and
// `knockback`; the monster stays where it is when it lands.
inline void SetBlow(MonsterRecord& m, int impact, int knockback) {
    ::SetBlow(m, g_monsterKinds[m.kind].attack, impact, knockback);
}

// A stretch along x ahead of a monster, as it stands facing right; mirrored
// across the monster's middle like a box when it faces left.
struct ShapeSpan {
    int32_t x;
    int32_t w;
};

// True when the hero's centre x lies strictly between the two ends of the
// span, placed for the record's facing.
inline bool IsHeroStrictlyWithin(const MonsterRecord& m, const ShapeSpan& span) {
    const int left = m.x + MirrorOffsetX(span.x, span.w, m.width, m.facing);
    const int cx = HeroCentreX();
    return left < cx && cx < left + span.w;
}

// Floor under both bottom corners of the record placed at x: both cells in
// the row under its feet are walls.
inline bool HasFloorUnder(const MonsterRecord& m, int x) {
    const int feet = m.y + m.height;
    return IsAreaWallAtPixel(x, feet) && IsAreaWallAtPixel(x + m.width - 1, feet);
}

// One step of a ledge patrol, `speed` pixels forward: it turns back, on the
// same frame, where the step would leave the floor (either foot over a cell
// that is not a wall) and then again where it would enter a wall. True when
// it turned at a ledge.
inline bool StepPatrol(int slot, MonsterRecord& m, int speed) {
    int dx = speed * FacingSign(m);
    const bool ledge = !HasFloorUnder(m, m.x + dx);
    if (ledge) {
        dx = -dx;
        m.facing = OppositeFacing(m.facing);
    }
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        dx = -dx;
        m.facing = OppositeFacing(m.facing);
    }
    m.x += dx;
    return ledge;
}

// A child of `kind` in the first free record, at the top-left of `spot` (a
// box written for the right-facing monster, mirrored for its facing). Its
// slot, or 0 when no record is free or the spawn failed.
inline int SpawnChildAt(const MonsterRecord& m, int kind, const ShapeBox& spot) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return 0;
    const Rect r = PlaceMonsterBox(m, spot);
    SpawnMonster(kind, slot, r.x, r.y);
    return g_monsters[slot].hp != 0 ? slot : 0;
}

// A shot cast from `spot`, flying the way its caster faces.
inline void CastShotAt(const MonsterRecord& m, int kind, const ShapeBox& spot) {
    const int shot = SpawnChildAt(m, kind, spot);
    if (shot != 0) g_monsters[shot].facing = m.facing;
}

}  // namespace field_steps
