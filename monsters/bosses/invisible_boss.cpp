// The invisible boss: lurking, its appearance and tune swap, walking,
// dashing with after-images, and its five attacks.
#include "monsters/bosses/invisible_boss.h"

#include <iterator>

#include "game/frame/music_tracks.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "monsters/bosses/boss_dash.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

enum InvisibleState : int {
    STATE_THINK = 1,
    STATE_WALK_FORWARD = 2,
    STATE_WALK_BACK = 3,
    STATE_FIRE = 4,
    STATE_LIGHTNING = 5,
    STATE_LASER = 6,
    STATE_SWORD_COMBO = 7,
    STATE_GROUND_SLAM = 8,
    STATE_DASH_LEFT = 10,
    STATE_DASH_RIGHT = 11,
    STATE_LURKING = 12,
    STATE_APPEARANCE = 13,
};

constexpr int BOSS_WIDTH = 48;
constexpr int BOSS_HEIGHT = 88;

constexpr int THINK_TABLE[] = {1, 1, 0, 0, 2, 2, 0, 0, ANIM_END};
constexpr int FORWARD_TABLE[] = {4, 5, 6, 7, 8, 9, 10, 3, ANIM_END};
constexpr int BACK_TABLE[] = {10, 9, 8, 7, 6, 5, 4, 3, ANIM_END};
// Twenty-four entries: the flare goes out at step 4 (the first frame 12) and the blast at step 10
// (the first frame 13). Both fire only on the first frame of their step.
constexpr int FIRE_TABLE[] = {0,  0,  11, 11, 12, 12, 12, 12, 12, 12, 13, 13,      13,
                              13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, ANIM_END};
// Seventeen entries: the flare appears at step 6, the first frame 15. Then one lightning piece is
// spawned at the start of each of steps 12 to 16, the last five entries.
constexpr int LIGHTNING_TABLE[] = {0, 0, 14, 14, 0, 0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, ANIM_END};
// The flare appears at step 2, the first frame 16, and the beam at step 8, the first frame 17.
constexpr int LASER_TABLE[] = {0, 0, 16, 16, 16, 16, 16, 16, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, ANIM_END};
// Three passes over frames 0 to 7. Each pass plays two swing sounds (entries 1 and 5) and opens
// two blows (entries 2 and 6).
constexpr int COMBO_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, ANIM_END};
// Frame 20 sits at index 10, which is SLAM_STEP, so the slam box shows during the same step whose
// last frame sends the waves out.
constexpr int SLAM_TABLE[] = {18, 18, 19, 19, 19, 19, 19, 19, 19, 19, 20, 21, 21, 21, 21, 21, ANIM_END};

// Walking.
constexpr int WALK_STRIDE = 9;
// Walk-table entries, not step numbers. Whenever a step starts on one of these frames, the screen
// shakes and the footfall sounds.
constexpr int FOOT_FALL_A = 7;
constexpr int FOOT_FALL_B = 3;
constexpr float FOOT_FALL_SHAKE_Y = 4.0f;
constexpr int FOOT_FALL_SHAKE_FRAMES = 10;

constexpr BossDash DASH = {STATE_DASH_LEFT, STATE_DASH_RIGHT, 6, true, false};

// Attacks.
constexpr int NEAR_DISTANCE = 112;
constexpr int SLAM_VOLUME = 230;
constexpr float SLAM_SHAKE_Y = 16.0f;
constexpr int SLAM_SHAKE_FRAMES = 20;
constexpr int SLAM_STEP = 10;
// The combo ignores the kind's step-time columns. The table, the stride and the blows all run on
// this fixed 5 frames.
constexpr int COMBO_STEP_TIME = 5;
constexpr int COMBO_STRIDE = 9;
constexpr int ATTACK_KNOCKBACK = 20;
// Inclusive bounds on the lightning step, so five pieces are thrown in all.
constexpr int LIGHTNING_FIRST_STEP = 12;
constexpr int LIGHTNING_LAST_STEP = 16;

