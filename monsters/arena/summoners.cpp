// Arena summoners and casters. None of them strikes with a box of its own:
// the damage comes from the young, minions, bolts, breath and chains they
// create, each spawned into the first free record (none free: no child, the
// steps around the spawn still happen).
#include "monsters/arena/summoners.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/children/child_objects.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

constexpr int SUMMONER_SOUND_VOLUME = 180;

// Spawns `kind` into the first free record; the new record, or null when
// no record was free (or the spawn did not take).
MonsterRecord* SpawnChild(int kind, int x, int y) {
    const int child = FindFreeMonsterSlot();
    if (child == 0) return nullptr;
    SpawnMonster(kind, child, x, y);
    MonsterRecord* c = FindLiveMonster(child);
    if (c == nullptr || c->kind != kind) return nullptr;
    return c;
}

void SetBoxes(MonsterRecord& m, Rect body, Rect hurt) {
    m.bodyBox = body;
    m.hurtBox = hurt;
}
void SetBox(MonsterRecord& m, int x, int y, int w, int h) { SetBoxes(m, Rect{x, y, w, h}, Rect{x, y, w, h}); }

// ---- brood mother ------------------------------------------------------------

constexpr int BROOD_IDLE[] = {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 4, 4, 5, 5, 4, 4, ANIM_END};
constexpr int BROOD_CRAWL_ON[] = {0, 1, 3, 2, 1, 0, 4, 5, 4, 1, ANIM_END};
constexpr int BROOD_CRAWL_BACK[] = {0, 4, 6, 5, 4, 0, 1, 2, 1, 0, 4, ANIM_END};
constexpr int BROOD_STRETCH[] = {0, 0, 1, 1, 2, 2, ANIM_END};
constexpr int BROOD_CONTRACT[] = {2, 2, 1, 0, ANIM_END};
constexpr int BROOD_TURN[] = {8, 7, 0, 7, ANIM_END};

constexpr int BROOD_CEILING_OFFSET = 9;  // sheet 0 frames of the hanging mother
constexpr int BROOD_LOW_OFFSET = 4;      // sheet 1 frames of the upper stretch
constexpr int BROOD_CLIMB_STEP = 4;
constexpr int BROOD_WALL_PROBE = 36;
constexpr int BROOD_REACH = 32;  // the stretch's length, gained on arrival
constexpr int BROOD_CRAWL_STEP = 4;
constexpr int BROOD_CEILING_CYCLES = 10;
constexpr int BROOD_REST_CYCLES = 2;
constexpr int BROOD_YOUNG_KINDS_HIGH = 5;  // young laid from the ceiling: kinds 0..5
constexpr int BROOD_YOUNG_KINDS_LOW = 4;   // young of the burst: kinds 0..4
constexpr int BROOD_BURST = 6;
constexpr int BROOD_YOUNG_STATE = 2;  // the young's hop
constexpr int BURST_PLACE[BROOD_BURST][2] = {{8, 16}, {16, 8}, {24, 0}, {32, 0}, {40, 8}, {48, 16}};

void SetBroodLook(MonsterRecord& m, int sheet, int dx, int dy) {
    m.sheet = sheet;
    m.drawOffsetX = dx;
    m.drawOffsetY = dy;
}

// Box of the stretch on the floor and on arrival at it (frames 0..2).
void SetFloorStretchBox(MonsterRecord& m, int frame) {
    if (frame == 0)
        SetBox(m, m.x + 16, m.y, 32, 32);
    else if (frame == 1)
        SetBox(m, m.x + 16, m.y - 16, 32, 48);
    else
        SetBox(m, m.x + 24, m.y - 32, 16, 64);
}

void SetCeilingArrivalBox(MonsterRecord& m, int frame) {
    if (frame == 4)
        SetBox(m, m.x + 16, m.y - 32, 32, 32);
    else if (frame == 5)
        SetBox(m, m.x + 16, m.y - 32, 32, 48);
    else
        SetBox(m, m.x + 24, m.y - 32, 16, 64);
}

void SetDownStretchBox(MonsterRecord& m, int frame) {
    if (frame == 4)
        SetBox(m, m.x + 16, m.y, 32, 32);
    else if (frame == 5)
        SetBox(m, m.x + 16, m.y, 32, 48);
    else
        SetBox(m, m.x + 24, m.y, 16, 64);
}

