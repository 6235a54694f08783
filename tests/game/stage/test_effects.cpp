// Effects: the effect table reader, each kind's animation and end, the
// instance limit, sprite slots and the key compass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight_fixture.h"
#include "monsters/monsters.h"

namespace {

// Each test gets its own FightWorld member, and the tests below rely on a fresh one: the first
// SpawnEffect in a test is expected to return instance 1 and to claim FIRST_DYNAMIC_SLOT.
class EffectsTest : public ::testing::Test {
protected:
    FightWorld world_;
};

// ReadEffectData reads the table from grp/efect_data.csv, the same path
// LastRowWithoutLineEndAndMissingFile removes to test the missing-file case.
void WriteTable(const std::string& text) { WriteFileBytes("grp/efect_data.csv", text.data(), text.size()); }

// ---- the table reader ---------------------------------------------------------------

TEST_F(EffectsTest, ReadsRowsWithCrLfAndBringsBadValuesIntoRange) {
    // Every kind gets marker values first, so a leftover "old" or 9 below shows that the reader
    // never wrote that field.
    for (EffectKind& k : g_effectKinds) {
        std::snprintf(k.name, sizeof k.name, "old");
        k.width = 9;
        k.height = 9;
        k.ticksPerFrame = 9;
        k.drawLayer = 9;
    }
    // This name is longer than the name field can hold; the expected row keeps only 511 of its
    // characters, and the numbers after it are still read.
    const std::string longName(600, 'a');
    // Every row ends in CR LF, yet spark's last field still reads as 5, so the carriage return
    // never reaches a number.
    WriteTable(
        "spark,16,16,2,5\r\n"
        "puff smoke,16,24,0,0\r\n"
        "  \t explosion,8,8,3,25\r\n" +
        longName +
        ",56,56,4,7\r\n"
        "quake,48,56,-3,19\r\n"
        "short,7\r\n"
        ",1,2,3,4\r\n"
        "after,1,1,1,1\r\n");
    ReadEffectData();
    struct Row {
        std::string name;
        int width, height, ticks, layer;
    };
    const Row expected[] = {
        {"spark", 16, 16, 2, 5},
        {"puff smoke", 16, 24, 1, 1},           // ticks 0 -> 1, layer 0 -> 1
        {"explosion", 8, 8, 3, 19},             // leading blanks skipped, layer 25 -> 19
        {std::string(511, 'a'), 56, 56, 4, 7},  // the name is cut, the numbers kept
        {"quake", 48, 56, 1, 19},               // ticks -3 -> 1
        {"short", 7, 9, 9, 9},                  // a short row keeps what it lacks
        {"old", 9, 9, 9, 9},                    // the row starting with a comma ends the table
        {"old", 9, 9, 9, 9},
    };
    // The first six rows fill kinds 0 to 5. The comma-led row is row 6, so kind 6 keeps its
    // markers, and "after" would have been kind 7, which also keeps them because reading has
    // stopped.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(g_effectKinds[i].name), expected[i].name);
        EXPECT_EQ(g_effectKinds[i].width, expected[i].width);
        EXPECT_EQ(g_effectKinds[i].height, expected[i].height);
        EXPECT_EQ(g_effectKinds[i].ticksPerFrame, expected[i].ticks);
        EXPECT_EQ(g_effectKinds[i].drawLayer, expected[i].layer);
    }
}

// Sixty rows are written, and the width column equals the row number. Kind EFFECT_KIND_COUNT - 1
// holding "kind49" with width 49 shows that reading stops at fifty rows and no later row writes
// over that entry.
TEST_F(EffectsTest, StopsAtFiftyRows) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "kind" + std::to_string(i) + "," + std::to_string(i) + ",1,2,3\n";
    }
    WriteTable(text);
    ReadEffectData();
    EXPECT_STREQ(g_effectKinds[0].name, "kind0");
    EXPECT_STREQ(g_effectKinds[EFFECT_KIND_COUNT - 1].name, "kind49");
    EXPECT_EQ(g_effectKinds[EFFECT_KIND_COUNT - 1].width, 49);
}

