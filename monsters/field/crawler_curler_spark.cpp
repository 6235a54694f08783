// The armoured crawler, the curling walker and the bouncing spark: three
// field monsters with one trick each (an ever-raised guard, curling up to
// heal, bouncing off walls out of the sword's reach).
#include "monsters/field/crawler_curler_spark.h"

#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/field/field_steps.h"

using namespace field_steps;

namespace {

// ---- shapes, facing right ---------------------------------------------------
// All three are drawn and boxed the same whichever way they face: each
// picture is centred on its record.

// Armoured crawler: 16 x 24, its bottom 8 rows solid and open to the sword,
// drawn from a 32-wide picture; it bites 8 pixels beyond either side.
constexpr ShapeBox ARMORED_BODY = {0, 16, 16, 8};
constexpr MonsterShape ARMORED_SHAPE = {16, 24, ARMORED_BODY, ARMORED_BODY, {-8, 0, 32}};
constexpr ShapeBox ARMORED_BITE_BOX = {-8, 8, 32, 16};  // not mirrored

// Curling walker: 32 x 40. Curled (and uncurling) it is drawn from a 40-wide
// picture and only its bottom 16 rows are solid; curled the sword finds only
// those, uncurling its whole body.
constexpr ShapeBox WALKER_BODY = {0, 0, 32, 40};
constexpr ShapeBox WALKER_CURLED_BODY = {0, 24, 32, 16};
constexpr PicturePlace WALKER_CURLED_PICTURE = {-4, 0, 40};
constexpr MonsterShape WALKER_SHAPE = {32, 40, WALKER_BODY, WALKER_BODY, {0, 0, 32}};
constexpr MonsterShape WALKER_CURLED_SHAPE = {32, 40, WALKER_CURLED_BODY, WALKER_CURLED_BODY, WALKER_CURLED_PICTURE};
constexpr MonsterShape WALKER_UNCURL_SHAPE = {32, 40, WALKER_CURLED_BODY, WALKER_BODY, WALKER_CURLED_PICTURE};

// Bouncing spark: 8 x 8 in the middle of its 24 x 24 glow; it stings with
// its whole body.
constexpr ShapeBox SPARK_BODY = {0, 0, 8, 8};
constexpr MonsterShape SPARK_SHAPE = {8, 8, SPARK_BODY, SPARK_BODY, {-8, -8, 24}};

static_assert(IsCentredOn(ARMORED_BODY, 16) && IsCentredOn(ARMORED_SHAPE.picture, 16));
static_assert(IsCentredOn(WALKER_BODY, 32) && IsCentredOn(WALKER_CURLED_BODY, 32) &&
              IsCentredOn(WALKER_SHAPE.picture, 32) && IsCentredOn(WALKER_CURLED_PICTURE, 32));
static_assert(IsCentredOn(SPARK_BODY, 8) && IsCentredOn(SPARK_SHAPE.picture, 8));

// ---- armoured crawler -------------------------------------------------------

constexpr int CREEP_STEP = 2;
constexpr int CREEP_ANIM[] = {0, 0, 1, 1, 2, 2, 1, 1, ANIM_END};
constexpr int BITE_FRAME = 3;
constexpr int BITE_ACTIVE_FRAMES = 10;
constexpr int BITE_LAST_COUNT = 50;  // 51 frames of bite in all
constexpr int BITE_KNOCKBACK = 20;
// Reach from its left edge: a crouching hero this close is bitten, one this
// far makes it creep toward him.
constexpr int BITE_REACH_LEFT = -8;
constexpr int BITE_REACH_RIGHT = 32;
constexpr int CREEP_REACH_LEFT = -56;
constexpr int CREEP_REACH_RIGHT = 88;

enum ArmoredState : int { ARMORED_WATCH = 0, ARMORED_BITE = 1, ARMORED_CREEP = 2 };

// ---- curling walker ---------------------------------------------------------

constexpr int WALKER_CURL_HP = 50;  // below this it curls up
constexpr int WALKER_STEP = 2;
constexpr int WALKER_SEE_ABOVE = 32;  // band around its box in which it follows the hero
constexpr int WALKER_SEE_SIDE = 320;
constexpr int WALKER_TURN_LEFT = -32;  // the hero left of x - 32 turns it left
constexpr int WALKER_TURN_RIGHT = 64;  // right of x + 64 turns it right
constexpr int WALK_ANIM[] = {0, 1, 2, 3, ANIM_END};
constexpr int CURL_ANIM[] = {0, 1, 2, 3, 4, ANIM_END};
constexpr int UNCURL_ANIM[] = {4, 3, 2, 1, 0, ANIM_END};
constexpr int CURLED_FRAME = 4;

enum WalkerState : int { WALKER_WALK = 0, WALKER_CURLED = 1, WALKER_UNCURL = 2 };

// ---- bouncing spark ---------------------------------------------------------

constexpr int SPARK_SPEED = 2;
constexpr int SPARK_KNOCKBACK = 40;
constexpr int SPARK_DIRECTIONS = 4;
constexpr int SPARK_DOWN_BIT = 1;
constexpr int SPARK_RIGHT_BIT = 2;
constexpr int GLOW_ANIM[] = {0, 1, 2, ANIM_END};

// ---- armoured crawler -------------------------------------------------------

// One pixel toward its facing, only onto floor and never into a wall; the
// creep animation plays either way.
void StepCreep(int slot, MonsterRecord& m) {
    if (m.animCounter % 2 == 0) {
        const int nx = m.x + FacingSign(m);
        if (TestMonsterWall(slot, nx, m.y) == 0 && HasFloorUnder(m, nx)) m.x = nx;
    }
    const AnimationStep a = StepAnimation(CREEP_ANIM, CREEP_STEP, m.animCounter, TABLE_HOLDS);
    m.frame = a.frame;
    if (a.ended) {
        m.state = ARMORED_WATCH;
        m.animCounter = 0;
    }
}

void StepBite(MonsterRecord& m) {
    if (m.animCounter < BITE_ACTIVE_FRAMES) {
        SetBlow(m, IMPACT_HEAVY_PUSH, BITE_KNOCKBACK);
        SetFixedAttackBox(m, 0, ARMORED_BITE_BOX);
    } else {
        ClearAttackBoxes(m);
    }
    m.frame = BITE_FRAME;
    ++m.animCounter;
    if (m.animCounter > BITE_LAST_COUNT) {
        m.state = ARMORED_CREEP;
        m.animCounter = 0;
    }
}

// ---- curling walker ---------------------------------------------------------

// Curled or uncurling: the ball's sheet and shape, guarding, not solid.
void SetCurledLook(MonsterRecord& m, const MonsterShape& shape) {
    m.sheet = 1;
    m.notSolid = 1;
    m.invulnerable = 0;
    ApplyMonsterShape(m, shape);
    m.guard = 1;
}

void StepWalk(MonsterRecord& m, int step) {
    m.sheet = 0;
    m.guard = 0;
    ClearAttackBoxes(m);
    const int px = HeroCentreX();
    const int py = HeroCentreY();
    const bool near = py > m.y - WALKER_SEE_ABOVE && py < m.y + m.height + WALKER_SEE_ABOVE &&
                      px > m.x - WALKER_SEE_SIDE && px < m.x + WALKER_SEE_SIDE;
    if (near) {
        if (px < m.x + WALKER_TURN_LEFT) m.facing = FACING_LEFT;
        if (px > m.x + WALKER_TURN_RIGHT) m.facing = FACING_RIGHT;
        // No wall or floor test: it walks through walls and over ledges.
        if (m.animCounter % step == 0) m.x += WALKER_STEP * FacingSign(m);
        m.frame = StepAnimation(WALK_ANIM, step, m.animCounter, TABLE_LOOPS).frame;
    }
    PlaceMonsterBoxes(m, WALKER_SHAPE);
}

void StepUncurl(MonsterRecord& m, int step) {
    SetCurledLook(m, WALKER_UNCURL_SHAPE);
    const AnimationStep a = StepAnimation(UNCURL_ANIM, step, m.animCounter, TABLE_HOLDS);
    m.frame = a.frame;
    if (a.ended) {
        m.state = WALKER_WALK;
        m.animCounter = 0;
        m.facing = FacingTowardHero(m);
    }
}

void StepCurled(MonsterRecord& m, int step) {
    SetCurledLook(m, WALKER_CURLED_SHAPE);
    const int full = g_monsterKinds[m.kind].hp;
    // The curl animation plays once; then it holds the ball and its hit
    // points rise by one a frame, which times the curl.
    const int entry = m.animCounter / step;
    const bool curling = m.animCounter >= 0 && entry < static_cast<int>(sizeof CURL_ANIM / sizeof CURL_ANIM[0]) &&
                         CURL_ANIM[entry] != ANIM_END;
    if (curling) {
        m.frame = StepAnimation(CURL_ANIM, step, m.animCounter, TABLE_HOLDS).frame;
    } else {
        m.frame = CURLED_FRAME;
        ++m.hp;
    }
    // Twice its full hit points ends the curl; a walker already past that
    // (its table changed under it) ends it too instead of rising for ever.
    if (m.hp >= 2 * full) {
        m.hp = full;
        m.state = WALKER_UNCURL;
        m.animCounter = 0;
        StepUncurl(m, step);
    }
}

}  // namespace

