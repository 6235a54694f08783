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
#include "monsters/field/field_steps.h"

using namespace field_steps;

namespace {

// ---- armoured crawler -------------------------------------------------------

constexpr int ARMORED_W = 16;
constexpr int ARMORED_H = 24;
constexpr int ARMORED_DRAW_OFFSET_X = -8;
constexpr int ARMORED_BODY_Y = 16;
constexpr int ARMORED_BODY_H = 8;
constexpr int CREEP_STEP = 2;
constexpr int CREEP_ANIM[] = {0, 0, 1, 1, 2, 2, 1, 1, ANIM_END};
constexpr int BITE_FRAME = 3;
constexpr int BITE_ACTIVE_FRAMES = 10;
constexpr int BITE_LAST_COUNT = 50;  // 51 frames of bite in all
// Reach from its left edge: a crouching hero this close is bitten, one this
// far makes it creep toward him.
constexpr int BITE_REACH_LEFT = -8;
constexpr int BITE_REACH_RIGHT = 32;
constexpr int CREEP_REACH_LEFT = -56;
constexpr int CREEP_REACH_RIGHT = 88;

enum ArmoredState : int { ARMORED_WATCH = 0, ARMORED_BITE = 1, ARMORED_CREEP = 2 };

// ---- curling walker ---------------------------------------------------------

constexpr int WALKER_W = 32;
constexpr int WALKER_H = 40;
constexpr int WALKER_CURL_HP = 50;  // below this it curls up
constexpr int WALKER_STEP = 2;
constexpr int WALKER_CURLED_DRAW_OFFSET_X = -4;
constexpr int WALKER_CURLED_BODY_Y = 24;
constexpr int WALKER_CURLED_BODY_H = 16;
constexpr int WALKER_SEE_ABOVE = 32;  // band around its box in which it follows the hero
constexpr int WALKER_SEE_SIDE = 320;
constexpr int WALKER_TURN_LEFT = -32;  // the hero left of x - 32 turns it left
constexpr int WALKER_TURN_RIGHT = 64;  // right of x + 64 turns it right
constexpr int WALKER_FACE_AFTER_CURL = 16;
constexpr int WALK_ANIM[] = {0, 1, 2, 3, ANIM_END};
constexpr int CURL_ANIM[] = {0, 1, 2, 3, 4, ANIM_END};
constexpr int UNCURL_ANIM[] = {4, 3, 2, 1, 0, ANIM_END};
constexpr int CURLED_FRAME = 4;

enum WalkerState : int { WALKER_WALK = 0, WALKER_CURLED = 1, WALKER_UNCURL = 2 };

// ---- bouncing spark ---------------------------------------------------------

constexpr int SPARK_SIZE = 8;
constexpr int SPARK_DRAW_OFFSET = -8;
constexpr int SPARK_SPEED = 2;
constexpr int SPARK_DIRECTIONS = 4;
constexpr int SPARK_DOWN_BIT = 1;
constexpr int SPARK_RIGHT_BIT = 2;
constexpr int GLOW_ANIM[] = {0, 1, 2, ANIM_END};

// ---- armoured crawler -------------------------------------------------------

// One pixel toward its facing, only onto floor and never into a wall; the
// creep animation plays either way.
void StepCreep(int slot, MonsterRecord& m) {
    if (m.animCounter % 2 == 0) {
        const int nx = m.x + (m.facing == 1 ? 1 : -1);
        const int feetY = m.y + m.height;
        if (TestMonsterWall(slot, nx, m.y) == 0 && IsAreaWallAtPixel(nx, feetY) &&
            IsAreaWallAtPixel(nx + m.width - 1, feetY)) {
            m.x = nx;
        }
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
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = 20;
        m.vanishOnHit = 0;
        m.attackDamage = g_monsterKinds[m.kind].attack;
        SetAttackBox(m, 0, m.x - 8, m.y + 8, 32, 16);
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

void SetCurledLook(MonsterRecord& m) {
    m.sheet = 1;
    m.notSolid = 1;
    m.invulnerable = 0;
    m.drawOffsetX = WALKER_CURLED_DRAW_OFFSET_X;
    m.drawOffsetY = 0;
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
        if (px < m.x + WALKER_TURN_LEFT) m.facing = 0;
        if (px > m.x + WALKER_TURN_RIGHT) m.facing = 1;
        // No wall or floor test: it walks through walls and over ledges.
        if (m.animCounter % step == 0) m.x += m.facing == 1 ? WALKER_STEP : -WALKER_STEP;
        m.frame = StepAnimation(WALK_ANIM, step, m.animCounter, TABLE_LOOPS).frame;
    }
    m.bodyBox = Rect{m.x, m.y, WALKER_W, WALKER_H};
    m.hurtBox = m.bodyBox;
}

void StepUncurl(MonsterRecord& m, int step) {
    SetCurledLook(m);
    const AnimationStep a = StepAnimation(UNCURL_ANIM, step, m.animCounter, TABLE_HOLDS);
    m.frame = a.frame;
    if (a.ended) {
        m.state = WALKER_WALK;
        m.animCounter = 0;
        m.facing = HeroCentreX() >= m.x + WALKER_FACE_AFTER_CURL ? 1 : 0;
    }
    m.bodyBox = Rect{m.x, m.y + WALKER_CURLED_BODY_Y, WALKER_W, WALKER_CURLED_BODY_H};
    m.hurtBox = Rect{m.x, m.y, WALKER_W, WALKER_H};
}

void StepCurled(MonsterRecord& m, int step) {
    SetCurledLook(m);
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
    m.bodyBox = Rect{m.x, m.y + WALKER_CURLED_BODY_Y, WALKER_W, WALKER_CURLED_BODY_H};
    m.hurtBox = m.bodyBox;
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
    m.width = ARMORED_W;
    m.height = ARMORED_H;
    m.drawOffsetX = ARMORED_DRAW_OFFSET_X;
    m.drawOffsetY = 0;
    m.bodyBox = Rect{m.x, m.y + ARMORED_BODY_Y, ARMORED_W, ARMORED_BODY_H};
    m.hurtBox = m.bodyBox;
    m.notSolid = 1;
    m.invulnerable = 0;
    if (WaitForPlayerZone(slot)) return;

    // It always deflects the sword; a longer guard set elsewhere runs down.
    if (m.guard < 2) m.guard = 1;

    if (m.state == ARMORED_WATCH) {
        ClearAttackBoxes(m);
        const int px = HeroCentreX();
        m.facing = px >= m.x + m.width / 2 ? 1 : 0;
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
    m.width = WALKER_W;
    m.height = WALKER_H;
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    m.bodyBox = Rect{m.x, m.y, WALKER_W, WALKER_H};
    m.hurtBox = m.bodyBox;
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
    m.width = SPARK_SIZE;
    m.height = SPARK_SIZE;
    m.drawOffsetX = SPARK_DRAW_OFFSET;
    m.drawOffsetY = SPARK_DRAW_OFFSET;
    m.bodyBox = Rect{m.x, m.y, SPARK_SIZE, SPARK_SIZE};
    m.hurtBox = m.bodyBox;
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
        m.facing = (d & SPARK_RIGHT_BIT) != 0 ? 1 : 0;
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

    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.bodyBox = Rect{m.x, m.y, SPARK_SIZE, SPARK_SIZE};
    m.hurtBox = m.bodyBox;
    m.hasHitPlayer = 0;  // it may hit again as soon as the hero's invincibility allows
    m.impactKind = IMPACT_LIGHT;
    m.knockback = 40;
    m.vanishOnHit = 0;
    if (OwnsItem(INV_CRAWLER_WARD)) {
        ClearAttackBoxes(m);
    } else {
        SetAttackBox(m, 0, m.x, m.y, SPARK_SIZE, SPARK_SIZE);
    }
    m.frame = StepAnimation(GLOW_ANIM, StepLength(KindParam(m, P3)), m.animCounter, TABLE_LOOPS).frame;
}
