// Arena duellists: the plain duellist's single swing, the flurry duellist's
// low and high cuts (and kind 32's heavy strikes), and the mirror duellist,
// whose walk, backstep and combos follow the hero's boots and gauntlets.
#include "monsters/arena/duellists.h"

#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

enum DuellistState : int {
    DUEL_ASLEEP = FIGHTER_ASLEEP,
    DUEL_IDLE = FIGHTER_IDLE,
    DUEL_STEP_TOWARD = FIGHTER_STEP_TOWARD,
    DUEL_STEP_AWAY = FIGHTER_STEP_AWAY,
    DUEL_ATTACK = 4,
    DUEL_LOW_STRIKE = 5,   // kind 32 only
    DUEL_HIGH_STRIKE = 6,  // kind 32 only
};

constexpr int E = ANIM_END;

// ---- frame tables (sheet 0 for idling and walking, sheet 1 for attacks) ----
// The swaying idle and the walk are the fighters' own (fighter_steps.h).
constexpr int PLAIN_IDLE[] = {0, 1, 0, 2, E};
constexpr int PLAIN_SWING[] = {0, 1, 1, 1, 1, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, E};
constexpr int FLURRY[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1,              //
                          2, 2, 3, 3, 4, 4, 5, 5, 2, 2, 3, 3, 4, 4,  //
                          5, 5, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 1, 1, E};
constexpr int LOW_STRIKE[] = {0, 0, 0, 0, 0,                       //
                              6, 6, 7, 7, 6, 6, 7, 7, 6, 6, 7, 7,  //
                              6, 6, 7, 7, 6, 6, 7, 7, 6, 6, 7, 7,  //
                              1, 2, 2, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, E};
constexpr int HIGH_STRIKE[] = {0, 0, 0, 0,                          //
                               6, 6, 7, 7, 6, 6, 7, 7, 6, 6, 7, 7,  //
                               6, 6, 7, 7, 6, 6, 7, 7, 6, 6, 7, 7,  //
                               1, 4, 4, 5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, E};
constexpr int MIRROR_STEP_TOWARD[] = {3, 4, 5, 6, 7, 8, 9, 10, E};
constexpr int MIRROR_STEP_AWAY[] = {9, 8, 7, 6, 5, 4, 3, 10, E};
constexpr int MIRROR_BACKSTEP[] = {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, E};
constexpr int MIRROR_SLASH[] = {0, 0, 0, 0, 0, 1, 10, 3, 4, 4, 4, 4, 4, 4, 4, E};
constexpr int MIRROR_DOUBLE[] = {0, 0, 0,  0, 0,                    //
                                 1, 2, 3,  4, 4, 5, 6, 7, 8, 9, 9,  //
                                 0, 1, 10, 3,                       //
                                 4, 4, 4,  4, 4, 4, 4, 4, 4, 4, E};
constexpr int MIRROR_TRIPLE[] = {0, 0, 0,  0, 0,                       //
                                 1, 2, 3,  4, 4, 5, 6, 7, 8, 9, 9,     //
                                 0, 1, 2,  3, 4, 4, 5, 6, 7, 8, 9, 9,  //
                                 0, 1, 10, 3,                          //
                                 4, 4, 4,  4, 4, 4, 4, 4, 4, 4, E};

static_assert(sizeof PLAIN_SWING / sizeof(int) == 20);
static_assert(sizeof FLURRY / sizeof(int) == 39);
static_assert(sizeof LOW_STRIKE / sizeof(int) == 45);
static_assert(sizeof HIGH_STRIKE / sizeof(int) == 44);
static_assert(sizeof MIRROR_BACKSTEP / sizeof(int) == 14);
static_assert(sizeof MIRROR_SLASH / sizeof(int) == 16);
static_assert(sizeof MIRROR_DOUBLE / sizeof(int) == 31);
static_assert(sizeof MIRROR_TRIPLE / sizeof(int) == 43);

// The heavy strikes' blow lands on this entry of their tables.
constexpr int HEAVY_BLOW_ENTRY = 29;

constexpr int BACKSTEP_PIXELS = 6;
constexpr int LUNGE_PIXELS = 4;
constexpr int MIN_MIRROR_ATTACK_STEP = 2;
constexpr int MIRROR_REACH = 40;  // how near the hero starts a backstep