void SetFloorArrivalBox(MonsterRecord& m, int frame) {
    if (frame == 0)
        SetBox(m, m.x + 16, m.y + 32, 32, 32);
    else if (frame == 1)
        SetBox(m, m.x + 16, m.y + 16, 32, 48);
    else
        SetBox(m, m.x + 24, m.y, 16, 64);
}

void SetBroodFrameBoxes(MonsterRecord& m) {
    SetBoxes(m, Rect{m.x + 16, m.y + 8, 32, 24}, Rect{m.x + 16, m.y + 16, 32, 16});
}

void SetBroodFloorBoxes(MonsterRecord& m) {
    SetBoxes(m, Rect{m.x + 16, m.y + 16, 32, 24}, Rect{m.x + 16, m.y + 16, 32, 16});
}

void StartYoung(MonsterRecord& young) {
    young.state = BROOD_YOUNG_STATE;
    young.animCounter = 0;
    young.timer = 0;
}

// A map without a ceiling (or floor) over the mother would let it leave
// the map for good: the map's own top and bottom stop it like a wall.
bool ClimbBlocked(int slot) {
    const MonsterRecord& m = g_monsters[slot];
    return TestMonsterWall(slot, m.x, m.y - BROOD_WALL_PROBE) == 1 || m.y - BROOD_WALL_PROBE < 0;
}

bool DescentBlocked(int slot) {
    const MonsterRecord& m = g_monsters[slot];
    const int probe = m.y + m.height + BROOD_CLIMB_STEP;
    return TestMonsterWall(slot, m.x, probe) == 1 || probe >= g_areaMap.height * g_areaMap.chipHeight;
}

void LayYoungFromCeiling(MonsterRecord& m) {
    const int kind = RollRandom(BROOD_YOUNG_KINDS_HIGH);
    MonsterRecord* young = SpawnChild(kind, m.x + 24, m.y + 16);
    if (young != nullptr) StartYoung(*young);
    PlayFighterSound(m, SE_HOP, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
    m.hasHitPlayer = 0;
    const int facing = RollRandom(1);
    if (young != nullptr) young->facing = facing;
}

void ReleaseBurst(MonsterRecord& m) {
    for (int i = 0; i < BROOD_BURST; ++i) {
        const int kind = RollRandom(BROOD_YOUNG_KINDS_LOW);
        MonsterRecord* young = SpawnChild(kind, m.x + BURST_PLACE[i][0], m.y + BURST_PLACE[i][1]);
        if (young != nullptr) {
            StartYoung(*young);
            young->facing = i >= BROOD_BURST / 2 ? 1 : 0;
        }
        PlayFighterSound(m, SE_HOP, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
    }
}

// The brood mother's states: up to the ceiling, on it, down to the floor,
// on the floor, and round again.
enum BroodMotherState : int {
    MOTHER_STRETCH_UP = 1,
    MOTHER_CLIMB_UP = 2,
    MOTHER_REACH_CEILING = 3,
    MOTHER_TURN_ON_CEILING = 4,
    MOTHER_HANG = 5,
    MOTHER_CRAWL_ON = 6,
    MOTHER_CRAWL_BACK = 7,
    MOTHER_STRETCH_DOWN = 8,
    MOTHER_CLIMB_DOWN = 9,
    MOTHER_REACH_FLOOR = 10,
    MOTHER_TURN_ON_FLOOR = 11,
    MOTHER_REST = 12,
};

// The brood mother the stretch up from the floor, the climb and the arrival on the ceiling.
void ClimbToCeiling(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_STRETCH_UP: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayAnimation(m, BROOD_STRETCH, step, TABLE_HOLDS, 0);
            SetFloorStretchBox(m, m.frame);
            if (ended) {
                m.animCounter = 0;
                m.state = MOTHER_CLIMB_UP;
            }
            break;
        }
        case MOTHER_CLIMB_UP:
            SetBroodLook(m, 1, 8, -32);
            m.frame = 3;
            if (ClimbBlocked(slot))
                m.state = MOTHER_REACH_CEILING;
            else
                m.y -= BROOD_CLIMB_STEP;
            SetBox(m, m.x + 24, m.y - 32, 16, 64);
            break;
        case MOTHER_REACH_CEILING: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayAnimation(m, BROOD_CONTRACT, step, TABLE_HOLDS, BROOD_LOW_OFFSET);
            SetCeilingArrivalBox(m, m.frame);
            if (ended) {
                m.y -= BROOD_REACH;
                m.animCounter = 0;
                m.state = MOTHER_TURN_ON_CEILING;
                m.drawOffsetX = 8;
                m.drawOffsetY = 0;
            }
            break;
        }
        default:
            break;
    }
}

