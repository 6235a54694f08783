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
#include "monsters/core/monster_steps.h"
#include "monsters/field/field_steps.h"
#include "platform.h"

using namespace field_steps;

namespace {

constexpr int MONSTER_VOLUME = 180;

// ---- thrust patroller -------------------------------------------------------

constexpr int PATROLLER_SIZE = 32;
constexpr int PATROLLER_BODY_INSET = 8;
constexpr int PATROLLER_BODY_W = 16;
constexpr int THRUST_STEP = 8;
constexpr int THRUST_ANIM[] = {0, 1, 2, 1, 0, ANIM_END};
constexpr int PATROL_ANIM[] = {0, 1, 2, 1, 0, 3, ANIM_END};
// Spear width by thrust phase (animCounter / 8): it shoots out and back.
constexpr int SPEAR_WIDTHS[] = {8, 24, 40, 24, 8};
constexpr int SPEAR_H = 16;
// The thrust sheet is 72 pixels wide: facing left it is drawn shifted so the
// body stays where the walking picture had it.
constexpr int THRUST_DRAW_SHIFT = 40;
// Reach of the thrust trigger, from the patroller's left edge: in front of it
// on its own floor (the hero's centre 16 below its top).
constexpr int THRUST_FLOOR_OFFSET = 16;
constexpr int THRUST_REACH_LEFT_MIN = -56;
constexpr int THRUST_REACH_RIGHT_MAX = 88;
constexpr int THRUST_REACH_NEAR = 16;

// ---- edge crawler -----------------------------------------------------------

constexpr int CRAWLER_SIZE = 24;
constexpr int CRAWLER_ATTACK_INSET = 4;
constexpr int CRAWLER_ATTACK_SIZE = 16;
constexpr int CRAWLER_ANIM_STEP = 4;
// 0, 1, 2, 3 six times: the attack re-arms once per 96-frame cycle.
constexpr int CRAWLER_ANIM[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, ANIM_END};

enum CrawlDirection : int { CRAWL_LEFT = 0, CRAWL_RIGHT = 1, CRAWL_DOWN = 2, CRAWL_UP = 3 };

// ---- ghost ------------------------------------------------------------------

constexpr int GHOST_SIZE = 24;
constexpr int GHOST_FLOAT_STEP = 8;
constexpr int GHOST_FLOAT_ANIM[] = {0, 1, 2, 1, ANIM_END};
constexpr int GHOST_BLANK_FRAME = 3;
constexpr int GHOST_CAST_PAUSE = 300;
constexpr int GHOST_SHOT_AHEAD = 24;
constexpr int GHOST_SHOT_BEHIND = 16;
// The hero's height band in which a ghost at a wall turns back rather than
// going up or down.
constexpr int GHOST_BAND_ABOVE = 16;
constexpr int GHOST_BAND_BELOW = 32;

// The next multiple of `unit` at or above v, and at or below it.
int AlignUp(int v, int unit) {
    const int r = v % unit;
    if (r == 0) return v;
    return r > 0 ? v + (unit - r) : v - r;
}
int AlignDown(int v, int unit) {
    const int r = v % unit;
    if (r == 0) return v;
    return r > 0 ? v - r : v - (unit + r);
}

// ---- thrust patroller -------------------------------------------------------

void StepThrust(MonsterRecord& m) {
    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.impactKind = IMPACT_LIGHT;
    m.knockback = 15;
    m.vanishOnHit = 0;
    SetAttackBox(m, 1, m.x, m.y, PATROLLER_SIZE, 16);  // its upper body

    int phase = m.animCounter / THRUST_STEP;
    if (phase < 0 || phase >= static_cast<int>(sizeof SPEAR_WIDTHS / sizeof SPEAR_WIDTHS[0])) phase = 0;
    const int spearW = SPEAR_WIDTHS[phase];
    const int spearX = m.facing == 1 ? m.x + PATROLLER_SIZE : m.x - spearW;
    SetAttackBox(m, 0, spearX, m.y, spearW, SPEAR_H);

    m.sheet = 1;
    const AnimationStep a = StepAnimation(THRUST_ANIM, THRUST_STEP, m.animCounter, TABLE_HOLDS);
    m.frame = a.frame;
    if (a.ended) {
        // This frame's boxes stay until the patrol clears them next frame.
        m.animCounter = 0;
        m.state = 0;
    } else {
        m.drawOffsetX = m.facing == 1 ? 0 : -THRUST_DRAW_SHIFT;
        m.drawOffsetY = 0;
    }
}

bool ShouldStartThrust(const MonsterRecord& m) {
    if (HeroCentreY() != m.y + THRUST_FLOOR_OFFSET) return false;
    if (RollRandom(KindParam(m, P3)) != 0) return false;
    const int px = HeroCentreX();
    if (m.facing == 1) return px > m.x + THRUST_REACH_NEAR && px < m.x + THRUST_REACH_RIGHT_MAX;
    return px > m.x + THRUST_REACH_LEFT_MIN && px < m.x + THRUST_REACH_NEAR;
}

void StepPatrol(int slot, MonsterRecord& m) {
    if (ShouldStartThrust(m)) {
        m.state = 1;
        m.frame = 0;
        m.animCounter = 0;
        PlaySoundEffect(SE_LUNGE, MONSTER_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
        return;
    }
    ClearAttackBoxes(m);
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    m.sheet = 0;

    int dx = KindParam(m, P4) * FacingSign(m);
    // It turns at a ledge (either foot over a non-wall cell) and at a wall.
    const int feetY = m.y + m.height;
    if (!IsAreaWallAtPixel(m.x + dx, feetY) || !IsAreaWallAtPixel(m.x + dx + m.width - 1, feetY)) {
        m.facing = m.facing == 1 ? 0 : 1;
        dx = -dx;
    }
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        m.facing = m.facing == 1 ? 0 : 1;
        dx = -dx;
    }
    m.x += dx;
    m.bodyBox = Rect{m.x + PATROLLER_BODY_INSET, m.y, PATROLLER_BODY_W, PATROLLER_SIZE};
    m.hurtBox = m.bodyBox;
    m.frame = StepAnimation(PATROL_ANIM, THRUST_STEP, m.animCounter, TABLE_LOOPS).frame;
}

// ---- edge crawler -----------------------------------------------------------

// A turn off direction `from`: the step on its axis stops and the position on
// that axis snaps to the cell grid on the side it was heading for.
void TurnCrawler(MonsterRecord& m, int from, int to, int& dx, int& dy) {
    switch (from) {
        case CRAWL_LEFT:
            dx = 0;
            m.x = AlignDown(m.x, g_areaMap.chipWidth);
            break;
        case CRAWL_RIGHT:
            dx = 0;
            m.x = AlignUp(m.x, g_areaMap.chipWidth);
            break;
        case CRAWL_DOWN:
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

// One direction's rule: the step, then the probe for the surface it clings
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
        case CRAWL_LEFT:
            dx = -s;
            m.facing = 0;
            clingX = -s;
            clingY = clockwise ? -1 : 1;
            clingTurn = clockwise ? CRAWL_UP : CRAWL_DOWN;
            aheadTurn = clockwise ? CRAWL_DOWN : CRAWL_UP;
            break;
        case CRAWL_RIGHT:
            dx = s;
            m.facing = 1;
            clingX = s;
            clingY = clockwise ? 1 : -1;
            clingTurn = clockwise ? CRAWL_DOWN : CRAWL_UP;
            aheadTurn = clockwise ? CRAWL_UP : CRAWL_DOWN;
            break;
        case CRAWL_DOWN:
            dy = s;
            clingX = clockwise ? -1 : 1;
            clingY = s;
            clingTurn = clockwise ? CRAWL_LEFT : CRAWL_RIGHT;
            aheadTurn = clockwise ? CRAWL_RIGHT : CRAWL_LEFT;
            break;
        default:
            dy = -s;
            clingX = clockwise ? 1 : -1;
            clingY = -s;
            clingTurn = clockwise ? CRAWL_RIGHT : CRAWL_LEFT;
            aheadTurn = clockwise ? CRAWL_LEFT : CRAWL_RIGHT;
            break;
    }
    // Both probes belong to this direction's rule: after a first turn the
    // step on its axis is 0, so the look ahead tests where it stands, and a
    // second turn snaps the same (already aligned) axis.
    if (TestMonsterWall(slot, m.x + clingX, m.y + clingY) == 0) TurnCrawler(m, d, clingTurn, dx, dy);
    const bool horizontal = d == CRAWL_LEFT || d == CRAWL_RIGHT;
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
    PlaySoundEffect(SE_CAST, MONSTER_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
    m.timer = GHOST_CAST_PAUSE;
    const int shotSlot = FindFreeMonsterSlot();
    if (shotSlot == 0) return;
    const int shotX = m.facing == 1 ? m.x + GHOST_SHOT_AHEAD : m.x - GHOST_SHOT_BEHIND;
    SpawnMonster(GhostShotKind(m.kind), shotSlot, shotX, m.y);
    MonsterRecord& shot = g_monsters[shotSlot];
    if (shot.hp != 0) shot.facing = m.facing;
}

// At a wall on its way left or right: up toward a hero above when there is
// room, back the other way when the floor is near below, else down; at the
// hero's own height (and always for the pillar ghost) straight back.
int ChooseGhostTurn(int slot, const MonsterRecord& m, int back, int c) {
    const int py = HeroCentreY();
    int choice;
    if (py < m.y && TestMonsterWall(slot, m.x, m.y - c) == 0) {
        choice = 3;
    } else if (TestMonsterWall(slot, m.x, m.y + c) == 1) {
        choice = back;
    } else {
        choice = 2;
    }
    if ((py > m.y - GHOST_BAND_ABOVE && py < m.y + GHOST_BAND_BELOW) || m.kind == MONSTER_PILLAR_GHOST) choice = back;
    return choice;
}

int GhostStateTowardPlayer(const MonsterRecord& m) { return HeroCentreX() >= CentreX(m) ? 1 : 0; }

void MoveGhost(int slot, MonsterRecord& m) {
    const int s = KindParam(m, P4);
    const int c = 2 * g_areaMap.chipHeight + s;
    int dx = 0;
    int dy = 0;
    if (m.state == 0) {
        m.facing = 0;
        dx = -s;
        if (TestMonsterWall(slot, m.x - s, m.y) == 1) {
            dx = 0;
            m.state = ChooseGhostTurn(slot, m, 1, c);
        }
    }
    if (m.state == 1) {
        m.facing = 1;
        dx = s;
        if (TestMonsterWall(slot, m.x + s, m.y) == 1) {
            dx = 0;
            m.state = ChooseGhostTurn(slot, m, 0, c);
        }
    }
    if (m.state == 2) {
        dy = s;
        if (TestMonsterWall(slot, m.x, m.y + c) == 1) {
            m.y = AlignUp(m.y, g_areaMap.chipHeight);
            dy = 0;
            m.state = GhostStateTowardPlayer(m);
        }
    }
    if (m.state == 3) {
        dy = -s;
        if (TestMonsterWall(slot, m.x, m.y - c) == 1) {
            m.y = AlignDown(m.y, g_areaMap.chipHeight);
            dy = 0;
            m.state = GhostStateTowardPlayer(m);
        }
    }
    m.x += dx;
    m.y += dy;
    m.bodyBox = Rect{m.x, m.y, GHOST_SIZE, GHOST_SIZE};
    m.hurtBox = m.bodyBox;
}

}  // namespace

void UpdateThrustPatroller(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = PATROLLER_SIZE;
    m.height = PATROLLER_SIZE;
    m.bodyBox = Rect{m.x + PATROLLER_BODY_INSET, m.y, PATROLLER_BODY_W, PATROLLER_SIZE};
    m.hurtBox = m.bodyBox;
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    // The spear can hit on any frame; the hero's own invincibility spaces it.
    m.hasHitPlayer = 0;
    if (m.state == 1) {
        StepThrust(m);  // it stands still while it thrusts
        return;
    }
    StepPatrol(slot, m);
}

void UpdateEdgeCrawler(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = CRAWLER_SIZE;
    m.height = CRAWLER_SIZE;
    m.bodyBox = Rect{m.x, m.y, CRAWLER_SIZE, CRAWLER_SIZE};
    m.hurtBox = m.bodyBox;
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
        // Nothing near: straight on in its direction.
        switch (m.state) {
            case CRAWL_LEFT:
                dx = -s;
                break;
            case CRAWL_RIGHT:
                dx = s;
                break;
            case CRAWL_DOWN:
                dy = s;
                break;
            case CRAWL_UP:
                dy = -s;
                break;
            default:
                break;
        }
    } else {
        // The rules run in direction order, each while the state is its own:
        // a turn onto a vertical direction is followed at once, a turn back
        // onto a horizontal one waits for the next frame.
        for (int d = CRAWL_LEFT; d <= CRAWL_UP; ++d) {
            if (m.state == d) ApplyCrawlRule(slot, m, s, clockwise, dx, dy);
        }
    }
    m.x += dx;
    m.y += dy;
    m.bodyBox = Rect{m.x, m.y, CRAWLER_SIZE, CRAWLER_SIZE};
    m.hurtBox = m.bodyBox;

