// Moves that carry the hero forward: the combo swing and finisher, the dash
// attack and the counter dash.
#include "game/frame/frame.h"
#include "game/frame/sound_effects.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/hero/player_moves.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int32_t g_comboQueued;
int32_t g_comboLoopQueued;

namespace {

constexpr int COMBO_SWING_TABLE[] = {0, 1, 2, 3, 4, 4, 4, ANIM_END};
constexpr int COMBO_FINISHER_TABLE[] = {5, 6, 7, 8, 9, 9, 9, ANIM_END};
constexpr int DASH_ATTACK_TABLE[] = {0, 0, 1, 10, 10, 11, 11, 12, 12, 12, 13, 13, ANIM_END};
constexpr int COUNTER_DASH_TABLE[] = {15, 15, 15, 15, 15, 15, 15, 2, 2, 2, 2, ANIM_END};
constexpr int COUNTER_DASH_LENGTH = sizeof(COUNTER_DASH_TABLE) / sizeof(COUNTER_DASH_TABLE[0]);

constexpr int SLOT_WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);
constexpr int SLOT_GAUNTLET_TIER1 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_1);
constexpr int SLOT_GAUNTLET_TIER2 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2);
constexpr int SLOT_GAUNTLET_TIER3 = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_3);
constexpr int SLOT_GAUNTLET_SPECIAL = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL);

// Pixels a frame along the hero's facing.
constexpr int COMBO_SPEED = 2;
constexpr int DASH_ATTACK_SPEED = 6;
constexpr int DASH_ATTACK_SLOW_SPEED = 3;
constexpr int COUNTER_DASH_SPEED = 6;
constexpr int COUNTER_DASH_SLOW_SPEED = 3;
constexpr int COUNTER_DASH_SLOW_ENTRY = 2;
constexpr int COUNTER_DASH_END_FRAME = 2;

constexpr int DASH_ATTACK_FRAMES_PER_STEP = 3;
constexpr int PUSH_IMMUNE_FRAMES = 10;
constexpr int COUNTER_DASH_INVINCIBLE = 10;

// ---- blades, as they stand when the hero faces right -------------------------
constexpr ShapeBox COMBO_BLADE = {24, -8, 32, 40};  // wide, in front
constexpr ShapeBox DASH_BLADE = {8, 0, 48, 32};     // his whole front, at his height

// ---- the two links of the combo ----------------------------------------------
// The swing and the finisher run the same frame over their own rows: their
// frames, the entries where the swing starts, the blade is out and the swing
// closes (the hero stands still, and a remembered press hands over to the
// next link), the press they remember, what lets X be remembered, and the
// finisher's shockwave.
struct ComboLink {
    const int* table;
    int tableLength;
    int openEntry;   // swing sound; presses made before it are forgotten
    int bladeEntry;  // the blade is out
    int closeEntry;  // the ring of the blade; no step; the hand-over
    int32_t* queued;
    int queueGauntlet;    // besides the special gauntlet, the one that lets X be remembered
    int queueOnlyAction;  // only this action remembers X (ACTION_NONE: both rounds)
    bool mayShockwave;    // the special gauntlet's shockwave on the first frame
};

constexpr ComboLink COMBO_SWING = {
    COMBO_SWING_TABLE,
    sizeof COMBO_SWING_TABLE / sizeof(int),
    0,
    2,
    4,
    &g_comboQueued,
    SLOT_GAUNTLET_TIER1,
    ACTION_NONE,
    false,
};
constexpr ComboLink COMBO_FINISHER = {
    COMBO_FINISHER_TABLE,
    sizeof COMBO_FINISHER_TABLE / sizeof(int),
    5,
    7,
    9,
    &g_comboLoopQueued,
    SLOT_GAUNTLET_TIER3,
    ACTION_COMBO_THIRD,
    true,
};

// The chain: swing, finisher, swing again, finisher again. A finisher
// always hands over to the second round's swing.
int NextComboLink(int action) {
    switch (action) {
        case ACTION_COMBO_SECOND:
            return ACTION_COMBO_THIRD;
        case ACTION_COMBO_SECOND_AGAIN:
            return ACTION_COMBO_THIRD_AGAIN;
        default:
            return ACTION_COMBO_SECOND_AGAIN;
    }
}

int ComboFramesPerStep() {
    if (OwnsItem(SLOT_GAUNTLET_SPECIAL)) return 5;
    if (OwnsItem(SLOT_GAUNTLET_TIER2)) return 3;
    return 4;
}

