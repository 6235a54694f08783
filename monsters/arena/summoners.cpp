// The minion summoner and the chain caster. Neither strikes with a box of its
// own: the damage comes from the minions, bolts, breath and chains they
// create, each spawned into the first free record (none free: no child, the
// steps around the spawn still happen). The brood mother is in
// brood_mother.cpp.
#include "monsters/arena/summoners.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/children/child_objects.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

constexpr int SUMMONER_SOUND_VOLUME = 180;

// ---- minion summoner ---------------------------------------------------------

// The minion summoner's states.
enum MinionSummonerState : int {
    SUMMONER_SUMMONING = 1,
    SUMMONER_FIRING_BOLT = 2,  // the bolt summoner only
};

constexpr int SUMMON_WINDOW = 20;  // timer values that show the summoning
constexpr int SUMMON_EVERY = 8;
constexpr int SUMMON_ANIM_STEP = 6;
constexpr int BOLT_ANIM_STEP = 4;
constexpr int BOLT_TIMER = 40;
constexpr int BOLT_STATE_END = 100;
constexpr int BOLT_FIRST_FRAME = 2;  // frames 2 and 3 while it charges
constexpr int BOLT_SHOT_FRAME = 1;

// A 40 x 40 summoner standing in the middle of its box; its one picture
// needs no offset, so it never writes one.
constexpr int SUMMONER_WIDTH = 40;
constexpr int SUMMONER_HEIGHT = 40;
constexpr ShapeBox SUMMONER_BOX = {8, 8, 24, 32};

// A minion rises from above its head, whichever way it faces.
constexpr int MINION_X = 12;
constexpr int MINION_Y = -8;

// The bolt, 32 wide, leaves from the summoner's front on the hero's side, 16
// below its top: 16 from its left edge toward the right.
constexpr int BOLT_WIDTH = 32;
constexpr int BOLT_AHEAD = 16;
constexpr int BOLT_DROP = 16;

int MinionLimit(const MonsterRecord& m) { return m.kind == MONSTER_BOLT_SUMMONER ? 6 : 4; }