// The appearance.
constexpr int LURK_REACH = 48;
// The timer runs 0 to 139 flashing and blinking, with a faster blink below 70. It then runs 140 to
// 300 visible by the usual rule. At 301 the fight begins: timer 300 passes the check at 520 and
// becomes 301, and the next frame calls BeginFight.
constexpr int APPEAR_FLASH_FRAMES = 140;
constexpr int APPEAR_SLOW_BLINK = 70;
constexpr int APPEAR_LAST_TIMER = 300;
constexpr int FIGHT_FLASH_FRAMES = 8;
constexpr int FIGHT_FLASH_PERIOD = 4;
// Its own tune replaces the area's when the fight begins.
constexpr const TuneFile* BOSS_TUNE = FindTuneFile(MUSIC_BOSS02);
// A compile-time check, so a tune missing from the list stops the build rather than leaving a null
// path.
static_assert(BOSS_TUNE != nullptr);

// Attack states by r2 (0..9), near and far.
constexpr int ATTACK_NEAR[] = {4, 4, 5, 5, 5, 7, 7, 8, 8, 8};
constexpr int ATTACK_FAR[] = {7, 7, 7, 6, 6, 6, 6, 8, 8, 8};

// ---- shapes, facing right ----------------------------------------------------------
// The body fills the box below its top 16 pixels. The 112-wide pictures
// are centred on the box; the sword combo's 128-wide ones (sheet 1) start at
// the same place facing right, so that facing left they reach 16 pixels
// further back.
constexpr ShapeBox BODY = {0, 16, BOSS_WIDTH, 72};
// The 112-wide picture is centred on the 48-wide box: (48 - 112) / 2 = -32.
constexpr MonsterShape BOSS_SHAPE = {BOSS_WIDTH, BOSS_HEIGHT, BODY, BODY, {-32, -24, 112}};
constexpr PicturePlace COMBO_PICTURE = {-32, -24, 128};

// The blows: the combo's low and high swings, and the ground slam.
constexpr ShapeBox LOW_SWING = {16, 48, 56, 40};
constexpr ShapeBox HIGH_SWING = {48, 8, 48, 64};
constexpr ShapeBox SLAM_BOX = {16, 72, 56, 16};

// Each attack's flare, a 96-wide effect drawn mirrored by facing.
constexpr int FLARE_WIDTH = 96;
// x works out to 48 - 67 = -19, so the flare starts 19 pixels behind the body's left edge facing
// right.
constexpr BossChildPlace FIRE_FLARE = {BOSS_WIDTH - 67, -24, FLARE_WIDTH};
constexpr BossChildPlace LIGHTNING_FLARE = {-57, -69, FLARE_WIDTH};
constexpr BossChildPlace LASER_FLARE = {-64, -28, FLARE_WIDTH};

// Its shots: the fire blast (72 wide), lightning pieces (16), the laser beam
// (192) and two ground waves (40), one running ahead and one back. The one
// running back starts 16 pixels in from the boss's left edge facing right
// and at that edge facing left: it mirrors about a width of 32, not the
// wave's 40.
constexpr BossChildPlace BLAST_PLACE = {BOSS_WIDTH + 12, 48, 72};
constexpr BossChildPlace LIGHTNING_PLACE = {-8, -20, 16};
constexpr BossChildPlace LASER_PLACE = {37, 21, 192};
constexpr BossChildPlace AHEAD_WAVE_PLACE = {48, 72, 40};
constexpr BossChildPlace BACK_WAVE_PLACE = {16, 72, 32};

// Step times: the reader keeps them at 1 or more; a hand-made table may not.
int StepTime(const MonsterRecord& m, int column) {
    const int stepTime = KindParam(m, column);
    return stepTime < 1 ? 1 : stepTime;
}

// True on the first frame of each table step. With step time 3, counters 0, 3 and 6 pass.
bool StepStart(const MonsterRecord& m, int stepTime) { return m.animCounter % stepTime == 0; }
int Step(const MonsterRecord& m, int stepTime) { return m.animCounter / stepTime; }

// A flare effect at its place, drawn mirrored by the boss's facing.
void SpawnFlare(const MonsterRecord& m, const BossChildPlace& place) {
    SpawnEffect(EFFECT_FLARE, BossChildX(m, place), m.y + place.y, m.facing);
}

// Duration and frames-left are set together, so each call restarts the shake at full strength. The
// horizontal amplitude is zeroed, so only vertical shakes are made here.
void Shake(float amplitudeY, int frames) {
    g_camera.shakeAmplitudeX = 0.0f;
    g_camera.shakeAmplitudeY = amplitudeY;
    g_camera.shakeDuration = frames;
    g_camera.shakeFramesLeft = frames;
}

