// The invisible boss: lurking, the appearance with its flashes and tune
// swap, being seen only with the see-invisible item, the attack choice, its
// attacks and children, the dash, and sleeping outside its room.
#include "boss_room_fixture.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "headless.h"
#include "mixer.h"
#include "monsters/bosses/invisible_boss.h"
#include "platform.h"

namespace {

using namespace boss_room;

constexpr int INV_X = 200;
// The boss's y is 88 pixels above the floor's top edge.
constexpr int INV_Y = FLOOR_ROW * 8 - 88;
constexpr int INV_D = 2;   // P4
constexpr int WALK_D = 3;  // P5

// An invisible boss setup with its attacking kind, its four child kinds and the hero inside the
// room.
class InvisibleBossTest : public BossRoomTest {
protected:
    void SetUp() override {
        BossRoomTest::SetUp();
        SetKind(MONSTER_INVISIBLE_BOSS, 300, ATTACK, 6);
        // Column 3 is set high here; the choice test sets it to 0 to have an attack at each roll.
        InvParam(3, 1000);
        InvParam(4, INV_D);
        InvParam(5, WALK_D);
        // Each child kind the boss can create is given one hp and the attack value.
        for (int kind : {MONSTER_FIRE_BLAST, MONSTER_LASER_BEAM, MONSTER_GROUND_WAVE, MONSTER_LIGHTNING_PIECE}) {
            SetKind(kind, 1, ATTACK, 7);
        }
        HeroInside(480);
    }
    static void InvParam(int column, int value) { g_monsterKinds[MONSTER_INVISIBLE_BOSS].params[column - 3] = value; }
    // Spawned straight into the given state, so no lurk or appearance runs first.
    static int Boss(int state, int facing, int x = INV_X) {
        const int slot = Spawn(MONSTER_INVISIBLE_BOSS, x, INV_Y);
        g_monsters[slot].state = state;
        g_monsters[slot].facing = facing;
        return slot;
    }
    // Places the hero so that his centre lies `dx` pixels from the boss's.
    static void HeroFromCentre(int dx) { PlaceHero(INV_X + 24 + dx - 12, FLOOR_ROW * 8 - 32); }
};

TEST_F(InvisibleBossTest, WakesLurkingAndAppearsWhenTheHeroComesWithin48Pixels) {
    // 124 pixels from the boss's centre, far outside the 48 pixel reach.
    HeroFromCentre(24 + 48 + 12 + 40);
    const int boss = Spawn(MONSTER_INVISIBLE_BOSS, INV_X, INV_Y);
    UpdateInvisibleBoss(boss);
    MonsterRecord& m = g_monsters[boss];
    // The first update wakes the boss into state 12, hidden, not solid and invulnerable, and
    // builds both gates.
    EXPECT_EQ(m.state, 12);
    EXPECT_EQ(m.hidden, 1);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    // His centre at x + width + 48 is not strictly inside: still lurking.
    PlaceHero(INV_X + 48 + 48 - 12, FLOOR_ROW * 8 - 32);
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.state, 12);
    // One pixel closer, the centre lies within 48 of the right edge, so the boss appears.
    PlaceHero(INV_X + 48 + 47 - 12, FLOOR_ROW * 8 - 32);
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.state, 13);
    EXPECT_EQ(m.timer, 1);  // the appearance ran in the same frame
    EXPECT_EQ(m.notSolid, 0);
    // It turns solid at once but stays invulnerable while it appears.
    EXPECT_EQ(m.invulnerable, 1);
}