void UpdateArmoredCrawler(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // Not OpenMonsterFrame: `hidden` holds the zone the wait below reads.
    ApplyMonsterShape(m, ARMORED_SHAPE);
    m.notSolid = 1;
    m.invulnerable = 0;
    if (WaitForPlayerZone(slot)) return;

    // It always deflects the sword; a longer guard set elsewhere runs down.
    if (m.guard < 2) m.guard = 1;

    if (m.state == ARMORED_WATCH) {
        ClearAttackBoxes(m);
        const int px = HeroCentreX();
        m.facing = FacingTowardHero(m);
        // No height test: a crouching hero right beside it is bitten.
        if (px > m.x + BITE_REACH_LEFT && px < m.x + BITE_REACH_RIGHT && GetPlayerPosture() == POSTURE_CROUCHING) {
            m.hasHitPlayer = 0;
            m.state = ARMORED_BITE;
            m.animCounter = 0;
            return;
        }
        if (px > m.x + CREEP_REACH_LEFT && px < m.x + CREEP_REACH_RIGHT) {
            m.state = ARMORED_CREEP;
            m.animCounter = 0;
        }
        m.frame = 0;
        if (m.state == ARMORED_CREEP) StepCreep(slot, m);
    } else if (m.state == ARMORED_BITE) {
        StepBite(m);
    } else if (m.state == ARMORED_CREEP) {
        StepCreep(slot, m);
    }
}

