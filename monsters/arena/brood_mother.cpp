// The brood mother (kind 49): it climbs from the floor to the ceiling, crawls
// and lays young of kinds 0 to 5 from above, comes down again and releases a
// burst of six young of kinds 0 to 4 on the floor, then climbs again. It
// never strikes with a box of its own, and never turns.
#include "game/frame/sound_effects.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/arena/summoners.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

constexpr int SUMMONER_SOUND_VOLUME = 180;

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

constexpr int BROOD_IDLE[] = {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 4, 4, 5, 5, 4, 4, ANIM_END};
constexpr int BROOD_CRAWL_ON[] = {0, 1, 3, 2, 1, 0, 4, 5, 4, 1, ANIM_END};
constexpr int BROOD_CRAWL_BACK[] = {0, 4, 6, 5, 4, 0, 1, 2, 1, 0, 4, ANIM_END};
constexpr int BROOD_STRETCH[] = {0, 0, 1, 1, 2, 2, ANIM_END};
constexpr int BROOD_CONTRACT[] = {2, 2, 1, 0, ANIM_END};
constexpr int BROOD_TURN[] = {8, 7, 0, 7, ANIM_END};

constexpr int BROOD_CEILING_OFFSET = 9;  // sheet 0 frames of the hanging mother
constexpr int BROOD_LOW_OFFSET = 4;      // sheet 1 frames of the upper stretch
constexpr int BROOD_CLIMB_FRAME = 3;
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

// Where the young leave from, relative to the mother's top-left: one laid
// from the ceiling, and the six of the burst, left to right.
constexpr int YOUNG_FROM_CEILING[2] = {24, 16};
constexpr int BURST_PLACE[BROOD_BURST][2] = {{8, 16}, {16, 8}, {24, 0}, {32, 0}, {40, 8}, {48, 16}};

// ---- shapes: a 64 x 32 mother --------------------------------------------------
// Every box and picture of the mother stands in its middle, so it looks the
// same whichever way it was spawned facing (checked below). The pictures of
// sheet 0 (on the ceiling and the floor) are 64 wide, those of sheet 1 (the
// stretch) 48.

constexpr int BROOD_WIDTH = 64;
constexpr MonsterShape BROOD_SHAPE = {BROOD_WIDTH, 32, {16, 8, 32, 24}, {16, 16, 32, 16}, {0, 0, 64}};
constexpr ShapeBox BROOD_FLOOR_BODY = {16, 16, 32, 24};  // at rest after the burst

// Stretched up from the floor (the picture rises above the record) and
// stretched down from the ceiling.
constexpr PicturePlace REACHING_UP_PICTURE = {8, -32, 48};
constexpr PicturePlace REACHING_DOWN_PICTURE = {8, 0, 48};

// One box, body and hurt alike, for each frame of a stretch or a contraction
// from its first frame on; a frame past the second shows the longest box.
constexpr int STRETCH_BOXES = 3;
using StretchBoxes = ShapeBox[STRETCH_BOXES];
constexpr StretchBoxes FLOOR_STRETCH = {{16, 0, 32, 32}, {16, -16, 32, 48}, {24, -32, 16, 64}};
constexpr StretchBoxes CEILING_ARRIVAL = {{16, -32, 32, 32}, {16, -32, 32, 48}, {24, -32, 16, 64}};
constexpr StretchBoxes DOWN_STRETCH = {{16, 0, 32, 32}, {16, 0, 32, 48}, {24, 0, 16, 64}};
constexpr StretchBoxes FLOOR_ARRIVAL = {{16, 32, 32, 32}, {16, 16, 32, 48}, {24, 0, 16, 64}};
constexpr ShapeBox CLIMBING_BOX = FLOOR_STRETCH[STRETCH_BOXES - 1];
constexpr ShapeBox DESCENDING_BOX = DOWN_STRETCH[STRETCH_BOXES - 1];