TEST_F(InvisibleBossTest, AppearanceFlashesThenBeginsTheFightToItsOwnTune) {
    // The same clip is loaded into both tunes so that their handles can be checked for being
    // halted and released.
    TempWorkDir dir(true);
    LoadSounds();
    g_areaTune.handle = LoadSoundClip("sound/bgm_boss01.wav", 3, -1);
    g_endingTune.handle = LoadSoundClip("sound/bgm_boss01.wav", 3, -1);
    const int oldEnding = g_endingTune.handle;
    ASSERT_GT(g_areaTune.handle, 0);
    const int oldTune = g_areaTune.handle;
    // The area's tune is playing when the appearance begins.
    StartSound(oldTune, SOUND_PLAY_LOOP, 1);
    HeroFromCentre(10);
    const int boss = Boss(12, 0);
    MonsterRecord& m = g_monsters[boss];
    HeadlessClearSoundLog();
    int flashes = 0;
    for (int t = 0; t < 140; ++t) {
        // Cleared before each update, so a value of 1 afterwards means a new flash started on that
        // frame.
        g_camera.flashFramesLeft = 0;
        UpdateInvisibleBoss(boss);
        ASSERT_EQ(m.state, 13) << t;
        EXPECT_EQ(IsSoundPlaying(oldTune), 0) << "the area's tune is halted";
        // Before t 70 the boss is hidden on even updates; from then on it is hidden when t is a
        // multiple of 4 and shown otherwise.
        EXPECT_EQ(m.hidden, t % (t < 70 ? 2 : 4) == 0 ? 1 : 0) << t;
        EXPECT_EQ(m.frame, 0);
        if (g_camera.flashFramesLeft == 1) {
            EXPECT_EQ(g_camera.flashPeriod, 1);
            ++flashes;
        }
    }
    // One in six on average, each with its sound effect.
    EXPECT_GT(flashes, 5);
    EXPECT_LT(flashes, 50);
    int flashSounds = 0;
    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
        flashSounds += HeadlessGetSoundStart(i)->clip == g_seHandles[SE_LIGHTNING] ? 1 : 0;
    }
    // Each flash plays the lightning effect, and no other sound starts during the 140 frames.
    EXPECT_EQ(flashSounds, flashes);
    EXPECT_EQ(HeadlessSoundStartCount(), flashes);
    // The late part shows the think table; without the item it is unseen.
    for (int t = 140; t <= 300; ++t) {
        UpdateInvisibleBoss(boss);
        ASSERT_EQ(m.state, 13) << t;
        EXPECT_EQ(m.hidden, 1);
        EXPECT_EQ(m.invulnerable, 1);
    }
    // Through all 301 appearance updates the area's tune handle stays the same.
    EXPECT_EQ(g_areaTune.handle, oldTune);
    // The 302nd update ends the appearance and begins the fight.
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.hidden, 0) << "shown on the frame the fight begins";
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.animCounter, 0);
    // The fight begins with a flash of 8 frames in steps of 4.
    EXPECT_EQ(g_camera.flashFramesLeft, 8);
    EXPECT_EQ(g_camera.flashPeriod, 4);
    EXPECT_EQ(IsSoundPlaying(oldEnding), -1) << "the ending tune was released";
    ASSERT_GT(g_areaTune.handle, 0);
    // The new tune loops from 4580 ms, and the clip's loop start is that time turned into samples
    // at the mixer rate.
    EXPECT_EQ(g_areaTune.loopMs, 4580);
    EXPECT_EQ(g_areaTune.volume, 190);
    EXPECT_EQ(GetClipLoopStart(g_areaTune.handle), 4580 * MIXER_RATE / 1000);
    EXPECT_EQ(IsSoundPlaying(g_areaTune.handle), 1);
    // Fighting: unseen without the item, seen with it.
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.hidden, 1);
    EXPECT_EQ(m.invulnerable, 0);
    // With the see-invisible item held, the same update shows the boss.
    g_inventory[INV_SEE_INVISIBLE] = 1;
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.hidden, 0);
    // The sounds and both global tunes are reset so later tests start without them.
    ReleaseAllSounds();
    g_areaTune = MusicTrack{};
    g_endingTune = MusicTrack{};
}