    if (m.animCounter == 0) m.hasHitPlayer = 0;
    SetAttackBox(m, 0, m.x + CRAWLER_ATTACK_INSET, m.y + CRAWLER_ATTACK_INSET, CRAWLER_ATTACK_SIZE,
                 CRAWLER_ATTACK_SIZE);
    m.impactKind = IMPACT_HEAVY;
    m.knockback = 30;
    m.vanishOnHit = 0;
    m.attackDamage = g_monsterKinds[m.kind].attack;

    const bool wardB = m.kind == MONSTER_EDGE_CRAWLER_0 || m.kind == MONSTER_EDGE_CRAWLER_2;
    const int wardSlot = wardB ? INV_CRAWLER_WARD_B : INV_CRAWLER_WARD_A;
    if (OwnsItem(wardSlot) || OwnsItem(INV_CRAWLER_WARD)) ClearAttackBoxes(m);

    m.frame = StepAnimation(CRAWLER_ANIM, CRAWLER_ANIM_STEP, m.animCounter, TABLE_LOOPS).frame;
}

void UpdateGhost(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = GHOST_SIZE;
    m.height = GHOST_SIZE;
    m.bodyBox = Rect{m.x, m.y, GHOST_SIZE, GHOST_SIZE};
    m.hurtBox = m.bodyBox;
    m.notSolid = 1;
    m.invulnerable = 0;
    if (WaitForPlayerZone(slot)) return;

    // One draw per frame whatever the pause, then the pillar ghost's pause.
    const bool roll = RollRandom(KindParam(m, P3)) == 0;
    if (roll && !(m.kind == MONSTER_PILLAR_GHOST && m.timer > 0)) CastGhostShot(m);

    MoveGhost(slot, m);

    const bool seen = OwnsItem(INV_GHOST_SIGHT_3F) || OwnsItem(INV_GHOST_SIGHT) || g_sceneState == SCENE_ATTRACT;
    const int floatFrame = StepAnimation(GHOST_FLOAT_ANIM, GHOST_FLOAT_STEP, m.animCounter, TABLE_LOOPS).frame;
    m.frame = seen ? floatFrame : GHOST_BLANK_FRAME;

    if (m.timer > 0) --m.timer;
}