void Sound(const MonsterRecord& m, int n, int volume, int mode) {
    PlaySoundEffect(n, volume, mode, CentreX(m), CentreY(m));
}

// The walk or dash roll happens only when the think table starts over (counter 0). The attack roll
// happens every frame at odds of one in P3, and it overrides a walk or dash chosen in the same
// frame.
void Think(int slot) {
    MonsterRecord& m = g_monsters[slot];
    FaceBossToPlayer(m);
    if (m.animCounter == 0) {
        switch (RollRandom(4)) {
            case 0:
                m.state = STATE_WALK_FORWARD;
                m.hasHitPlayer = 0;
                m.animCounter = 0;
                break;
            case 1:
                m.state = STATE_WALK_BACK;
                m.animCounter = 0;
                break;
            case 2:
                StartBossDash(slot, DASH, false);
                break;
            case 3:
                StartBossDash(slot, DASH, true);
                break;
            default:
                break;
        }
    }
    if (RollRandom(KindParam(m, P3)) == 0) {
        int r2 = RollRandom(9);
        // Keeps the index inside the ten-entry attack tables whatever RollRandom returns.
        if (r2 < 0 || r2 > 9) r2 = 9;
        const int distance = HeroCentreX() - CentreX(m);
        // Near means the centres are less than 112 pixels apart on either side.
        const bool near = distance > -NEAR_DISTANCE && distance < NEAR_DISTANCE;
        m.state = near ? ATTACK_NEAR[r2] : ATTACK_FAR[r2];
        m.animCounter = 0;
        m.timer = 0;
    }
}

// Moves only at step starts, 9 pixels per step. Facing right, forward is +9 and back is -9. A wall
// swaps forward and back and restarts the table without moving that step. The entry is read after
// any restart, so the new table's first frame is the one tested for a footfall.
void Walk(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (!StepStart(m, stepTime)) return;
    const int forward = FacingSign(m) * WALK_STRIDE;
    const int dx = m.state == STATE_WALK_FORWARD ? forward : -forward;
    if (TestMonsterWall(slot, m.x + dx, m.y) != 0) {
        m.state = m.state == STATE_WALK_FORWARD ? STATE_WALK_BACK : STATE_WALK_FORWARD;
        m.animCounter = 0;
    } else {
        m.x += dx;
    }
    const int entry = m.state == STATE_WALK_FORWARD ? GetBossTableEntry(m, FORWARD_TABLE, stepTime)
                                                    : GetBossTableEntry(m, BACK_TABLE, stepTime);
    if (entry == FOOT_FALL_A || entry == FOOT_FALL_B) {
        Shake(FOOT_FALL_SHAKE_Y, FOOT_FALL_SHAKE_FRAMES);
        Sound(m, SE_BOSS_FOOTFALL, BOSS_SOUND_VOLUME, SE_MODE_RESTART);
    }
}