TEST_F(InvisibleBossTest, AttackChoiceByDistance) {
    InvParam(3, 0);  // an attack every frame
    struct Case {
        int dx;
        // The state chosen for each value of the second draw, 0 to 9.
        int states[10];
    } cases[] = {
        {100, {4, 4, 5, 5, 5, 7, 7, 8, 8, 8}},
        {-100, {4, 4, 5, 5, 5, 7, 7, 8, 8, 8}},
        {150, {7, 7, 7, 6, 6, 6, 6, 8, 8, 8}},
        {-112, {7, 7, 7, 6, 6, 6, 6, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        for (int r2 = 0; r2 <= 9; ++r2) {
            // Seeds are tried upward from 1 until the second draw, Roll(9), equals r2.
            uint32_t seed = 1;
            for (;; ++seed) {
                RollModel model(seed);
                model.Roll(0);
                if (model.Roll(9) == r2) break;
            }
            // SetUp resets column 3 to 1000, so it is set to 0 again for each run.
            SetUp();
            InvParam(3, 0);
            HeroFromCentre(c.dx);
            const int boss = Boss(1, 1);
            g_monsters[boss].animCounter = 1;  // no cycle roll this frame
            SeedRandom(seed);
            UpdateInvisibleBoss(boss);
            EXPECT_EQ(g_monsters[boss].state, c.states[r2]) << c.dx << " r2 " << r2;
        }
    }
}

TEST_F(InvisibleBossTest, ShotsAndFlaresOfFireLightningAndLaser) {
    struct Case {
        int state;
        int kind;
        int count;
        int facing;
        int x;
        int y;
        // Updates the state takes in all: 24, 17 or 18 steps of INV_D.
        int frames;
    } cases[] = {
        {4, MONSTER_FIRE_BLAST, 1, 1, INV_X + 48 + 12, INV_Y + 48, 24 * INV_D},
        {4, MONSTER_FIRE_BLAST, 1, 0, INV_X - 84, INV_Y + 48, 24 * INV_D},
        {5, MONSTER_LIGHTNING_PIECE, 5, 1, INV_X - 8, INV_Y - 20, 17 * INV_D},
        {5, MONSTER_LIGHTNING_PIECE, 5, 0, INV_X + 40, INV_Y - 20, 17 * INV_D},
        {6, MONSTER_LASER_BEAM, 1, 1, INV_X + 37, INV_Y + 21, 18 * INV_D},
        {6, MONSTER_LASER_BEAM, 1, 0, INV_X - 181, INV_Y + 21, 18 * INV_D},
    };
    for (const Case& c : cases) {
        SetUp();
        const int boss = Boss(c.state, c.facing);
        MonsterRecord& m = g_monsters[boss];
        // All but the last update stay in the attack state; the last returns to state 1.
        for (int f = 1; f < c.frames; ++f) {
            UpdateInvisibleBoss(boss);
            ASSERT_EQ(m.state, c.state) << c.state << " frame " << f;
        }
        UpdateInvisibleBoss(boss);
        EXPECT_EQ(m.state, 1) << c.state;
        // The fire and laser attacks make one child each, the lightning attack five.
        EXPECT_EQ(CountKind(c.kind), c.count) << c.state;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& p = g_monsters[s];
            if (p.hp == 0 || p.kind != c.kind) continue;
            EXPECT_EQ(p.x, c.x) << c.state << " facing " << c.facing;
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(p.parent, boss);
            EXPECT_EQ(p.facing, c.facing);
        }
        int flares = 0;
        // Each attack also leaves exactly one placed flare effect.
        for (const EffectInstance& e : g_effects) flares += (e.kind == EFFECT_FLARE && (e.x != 0 || e.y != 0)) ? 1 : 0;
        EXPECT_EQ(flares, 1) << c.state;
    }
}

TEST_F(InvisibleBossTest, SwordComboSwingsThreeSeriesGuardablyAndAdvances) {
    const int boss = Boss(7, 1, 100);
    MonsterRecord& m = g_monsters[boss];
    int lowSwings = 0;
    int highSwings = 0;
    for (int f = 0; f < 120; ++f) {
        // Each entry lasts 5 frames and a series has 8 entries, so 120 frames make three series.
        const int entry = (f / 5) % 8;
        UpdateInvisibleBoss(boss);
        if (f < 119) {
            ASSERT_EQ(m.state, 7) << f;
        }
        EXPECT_EQ(m.sheet, 1);
        EXPECT_EQ(m.impactKind, IMPACT_PUSH);
        EXPECT_EQ(m.attackDamage, m.attack);
        EXPECT_EQ(m.knockback, 20);
        // The boss steps 9 pixels at the start of each entry, so frame 0 already stands at 109.
        EXPECT_EQ(m.x, 100 + 9 * (f / 5 + 1)) << f;
        if (entry == 2) {
            ++lowSwings;
            // Entry 2 carries the low blow and entry 6 the high one; all other entries clear the
            // box.
            EXPECT_EQ(m.attackBoxX[0], m.x + 16);
            EXPECT_EQ(m.attackBoxY[0], m.y + 48);
            EXPECT_EQ(m.attackBoxW[0], 56);
            EXPECT_EQ(m.attackBoxH[0], 40);
        } else if (entry == 6) {
            ++highSwings;
            EXPECT_EQ(m.attackBoxX[0], m.x + 48);
            EXPECT_EQ(m.attackBoxY[0], m.y + 8);
            EXPECT_EQ(m.attackBoxW[0], 48);
            EXPECT_EQ(m.attackBoxH[0], 64);
        } else {
            EXPECT_EQ(m.attackBoxW[0], 0) << f;
        }
    }
    EXPECT_EQ(m.state, 1);
    // Five frames each for entry 2 in three series gives 15 low swings, and the same for the high
    // ones.
    EXPECT_EQ(lowSwings, 15);
    EXPECT_EQ(highSwings, 15);
}

TEST_F(InvisibleBossTest, GroundSlamHitsHeavilyAndSendsTwoWaves) {
    const int boss = Boss(8, 0);
    MonsterRecord& m = g_monsters[boss];
    for (int f = 0; f < 16 * INV_D; ++f) {
        // Sixteen steps of INV_D frames each; only step 10 carries the slam box.
        const int step = f / INV_D;
        UpdateInvisibleBoss(boss);
        EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
        EXPECT_EQ(m.attackDamage, 2 * m.attack);
        if (step == 10) {
            EXPECT_EQ(m.attackBoxX[0], INV_X - 24);
            EXPECT_EQ(m.attackBoxY[0], INV_Y + 72);
            EXPECT_EQ(m.attackBoxW[0], 56);
            EXPECT_EQ(m.attackBoxH[0], 16);
        } else {
            EXPECT_EQ(m.attackBoxW[0], 0) << f;
        }
        const int waves = CountKind(MONSTER_GROUND_WAVE);
        // Both waves appear on the last frame of step 10: with INV_D 2 that is frame 21.
        EXPECT_EQ(waves, f >= 10 * INV_D + INV_D - 1 ? 2 : 0) << f;
    }
    EXPECT_EQ(m.state, 1);
    // The slam also shakes the camera vertically for 20 frames.
    EXPECT_EQ(g_camera.shakeAmplitudeY, 16.0f);
    EXPECT_EQ(g_camera.shakeDuration, 20);
    int seen = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& w = g_monsters[s];
        if (w.hp == 0 || w.kind != MONSTER_GROUND_WAVE) continue;
        EXPECT_EQ(w.parent, boss);
        EXPECT_EQ(w.y, INV_Y + 72);
        if (w.facing == FACING_LEFT) {
            EXPECT_EQ(w.x, INV_X - 40);
        } else {
            EXPECT_EQ(w.x, INV_X);
        }
        // One bit per facing value; 3 means one wave went each way.
        seen |= 1 << w.facing;
    }
    EXPECT_EQ(seen, 3);
}

