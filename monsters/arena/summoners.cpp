// Arena summoners and casters. None of them strikes with a box of its own:
// the damage comes from the young, minions, bolts, breath and chains they
// create, each spawned into the first free record (none free: no child, the
// steps around the spawn still happen).
#include "monsters/arena/summoners.h"

#include "monsters/arena/fighter_steps.h"
#include "platform.h"
#include "game/frame/sound.h"
#include "game/stage/tile_map.h"

using namespace fighter_steps;

namespace {

constexpr int SUMMONER_SOUND_VOLUME = 180;
constexpr int SOUND_YOUNG = 2;
constexpr int SOUND_BOLT = 5;
constexpr int SOUND_CAST = 6;
constexpr int SOUND_MINION = 8;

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

// One frame of a table closed by ANIM_END: shows entry + offset, advances
// the counter and answers whether the table has ended. A counter outside the
// table starts it over.
template <int N>
bool PlayOffsetTable(MonsterRecord& m, const int (&table)[N], int step, int offset) {
    step = StepFrames(step);
    if (m.animCounter < 0 || m.animCounter / step >= N - 1 || table[m.animCounter / step] == ANIM_END) {
        m.animCounter = 0;
    }
    m.frame = table[m.animCounter / step] + offset;
    ++m.animCounter;
    const int next = m.animCounter / step;
    return next >= N - 1 || table[next] == ANIM_END;
}

// ---- brood mother ------------------------------------------------------------

constexpr int BROOD_IDLE[] = {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 4, 4, 5, 5, 4, 4, ANIM_END};
constexpr int BROOD_CRAWL_ON[] = {0, 1, 3, 2, 1, 0, 4, 5, 4, 1, ANIM_END};
constexpr int BROOD_CRAWL_BACK[] = {0, 4, 6, 5, 4, 0, 1, 2, 1, 0, 4, ANIM_END};
constexpr int BROOD_STRETCH[] = {0, 0, 1, 1, 2, 2, ANIM_END};
constexpr int BROOD_CONTRACT[] = {2, 2, 1, 0, ANIM_END};
constexpr int BROOD_TURN[] = {8, 7, 0, 7, ANIM_END};

constexpr int BROOD_CEILING_OFFSET = 9;   // sheet 0 frames of the hanging mother
constexpr int BROOD_LOW_OFFSET = 4;       // sheet 1 frames of the upper stretch
constexpr int BROOD_CLIMB_STEP = 4;
constexpr int BROOD_WALL_PROBE = 36;
constexpr int BROOD_REACH = 32;           // the stretch's length, gained on arrival
constexpr int BROOD_CRAWL_STEP = 4;
constexpr int BROOD_CEILING_CYCLES = 10;
constexpr int BROOD_REST_CYCLES = 2;
constexpr int BROOD_YOUNG_KINDS_HIGH = 5;  // young laid from the ceiling: kinds 0..5
constexpr int BROOD_YOUNG_KINDS_LOW = 4;   // young of the burst: kinds 0..4
constexpr int BROOD_BURST = 6;
constexpr int BROOD_YOUNG_STATE = 2;       // the young's hop
constexpr int BURST_PLACE[BROOD_BURST][2] = {{8, 16}, {16, 8}, {24, 0}, {32, 0}, {40, 8}, {48, 16}};

void SetBroodLook(MonsterRecord& m, int sheet, int dx, int dy) {
    m.sheet = sheet;
    m.drawOffsetX = dx;
    m.drawOffsetY = dy;
}

// Box of the stretch on the floor and on arrival at it (frames 0..2).
void SetFloorStretchBox(MonsterRecord& m, int frame) {
    if (frame == 0) SetBox(m, m.x + 16, m.y, 32, 32);
    else if (frame == 1) SetBox(m, m.x + 16, m.y - 16, 32, 48);
    else SetBox(m, m.x + 24, m.y - 32, 16, 64);
}

void SetCeilingArrivalBox(MonsterRecord& m, int frame) {
    if (frame == 4) SetBox(m, m.x + 16, m.y - 32, 32, 32);
    else if (frame == 5) SetBox(m, m.x + 16, m.y - 32, 32, 48);
    else SetBox(m, m.x + 24, m.y - 32, 16, 64);
}

void SetDownStretchBox(MonsterRecord& m, int frame) {
    if (frame == 4) SetBox(m, m.x + 16, m.y, 32, 32);
    else if (frame == 5) SetBox(m, m.x + 16, m.y, 32, 48);
    else SetBox(m, m.x + 24, m.y, 16, 64);
}

void SetFloorArrivalBox(MonsterRecord& m, int frame) {
    if (frame == 0) SetBox(m, m.x + 16, m.y + 32, 32, 32);
    else if (frame == 1) SetBox(m, m.x + 16, m.y + 16, 32, 48);
    else SetBox(m, m.x + 24, m.y, 16, 64);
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
    PlayFighterSound(m, SOUND_YOUNG, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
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
        PlayFighterSound(m, SOUND_YOUNG, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
    }
}

void RunBroodMother(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int step = StepParam(m);
    switch (m.state) {
        case 1: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayOffsetTable(m, BROOD_STRETCH, step, 0);
            SetFloorStretchBox(m, m.frame);
            if (ended) {
                m.animCounter = 0;
                m.state = 2;
            }
            break;
        }
        case 2:
            SetBroodLook(m, 1, 8, -32);
            m.frame = 3;
            if (ClimbBlocked(slot)) m.state = 3;
            else m.y -= BROOD_CLIMB_STEP;
            SetBox(m, m.x + 24, m.y - 32, 16, 64);
            break;
        case 3: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayOffsetTable(m, BROOD_CONTRACT, step, BROOD_LOW_OFFSET);
            SetCeilingArrivalBox(m, m.frame);
            if (ended) {
                m.y -= BROOD_REACH;
                m.animCounter = 0;
                m.state = 4;
                m.drawOffsetX = 8;
                m.drawOffsetY = 0;
            }
            break;
        }
        case 4:
            SetBroodLook(m, 0, 0, 0);
            if (PlayOffsetTable(m, BROOD_TURN, step, BROOD_CEILING_OFFSET)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = 5;
            }
            break;
        case 5:
            SetBroodLook(m, 0, 0, 0);
            if (m.animCounter == 0) {
                ++m.timer;
                if (m.timer > BROOD_CEILING_CYCLES) {
                    m.state = 8;
                    m.animCounter = 0;
                    return;
                }
                if (m.timer % 2 == 0) LayYoungFromCeiling(m);
                const int r = RollRandom(2);
                if (r == 1 || r == 2) {
                    m.state = r == 1 ? 6 : 7;
                    m.animCounter = 0;
                    return;
                }
            }
            if (PlayOffsetTable(m, BROOD_IDLE, step, BROOD_CEILING_OFFSET)) m.animCounter = 0;
            break;
        case 6:
        case 7: {
            SetBroodLook(m, 0, 0, 0);
            if (m.animCounter >= 0 && m.animCounter % step == 0) {
                const int d = m.state == 6 ? Forward(m, BROOD_CRAWL_STEP) : -Forward(m, BROOD_CRAWL_STEP);
                MoveFighter(slot, d);
                SetBroodFrameBoxes(m);
            }
            const bool ended = m.state == 6 ? PlayOffsetTable(m, BROOD_CRAWL_ON, step, BROOD_CEILING_OFFSET)
                                            : PlayOffsetTable(m, BROOD_CRAWL_BACK, step, BROOD_CEILING_OFFSET);
            if (ended) {
                m.animCounter = 0;
                m.state = 5;
            }
            break;
        }
        case 8: {
            SetBroodLook(m, 1, 8, 0);
            const bool ended = PlayOffsetTable(m, BROOD_STRETCH, step, BROOD_LOW_OFFSET);
            SetDownStretchBox(m, m.frame);
            if (ended) {
                m.animCounter = 0;
                m.state = 9;
            }
            break;
        }
        case 9:
            SetBroodLook(m, 1, 8, 0);
            m.frame = 3;
            if (DescentBlocked(slot)) m.state = 10;
            else m.y += BROOD_CLIMB_STEP;
            SetBox(m, m.x + 24, m.y, 16, 64);
            break;
        case 10: {
            SetBroodLook(m, 1, 8, -32);
            const bool ended = PlayOffsetTable(m, BROOD_CONTRACT, step, 0);
            SetFloorArrivalBox(m, m.frame);
            if (ended) {
                m.y += BROOD_REACH;
                m.animCounter = 0;
                m.state = 11;
                m.drawOffsetX = 8;
                m.drawOffsetY = -32;
            }
            break;
        }
        case 11:
            if (m.animCounter == 0) ReleaseBurst(m);
            SetBroodLook(m, 0, 0, 0);
            SetBroodFloorBoxes(m);
            if (PlayOffsetTable(m, BROOD_TURN, step, 0)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = 12;
            }
            break;
        case 12:
            m.sheet = 0;
            m.drawOffsetX = 0;
            m.drawOffsetY = 0;
            SetBroodFloorBoxes(m);
            if (m.animCounter == 0) {
                ++m.timer;
                if (m.timer > BROOD_REST_CYCLES) {
                    m.state = 1;
                    m.animCounter = 0;
                    return;
                }
            }
            if (PlayOffsetTable(m, BROOD_IDLE, step, 0)) m.animCounter = 0;
            break;
        default:
            break;
    }
}