void RunSummoning(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (m.timer < SUMMON_WINDOW) {
        if (m.animCounter < 0) m.animCounter = 0;
        m.animCounter %= 2 * SUMMON_ANIM_STEP;
        m.frame = m.animCounter / SUMMON_ANIM_STEP;
        m.animCounter = (m.animCounter + 1) % (2 * SUMMON_ANIM_STEP);
        if (m.timer % SUMMON_EVERY == 0 && m.childCount < MinionLimit(m)) {
            ++m.childCount;  // counted before the spawn: a call with no room still counts
            MonsterRecord* minion = SpawnChild(MONSTER_MINION, m.x + MINION_X, m.y + MINION_Y);
            if (minion != nullptr) {
                minion->parent = slot;
                minion->state = MINION_STATE_RISE;
            }
            PlayFighterSound(m, SE_SHING, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        }
    }
    const int cycle = StepParam(m);
    if (m.timer < 0) m.timer = 0;
    m.timer = (m.timer % cycle + 1) % cycle;
}

// The summoner does not turn while it fires: the bolt's way is taken from
// the hero's side at the shot.
void RunBolt(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (m.animCounter < 0) m.animCounter = 0;
    m.animCounter %= 2 * BOLT_ANIM_STEP;
    m.frame = m.animCounter / BOLT_ANIM_STEP + BOLT_FIRST_FRAME;
    m.animCounter = (m.animCounter + 1) % (2 * BOLT_ANIM_STEP);
    ++m.timer;
    if (m.timer > BOLT_STATE_END) {
        m.frame = 0;
        m.timer = 0;
        m.state = SUMMONER_SUMMONING;
        return;
    }
    if (m.timer == BOLT_TIMER) {
        m.frame = BOLT_SHOT_FRAME;
        PlayFighterSound(m, SE_THROWN_FORCE, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        const int facing = FacingToward(HeroCentreX() >= CentreX(m));
        const int x = m.x + MirrorOffsetX(BOLT_AHEAD, BOLT_WIDTH, m.width, facing);
        SpawnOwnedChild(MONSTER_STRAIGHT_BOLT, slot, x, m.y + BOLT_DROP, facing);
    }
    if (m.timer > BOLT_TIMER) m.frame = BOLT_SHOT_FRAME;
}

// ---- chain caster ------------------------------------------------------------

constexpr int CASTER_IDLE[] = {0, 0, 1, 1, 0, 0, 2, 2, ANIM_END};
constexpr int CASTER_STEP_TOWARD[] = {3, 4, 5, 6, 7, 8, 9, 10, ANIM_END};
constexpr int CASTER_STEP_AWAY[] = {9, 8, 7, 6, 5, 4, 3, 10, ANIM_END};
constexpr int CASTER_BREATH_WINDUP[] = {1, 0, 16, 17, 16, 17, 16, 17, 18, ANIM_END};
constexpr int CASTER_CHAIN_WINDUP[] = {1, 0, 2, 11, 12, 13, 12, 11, 0, 15, ANIM_END};
constexpr int CASTER_CHAIN_HOLD[] = {14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 15, 15, ANIM_END};

constexpr int CASTER_BREATH_REACH = 72;
constexpr int CASTER_BREATH_FRAME = 18;
constexpr int CASTER_CHAIN_FRAME = 15;
constexpr int CASTER_BREATH_FRAMES = 50;
constexpr int CASTER_HOLD_STEP = 4;

// ---- shapes, facing right: a 56 x 48 caster -------------------------------------
// Its figure stands in the right-hand 48 pixels of the record whichever way
// it faces: its boxes are placed as written, not mirrored (the opening's
// mirrored boxes are set again at once). Its picture, mirrored, is drawn 16
// pixels left of the record facing left: a mirror about 72 pixels, not the
// sheet's 80-pixel tiles, as the figure stands off the record's middle.
constexpr ShapeBox CASTER_BOX = {8, 0, 48, 48};
constexpr MonsterShape CASTER_SHAPE = {56, 48, CASTER_BOX, CASTER_BOX, {0, -8, 72}};
// Holding the chain out, it reaches back 16 pixels further: this box is
// mirrored like any other.
constexpr ShapeBox CHAIN_HOLD_BOX = {0, 0, 72, 48};

// The breath (48 wide) leaves from its mouth, 16 below its top: facing right
// from its front edge, facing left with its far edge on the body's left edge
// (x + 8). Off the record's middle like the picture, that is a mirror about
// 40 pixels, not the breath's 48.
constexpr int BREATH_AHEAD = 56;
constexpr int BREATH_MIRROR_WIDTH = 40;
constexpr int BREATH_DROP = 16;
// The chain's anchor, 8 below its top: 112 pixels right of its left edge
// facing right, 48 left of it facing left. No width mirrors the one onto the
// other, so both are kept as the caster casts them.
constexpr UnmirroredX CHAIN_ANCHOR = {112, -48};
constexpr int CHAIN_DROP = 8;

bool Breathes(int kind) {
    return kind == MONSTER_BREATHING_CASTER_0 || kind == MONSTER_BREATHING_CASTER_1 ||
           kind == MONSTER_GAUNTLET_THIRD_FIGHTER;
}

void PlaceCasterBoxes(MonsterRecord& m) { m.bodyBox = m.hurtBox = PlaceFixedBox(m, CASTER_BOX); }

// The chain caster's states.
enum ChainCasterState : int {
    CHAIN_CASTER_IDLE = FIGHTER_IDLE,
    CHAIN_CASTER_STEP_TOWARD = FIGHTER_STEP_TOWARD,
    CHAIN_CASTER_STEP_AWAY = FIGHTER_STEP_AWAY,
    CHAIN_CASTER_BREATH_WINDUP = 4,
    CHAIN_CASTER_BREATHING = 5,
    CHAIN_CASTER_CHAIN_WINDUP = 6,
    CHAIN_CASTER_CHAIN_OUT = 7,
};

// The breath's and the chain's wind-up: the table plays until its entry in
// force is the casting frame; then the sound, and the child of `kind` at
// (x, y), owned by the caster and facing its way, and the casting frame
// shown from a counter started over. True on the frame it casts.
template <int N>
bool CastAfterWindUp(int slot, const int (&table)[N], int step, int castFrame, int kind, int x, int y) {
    MonsterRecord& m = g_monsters[slot];
    if (TableEntry(m, table, step) != castFrame) {
        PlayTable(m, table, step);
        return false;
    }
    PlayFighterSound(m, SE_BREATH, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
    SpawnOwnedChild(kind, slot, x, y, m.facing);
    m.frame = castFrame;
    m.animCounter = 0;
    return true;
}

// Faces the hero and may choose a walk or a cast, which runs at once.
void CasterIdle(MonsterRecord& m) {
    FaceHero(m);
    PlaceMonsterPicture(m, CASTER_SHAPE.picture);
    m.sheet = 0;
    if (m.animCounter == 0) ChooseWalk(m);
    if (RollRandom(KindParam(m, P3)) == 0) {
        const int hx = HeroCentreX();
        const bool near = m.x - CASTER_BREATH_REACH < hx && hx < m.x + CASTER_BREATH_REACH + m.width;
        m.state = Breathes(m.kind) && near ? CHAIN_CASTER_BREATH_WINDUP : CHAIN_CASTER_CHAIN_WINDUP;
        m.animCounter = 0;
    }
}

void RunChainCaster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int step = StepParam(m);
    if (m.state == CHAIN_CASTER_IDLE) CasterIdle(m);
    switch (m.state) {
        case CHAIN_CASTER_IDLE:
            PlayTable(m, CASTER_IDLE, step);
            break;
        case CHAIN_CASTER_STEP_TOWARD:
        case CHAIN_CASTER_STEP_AWAY:
            m.sheet = 0;
            WalkFighter(slot, step, CASTER_STEP_TOWARD, CASTER_STEP_AWAY);
            break;
        case CHAIN_CASTER_BREATH_WINDUP:
            if (CastAfterWindUp(slot, CASTER_BREATH_WINDUP, step, CASTER_BREATH_FRAME, MONSTER_BREATH,
                                AheadX(m, BREATH_AHEAD, BREATH_MIRROR_WIDTH), m.y + BREATH_DROP)) {
                m.timer = 0;
                m.state = CHAIN_CASTER_BREATHING;
            }
            break;
        case CHAIN_CASTER_BREATHING:
            m.frame = CASTER_BREATH_FRAME;
            ++m.timer;
            if (m.timer > CASTER_BREATH_FRAMES) {
                m.animCounter = 0;
                m.state = CHAIN_CASTER_IDLE;
            }
            break;
        case CHAIN_CASTER_CHAIN_WINDUP:
            if (CastAfterWindUp(slot, CASTER_CHAIN_WINDUP, step, CASTER_CHAIN_FRAME, MONSTER_EXTENDING_CHAIN,
                                UnmirroredAheadX(m, CHAIN_ANCHOR), m.y + CHAIN_DROP)) {
                m.state = CHAIN_CASTER_CHAIN_OUT;
            }
            break;
        case CHAIN_CASTER_CHAIN_OUT:
            PlayTable(m, CASTER_CHAIN_HOLD, CASTER_HOLD_STEP);
            break;
        default:
            break;
    }
    if (m.state == CHAIN_CASTER_CHAIN_OUT) {
        m.bodyBox = m.hurtBox = PlaceMonsterBox(m, CHAIN_HOLD_BOX);
    } else {
        PlaceCasterBoxes(m);
    }
}

}  // namespace

// Shown and solid in its one shape; it writes no picture offset, arms no
// box and leaves its invulnerability as it is, so its opening is not the
// usual one.
void UpdateMinionSummoner(int slot) {
    if (slot < FIRST_MONSTER_SLOT || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = SUMMONER_WIDTH;
    m.height = SUMMONER_HEIGHT;
    m.bodyBox = m.hurtBox = PlaceMonsterBox(m, SUMMONER_BOX);
    m.notSolid = 0;
    if (SleepOutsideHeroZone(slot)) return;
    if (m.state == SUMMONER_SUMMONING) {
        FaceHero(m);
        m.frame = 0;
        if (m.kind == MONSTER_BOLT_SUMMONER && RollRandom(KindParam(m, P5)) == 0) {
            m.state = SUMMONER_FIRING_BOLT;
            m.animCounter = 0;
            m.timer = 0;
        }
        RunSummoning(slot);
    }
    if (m.state == SUMMONER_FIRING_BOLT) RunBolt(slot);
}

void UpdateChainCaster(int slot) {
    if (slot < FIRST_MONSTER_SLOT || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, CASTER_SHAPE);
    PlaceCasterBoxes(m);
    if (SleepOutsideHeroZone(slot)) return;
    RunChainCaster(slot);
}