// Each attack's flare, drawn mirrored by the boss's facing, stands where the
// boss's hands are on the picture of that attack.
TEST_F(InvisibleBossTest, FlaresSitByFacing) {
    struct Case {
        int state;
        int facing;
        int dx;
        int dy;
    } cases[] = {
        {4, FACING_RIGHT, -19, -24}, {4, FACING_LEFT, -29, -24},  {5, FACING_RIGHT, -57, -69},
        {5, FACING_LEFT, 9, -69},    {6, FACING_RIGHT, -64, -28}, {6, FACING_LEFT, 16, -28},
    };
    for (const Case& c : cases) {
        SetUp();
        const int boss = Boss(c.state, c.facing);
        // Updates run until the attack ends, for at most 24 * INV_D frames.
        for (int f = 0; f < 24 * INV_D && g_monsters[boss].state == c.state; ++f) UpdateInvisibleBoss(boss);
        int flares = 0;
        for (const EffectInstance& e : g_effects) {
            if (e.kind != EFFECT_FLARE || (e.x == 0 && e.y == 0)) continue;
            ++flares;
            EXPECT_EQ(e.x, INV_X + c.dx) << c.state << " facing " << c.facing;
            EXPECT_EQ(e.y, INV_Y + c.dy) << c.state;
            // The flare is mirrored exactly when the boss's facing is nonzero.
            EXPECT_EQ(e.mirror, c.facing);
        }
        EXPECT_EQ(flares, 1) << c.state;
    }
}