// Equipment the mirror duellist copies.
constexpr int GAUNTLET_DOUBLE_COMBO = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_1);  // 34
constexpr int GAUNTLET_QUICK = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2);         // 40
constexpr int GAUNTLET_TRIPLE_COMBO = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_3);  // 46
constexpr int GAUNTLET_SLOW = EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL);    // 52
constexpr int BOOTS_QUICK = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2);               // 41
constexpr int BOOTS_BACKSTEP = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3);            // 47
constexpr int BOOTS_SLOW = EquipSlot(EQUIP_BOOTS, EQUIP_TIER_SPECIAL);          // 53
static_assert(GAUNTLET_DOUBLE_COMBO == 34 && GAUNTLET_QUICK == 40 && GAUNTLET_TRIPLE_COMBO == 46 &&
              GAUNTLET_SLOW == 52 && BOOTS_QUICK == 41 && BOOTS_BACKSTEP == 47 && BOOTS_SLOW == 53);

// ---- shapes, facing right: a 24 x 40 body in the middle of the record --------
// Idle and walking pictures come from sheet 0, attacks from sheet 1; a
// left-facing duellist draws them mirrored across its middle.

constexpr ShapeBox PLAIN_BODY = {4, 0, 24, 40};
constexpr MonsterShape PLAIN_SHAPE = {32, 40, PLAIN_BODY, PLAIN_BODY, {0, 0, 48}};
constexpr MonsterShape FLURRY_SHAPE = {32, 40, PLAIN_BODY, PLAIN_BODY, {0, -8, 48}};
constexpr PicturePlace PLAIN_SWING_PICTURE = {-8, -16, 88};
constexpr PicturePlace FLURRY_ATTACK_PICTURE = {0, -8, 88};
constexpr ShapeBox PLAIN_BLADE = {24, -16, 56, 56};
constexpr ShapeBox FLURRY_LOW_CUT = {24, 16, 56, 24};
constexpr ShapeBox FLURRY_HIGH_CUT = {24, 0, 64, 24};

constexpr ShapeBox MIRROR_BODY = {20, 0, 24, 40};
constexpr MonsterShape MIRROR_SHAPE = {64, 40, MIRROR_BODY, MIRROR_BODY, {16, 0, 48}};
constexpr PicturePlace MIRROR_ATTACK_PICTURE = {16, -16, 80};
constexpr ShapeBox MIRROR_BLADE = {40, -16, 56, 56};

// A step of the plain and flurry duellists' walk: 2 pixels forward or back
// on the first frame of each table entry; the facing stays.
void Walk(int slot, int step) { WalkFighter(slot, step, STEP_TOWARD, STEP_AWAY); }

// ---- plain duellist ----------------------------------------------------------

// A new state starts on the next frame.
bool PlainIdle(MonsterRecord& m, int step) {
    FaceHero(m);
    PlaceMonsterPicture(m, PLAIN_SHAPE.picture);
    m.sheet = 0;
    PlayTable(m, PLAIN_IDLE, 3 * step);
    if (m.animCounter == 0 && ChooseWalk(m)) return false;
    if (RollRandom(KindParam(m, P3)) == 0) {
        m.hasHitPlayer = 0;
        m.state = DUEL_ATTACK;
        m.animCounter = 0;
    }
    return false;
}

