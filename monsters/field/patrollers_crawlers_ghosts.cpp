// Thrust patrollers, edge crawlers and ghosts: the field monsters that walk
// a ledge and lunge, cling to the faces of solid blocks, or drift through
// corridors out of sight.
#include "monsters/field/patrollers_crawlers_ghosts.h"

#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/field/field_steps.h"
#include "platform.h"

using namespace field_steps;

namespace {

// ---- shapes, facing right ---------------------------------------------------

// Thrust patroller: 32 x 32 with a 16-wide body in the middle. Its thrust
// picture is 72 wide, drawn from its left edge facing right and mirrored
// facing left (40 pixels to the left), so the body stays where the walking
// picture had it. The upper-body box covers its whole width (not mirrored);
// the spear leaves its front edge and shoots out and back (width by thrust
// phase, animCounter / 8).
constexpr ShapeBox PATROLLER_BODY = {8, 0, 16, 32};
constexpr MonsterShape PATROLLER_SHAPE = {32, 32, PATROLLER_BODY, PATROLLER_BODY, {0, 0, 32}};
constexpr PicturePlace THRUST_PICTURE = {0, 0, 72};
constexpr ShapeBox PATROLLER_UPPER_BODY = {0, 0, 32, 16};
constexpr ShapeBox SPEAR_BY_PHASE[] = {
    {32, 0, 8, 16}, {32, 0, 24, 16}, {32, 0, 40, 16}, {32, 0, 24, 16}, {32, 0, 8, 16}};
// It thrusts at a hero whose centre stands strictly within this stretch in
// front of it (from its middle to 56 beyond its front edge).
constexpr ShapeSpan THRUST_REACH = {16, 72};

// Edge crawler: 24 x 24, stinging with the 16 x 16 middle of its body.
constexpr ShapeBox CRAWLER_BODY = {0, 0, 24, 24};
constexpr MonsterShape EDGE_CRAWLER_SHAPE = {24, 24, CRAWLER_BODY, CRAWLER_BODY, {0, 0, 24}};
constexpr ShapeBox CRAWLER_STING = {4, 4, 16, 16};

// Ghost: 24 x 24. Its shot starts flush with its front facing right and 16
// pixels beyond its left edge facing left: every shot is placed as a 16-wide
// one, the 24-wide flame pillar too, so facing left the pillar overlaps the
// ghost by 8 pixels.
constexpr ShapeBox GHOST_BODY = {0, 0, 24, 24};
constexpr MonsterShape GHOST_SHAPE = {24, 24, GHOST_BODY, GHOST_BODY, {0, 0, 24}};
constexpr ShapeBox GHOST_SHOT_SPOT = {24, 0, 16, 16};

// The rules give these the same for both facings.
static_assert(IsCentredOn(PATROLLER_BODY, 32) && IsCentredOn(PATROLLER_SHAPE.picture, 32));
static_assert(IsCentredOn(CRAWLER_BODY, 24) && IsCentredOn(GHOST_BODY, 24));

// ---- thrust patroller -------------------------------------------------------

enum PatrollerState : int { PATROLLER_WALK = 0, PATROLLER_THRUST = 1 };

constexpr int THRUST_STEP = 8;
constexpr int THRUST_ANIM[] = {0, 1, 2, 1, 0, ANIM_END};
constexpr int PATROL_ANIM[] = {0, 1, 2, 1, 0, 3, ANIM_END};
constexpr int THRUST_KNOCKBACK = 15;
// The hero's centre this far below its top: he stands on its own floor.
constexpr int THRUST_FLOOR_OFFSET = 16;

// ---- edge crawler and ghost -------------------------------------------------

// Which way a crawler or a ghost is heading (its `state`).
enum Heading : int { HEAD_LEFT = 0, HEAD_RIGHT = 1, HEAD_DOWN = 2, HEAD_UP = 3 };

constexpr int CRAWLER_ANIM_STEP = 4;
constexpr int CRAWLER_KNOCKBACK = 30;
// 0, 1, 2, 3 six times: the attack re-arms once per 96-frame cycle.
constexpr int CRAWLER_ANIM[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, ANIM_END};

constexpr int GHOST_FLOAT_STEP = 8;
constexpr int GHOST_FLOAT_ANIM[] = {0, 1, 2, 1, ANIM_END};
constexpr int GHOST_BLANK_FRAME = 3;
constexpr int GHOST_CAST_PAUSE = 300;
// The hero's height band in which a ghost at a wall turns back rather than
// going up or down.
constexpr int GHOST_BAND_ABOVE = 16;
constexpr int GHOST_BAND_BELOW = 32;

// ---- thrust patroller -------------------------------------------------------

void StepThrust(MonsterRecord& m) {
    SetBlow(m, IMPACT_LIGHT, THRUST_KNOCKBACK);
    SetFixedAttackBox(m, 1, PATROLLER_UPPER_BODY);

    int phase = m.animCounter / THRUST_STEP;
    if (phase < 0 || phase >= static_cast<int>(sizeof SPEAR_BY_PHASE / sizeof SPEAR_BY_PHASE[0])) phase = 0;
    SetShapeAttackBox(m, 0, SPEAR_BY_PHASE[phase]);

    m.sheet = 1;
    const AnimationStep a = StepAnimation(THRUST_ANIM, THRUST_STEP, m.animCounter, TABLE_HOLDS);
    m.frame = a.frame;
    if (a.ended) {
        // This frame's boxes, and the picture's place, stay until the walk
        // sets them next frame.
        m.animCounter = 0;
        m.state = PATROLLER_WALK;
    } else {
        PlaceMonsterPicture(m, THRUST_PICTURE);
    }
}

bool ShouldStartThrust(const MonsterRecord& m) {
    if (HeroCentreY() != m.y + THRUST_FLOOR_OFFSET) return false;
    if (!Chance(KindParam(m, P3))) return false;
    return IsHeroStrictlyWithin(m, THRUST_REACH);
}

void StepPatroller(int slot, MonsterRecord& m) {
    if (ShouldStartThrust(m)) {
        m.state = PATROLLER_THRUST;
        m.frame = 0;
        m.animCounter = 0;
        PlaySoundEffect(SE_LUNGE, FIELD_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
        return;
    }
    ClearAttackBoxes(m);
    PlaceMonsterPicture(m, PATROLLER_SHAPE.picture);
    m.sheet = 0;
    StepPatrol(slot, m, KindParam(m, P4));
    PlaceMonsterBoxes(m, PATROLLER_SHAPE);
    m.frame = StepAnimation(PATROL_ANIM, THRUST_STEP, m.animCounter, TABLE_LOOPS).frame;
}

// ---- edge crawler -----------------------------------------------------------

// A turn off heading `from`: the step on its axis stops and the position on
// that axis snaps to the cell grid on the side it was heading for.
void TurnCrawler(MonsterRecord& m, int from, int to, int& dx, int& dy) {
    switch (from) {
        case HEAD_LEFT:
            dx = 0;
            m.x = AlignDown(m.x, g_areaMap.chipWidth);
            break;
        case HEAD_RIGHT:
            dx = 0;
            m.x = AlignUp(m.x, g_areaMap.chipWidth);
            break;
        case HEAD_DOWN:
            dy = 0;
            m.y = AlignUp(m.y, g_areaMap.chipHeight);
            break;
        default:
            dy = 0;
            m.y = AlignDown(m.y, g_areaMap.chipHeight);
            break;
    }
    m.state = to;
}

// One heading's rule: the step, then the probe for the surface it clings
// to (free there: the surface ended, an outer corner) and the probe ahead (a
// wall there: an inner corner). Clockwise it clings to the ceiling going
// left, the floor going right, the wall on its left going down and the wall
// on its right going up; counter-clockwise to the other sides.
void ApplyCrawlRule(int slot, MonsterRecord& m, int s, bool clockwise, int& dx, int& dy) {
    const int d = m.state;
    int clingX = 0;
    int clingY = 0;
    int clingTurn = 0;
    int aheadTurn = 0;
    switch (d) {
        case HEAD_LEFT:
            dx = -s;
            m.facing = FACING_LEFT;
            clingX = -s;
            clingY = clockwise ? -1 : 1;
            clingTurn = clockwise ? HEAD_UP : HEAD_DOWN;
            aheadTurn = clockwise ? HEAD_DOWN : HEAD_UP;
            break;
        case HEAD_RIGHT:
            dx = s;
            m.facing = FACING_RIGHT;
            clingX = s;
            clingY = clockwise ? 1 : -1;
            clingTurn = clockwise ? HEAD_DOWN : HEAD_UP;
            aheadTurn = clockwise ? HEAD_UP : HEAD_DOWN;
            break;
        case HEAD_DOWN:
            dy = s;
            clingX = clockwise ? -1 : 1;
            clingY = s;
            clingTurn = clockwise ? HEAD_LEFT : HEAD_RIGHT;
            aheadTurn = clockwise ? HEAD_RIGHT : HEAD_LEFT;
            break;
        default:
            dy = -s;
            clingX = clockwise ? 1 : -1;
            clingY = -s;
            clingTurn = clockwise ? HEAD_RIGHT : HEAD_LEFT;
            aheadTurn = clockwise ? HEAD_LEFT : HEAD_RIGHT;
            break;
    }
    // Both probes belong to this heading's rule: after a first turn the
    // step on its axis is 0, so the look ahead tests where it stands, and a
    // second turn snaps the same (already aligned) axis.
    if (TestMonsterWall(slot, m.x + clingX, m.y + clingY) == 0) TurnCrawler(m, d, clingTurn, dx, dy);
    const bool horizontal = d == HEAD_LEFT || d == HEAD_RIGHT;
    const int aheadX = horizontal ? m.x + dx : m.x;
    const int aheadY = horizontal ? m.y : m.y + dy;
    if (TestMonsterWall(slot, aheadX, aheadY) == 1) TurnCrawler(m, d, aheadTurn, dx, dy);
}

// ---- ghost ------------------------------------------------------------------

int GhostShotKind(int kind) {
    if (kind == MONSTER_PILLAR_GHOST) return MONSTER_FLAME_PILLAR;
    if (kind == MONSTER_PIERCING_GHOST) return MONSTER_PIERCING_SHOT;
    return MONSTER_STRAIGHT_SHOT;
}

void CastGhostShot(MonsterRecord& m) {
    PlaySoundEffect(SE_CAST, FIELD_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
    m.timer = GHOST_CAST_PAUSE;
    CastShotAt(m, GhostShotKind(m.kind), GHOST_SHOT_SPOT);
}

// At a wall on its way left or right: up toward a hero above when there is
// room, back the other way when the floor is near below, else down; at the
// hero's own height (and always for the pillar ghost) straight back.
int ChooseGhostTurn(int slot, const MonsterRecord& m, int back, int c) {
    const int py = HeroCentreY();
    int choice;
    if (py < m.y && TestMonsterWall(slot, m.x, m.y - c) == 0) {
        choice = HEAD_UP;
    } else if (TestMonsterWall(slot, m.x, m.y + c) == 1) {
        choice = back;
    } else {
        choice = HEAD_DOWN;
    }
    if ((py > m.y - GHOST_BAND_ABOVE && py < m.y + GHOST_BAND_BELOW) || m.kind == MONSTER_PILLAR_GHOST) choice = back;
    return choice;
}

int GhostHeadingTowardHero(const MonsterRecord& m) {
    return FacingTowardHero(m) == FACING_RIGHT ? HEAD_RIGHT : HEAD_LEFT;
}

void MoveGhost(int slot, MonsterRecord& m) {
    const int s = KindParam(m, P4);
    const int c = 2 * g_areaMap.chipHeight + s;
    int dx = 0;
    int dy = 0;
    if (m.state == HEAD_LEFT) {
        m.facing = FACING_LEFT;
        dx = -s;
        if (TestMonsterWall(slot, m.x - s, m.y) == 1) {
            dx = 0;
            m.state = ChooseGhostTurn(slot, m, HEAD_RIGHT, c);
        }
    }
    if (m.state == HEAD_RIGHT) {
        m.facing = FACING_RIGHT;
        dx = s;
        if (TestMonsterWall(slot, m.x + s, m.y) == 1) {
            dx = 0;
            m.state = ChooseGhostTurn(slot, m, HEAD_LEFT, c);
        }
    }
    if (m.state == HEAD_DOWN) {
        dy = s;
        if (TestMonsterWall(slot, m.x, m.y + c) == 1) {
            m.y = AlignUp(m.y, g_areaMap.chipHeight);
            dy = 0;
            m.state = GhostHeadingTowardHero(m);
        }
    }
    if (m.state == HEAD_UP) {
        dy = -s;
        if (TestMonsterWall(slot, m.x, m.y - c) == 1) {
            m.y = AlignDown(m.y, g_areaMap.chipHeight);
            dy = 0;
            m.state = GhostHeadingTowardHero(m);
        }
    }
    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, GHOST_SHAPE);
}

}  // namespace

void UpdateThrustPatroller(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // Its picture's place is set by the walk and the thrust: the thrust's
    // last frame keeps the one before.
    ApplyShapeBoxes(m, PATROLLER_SHAPE);
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    // The spear can hit on any frame; the hero's own invincibility spaces it.
    m.hasHitPlayer = 0;
    if (m.state == PATROLLER_THRUST) {
        StepThrust(m);  // it stands still while it thrusts
        return;
    }
    StepPatroller(slot, m);
}

void UpdateEdgeCrawler(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ApplyShapeBoxes(m, EDGE_CRAWLER_SHAPE);
    m.notSolid = 1;
    m.invulnerable = 1;
    if (WaitForPlayerZone(slot)) return;

    const int s = KindParam(m, P3);
    const bool clockwise = KindParam(m, P4) == 0;
    int dx = 0;
    int dy = 0;
    const bool touching = TestMonsterWall(slot, m.x - s, m.y - s) == 1 ||
                          TestMonsterWall(slot, m.x + s, m.y - s) == 1 ||
                          TestMonsterWall(slot, m.x - s, m.y + s) == 1 || TestMonsterWall(slot, m.x + s, m.y + s) == 1;
    if (!touching) {
        // Nothing near: straight on in its heading.
        switch (m.state) {
            case HEAD_LEFT:
                dx = -s;
                break;
            case HEAD_RIGHT:
                dx = s;
                break;
            case HEAD_DOWN:
                dy = s;
                break;
            case HEAD_UP:
                dy = -s;
                break;
            default:
                break;
        }
    } else {
        // The rules run in heading order, each while the state is its own:
        // a turn onto a vertical heading is followed at once, a turn back
        // onto a horizontal one waits for the next frame.
        for (int d = HEAD_LEFT; d <= HEAD_UP; ++d) {
            if (m.state == d) ApplyCrawlRule(slot, m, s, clockwise, dx, dy);
        }
    }
    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, EDGE_CRAWLER_SHAPE);