void Fire(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 0;
    if (!StepStart(m, stepTime)) return;
    if (Step(m, stepTime) == 4) SpawnFlare(m, FIRE_FLARE);
    if (Step(m, stepTime) == 10) {
        Sound(m, SE_BREATH, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        SpawnBossChild(slot, MONSTER_FIRE_BLAST, BLAST_PLACE);
    }
}

void Lightning(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 0;
    if (!StepStart(m, stepTime)) return;
    const int step = Step(m, stepTime);
    if (step == 6) SpawnFlare(m, LIGHTNING_FLARE);
    if (step >= LIGHTNING_FIRST_STEP && step <= LIGHTNING_LAST_STEP) {
        SpawnBossChild(slot, MONSTER_LIGHTNING_PIECE, LIGHTNING_PLACE);
    }
}

void Laser(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 0;
    if (!StepStart(m, stepTime)) return;
    if (Step(m, stepTime) == 2) SpawnFlare(m, LASER_FLARE);
    if (Step(m, stepTime) == 8) SpawnBossChild(slot, MONSTER_LASER_BEAM, LASER_PLACE);
}

// Runs every frame, not just at step starts. Every frame it clears the attack boxes and rearms the
// hit, so a blow lands at most for the frames its entry is shown. The stride is skipped rather
// than reversed at a wall.
void SwordCombo(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int stepTime = COMBO_STEP_TIME;
    m.sheet = 1;
    PlaceMonsterPicture(m, COMBO_PICTURE);
    const int entry = GetBossTableEntry(m, COMBO_TABLE, stepTime);
    if (StepStart(m, stepTime)) {
        if (entry == 1 || entry == 5) Sound(m, SE_MONSTER_SWING, BOSS_SOUND_VOLUME, SE_MODE_RESTART);
        const int dx = FacingSign(m) * COMBO_STRIDE;
        if (TestMonsterWall(slot, m.x + dx, m.y) == 0) m.x += dx;
    }
    ClearAttackBoxes(m);
    m.attackDamage = m.attack;
    m.hasHitPlayer = 0;
    m.impactKind = IMPACT_PUSH;
    m.knockback = ATTACK_KNOCKBACK;
    if (entry == 2) SetShapeAttackBox(m, 0, LOW_SWING);
    if (entry == 6) SetShapeAttackBox(m, 0, HIGH_SWING);
}

void GroundSlam(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 0;
    ClearAttackBoxes(m);
    // The slam does twice the combo's damage.
    m.attackDamage = 2 * m.attack;
    m.hasHitPlayer = 0;
    m.impactKind = IMPACT_HEAVY_PUSH;
    m.knockback = ATTACK_KNOCKBACK;
    if (GetBossTableEntry(m, SLAM_TABLE, stepTime) == 20) {
        SetShapeAttackBox(m, 0, SLAM_BOX);
    }
    // The waves go out on the last frame of step 10. With step time 3 that is counter 32, when 32
    // / 3 = 10 and 32 % 3 = 2.
    if (Step(m, stepTime) == SLAM_STEP && m.animCounter % stepTime == stepTime - 1) {
        Sound(m, SE_BOSS_SLAM, SLAM_VOLUME, SE_MODE_RESTART);
        Shake(SLAM_SHAKE_Y, SLAM_SHAKE_FRAMES);
        SpawnBossChild(slot, MONSTER_GROUND_WAVE, AHEAD_WAVE_PLACE);
        const int back = SpawnBossChild(slot, MONSTER_GROUND_WAVE, BACK_WAVE_PLACE);
        // The back wave gets the opposite facing so that it runs away behind the boss.
        if (back != 0) g_monsters[back].facing = OppositeFacing(m.facing);
    }
}

// The dash shows frame 0 and is neither solid nor hurtable. The update returns right after it, so
// no table step and no visibility rule run during a dash.
void Dash(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.notSolid = 1;
    m.invulnerable = 1;
    m.sheet = 0;
    m.frame = 0;
    m.x += StepBossDash(slot, DASH);
    PlaceMonsterBoxes(m, BOSS_SHAPE);
}

// The boss tune is loaded into the area tune's slot with its loop start and volume copied there.
// The ending tune is freed and its handle cleared, so only the boss tune is left playing.
void BeginFight(MonsterRecord& m) {
    g_camera.flashFramesLeft = FIGHT_FLASH_FRAMES;
    g_camera.flashPeriod = FIGHT_FLASH_PERIOD;
    m.timer = 0;
    m.animCounter = 0;
    m.state = STATE_THINK;
    m.hidden = 0;
    FreeSound(g_areaTune.handle);
    FreeSound(g_endingTune.handle);
    g_endingTune.handle = 0;
    const int handle = LoadSoundClip(BOSS_TUNE->path, 3, -1);
    g_areaTune.handle = handle;
    g_areaTune.loopMs = BOSS_TUNE->loopMs;
    g_areaTune.volume = BOSS_TUNE->volume;
    SetSoundLoopStart(BOSS_TUNE->loopMs, handle);
    SetStartVolume(BOSS_TUNE->volume, handle);
    StartSound(handle, SOUND_PLAY_LOOP, 1);
}

// The appearance; true when the frame ends here, false when the late part
// goes on to the table step and the visibility rule.
bool Appear(MonsterRecord& m) {
    HaltSound(g_areaTune.handle);
    m.notSolid = 0;
    m.invulnerable = 1;
    if (m.timer < APPEAR_FLASH_FRAMES) {
        if (RollRandom(5) == 0) {
            g_camera.flashFramesLeft = 1;
            g_camera.flashPeriod = 1;
            Sound(m, SE_LIGHTNING, BOSS_SOUND_VOLUME, SE_MODE_RESTART);
        }
        const int blink = m.timer < APPEAR_SLOW_BLINK ? 2 : 4;
        m.hidden = m.timer % blink == 0 ? 1 : 0;
        m.frame = 0;
        m.sheet = 0;
        ++m.timer;
        return true;
    }
    if (m.timer <= APPEAR_LAST_TIMER) {
        m.sheet = 0;
        ++m.timer;
        return false;
    }
    BeginFight(m);
    return true;
}

// The table step of the state in force; the end of a table returns to think,
// the end of the appearance's table keeps the appearance going.
void PlayStateTable(MonsterRecord& m) {
    // The appearance borrows the think table. The state is put back afterwards because a finished
    // table returns to think, and the appearance must keep going until BeginFight.
    const int stepTime = StepTime(m, P4);
    switch (m.state) {
        case STATE_THINK:
            PlayBossTable(m, THINK_TABLE, stepTime);
            break;
        case STATE_APPEARANCE:
            PlayBossTable(m, THINK_TABLE, stepTime);
            m.state = STATE_APPEARANCE;
            break;
        case STATE_WALK_FORWARD:
            PlayBossTable(m, FORWARD_TABLE, StepTime(m, P5));
            break;
        case STATE_WALK_BACK:
            PlayBossTable(m, BACK_TABLE, StepTime(m, P5));
            break;
        case STATE_FIRE:
            PlayBossTable(m, FIRE_TABLE, stepTime);
            break;
        case STATE_LIGHTNING:
            PlayBossTable(m, LIGHTNING_TABLE, stepTime);
            break;
        case STATE_LASER:
            PlayBossTable(m, LASER_TABLE, stepTime);
            break;
        case STATE_SWORD_COMBO:
            PlayBossTable(m, COMBO_TABLE, COMBO_STEP_TIME);
            break;
        case STATE_GROUND_SLAM:
            PlayBossTable(m, SLAM_TABLE, stepTime);
            break;
        default:
            break;
    }
}

}  // namespace