TEST_F(EffectsTest, LastRowWithoutLineEndAndMissingFile) {
    // The last row has no line end, yet it still fills kind 1 with drawLayer 8.
    WriteTable("a,1,2,3,4\nb,5,6,7,8");
    ReadEffectData();
    EXPECT_STREQ(g_effectKinds[1].name, "b");
    EXPECT_EQ(g_effectKinds[1].drawLayer, 8);

    // Every kind is zeroed before the file is removed, so the values checked next can only come
    // from the missing-file path and not from the earlier read.
    for (EffectKind& k : g_effectKinds) k = EffectKind{};
    std::remove("grp/efect_data.csv");
    ReadEffectData();
    for (const EffectKind& k : g_effectKinds) {
        EXPECT_EQ(k.ticksPerFrame, 1);  // never a zero divisor
        EXPECT_EQ(k.drawLayer, 1);
        EXPECT_EQ(k.width, 0);
    }
}

// A damaged table with huge tick counts: they are kept to a bound the steps
// can double, and a shockwave runs its whole life on them.
TEST_F(EffectsTest, HugeTicksPerFrameAreBoundedAndStepSafely) {
    std::string text;
    // 2147483647 is INT_MAX, and it is expected to come back as 1000000.
    for (int i = 0; i < 9; ++i) text += "k" + std::to_string(i) + ",56,56,2147483647,5\n";
    WriteTable(text);
    ReadEffectData();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g_effectKinds[i].ticksPerFrame, 1000000);
    // Mirror 1 is used here; the shockwave lives 51 passes in EachKindAnimatesAndEnds. Sixty
    // passes are enough for it to end even with a tick count of one million, so its life does not
    // grow with ticksPerFrame.
    ASSERT_EQ(SpawnEffect(EFFECT_SHOCKWAVE, 100, 100, 1), 1);
    for (int frame = 0; frame < 60; ++frame) UpdateEffects();
    EXPECT_EQ(g_effects[1].x, 0);  // its life ended as usual
}

// ---- each kind's life ------------------------------------------------------------------

// Runs UpdateEffects until instance 1 is free; returns the frames it lived
// (the passes after which it was still live) and its frames, pass by pass.
int RunInstance(std::vector<int>* frames, int limit = 400) {
    int lived = 0;
    // The limit stops kinds that never end; the kind-20 case expects exactly 400.
    while (lived < limit) {
        UpdateEffects();
        const EffectInstance& e = g_effects[1];
        // A record at x 0 and y 0 counts as free. The test runs after the update, so the pass that
        // frees the instance is not counted as lived. For example, a spark with two ticks per
        // picture records 10 frames and then stops.
        if (e.x == 0 && e.y == 0) break;
        if (frames) frames->push_back(e.frame);
        ++lived;
    }
    return lived;
}

// Each row describes one kind's life at a given ticksPerFrame; lived counts the passes after which
// instance 1 was still live.
struct LifeCase {
    int kind;
    int ticksPerFrame;
    int lived;
    std::vector<int> frames;  // empty: not compared
};