constexpr bool InTheMiddle(int32_t x, int32_t width) { return MirrorOffsetX(x, width, BROOD_WIDTH, FACING_LEFT) == x; }
constexpr bool InTheMiddle(const StretchBoxes& boxes) {
    for (const ShapeBox& b : boxes) {
        if (!InTheMiddle(b.x, b.w)) return false;
    }
    return true;
}
static_assert(InTheMiddle(BROOD_SHAPE.body.x, BROOD_SHAPE.body.w) &&
              InTheMiddle(BROOD_SHAPE.hurt.x, BROOD_SHAPE.hurt.w) &&
              InTheMiddle(BROOD_SHAPE.picture.x, BROOD_SHAPE.picture.width) &&
              InTheMiddle(BROOD_FLOOR_BODY.x, BROOD_FLOOR_BODY.w));
static_assert(InTheMiddle(REACHING_UP_PICTURE.x, REACHING_UP_PICTURE.width) &&
              InTheMiddle(REACHING_DOWN_PICTURE.x, REACHING_DOWN_PICTURE.width));
static_assert(InTheMiddle(FLOOR_STRETCH) && InTheMiddle(CEILING_ARRIVAL) && InTheMiddle(DOWN_STRETCH) &&
              InTheMiddle(FLOOR_ARRIVAL));

void SetBroodLook(MonsterRecord& m, int sheet, const PicturePlace& picture) {
    m.sheet = sheet;
    PlaceMonsterPicture(m, picture);
}

void SetStretchBox(MonsterRecord& m, const ShapeBox& box) { m.bodyBox = m.hurtBox = PlaceMonsterBox(m, box); }

// The box of the stretch frame shown, `first` being the stretch's first frame.
void SetStretchBox(MonsterRecord& m, const StretchBoxes& boxes, int first) {
    const int i = m.frame - first;
    SetStretchBox(m, i == 0 || i == 1 ? boxes[i] : boxes[STRETCH_BOXES - 1]);
}

// Body and hurt boxes at rest on the floor.
void SetBroodFloorBoxes(MonsterRecord& m) {
    m.bodyBox = PlaceMonsterBox(m, BROOD_FLOOR_BODY);
    m.hurtBox = PlaceMonsterBox(m, BROOD_SHAPE.hurt);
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
    MonsterRecord* young = SpawnChild(kind, m.x + YOUNG_FROM_CEILING[0], m.y + YOUNG_FROM_CEILING[1]);
    if (young != nullptr) StartYoung(*young);
    PlayFighterSound(m, SE_HOP, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
    m.hasHitPlayer = 0;
    const int facing = FacingToward(RollRandom(1) == 1);  // either way, by chance
    if (young != nullptr) young->facing = facing;
}

// Three young leave to the left, three to the right.
void ReleaseBurst(MonsterRecord& m) {
    for (int i = 0; i < BROOD_BURST; ++i) {
        const int kind = RollRandom(BROOD_YOUNG_KINDS_LOW);
        MonsterRecord* young = SpawnChild(kind, m.x + BURST_PLACE[i][0], m.y + BURST_PLACE[i][1]);
        if (young != nullptr) {
            StartYoung(*young);
            young->facing = FacingToward(i >= BROOD_BURST / 2);
        }
        PlayFighterSound(m, SE_HOP, SUMMONER_SOUND_VOLUME, SE_MODE_OVERLAP);
    }
}

// The stretch up from the floor, the climb and the arrival on the ceiling.
void ClimbToCeiling(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_STRETCH_UP: {
            SetBroodLook(m, 1, REACHING_UP_PICTURE);
            const bool ended = PlayAnimation(m, BROOD_STRETCH, step, TABLE_HOLDS, 0);
            SetStretchBox(m, FLOOR_STRETCH, 0);
            if (ended) {
                m.animCounter = 0;
                m.state = MOTHER_CLIMB_UP;
            }
            break;
        }
        case MOTHER_CLIMB_UP:
            SetBroodLook(m, 1, REACHING_UP_PICTURE);
            m.frame = BROOD_CLIMB_FRAME;
            if (ClimbBlocked(slot))
                m.state = MOTHER_REACH_CEILING;
            else
                m.y -= BROOD_CLIMB_STEP;
            SetStretchBox(m, CLIMBING_BOX);
            break;
        case MOTHER_REACH_CEILING: {
            SetBroodLook(m, 1, REACHING_UP_PICTURE);
            const bool ended = PlayAnimation(m, BROOD_CONTRACT, step, TABLE_HOLDS, BROOD_LOW_OFFSET);
            SetStretchBox(m, CEILING_ARRIVAL, BROOD_LOW_OFFSET);
            if (ended) {
                m.y -= BROOD_REACH;
                m.animCounter = 0;
                m.state = MOTHER_TURN_ON_CEILING;
                PlaceMonsterPicture(m, REACHING_DOWN_PICTURE);
            }
            break;
        }
        default:
            break;
    }
}

