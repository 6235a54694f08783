// What a monster hit does to the hero: the knockback of an unguarded hit and
// the guard recoil of a guarded one.
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"

namespace {

constexpr int SLOT_SHIELD_TIER2 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_2);
constexpr int SLOT_SHIELD_SPECIAL = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL);

constexpr int KNOCKBACK_RISE_LAST = 11;  // the hero rises while the timer is at least this
constexpr int KNOCKBACK_STEP = 2;
constexpr int AFTER_KNOCKBACK_INVINCIBILITY = 2;
constexpr int AFTER_RECOIL_INVINCIBILITY = 10;
constexpr int RECOIL_SPEED_PUSH = 6;
constexpr int RECOIL_SPEED = 4;
constexpr int KNOCKBACK_HEAD_PROBE_Y = 6;  // a thrown hero's head row
constexpr int HURT_FRAME = 9;              // of the body sheet; 10 is the other thrown frame
constexpr int RECOIL_FRAME = 8;            // of the slash sheet

bool IsPushImpact(int kind) { return kind == IMPACT_PUSH || kind == IMPACT_HEAVY_PUSH; }

}  // namespace

void StepKnockback() {
    PlayerRecord& p = g_player;
    SetPlayerPose(POSE_BODY);
    p.stateTimer = 0;
    p.groundState = GROUND_STANDING;
    p.action = ACTION_NONE;
    ClearPlayerAttackBoxes();
    p.guard = 0;
    p.airVelocityX = 0;
    p.animFrame = HURT_FRAME;

    if (IsPushImpact(p.lastImpactKind)) {
        // Thrown along the attacker's facing: up first, then down, with the
        // two hurt frames taking turns every four frames.
        p.animFrame = HURT_FRAME + (p.knockbackTimer % 8) / 4;
        const int w = p.width;
        const int h = p.height;
        if (p.knockbackTimer >= KNOCKBACK_RISE_LAST) {
            const int head = p.y + KNOCKBACK_HEAD_PROBE_Y;
            if (!IsWallAt(p.x, head) && !IsWallAt(p.x + w - 1, head)) p.y -= KNOCKBACK_STEP;
        } else {
            const int below = p.y + h + 1;
            if (!IsWallAt(p.x, below) && !IsWallAt(p.x + w - 1, below)) p.y += KNOCKBACK_STEP;
        }
        p.walkSpeed = KNOCKBACK_STEP;
        SlidePlayer(p.lastHitByFacing, KNOCKBACK_STEP);
        SetStandardPlayerBoxes();
    }
    p.invincibility = AFTER_KNOCKBACK_INVINCIBILITY;
    p.knockbackTimer -= 1;
}

void StepGuardRecoil() {
    PlayerRecord& p = g_player;
    ClearPlayerAttackBoxes();

    // A double tap with the counter-dash shield turns the recoil into a rush.
    if (p.dashFlag == 1 && (OwnsItem(SLOT_SHIELD_TIER2) || OwnsItem(SLOT_SHIELD_SPECIAL))) {
        p.action = ACTION_COUNTER_DASH;
        p.guard = 0;
        p.invincibility = AFTER_RECOIL_INVINCIBILITY;
        p.moveCounter = 0;
        p.dashFlag = 0;
        return;
    }

    if (p.guardSlideFrames > 0) {
        const int speed = IsPushImpact(p.lastImpactKind) ? RECOIL_SPEED_PUSH : RECOIL_SPEED;
        p.walkSpeed = speed;
        SlidePlayer(p.lastHitByFacing, speed);
    }

    if (p.action != ACTION_NONE) {
        // The blow cancels a running move; the recoil picture replaces it.
        SetPlayerPose(POSE_SLASH);
        p.animFrame = RECOIL_FRAME;
        p.action = ACTION_NONE;
        p.moveCounter = 0;
    }

    SetStandardPlayerBoxes();
    p.guard -= 1;
    if (p.guardSlideFrames > 0) p.guardSlideFrames -= 1;
    if (p.guard == 1) {
        p.action = ACTION_NONE;
        p.guard = 0;
        p.invincibility = AFTER_RECOIL_INVINCIBILITY;
    }
}