TEST_F(EffectsTest, EachKindAnimatesAndEnds) {
    // For spark, puff and flare, lived equals pictures times ticksPerFrame. Puff has 5 pictures,
    // so 1 tick gives 5 passes and 3 ticks give 15. Flare has 4 pictures, so 2 ticks give 8 and 5
    // ticks give 20. Shockwave loops between two pictures, and its 51-pass life is set apart from
    // its ticks.
    const LifeCase cases[] = {
        {EFFECT_SPARK, 2, 10, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {EFFECT_PUFF, 1, 5, {0, 1, 2, 3, 4}},
        {EFFECT_PUFF, 3, 15, {}},
        {EFFECT_EXPLOSION, 1, 101, {}},
        {EFFECT_SHOCKWAVE, 2, 51, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
        {EFFECT_QUAKE_BURST, 2, 16, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {5, 1, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {EFFECT_APPEAR_SOURCE, 2, 86, {}},
        {EFFECT_APPEAR, 2, 96, {}},
        {EFFECT_FLARE, 2, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
        {EFFECT_FLARE, 5, 20, {}},
        {20, 1, 400, {}},  // kinds 9 and up do nothing and never end
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " ticks " << c.ticksPerFrame);
        // Instances and sprite slots are cleared for each case, so the spawn below always returns
        // instance 1 and the slot check can expect FIRST_DYNAMIC_SLOT.
        ClearEffects();
        for (SpriteSlot& s : g_spriteSlots) s = SpriteSlot{};
        SetEffectKinds(c.ticksPerFrame);
        // The case's own kind is given its tick count explicitly, after SetEffectKinds.
        g_effectKinds[c.kind].ticksPerFrame = c.ticksPerFrame;
        ASSERT_EQ(SpawnEffect(c.kind, 100, 100, 0), 1);
        const int slot = g_effects[1].spriteSlot;
        EXPECT_EQ(slot, FIRST_DYNAMIC_SLOT);
        std::vector<int> frames;
        EXPECT_EQ(RunInstance(&frames), c.lived);
        if (!c.frames.empty()) {
            // Only the leading passes are compared; any longer life is checked by lived alone.
            frames.resize(std::min(frames.size(), c.frames.size()));
            EXPECT_EQ(frames, c.frames);
        }
        // The release checks run only for instances that ended; kind 20 is still live when the
        // 400-pass cap stops it.
        if (c.lived < 400) {
            EXPECT_EQ(g_spriteSlots[slot].layer, 0);  // its slot is released
            EXPECT_EQ(g_effects[1].spriteSlot, 0);    // and no longer claimed
            EXPECT_EQ(g_effects[1].tick, 0);
        }
    }
}

TEST_F(EffectsTest, AppearanceBlinksBetweenItsCycles) {
    // With the fixture's default tick count each picture shows for two passes; pass 9 reports
    // ANIM_END, which is the blink before the next cycle.
    SpawnEffect(EFFECT_APPEAR, 100, 100, 0);
    std::vector<int> frames;
    RunInstance(&frames);
    const std::vector<int> firstCycle = {0, 0, 1, 1, 2, 2, 3, 3, ANIM_END};
    // This guard comes before slicing nine entries, so a short life fails here instead of reading
    // past the end.
    ASSERT_GE(frames.size(), firstCycle.size());
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 9), firstCycle);
}

TEST_F(EffectsTest, AppearanceSourceStartsTheAppearanceAndItsSound) {
    SoundWatch watch;
    // The source is instance 1, so the appearance it starts takes instance 2. One pass both starts
    // the appearance and steps it, because UpdateEffects reaches index 2 after index 1.
    ASSERT_EQ(SpawnEffect(EFFECT_APPEAR_SOURCE, 100, 60, 0), 1);
    UpdateEffects();
    EXPECT_EQ(g_effects[2].kind, EFFECT_APPEAR);
    EXPECT_EQ(g_effects[2].x, 100);
    EXPECT_EQ(g_effects[2].tick, 1);  // stepped in the same pass (higher index)
    EXPECT_EQ(watch.Take(), std::vector<int>{SE_APPEARANCE});
    EXPECT_EQ(g_effects[1].age, 2);  // two per frame
}

TEST_F(EffectsTest, ExplosionScattersFiftyOnePuffs) {
    // With one tick per picture the explosion lives 101 passes and each puff lives 5, so 110
    // passes outlast them all, and the live count is expected to be 0 at the end.
    SetEffectKinds(1);
    SoundWatch watch;
    ASSERT_EQ(SpawnEffect(EFFECT_EXPLOSION, 200, 100, 1), 1);
    int puffs = 0;
    for (int f = 0; f < 110; ++f) {
        UpdateEffects();
        for (int i = 2; i < MAX_EFFECTS; ++i) {
            const EffectInstance& e = g_effects[i];
            // Each puff is counted once, in the pass where its tick is 1. Its x stays within 40 of
            // the explosion's 200, its y between 80 and 160, and it takes the explosion's mirror
            // 1.
            if ((e.x != 0 || e.y != 0) && e.kind == EFFECT_PUFF && e.tick == 1) {
                ++puffs;  // a puff is stepped in the pass that started it
                EXPECT_GE(e.x, 160);
                EXPECT_LE(e.x, 240);
                EXPECT_GE(e.y, 80);
                EXPECT_LE(e.y, 160);
                EXPECT_EQ(e.mirror, 1);
            }
        }
    }
    EXPECT_EQ(puffs, 51);
    EXPECT_EQ(CountLiveEffects(), 0);
    const std::vector<int> sounds = watch.Take();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0], SE_SWORD_HIT);
}

