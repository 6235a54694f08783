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

bool IsPushImpact(int kind) { return kind == IMPACT_PUSH || kind == IMPACT_HEAVY_PUSH; }

}  // namespace

void StepKnockback() {
    PlayerRecord& p = g_player;
    p.pose = POSE_BODY;
    p.drawOffsetX = 0;
    p.drawOffsetY = 0;
    p.stateTimer = 0;
    p.groundState = GROUND_STANDING;
    p.action = ACTION_NONE;
    ClearPlayerAttackBoxes();
    p.guard = 0;
    p.airVelocityX = 0;
    p.animFrame = 9;

    if (IsPushImpact(p.lastImpactKind)) {
        p.animFrame = 9 + (p.knockbackTimer % 8) / 4;
        const int w = p.width;
        const int h = p.height;
        if (p.knockbackTimer >= KNOCKBACK_RISE_LAST) {
            if (!IsWallAt(p.x, p.y + 6) && !IsWallAt(p.x + w - 1, p.y + 6)) p.y -= KNOCKBACK_STEP;
        } else {
            if (!IsWallAt(p.x, p.y + h + 1) && !IsWallAt(p.x + w - 1, p.y + h + 1)) p.y += KNOCKBACK_STEP;
        }
        p.walkSpeed = KNOCKBACK_STEP;
        if (p.lastHitByFacing == 1) {
            if (!IsWallAt(p.x + w + 1, p.y + 8) && !IsWallAt(p.x + w + 1, p.y + h - 1)) {
                p.x += KNOCKBACK_STEP;
            } else {
                SnapPlayerRight();
            }
        } else {
            if (!IsWallAt(p.x - 2, p.y + 8) && !IsWallAt(p.x - 2, p.y + h - 1)) {
                p.x -= KNOCKBACK_STEP;
            } else {
                SnapPlayerLeft();
            }
        }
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
        const int w = p.width;
        const int h = p.height;
        p.walkSpeed = speed;
        if (p.lastHitByFacing == 1) {
            if (!IsWallAt(p.x + w - 1 + speed, p.y + 8) && !IsWallAt(p.x + w - 1 + speed, p.y + h - 1)) {
                p.x += speed;
            } else {
                SnapPlayerRight();
            }
        } else {
            if (!IsWallAt(p.x - speed, p.y + 8) && !IsWallAt(p.x - speed, p.y + h - 1)) {
                p.x -= speed;
            } else {
                SnapPlayerLeft();
            }
        }
    }

    if (p.action != ACTION_NONE) {
        // The blow cancels a running move; the recoil picture replaces it.
        p.pose = POSE_SLASH;
        SetMoveDrawOffsets(-24);
        p.animFrame = 8;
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