    if (m.animCounter == 0) m.hasHitPlayer = 0;
    SetFixedAttackBox(m, 0, CRAWLER_STING);
    SetBlow(m, IMPACT_HEAVY, CRAWLER_KNOCKBACK);

    const bool wardB = m.kind == MONSTER_EDGE_CRAWLER_0 || m.kind == MONSTER_EDGE_CRAWLER_2;
    const int wardSlot = wardB ? INV_CRAWLER_WARD_B : INV_CRAWLER_WARD_A;
    if (OwnsItem(wardSlot) || OwnsItem(INV_CRAWLER_WARD)) ClearAttackBoxes(m);

    m.frame = StepAnimation(CRAWLER_ANIM, CRAWLER_ANIM_STEP, m.animCounter, TABLE_LOOPS).frame;
}

void UpdateGhost(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ApplyShapeBoxes(m, GHOST_SHAPE);
    m.notSolid = 1;
    m.invulnerable = 0;
    if (WaitForPlayerZone(slot)) return;

    // One draw per frame whatever the pause, then the pillar ghost's pause.
    const bool roll = Chance(KindParam(m, P3));
    if (roll && !(m.kind == MONSTER_PILLAR_GHOST && m.timer > 0)) CastGhostShot(m);

    MoveGhost(slot, m);

    const bool seen = OwnsItem(INV_GHOST_SIGHT_3F) || OwnsItem(INV_GHOST_SIGHT) || g_sceneState == SCENE_ATTRACT;
    const int floatFrame = StepAnimation(GHOST_FLOAT_ANIM, GHOST_FLOAT_STEP, m.animCounter, TABLE_LOOPS).frame;
    m.frame = seen ? floatFrame : GHOST_BLANK_FRAME;

    if (m.timer > 0) --m.timer;
}