// After pass f the x moves 16 pixels per pass, right for mirror 1 and left for mirror 0. For
// example, mirror 0 at f = 10 gives 150 - 160 = -10. Attack box 0 follows at 56 by 56.
TEST_F(EffectsTest, ShockwaveTravelsAsTheHerosAttackBoxAndClearsThemAtItsEnd) {
    for (int mirror : {1, 0}) {
        SCOPED_TRACE(mirror);
        ClearEffects();
        ASSERT_EQ(SpawnEffect(EFFECT_SHOCKWAVE, 150, 80, mirror), 1);
        for (int f = 1; f <= 51; ++f) {
            UpdateEffects();
            const int x = 150 + (mirror ? 16 : -16) * f;
            ASSERT_EQ(g_effects[1].x, x);
            ASSERT_EQ(AttackBox(0), (Box{x, 80, 56, 56}));
        }
        // A stray value is put in box 3 before pass 52, the pass that ends the wave, so the check
        // proves that every box is cleared and not only box 0.
        g_player.attackBoxX[3] = 7;  // the end clears every box
        UpdateEffects();
        EXPECT_EQ(CountLiveEffects(), 0);
        EXPECT_TRUE(AllAttackBoxesClear());
    }
}

TEST_F(EffectsTest, QuakeBurstHoldsItsBoxForSixPictures) {
    // With one tick per picture, pictures 0 to 5 each hold box 1 at the burst's point, 48 by 56.
    SetEffectKinds(1);
    ASSERT_EQ(SpawnEffect(EFFECT_QUAKE_BURST, 120, 90, 1), 1);
    for (int f = 0; f < 6; ++f) {
        UpdateEffects();
        EXPECT_EQ(AttackBox(1), (Box{120, 90, 48, 56})) << f;
    }
    UpdateEffects();  // picture 6: the boxes are cleared
    EXPECT_TRUE(AllAttackBoxesClear());
    // The submitted sprite carries the instance's mirror 1.
    SubmitEffectSprites();
    EXPECT_EQ(g_spriteSlots[g_effects[1].spriteSlot].mirror, 1);
}

TEST_F(EffectsTest, QuakeBurstWithAMirrorOutsideTheBoxesWritesNoBox) {
    SetEffectKinds(1);
    // The mirror value also picks the attack box: mirror 1 wrote box 1 above. Since 7 names no
    // box, nothing is written.
    ASSERT_EQ(SpawnEffect(EFFECT_QUAKE_BURST, 120, 90, 7), 1);
    UpdateEffects();
    EXPECT_TRUE(AllAttackBoxesClear());
}

TEST_F(EffectsTest, FlareSoundsAtItsCentre) {
    SoundWatch watch;
    SpawnEffect(EFFECT_FLARE, 100, 100, 0);
    UpdateEffects();
    EXPECT_EQ(watch.Take(), std::vector<int>{SE_FLARE});
}

// ---- the instance table and the sprite slots -------------------------------------------

TEST_F(EffectsTest, OnlyNineteenInstancesLive) {
    // Records 1 to 19 are handed out in order, and the 19 live instances show that MAX_EFFECTS is
    // 20. Once the table is full, a spawn of any kind returns 0.
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        EXPECT_EQ(SpawnEffect(EFFECT_SPARK, 10 * i, 10, 0), i);
    }
    EXPECT_EQ(SpawnEffect(EFFECT_SPARK, 500, 10, 0), 0);
    EXPECT_EQ(SpawnEffect(EFFECT_SHOCKWAVE, 500, 10, 1), 0);
    EXPECT_EQ(CountLiveEffects(), 19);
    EXPECT_EQ(g_effects[0].x, 0);  // record 0 is never started
    for (int i = 1; i < MAX_EFFECTS; ++i) EXPECT_EQ(g_effects[i].x, 10 * i);
}