// One swing; the blade is out only while frame 3 shows.
void PlainSwing(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    SetBlow(m, KindAttack(m), IMPACT_PUSH, PUSH_KNOCKBACK);
    PlaceMonsterPicture(m, PLAIN_SWING_PICTURE);
    SetShapeAttackBox(m, 0, PLAIN_BLADE);
    m.sheet = 1;
    PlayTable(m, PLAIN_SWING, step);
    if (m.frame == 2) PlayFighterSound(m, SE_MONSTER_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
    if (m.frame != 3) ClearAttackBoxes(m);
}

// ---- flurry duellist ---------------------------------------------------------

// The chosen state takes its first step in this same frame; while it stays
// idle, the duellist sways.
bool FlurryIdle(MonsterRecord& m, int step) {
    FaceHero(m);
    PlaceMonsterPicture(m, FLURRY_SHAPE.picture);
    m.sheet = 0;
    if (m.animCounter == 0) ChooseWalk(m);
    if (RollRandom(KindParam(m, P3)) == 0) {
        m.state = DUEL_ATTACK;
        m.animCounter = 0;
        const int r2 = RollRandom(5);
        if (m.kind == MONSTER_FLURRY_DUELLIST_1) {
            if (r2 == 0) m.state = DUEL_LOW_STRIKE;
            if (r2 == 1) m.state = DUEL_HIGH_STRIKE;
        }
    }
    if (m.state != DUEL_IDLE) return true;
    PlayTable(m, SWAYING_IDLE, step);
    return false;
}

void FlurryAttack(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    const bool heavy = m.state != DUEL_ATTACK;
    m.sheet = 1;
    m.vanishOnHit = 0;
    PlaceMonsterPicture(m, FLURRY_ATTACK_PICTURE);
    if (heavy) {
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = PUSH_KNOCKBACK;
        m.attackDamage = ScaledAttack(KindAttack(m), 2, 1);
    } else {
        m.impactKind = IMPACT_LIGHT;
        m.knockback = 3 * step;
        m.attackDamage = KindAttack(m);
    }
    int f = 0;
    if (m.state == DUEL_ATTACK) f = TableEntry(m, FLURRY, step);
    if (m.state == DUEL_LOW_STRIKE) f = TableEntry(m, LOW_STRIKE, step);
    if (m.state == DUEL_HIGH_STRIKE) f = TableEntry(m, HIGH_STRIKE, step);
    if (heavy && m.animCounter / step == HEAVY_BLOW_ENTRY) {
        PlayFighterSound(m, SE_MONSTER_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
    }
    if ((!heavy && (f == 2 || f == 4)) || (heavy && f == 6)) {
        PlayFighterSound(m, SE_HEAVY_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
    }
    if (f == 2) {  // low cut
        m.hasHitPlayer = 0;
        SetShapeAttackBox(m, 0, FLURRY_LOW_CUT);
    } else if (f == 4) {  // high cut
        m.hasHitPlayer = 0;
        SetShapeAttackBox(m, 0, FLURRY_HIGH_CUT);
    }
    if (m.state == DUEL_ATTACK)
        PlayTable(m, FLURRY, step);
    else if (m.state == DUEL_LOW_STRIKE)
        PlayTable(m, LOW_STRIKE, step);
    else
        PlayTable(m, HIGH_STRIKE, step);
}

// ---- mirror duellist ---------------------------------------------------------

void RaiseGuard(MonsterRecord& m) {
    if (m.guard <= 1) m.guard = 1;
}

int MirrorWalkStep(int p4) {
    int s = p4;
    if (OwnsItem(BOOTS_QUICK)) s = p4 - 1;
    if (OwnsItem(BOOTS_SLOW)) s = p4 + 1;
    return StepFrames(s);
}

int MirrorAttackStep(int p4) {
    int a = p4;
    if (OwnsItem(GAUNTLET_QUICK)) a = p4 - 1;
    if (OwnsItem(GAUNTLET_SLOW)) a = p4 + 1;
    return a < MIN_MIRROR_ATTACK_STEP ? MIN_MIRROR_ATTACK_STEP : StepFrames(a);
}

// As the flurry duellist's idle: the chosen state runs at once.
bool MirrorIdle(MonsterRecord& m, int step) {
    FaceHero(m);
    PlaceMonsterPicture(m, MIRROR_SHAPE.picture);
    m.sheet = 0;
    RaiseGuard(m);
    if (m.animCounter == 0) ChooseWalk(m);
    const int hx = HeroCentreX();
    if (OwnsItem(BOOTS_BACKSTEP) && m.x - MIRROR_REACH < hx && hx < m.x + MIRROR_REACH + m.width) {
        if (RollRandom(2) == 0) {
            m.state = DUEL_STEP_AWAY;
            m.animCounter = 0;
        }
    }
    if (RollRandom(KindParam(m, P3)) == 0) {
        m.hasHitPlayer = 0;
        m.state = DUEL_ATTACK;
        m.animCounter = 0;
    }
    if (m.state != DUEL_IDLE) return true;
    PlayTable(m, SWAYING_IDLE, step);
    return false;
}

void MirrorWalk(int slot, int p4) {
    MonsterRecord& m = g_monsters[slot];
    const int step = MirrorWalkStep(p4);
    const bool backstep = m.state == DUEL_STEP_AWAY && OwnsItem(BOOTS_BACKSTEP);
    if (m.animCounter % step == 0) {
        if (m.state == DUEL_STEP_TOWARD) {
            m.guard = 0;
            MoveFighter(slot, Forward(m, WALK_PIXELS));
        } else if (backstep) {
            RaiseGuard(m);
            MoveFighter(slot, Forward(m, -BACKSTEP_PIXELS));
        } else {
            m.guard = 0;
            MoveFighter(slot, Forward(m, -WALK_PIXELS));
        }
    }
    if (m.state == DUEL_STEP_TOWARD) {
        PlayTable(m, MIRROR_STEP_TOWARD, step);
    } else if (backstep) {
        PlayTable(m, MIRROR_BACKSTEP, step);
    } else {
        PlayTable(m, MIRROR_STEP_AWAY, step);
    }
}

template <int N>
void MirrorCombo(int slot, const int (&table)[N], int a) {
    MonsterRecord& m = g_monsters[slot];
    const int f = TableEntry(m, table, a);
    if (m.animCounter % a == 0) {
        if (f != 3 && f != 4 && f != 8 && f != 9) MoveFighter(slot, Forward(m, LUNGE_PIXELS));
        if (f == 1 || f == 6) PlayFighterSound(m, SE_MONSTER_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_RESTART);
    }
    if (f == 10) {  // the finisher
        m.attackDamage = ScaledAttack(KindAttack(m), 2, 1);
        m.knockback = PUSH_KNOCKBACK;
        m.impactKind = IMPACT_PUSH;
    } else {
        m.attackDamage = KindAttack(m);
        m.knockback = 4 * a;
        m.impactKind = IMPACT_LIGHT;
    }
    m.vanishOnHit = 0;
    PlaceMonsterPicture(m, MIRROR_ATTACK_PICTURE);
    if (f == 2 || f == 7 || f == 10) SetShapeAttackBox(m, 0, MIRROR_BLADE);
    PlayTable(m, table, a);
}

void MirrorAttack(int slot, int p4) {
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 1;
    const int a = MirrorAttackStep(p4);
    if (OwnsItem(GAUNTLET_TRIPLE_COMBO)) {
        MirrorCombo(slot, MIRROR_TRIPLE, a);
    } else if (OwnsItem(GAUNTLET_DOUBLE_COMBO)) {
        MirrorCombo(slot, MIRROR_DOUBLE, a);
    } else {
        MirrorCombo(slot, MIRROR_SLASH, a);
    }
}

// What sets one duellist apart from the others: its shape, whether its
// attack boxes outlive a frame, and its idle, walk and attack steps.
struct DuellistStyle {
    MonsterShape shape;
    AttackBoxesAtOpening attackBoxes;
    // Faces the hero and may choose a walk or an attack; true when the chosen
    // state takes its first step in this same frame.
    bool (*idle)(MonsterRecord& m, int step);
    void (*walk)(int slot, int step);
    void (*attack)(int slot, int step);
};

// The plain duellist keeps its attack boxes: its swing clears them itself.
constexpr DuellistStyle PLAIN_DUELLIST = {PLAIN_SHAPE, KEEP_ATTACK_BOXES, PlainIdle, Walk, PlainSwing};
constexpr DuellistStyle FLURRY_DUELLIST = {FLURRY_SHAPE, CLEAR_ATTACK_BOXES, FlurryIdle, Walk, FlurryAttack};
constexpr DuellistStyle MIRROR_DUELLIST = {MIRROR_SHAPE, CLEAR_ATTACK_BOXES, MirrorIdle, MirrorWalk, MirrorAttack};

// One frame of any duellist: the opening, the zone rule, the state step, and
// the body set again where the step left it.
void RunDuellist(int slot, const DuellistStyle& style) {
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, style.shape, style.attackBoxes);
    if (SleepOutsideHeroZone(slot)) return;
    const int step = StepParam(m);
    const bool runsNow = m.state != DUEL_IDLE || style.idle(m, step);
    if (runsNow) {
        if (m.state == DUEL_STEP_TOWARD || m.state == DUEL_STEP_AWAY) {
            style.walk(slot, step);
        } else if (m.state == DUEL_ATTACK || m.state == DUEL_LOW_STRIKE || m.state == DUEL_HIGH_STRIKE) {
            style.attack(slot, step);
        }
    }
    PlaceMonsterBoxes(m, style.shape);
}

}  // namespace

void UpdateKind29Duelist(int slot) { RunDuellist(slot, PLAIN_DUELLIST); }

void UpdateKind31Duelist(int slot) { RunDuellist(slot, FLURRY_DUELLIST); }

void UpdateMirrorDuelist(int slot) { RunDuellist(slot, MIRROR_DUELLIST); }