// ---- minion summoner ---------------------------------------------------------

constexpr int SUMMONER_KIND_BOLTS = 42;
constexpr int SUMMON_WINDOW = 20;     // timer values that show the summoning
constexpr int SUMMON_EVERY = 8;
constexpr int SUMMON_ANIM_STEP = 6;
constexpr int BOLT_ANIM_STEP = 4;
constexpr int BOLT_TIMER = 40;
constexpr int BOLT_STATE_END = 100;

int MinionLimit(const MonsterRecord& m) { return m.kind == SUMMONER_KIND_BOLTS ? 6 : 4; }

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
                minion->state = 1;
            }
            PlayFighterSound(m, SOUND_MINION, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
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
        m.state = 1;
        return;
    }
    if (m.timer == BOLT_TIMER) {
        m.frame = 1;
        PlayFighterSound(m, SOUND_BOLT, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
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

bool Breathes(int kind) { return kind == 45 || kind == 46 || kind == 82; }

void SetCasterBoxes(MonsterRecord& m) { SetBox(m, m.x + 8, m.y, 48, 48); }

void RunChainCaster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int step = StepParam(m);
    if (m.state == 1) {
        FaceHero(m);
        m.drawOffsetX = m.facing ? 0 : -16;
        m.drawOffsetY = -8;
        m.sheet = 0;
        if (m.animCounter == 0) {
            const int r = RollRandom(KindParam(m, 1));
            if (r == 0 || r == 1) {
                m.state = r == 0 ? 2 : 3;
                m.animCounter = 0;
            }
        }
        if (RollRandom(KindParam(m, 0)) == 0) {
            const int hx = HeroCentreX();
            const bool near = m.x - CASTER_BREATH_REACH < hx && hx < m.x + CASTER_BREATH_REACH + m.width;
            m.state = Breathes(m.kind) && near ? 4 : 6;
            m.animCounter = 0;
        }
    }
    switch (m.state) {
        case 1:
            PlayTable(m, CASTER_IDLE, step);
            break;
        case 2:
        case 3:
            m.sheet = 0;
            if (m.animCounter >= 0 && m.animCounter % step == 0) {
                MoveFighter(slot, m.state == 2 ? Forward(m, CASTER_WALK_STEP) : -Forward(m, CASTER_WALK_STEP));
            }
            if (m.state == 2) PlayTable(m, CASTER_STEP_TOWARD, step);
            else PlayTable(m, CASTER_STEP_AWAY, step);
            break;
        case 4:
            if (TableEntry(m, CASTER_BREATH_WINDUP, step) == CASTER_BREATH_FRAME) {
                PlayFighterSound(m, SOUND_CAST, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                MonsterRecord* breath = SpawnChild(MONSTER_BREATH, m.x + (m.facing ? 56 : -40), m.y + 16);
                if (breath != nullptr) {
                    breath->facing = m.facing;
                    breath->parent = slot;
                }
                m.frame = CASTER_BREATH_FRAME;
                m.animCounter = 0;
                m.timer = 0;
                m.state = 5;
            } else {
                PlayTable(m, CASTER_BREATH_WINDUP, step);
            }
            break;
        case 5:
            m.frame = CASTER_BREATH_FRAME;
            ++m.timer;
            if (m.timer > CASTER_BREATH_FRAMES) {
                m.animCounter = 0;
                m.state = 1;
            }
            break;
        case 6:
            if (TableEntry(m, CASTER_CHAIN_WINDUP, step) == CASTER_CHAIN_FRAME) {
                PlayFighterSound(m, SOUND_CAST, SUMMONER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                MonsterRecord* chain =
                    SpawnChild(MONSTER_EXTENDING_CHAIN, m.x + (m.facing ? 112 : -48), m.y + 8);
                if (chain != nullptr) {
                    chain->facing = m.facing;
                    chain->parent = slot;
                }
                m.frame = CASTER_CHAIN_FRAME;
                m.animCounter = 0;
                m.state = 7;
            } else {
                PlayTable(m, CASTER_CHAIN_WINDUP, step);
            }
            break;
        case 7:
            PlayTable(m, CASTER_CHAIN_HOLD, CASTER_HOLD_STEP);
            break;
        default:
            break;
    }
    if (m.state == 7) SetBox(m, m.facing ? m.x : m.x - 16, m.y, 72, 48);
    else SetCasterBoxes(m);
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
    if (m.state == 1) {
        FaceHero(m);
        m.frame = 0;
        if (m.kind == SUMMONER_KIND_BOLTS && RollRandom(KindParam(m, 2)) == 0) {
            m.state = 2;
            m.animCounter = 0;
            m.timer = 0;
        }
        RunSummoning(slot);
    }
    if (m.state == 2) RunBolt(slot);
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