TEST_F(EffectsTest, BadStartsStartNothing) {
    // Valid kinds run from 0 to EFFECT_KIND_COUNT - 1. FindFreeSpriteSlot still returning the
    // first slot shows that no refused spawn kept a slot.
    EXPECT_EQ(SpawnEffect(-1, 10, 10, 0), 0);
    EXPECT_EQ(SpawnEffect(EFFECT_KIND_COUNT, 10, 10, 0), 0);
    EXPECT_EQ(SpawnEffect(EFFECT_SPARK, 0, 0, 0), 0);  // would read as free while holding a slot
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(FindFreeSpriteSlot(), FIRST_DYNAMIC_SLOT);
}

TEST_F(EffectsTest, SpritesFollowTheInstances) {
    // The slot takes its layer from the kind table and its first picture from frames[0]. It also
    // takes world coordinates and the instance's mirror.
    g_effectKinds[EFFECT_PUFF].drawLayer = 6;
    ASSERT_EQ(SpawnEffect(EFFECT_PUFF, 40, 50, 1), 1);
    const int slot = g_effects[1].spriteSlot;
    const SpriteSlot& s = g_spriteSlots[slot];
    EXPECT_EQ(s.image, &g_effectKinds[EFFECT_PUFF].frames[0]);
    EXPECT_EQ(s.layer, 6);
    EXPECT_EQ(s.worldCoords, 1);
    EXPECT_EQ(s.mirror, 1);
    for (int f = 0; f < 3; ++f) UpdateEffects();  // ticks 2: frame 1
    SubmitEffectSprites();
    EXPECT_EQ(s.image, &g_effectKinds[EFFECT_PUFF].frames[1]);
    EXPECT_EQ(s.x, 40);

    // y 0 and x not: the instance runs on, its sprite is not refreshed.
    g_effects[1].y = 0;
    // The instance's tick still reaches 4 after this pass, so only the sprite stops following it.
    g_effects[1].x = 70;
    UpdateEffects();
    SubmitEffectSprites();
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(g_effects[1].tick, 4);
}

TEST_F(EffectsTest, EffectsRunUnseenWhenTheDrawListIsFull) {
    // Every dynamic slot is marked taken, so the spawn still succeeds but with spriteSlot 0. The
    // submit must leave slot 0 unwritten, and the spark still lives its 10 passes.
    for (int i = FIRST_DYNAMIC_SLOT; i <= LAST_DYNAMIC_SLOT; ++i) g_spriteSlots[i].layer = 3;
    ASSERT_EQ(SpawnEffect(EFFECT_SPARK, 30, 30, 0), 1);
    EXPECT_EQ(g_effects[1].spriteSlot, 0);
    SubmitEffectSprites();
    EXPECT_EQ(g_spriteSlots[0].layer, 0);
    EXPECT_EQ(RunInstance(nullptr), 10);
}

TEST_F(EffectsTest, AFreedEffectNeverClearsASlotAnotherOwnerTook) {
    ASSERT_EQ(SpawnEffect(EFFECT_SPARK, 30, 30, 0), 1);
    const int slot = g_effects[1].spriteSlot;
    RunInstance(nullptr);  // the spark ends and gives its slot back
    // The slot the spark gave back is handed out first again; it goes to a new owner with layer 1.
    ASSERT_EQ(FindFreeSpriteSlot(), slot);
    const int32_t otherImage = 5;
    SetScreenSprite(slot, 7, 8, &otherImage);  // someone else's sprite now

    LoadEffectSheets();  // frees every instance
    // The instances are freed a second time, after LoadEffectSheets has already freed them. The
    // new owner's layer and image survive both times, so a free record does not act on the slot it
    // once held.
    for (int i = 0; i < MAX_EFFECTS; ++i) FreeEffect(i);
    EXPECT_EQ(g_spriteSlots[slot].layer, 1);
    EXPECT_EQ(g_spriteSlots[slot].image, &otherImage);
}

TEST_F(EffectsTest, AClearedDrawListHandedOnIsNotReleasedByALiveEffect) {
    ASSERT_EQ(SpawnEffect(EFFECT_SPARK, 30, 30, 0), 1);
    const int slot = g_effects[1].spriteSlot;
    // The effect is still live and still claims its slot when the list is cleared under it.
    ClearAllSpriteSlots();  // a scene start clears the list under the effect
    const int32_t otherImage = 5;
    SetScreenSprite(slot, 7, 8, &otherImage);
    // Freeing the effect drops its claim but leaves the new owner's layer 1 alone.
    FreeEffect(1);
    EXPECT_EQ(g_spriteSlots[slot].layer, 1);
    EXPECT_EQ(g_effects[1].spriteSlot, 0);
}