// Both ways: the combo's two blows and its stride, and its wider sheet drawn
// further left facing left; other pictures sit alike both ways.
TEST_F(InvisibleBossTest, SwordComboByFacing) {
    struct Case {
        int facing;
        int lowDx;
        int highDx;
        int stride;
        int comboDrawOffsetX;
    } cases[] = {{FACING_RIGHT, 16, 48, 9, -32}, {FACING_LEFT, -24, -48, -9, -48}};
    for (const Case& c : cases) {
        SetUp();
        // A walking boss is drawn at the same offsets whichever way it faces.
        const int walker = Boss(2, c.facing, 300);
        UpdateInvisibleBoss(walker);
        EXPECT_EQ(g_monsters[walker].drawOffsetX, -32) << c.facing;
        EXPECT_EQ(g_monsters[walker].drawOffsetY, -24);
        FreeMonster(walker);
        const int boss = Boss(7, c.facing, 300);
        const MonsterRecord& m = g_monsters[boss];
        for (int f = 0; f < 8 * 5; ++f) {
            const int entry = f / 5;
            UpdateInvisibleBoss(boss);
            EXPECT_EQ(m.x, 300 + c.stride * (entry + 1)) << c.facing << " " << f;
            // The combo's sheet is drawn 16 pixels further left when the boss faces left.
            EXPECT_EQ(m.drawOffsetX, c.comboDrawOffsetX) << c.facing;
            EXPECT_EQ(m.drawOffsetY, -24);
            if (entry == 2) {
                EXPECT_EQ(m.attackBoxX[0], m.x + c.lowDx) << c.facing;
                EXPECT_EQ(m.attackBoxW[0], 56);
            } else if (entry == 6) {
                EXPECT_EQ(m.attackBoxX[0], m.x + c.highDx) << c.facing;
                EXPECT_EQ(m.attackBoxW[0], 48);
            }
        }
    }
}