// The brood mother on the ceiling: the turn, hanging and laying young, the crawl either way.
void RunOnCeiling(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_TURN_ON_CEILING:
            SetBroodLook(m, 0, 0, 0);
            if (PlayAnimation(m, BROOD_TURN, step, TABLE_HOLDS, BROOD_CEILING_OFFSET)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = MOTHER_HANG;
            }
            break;
        case MOTHER_HANG:
            SetBroodLook(m, 0, 0, 0);
            if (m.animCounter == 0) {
                ++m.timer;
                if (m.timer > BROOD_CEILING_CYCLES) {
                    m.state = MOTHER_STRETCH_DOWN;
                    m.animCounter = 0;
                    return;
                }
                if (m.timer % 2 == 0) LayYoungFromCeiling(m);
                const int r = RollRandom(2);
                if (r == 1 || r == 2) {
                    m.state = r == 1 ? MOTHER_CRAWL_ON : MOTHER_CRAWL_BACK;
                    m.animCounter = 0;
                    return;
                }
            }
            if (PlayAnimation(m, BROOD_IDLE, step, TABLE_HOLDS, BROOD_CEILING_OFFSET)) m.animCounter = 0;
            break;
        case MOTHER_CRAWL_ON:
        case MOTHER_CRAWL_BACK: {
            SetBroodLook(m, 0, 0, 0);
            if (m.animCounter >= 0 && m.animCounter % step == 0) {
                const int dx =
                    m.state == MOTHER_CRAWL_ON ? Forward(m, BROOD_CRAWL_STEP) : -Forward(m, BROOD_CRAWL_STEP);
                MoveFighter(slot, dx);
                SetBroodFrameBoxes(m);
            }
            const bool ended = m.state == MOTHER_CRAWL_ON
                                   ? PlayAnimation(m, BROOD_CRAWL_ON, step, TABLE_HOLDS, BROOD_CEILING_OFFSET)
                                   : PlayAnimation(m, BROOD_CRAWL_BACK, step, TABLE_HOLDS, BROOD_CEILING_OFFSET);
            if (ended) {
                m.animCounter = 0;
                m.state = MOTHER_HANG;
            }
            break;
        }
        default:
            break;
    }
}

// The brood mother the stretch down from the ceiling, the descent and the arrival on the floor.
void DescendToFloor(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_STRETCH_DOWN: {
            SetBroodLook(m, 1, 8, 0);
            const bool ended = PlayAnimation(m, BROOD_STRETCH, step, TABLE_HOLDS, BROOD_LOW_OFFSET);
            SetDownStretchBox(m, m.frame);
            if (ended) {
                m.animCounter = 0;
                m.state = MOTHER_CLIMB_DOWN;
            }
            break;
        }
        case MOTHER_CLIMB_DOWN:
            SetBroodLook(m, 1, 8, 0);
            m.frame = 3;
            if (DescentBlocked(slot))
                m.state = MOTHER_REACH_FLOOR;
            else
                m.y += BROOD_CLIMB_STEP;
            SetBox(m, m.x + 24, m.y, 16, 64);
            break;
        case MOTHER_REACH_FLOOR: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayAnimation(m, BROOD_CONTRACT, step, TABLE_HOLDS, 0);
            SetFloorArrivalBox(m, m.frame);
            if (ended) {
                m.y += BROOD_REACH;
                m.animCounter = 0;
                m.state = MOTHER_TURN_ON_FLOOR;
                m.drawOffsetX = 8;
                m.drawOffsetY = -32;
            }
            break;
        }
        default:
            break;
    }
}

// The brood mother on the floor: the turn that releases the burst, then the rest.
void RunOnFloor(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_TURN_ON_FLOOR:
            if (m.animCounter == 0) ReleaseBurst(m);
            SetBroodLook(m, 0, 0, 0);
            SetBroodFloorBoxes(m);
            if (PlayAnimation(m, BROOD_TURN, step, TABLE_HOLDS, 0)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = MOTHER_REST;
            }
            break;
        case MOTHER_REST:
            m.sheet = 0;
            m.drawOffsetX = 0;
            m.drawOffsetY = 0;
            SetBroodFloorBoxes(m);
            if (m.animCounter == 0) {
                ++m.timer;
                if (m.timer > BROOD_REST_CYCLES) {
                    m.state = MOTHER_STRETCH_UP;
                    m.animCounter = 0;
                    return;
                }
            }
            if (PlayAnimation(m, BROOD_IDLE, step, TABLE_HOLDS, 0)) m.animCounter = 0;
            break;
        default:
            break;
    }
}