void UpdateInvisibleBoss(int slot) {
    // What the shared frame opener does on a true return is not visible here, beyond the comment's
    // after-image or dying cases; either way, nothing more runs for this slot this frame.
    if (OpenDashingBossFrame(slot, BOSS_SHAPE)) return;  // an after-image, or dying
    MonsterRecord& m = g_monsters[slot];

    switch (ApplyArenaZoneRule(slot)) {
        case ARENA_ASLEEP:
            m.notSolid = 1;
            m.invulnerable = 1;
            m.hidden = 0;
            return;
        case ARENA_WOKE:
            // A boss that has just woken starts out lurking, hidden and untouchable.
            m.state = STATE_LURKING;
            break;
        case ARENA_AWAKE:
            break;
    }

    const int stepTime = StepTime(m, P4);
    if (m.state == STATE_LURKING) {
        m.hidden = 1;
        m.notSolid = 1;
        m.invulnerable = 1;
        const int px = HeroCentreX();
        // The lurk ends only when the hero's centre lies strictly within 48 pixels of either side
        // of the box.
        if (px <= m.x - LURK_REACH || px >= m.x + m.width + LURK_REACH) return;
        m.state = STATE_APPEARANCE;
    }
    if (m.state == STATE_APPEARANCE && Appear(m)) return;
    // Think can change the state, and the switch below then runs the new state on this same frame.
    if (m.state == STATE_THINK) Think(slot);

    switch (m.state) {
        case STATE_WALK_FORWARD:
        case STATE_WALK_BACK:
            Walk(slot, StepTime(m, P5));
            break;
        case STATE_FIRE:
            Fire(slot, stepTime);
            break;
        case STATE_LIGHTNING:
            Lightning(slot, stepTime);
            break;
        case STATE_LASER:
            Laser(slot, stepTime);
            break;
        case STATE_SWORD_COMBO:
            SwordCombo(slot);
            break;
        case STATE_GROUND_SLAM:
            GroundSlam(slot, stepTime);
            break;
        case STATE_DASH_LEFT:
        case STATE_DASH_RIGHT:
            Dash(slot);
            return;
        default:
            break;
    }
    // A state outside think to appearance skips the table, the boxes and the visibility rule.
    if (m.state < STATE_THINK || m.state > STATE_APPEARANCE) return;
    PlayStateTable(m);
    PlaceMonsterBoxes(m, BOSS_SHAPE);
    // Applied after everything else, this overrides any blink from the appearance's late part.
    // Owning the see-invisible item shows the boss; otherwise it stays hidden.
    m.hidden = g_inventory[INV_SEE_INVISIBLE] != 0 ? 0 : 1;
}