// One frame of a combo link (it begins at moveCounter 1: the move that hands
// over sets 0 and counts it up once).
void StepComboLink(const ComboLink& link) {
    PlayerRecord& p = g_player;
    p.walkSpeed = COMBO_SPEED;
    if (p.moveCounter == 1) {
        AdvanceAttackId();
        p.framesPerStep = ComboFramesPerStep();
        if (link.mayShockwave) MaybeSpawnGauntletShockwave();  // before he turns
        p.movePower = RollSwordPower();
        TurnPlayerByKeys();
    }
    SetPlayerPose(POSE_COMBO);
    int dx = FacingSign(p.facing) * COMBO_SPEED;
    p.moveStun = SWORD_STUN;
    ClearPlayerAttackBoxes();
    const int entry = MoveTableEntry(link.table, link.tableLength);
    p.animFrame = entry;

    const bool actionMayQueue = link.queueOnlyAction == ACTION_NONE || p.action == link.queueOnlyAction;
    if (IsKeyPressed(GAME_KEY_X) && actionMayQueue &&
        (OwnsItem(link.queueGauntlet) || OwnsItem(SLOT_GAUNTLET_SPECIAL))) {
        *link.queued = 1;
    }
    if (entry == link.openEntry) {
        PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
        *link.queued = 0;  // a press in the first entry is too early
    } else if (entry == link.bladeEntry) {
        SetShapeMoveAttackBox(0, COMBO_BLADE);
    } else if (entry == link.closeEntry) {
        PlayMoveSound(SE_SHING, SWING_VOLUME);
        dx = 0;
        if (*link.queued == 1) {
            p.action = NextComboLink(p.action);
            p.moveCounter = 0;
        }
    }

    StepPlayerForward(dx, 0);
    SetStandardPlayerBoxes();
    AdvanceMoveTable(link.table, link.tableLength);
}

}  // namespace

void StepPlayerForward(int dx, int snap) {
    const int x = g_player.x;
    const int y = g_player.y;
    const int w = g_player.width;
    const int h = g_player.height;
    const bool blocked = IsWallAt(x + dx, y + PLAYER_SIDE_PROBE_Y) || IsWallAt(x + dx, y + h - 1) ||
                         IsWallAt(x + dx + w, y + PLAYER_SIDE_PROBE_Y) || IsWallAt(x + dx + w, y + h - 1);
    if (!blocked) {
        g_player.x = x + dx;
        return;
    }
    if (snap != 0) SnapPlayerToward(g_player.facing);
}

void StepComboSwing() { StepComboLink(COMBO_SWING); }

void StepComboFinisher() { StepComboLink(COMBO_FINISHER); }

void StepDashAttack() {
    PlayerRecord& p = g_player;
    p.moveStun = SWORD_STUN;
    // Every frame may turn the blade critical; once 100 it stays for the move.
    if (OwnsItem(SLOT_WEAPON_SPECIAL) && RollRandom(8) == 0) p.movePower = CRITICAL_POWER;
    SetPlayerPose(POSE_COMBO);
    int speed = DASH_ATTACK_SPEED;
    if (p.moveCounter == 0) {
        // The first frame's own roll replaces the one just made.
        AdvanceAttackId();
        p.movePower = RollSwordPower();
    }

    p.framesPerStep = DASH_ATTACK_FRAMES_PER_STEP;
    ClearPlayerAttackBoxes();
    const int entry = MoveEntry(DASH_ATTACK_TABLE);
    p.animFrame = entry;
    p.pushImmunity = PUSH_IMMUNE_FRAMES;
    switch (entry) {
        case 0:
            PlayMoveSound(SE_HERO_SWING, SWING_VOLUME);
            SetShapeMoveAttackBox(0, DASH_BLADE);
            break;
        case 11:
            SetShapeMoveAttackBox(0, DASH_BLADE);
            speed = DASH_ATTACK_SLOW_SPEED;
            break;
        case 12:
            PlayMoveSound(SE_SHING, SWING_VOLUME);
            speed = 0;
            p.pushImmunity = 0;
            break;
        case 13:
            speed = 0;
            p.pushImmunity = 0;
            break;
        default:
            break;
    }
    StepPlayerForward(FacingSign(p.facing) * speed, 1);
    SetStandardPlayerBoxes();
    AdvanceMove(DASH_ATTACK_TABLE);
}

void StepCounterDash() {
    PlayerRecord& p = g_player;
    p.groundState = GROUND_COUNTER_DASH;
    const int index = p.moveCounter;
    const int entry = (index >= 0 && index < COUNTER_DASH_LENGTH) ? COUNTER_DASH_TABLE[index] : ANIM_END;
    SetPlayerPose(POSE_BODY);
    p.animFrame = entry;
    p.pushImmunity = PUSH_IMMUNE_FRAMES;
    p.invincibility = COUNTER_DASH_INVINCIBLE;

    const int speed = entry == COUNTER_DASH_SLOW_ENTRY ? COUNTER_DASH_SLOW_SPEED : COUNTER_DASH_SPEED;
    StepPlayerForward(FacingSign(p.facing) * speed, 1);
    SetStandardPlayerBoxes();
    p.moveCounter += 1;

    if (entry == ANIM_END) {
        p.animFrame = COUNTER_DASH_END_FRAME;
        p.groundState = GROUND_STANDING;
        p.action = ACTION_NONE;
        p.pushImmunity = 0;
        p.invincibility = 0;
    }
}