void RunBroodMother(int slot) {
    const int step = StepParam(g_monsters[slot]);
    switch (g_monsters[slot].state) {
        case MOTHER_STRETCH_UP:
        case MOTHER_CLIMB_UP:
        case MOTHER_REACH_CEILING:
            ClimbToCeiling(slot, step);
            break;
        case MOTHER_TURN_ON_CEILING:
        case MOTHER_HANG:
        case MOTHER_CRAWL_ON:
        case MOTHER_CRAWL_BACK:
            RunOnCeiling(slot, step);
            break;
        case MOTHER_STRETCH_DOWN:
        case MOTHER_CLIMB_DOWN:
        case MOTHER_REACH_FLOOR:
            DescendToFloor(slot, step);
            break;
        case MOTHER_TURN_ON_FLOOR:
        case MOTHER_REST:
            RunOnFloor(slot, step);
            break;
        default:
            break;
    }
}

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
            MonsterRecord* minion = SpawnChild(MONSTER_MINION, m.x + 12, m.y - 8);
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

void RunBolt(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (m.animCounter < 0) m.animCounter = 0;
    m.animCounter %= 2 * BOLT_ANIM_STEP;
    m.frame = m.animCounter / BOLT_ANIM_STEP + 2;
    m.animCounter = (m.animCounter + 1) % (2 * BOLT_ANIM_STEP);
    ++m.timer;
    if (m.timer > BOLT_STATE_END) {
        m.frame = 0;
        m.timer = 0;
        m.state = SUMMONER_SUMMONING;
        return;
    }
    if (m.timer == BOLT_TIMER) {
        m.frame = 1;
        PlayFighterSound(m, SE_THROWN_FORCE, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        const bool right = HeroCentreX() >= CentreX(m);
        MonsterRecord* bolt = SpawnChild(MONSTER_STRAIGHT_BOLT, right ? m.x + 16 : m.x - 8, m.y + 16);
        if (bolt != nullptr) {
            bolt->facing = right ? 1 : 0;
            bolt->parent = slot;
        }
    }
    if (m.timer > BOLT_TIMER) m.frame = 1;
}

// ---- chain caster ------------------------------------------------------------

constexpr int CASTER_IDLE[] = {0, 0, 1, 1, 0, 0, 2, 2, ANIM_END};
constexpr int CASTER_STEP_TOWARD[] = {3, 4, 5, 6, 7, 8, 9, 10, ANIM_END};
constexpr int CASTER_STEP_AWAY[] = {9, 8, 7, 6, 5, 4, 3, 10, ANIM_END};
constexpr int CASTER_BREATH_WINDUP[] = {1, 0, 16, 17, 16, 17, 16, 17, 18, ANIM_END};
constexpr int CASTER_CHAIN_WINDUP[] = {1, 0, 2, 11, 12, 13, 12, 11, 0, 15, ANIM_END};
constexpr int CASTER_CHAIN_HOLD[] = {14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 15, 15, ANIM_END};

constexpr int CASTER_WALK_STEP = 2;
constexpr int CASTER_BREATH_REACH = 72;
constexpr int CASTER_BREATH_FRAME = 18;
constexpr int CASTER_CHAIN_FRAME = 15;
constexpr int CASTER_BREATH_FRAMES = 50;
constexpr int CASTER_HOLD_STEP = 4;

bool Breathes(int kind) {
    return kind == MONSTER_BREATHING_CASTER_0 || kind == MONSTER_BREATHING_CASTER_1 ||
           kind == MONSTER_GAUNTLET_THIRD_FIGHTER;
}

void SetCasterBoxes(MonsterRecord& m) { SetBox(m, m.x + 8, m.y, 48, 48); }

// The chain caster's states.
enum ChainCasterState : int {
    CHAIN_CASTER_IDLE = 1,
    CHAIN_CASTER_STEP_TOWARD = 2,
    CHAIN_CASTER_STEP_AWAY = 3,
    CHAIN_CASTER_BREATH_WINDUP = 4,
    CHAIN_CASTER_BREATHING = 5,
    CHAIN_CASTER_CHAIN_WINDUP = 6,
    CHAIN_CASTER_CHAIN_OUT = 7,
};

void RunChainCaster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int step = StepParam(m);
    if (m.state == CHAIN_CASTER_IDLE) {
        FaceHero(m);
        m.drawOffsetX = m.facing ? 0 : -16;
        m.drawOffsetY = -8;
        m.sheet = 0;
        if (m.animCounter == 0) {
            const int r = RollRandom(KindParam(m, P4));
            if (r == 0 || r == 1) {
                m.state = r == 0 ? CHAIN_CASTER_STEP_TOWARD : CHAIN_CASTER_STEP_AWAY;
                m.animCounter = 0;
            }
        }
        if (RollRandom(KindParam(m, P3)) == 0) {
            const int hx = HeroCentreX();
            const bool near = m.x - CASTER_BREATH_REACH < hx && hx < m.x + CASTER_BREATH_REACH + m.width;
            m.state = Breathes(m.kind) && near ? CHAIN_CASTER_BREATH_WINDUP : CHAIN_CASTER_CHAIN_WINDUP;
            m.animCounter = 0;
        }
    }
    switch (m.state) {
        case CHAIN_CASTER_IDLE:
            PlayTable(m, CASTER_IDLE, step);
            break;
        case CHAIN_CASTER_STEP_TOWARD:
        case CHAIN_CASTER_STEP_AWAY:
            m.sheet = 0;
            if (m.animCounter >= 0 && m.animCounter % step == 0) {
                MoveFighter(slot, m.state == CHAIN_CASTER_STEP_TOWARD ? Forward(m, CASTER_WALK_STEP)
                                                                      : -Forward(m, CASTER_WALK_STEP));
            }
            if (m.state == CHAIN_CASTER_STEP_TOWARD)
                PlayTable(m, CASTER_STEP_TOWARD, step);
            else
                PlayTable(m, CASTER_STEP_AWAY, step);
            break;
        case CHAIN_CASTER_BREATH_WINDUP:
            if (TableEntry(m, CASTER_BREATH_WINDUP, step) == CASTER_BREATH_FRAME) {
                PlayFighterSound(m, SE_BREATH, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                MonsterRecord* breath = SpawnChild(MONSTER_BREATH, m.x + (m.facing ? 56 : -40), m.y + 16);
                if (breath != nullptr) {
                    breath->facing = m.facing;
                    breath->parent = slot;
                }
                m.frame = CASTER_BREATH_FRAME;
                m.animCounter = 0;
                m.timer = 0;
                m.state = CHAIN_CASTER_BREATHING;
            } else {
                PlayTable(m, CASTER_BREATH_WINDUP, step);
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
            if (TableEntry(m, CASTER_CHAIN_WINDUP, step) == CASTER_CHAIN_FRAME) {
                PlayFighterSound(m, SE_BREATH, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                MonsterRecord* chain = SpawnChild(MONSTER_EXTENDING_CHAIN, m.x + (m.facing ? 112 : -48), m.y + 8);
                if (chain != nullptr) {
                    chain->facing = m.facing;
                    chain->parent = slot;
                }
                m.frame = CASTER_CHAIN_FRAME;
                m.animCounter = 0;
                m.state = CHAIN_CASTER_CHAIN_OUT;
            } else {
                PlayTable(m, CASTER_CHAIN_WINDUP, step);
            }
            break;
        case CHAIN_CASTER_CHAIN_OUT:
            PlayTable(m, CASTER_CHAIN_HOLD, CASTER_HOLD_STEP);
            break;
        default:
            break;
    }
    if (m.state == CHAIN_CASTER_CHAIN_OUT)
        SetBox(m, m.facing ? m.x : m.x - 16, m.y, 72, 48);
    else
        SetCasterBoxes(m);
}

}  // namespace

void UpdateBroodMother(int slot) {
    if (slot < FIRST_MONSTER_SLOT || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = 64;
    m.height = 32;
    SetBroodFrameBoxes(m);
    m.notSolid = 1;  // its body never pushes the hero
    m.invulnerable = 0;
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    ClearAttackBoxes(m);
    if (SleepOutsideHeroZone(slot)) return;
    RunBroodMother(slot);
}

void UpdateMinionSummoner(int slot) {
    if (slot < FIRST_MONSTER_SLOT || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = 40;
    m.height = 40;
    SetBox(m, m.x + 8, m.y + 8, 24, 32);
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
    m.hidden = 0;
    m.width = 56;
    m.height = 48;
    SetCasterBoxes(m);
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = m.facing ? 0 : -16;
    m.drawOffsetY = -8;
    ClearAttackBoxes(m);
    if (SleepOutsideHeroZone(slot)) return;
    RunChainCaster(slot);
}