void UpdateCurlingWalker(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // Not OpenMonsterFrame: `hidden` holds the zone the wait below reads.
    ApplyMonsterShape(m, WALKER_SHAPE);
    m.notSolid = 0;
    m.invulnerable = 0;
    if (WaitForPlayerZone(slot)) return;

    const int step = StepLength(KindParam(m, P3));
    if (m.state == WALKER_WALK) {
        if (m.hp >= WALKER_CURL_HP) {
            StepWalk(m, step);
            return;
        }
        m.animCounter = 0;
        m.state = WALKER_CURLED;
    }
    if (m.state == WALKER_CURLED) {
        StepCurled(m, step);
    } else if (m.state == WALKER_UNCURL) {
        StepUncurl(m, step);
    }
}

void UpdateBouncingSpark(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // Not OpenMonsterFrame: `hidden` holds the zone the wait below reads.
    ApplyMonsterShape(m, SPARK_SHAPE);
    m.notSolid = 1;
    m.invulnerable = 1;
    if (WaitForPlayerZone(slot)) return;

    // The state is the direction: bit 0 down, bit 1 right. A bounce into a
    // higher-numbered direction is flown again in the same frame; one into a
    // lower-numbered direction waits for the next.
    int dx = 0;
    int dy = 0;
    for (int d = 0; d < SPARK_DIRECTIONS; ++d) {
        if (m.state != d) continue;
        m.facing = FacingToward((d & SPARK_RIGHT_BIT) != 0);
        dx = (d & SPARK_RIGHT_BIT) != 0 ? SPARK_SPEED : -SPARK_SPEED;
        dy = (d & SPARK_DOWN_BIT) != 0 ? SPARK_SPEED : -SPARK_SPEED;
        const bool hitX = TestMonsterWall(slot, m.x + dx, m.y) == 1;
        const bool hitY = TestMonsterWall(slot, m.x, m.y + dy) == 1;
        if (hitX) {
            dx = 0;
            m.state = d ^ SPARK_RIGHT_BIT;
        }
        if (hitY) {
            dy = 0;
            m.state = d ^ SPARK_DOWN_BIT;
        }
        if (hitX && hitY) m.state = d ^ (SPARK_RIGHT_BIT | SPARK_DOWN_BIT);
    }
    m.x += dx;
    m.y += dy;

    PlaceMonsterBoxes(m, SPARK_SHAPE);
    m.hasHitPlayer = 0;  // it may hit again as soon as the hero's invincibility allows
    SetBlow(m, IMPACT_LIGHT, SPARK_KNOCKBACK);
    if (OwnsItem(INV_CRAWLER_WARD)) {
        ClearAttackBoxes(m);
    } else {
        SetFixedAttackBox(m, 0, SPARK_BODY);
    }
    m.frame = StepAnimation(GLOW_ANIM, StepLength(KindParam(m, P3)), m.animCounter, TABLE_LOOPS).frame;
}