// On the ceiling: the turn, hanging and laying young, the crawl either way.
void RunOnCeiling(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_TURN_ON_CEILING:
            SetBroodLook(m, 0, BROOD_SHAPE.picture);
            if (PlayAnimation(m, BROOD_TURN, step, TABLE_HOLDS, BROOD_CEILING_OFFSET)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = MOTHER_HANG;
            }
            break;
        case MOTHER_HANG:
            SetBroodLook(m, 0, BROOD_SHAPE.picture);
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
            SetBroodLook(m, 0, BROOD_SHAPE.picture);
            if (m.animCounter >= 0 && m.animCounter % step == 0) {
                const int dx =
                    m.state == MOTHER_CRAWL_ON ? Forward(m, BROOD_CRAWL_STEP) : -Forward(m, BROOD_CRAWL_STEP);
                MoveFighter(slot, dx);
                PlaceMonsterBoxes(m, BROOD_SHAPE);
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

// The stretch down from the ceiling, the descent and the arrival on the floor.
void DescendToFloor(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_STRETCH_DOWN: {
            SetBroodLook(m, 1, REACHING_DOWN_PICTURE);
            const bool ended = PlayAnimation(m, BROOD_STRETCH, step, TABLE_HOLDS, BROOD_LOW_OFFSET);
            SetStretchBox(m, DOWN_STRETCH, BROOD_LOW_OFFSET);
            if (ended) {
                m.animCounter = 0;
                m.state = MOTHER_CLIMB_DOWN;
            }
            break;
        }
        case MOTHER_CLIMB_DOWN:
            SetBroodLook(m, 1, REACHING_DOWN_PICTURE);
            m.frame = BROOD_CLIMB_FRAME;
            if (DescentBlocked(slot))
                m.state = MOTHER_REACH_FLOOR;
            else
                m.y += BROOD_CLIMB_STEP;
            SetStretchBox(m, DESCENDING_BOX);
            break;
        case MOTHER_REACH_FLOOR: {
            SetBroodLook(m, 1, REACHING_UP_PICTURE);
            const bool ended = PlayAnimation(m, BROOD_CONTRACT, step, TABLE_HOLDS, 0);
            SetStretchBox(m, FLOOR_ARRIVAL, 0);
            if (ended) {
                m.y += BROOD_REACH;
                m.animCounter = 0;
                m.state = MOTHER_TURN_ON_FLOOR;
                PlaceMonsterPicture(m, REACHING_UP_PICTURE);
            }
            break;
        }
        default:
            break;
    }
}

// On the floor: the turn that releases the burst, then the rest.
void RunOnFloor(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    switch (m.state) {
        case MOTHER_TURN_ON_FLOOR:
            if (m.animCounter == 0) ReleaseBurst(m);
            SetBroodLook(m, 0, BROOD_SHAPE.picture);
            SetBroodFloorBoxes(m);
            if (PlayAnimation(m, BROOD_TURN, step, TABLE_HOLDS, 0)) {
                m.animCounter = 0;
                m.timer = 0;
                m.state = MOTHER_REST;
            }
            break;
        case MOTHER_REST:
            SetBroodLook(m, 0, BROOD_SHAPE.picture);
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

}  // namespace

void UpdateBroodMother(int slot) {
    if (slot < FIRST_MONSTER_SLOT || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, BROOD_SHAPE);
    m.notSolid = 1;  // its body never pushes the hero
    if (SleepOutsideHeroZone(slot)) return;
    RunBroodMother(slot);
}