TEST_F(EffectsTest, LoadEffectSheetsFreesEveryInstance) {
    // Five appearances take instances 1 to 5 and slots FIRST_DYNAMIC_SLOT to FIRST_DYNAMIC_SLOT +
    // 4. All five slots must come back to layer 0.
    for (int i = 0; i < 5; ++i) SpawnEffect(EFFECT_APPEAR, 10 + i, 10, 0);
    LoadEffectSheets();  // no sheets in this folder: handles -1, nothing crashes
    EXPECT_EQ(CountLiveEffects(), 0);
    for (int i = FIRST_DYNAMIC_SLOT; i < FIRST_DYNAMIC_SLOT + 5; ++i) EXPECT_EQ(g_spriteSlots[i].layer, 0);
}

// ---- the key compass -----------------------------------------------------------------------

TEST_F(EffectsTest, KeyCompassBeepsWhereTheRulesAllow) {
    struct Case {
        const char* name;
        int keyX, keyY;
        bool compass;
        int scene;
        int area;
        bool beeps;
    };
    // Beeping needs a key position with a nonzero y (x 80 with y 0 stays silent), an owned
    // compass, and, during play, an area other than LAST_AREA. The attract scene beeps even in
    // LAST_AREA.
    const Case cases[] = {
        {"key on the floor", 80, 90, true, SCENE_STAGE_PLAY, 3, true},
        {"no compass", 80, 90, false, SCENE_STAGE_PLAY, 3, false},
        {"no key position", 0, 0, true, SCENE_STAGE_PLAY, 3, false},
        {"y 0", 80, 0, true, SCENE_STAGE_PLAY, 3, false},
        {"area 15", 80, 90, true, SCENE_STAGE_PLAY, LAST_AREA, false},
        {"attract in area 15", 80, 90, true, SCENE_ATTRACT, LAST_AREA, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseAllSounds();
        LoadSounds();
        SoundWatch watch;
        g_keyPosition.x = c.keyX;
        g_keyPosition.y = c.keyY;
        g_inventory[INV_KEY_COMPASS] = c.compass ? 1 : 0;
        g_sceneState = c.scene;
        g_progress.area = c.area;
        UpdateEffects();
        EXPECT_EQ(watch.Take(), c.beeps ? std::vector<int>{SE_COMPASS_BEEP} : std::vector<int>{});
    }
    // The global key position and scene are restored so that tests run after this one see no key
    // and the play scene.
    g_keyPosition.x = 0;
    g_keyPosition.y = 0;
    g_sceneState = SCENE_STAGE_PLAY;
}

// ---- pictures ---------------------------------------------------------------------------

TEST(EffectPictures, ShockwaveSpellAndQuakeBursts) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    FightPictures pictures;
    // The hero steps through the shockwave spell for twenty frames, and exactly one shockwave is
    // expected by then. Two quake bursts with mirrors 0 and 1 and a spark are then added, and four
    // more frames run before the picture is compared with the fight_effects golden.
    PlaceHero(60, 120, GROUND_STANDING, 1);
    StartMove(ACTION_SHOCKWAVE_SPELL);
    for (int f = 0; f < 20; ++f) {
        StepPlayerAction();
        UpdateEffects();
    }
    ASSERT_EQ(CountLiveEffects(EFFECT_SHOCKWAVE), 1);
    SpawnEffect(EFFECT_QUAKE_BURST, 200, 40, 0);
    SpawnEffect(EFFECT_QUAKE_BURST, 250, 40, 1);
    SpawnEffect(EFFECT_SPARK, 40, 40, 0);
    for (int f = 0; f < 4; ++f) {
        StepPlayerAction();
        UpdateEffects();
    }
    FightPictures::DrawFrame();
    EXPECT_EQ(CompareWithGolden("fight_effects"), "");
}

}  // namespace