// The slam's box lies ahead; one wave runs ahead from in front of the boss,
// the other back from its near edge.
TEST_F(InvisibleBossTest, GroundSlamByFacing) {
    struct Case {
        int facing;
        int boxDx;
        int aheadWaveDx;
        int backWaveDx;
    } cases[] = {{FACING_RIGHT, 16, 48, 16}, {FACING_LEFT, -24, -40, 0}};
    for (const Case& c : cases) {
        SetUp();
        const int boss = Boss(8, c.facing);
        const MonsterRecord& m = g_monsters[boss];
        // Eleven steps reach the end of step 10, where the slam box is set and the waves are made.
        for (int f = 0; f < 11 * INV_D; ++f) {
            UpdateInvisibleBoss(boss);
            if (f / INV_D == 10) {
                EXPECT_EQ(m.attackBoxX[0], INV_X + c.boxDx) << c.facing;
            }
        }
        int seen = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& w = g_monsters[s];
            if (w.hp == 0 || w.kind != MONSTER_GROUND_WAVE) continue;
            const bool ahead = w.facing == c.facing;
            EXPECT_EQ(w.x, INV_X + (ahead ? c.aheadWaveDx : c.backWaveDx)) << c.facing;
            seen |= ahead ? 1 : 2;
        }
        EXPECT_EQ(seen, 3) << c.facing;
    }
}

TEST_F(InvisibleBossTest, DashIsVisibleUntouchableAndLeavesAfterImages) {
    const int boss = Boss(11, 1, 100);
    MonsterRecord& m = g_monsters[boss];
    // 30 steps of 6 pixels and 11 of 2 carry the boss 202 pixels, shown but untouchable and not
    // solid.
    for (int t = 1; t <= 41; ++t) {
        const int x = m.x;
        UpdateInvisibleBoss(boss);
        ASSERT_EQ(m.state, 11) << t;
        EXPECT_EQ(m.x - x, t <= 30 ? 6 : 2) << t;
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.invulnerable, 1);
        EXPECT_EQ(m.bodyBox.x, m.x);
    }
    int images = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& a = g_monsters[s];
        if (a.hp == 0 || a.kind != MONSTER_INVISIBLE_BOSS || a.variant != 1) continue;
        ++images;
        EXPECT_EQ(a.parent, boss);
    }
    // The dash leaves five after-images, all children of the boss.
    EXPECT_EQ(images, 5);
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.state, 1);
    // Its after-images run the shared after-image steps with this kind's size.
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp != 0 && g_monsters[s].variant == 1) {
            // One update of an image gives it the boss's 48 pixel width, draw layer 15 and
            // invulnerability.
            UpdateInvisibleBoss(s);
            EXPECT_EQ(g_monsters[s].width, 48);
            EXPECT_EQ(g_monsters[s].drawLayer, 15);
            EXPECT_EQ(g_monsters[s].invulnerable, 1);
            break;
        }
    }
}

TEST_F(InvisibleBossTest, WalkStepsNinePixelsAndTurnsAtAWall) {
    // Column 9 covers x 72 to 79.
    WallColumn(9);
    const int boss = Boss(2, 0, 96);
    MonsterRecord& m = g_monsters[boss];
    UpdateInvisibleBoss(boss);
    // This facing steps left here: the first update moves the boss 9 pixels, from 96 to 87.
    EXPECT_EQ(m.x, 87);
    EXPECT_EQ(m.hidden, 1);
    // The next step comes WALK_D updates after the last one.
    for (int f = 1; f < WALK_D; ++f) UpdateInvisibleBoss(boss);
    // That step would put the boss at 78, inside column 9, so it stays at 87 and state 3 follows.
    UpdateInvisibleBoss(boss);  // the room's wall (column 9) is in the way
    EXPECT_EQ(m.x, 87);
    EXPECT_EQ(m.state, 3);
}

TEST_F(InvisibleBossTest, SleepsDrawnButUntouchableOutsideItsRoom) {
    const int boss = Boss(13, 1);
    // A partly finished appearance is faked with state 13 and timer 50.
    g_monsters[boss].timer = 50;
    HeroOutside();
    UpdateInvisibleBoss(boss);
    const MonsterRecord& m = g_monsters[boss];
    // Leaving resets state and timer and leaves the boss drawn, but not solid and invulnerable.
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 1);
    HeroInside(480);
    UpdateInvisibleBoss(boss);
    EXPECT_EQ(m.state, 12) << "the lurk starts again";
}

}  // namespace
