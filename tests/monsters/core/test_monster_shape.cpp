// Shape rows: a box or picture written for the right-facing frame lands where
// the per-facing numbers of each behaviour put it, for both facings, and the
// opening writes a whole frame's shape in one call.
#include <gtest/gtest.h>

#include "monsters/core/monster_shape.h"

namespace {

struct MirrorCase {
    const char* what;
    ShapeBox box;
    int ownerWidth;
    int rightX, leftX;  // the box's x from the owner's left edge, per facing
};

// Right- and left-facing numbers as the behaviours give them, side by side.
const MirrorCase MIRROR_CASES[] = {
    {"duellist blade", {24, -16, 56, 56}, 32, 24, -48}, {"mirror duellist blade", {40, -16, 56, 56}, 64, 40, -32},
    {"grappler hold", {0, -8, 64, 64}, 24, 0, -40},     {"centred body", {4, 0, 24, 40}, 32, 4, 4},
    {"zero-width box", {10, 0, 0, 0}, 32, 10, 22},
};

TEST(MonsterShape, BoxesMirrorAcrossTheOwnersMiddle) {
    for (const MirrorCase& c : MIRROR_CASES) {
        SCOPED_TRACE(c.what);
        const Rect right = PlaceShapeBox(c.box, 100, 50, c.ownerWidth, FACING_RIGHT);
        const Rect left = PlaceShapeBox(c.box, 100, 50, c.ownerWidth, FACING_LEFT);
        EXPECT_EQ(right.x, 100 + c.rightX);
        EXPECT_EQ(left.x, 100 + c.leftX);
        for (const Rect& r : {right, left}) {
            EXPECT_EQ(r.y, 50 + c.box.y);
            EXPECT_EQ(r.w, c.box.w);
            EXPECT_EQ(r.h, c.box.h);
        }
        // The two facings are reflections of each other about the owner's middle.
        EXPECT_EQ((right.x - 100) + (left.x - 100) + c.box.w, c.ownerWidth);
    }
}

TEST(MonsterShape, PicturesMirrorAcrossTheirOwnWidth) {
    // A 48-wide idle picture on a 32-wide duellist, an 88-wide swing.
    EXPECT_EQ(PictureOffsetX(PicturePlace{0, 0, 48}, 32, FACING_RIGHT), 0);
    EXPECT_EQ(PictureOffsetX(PicturePlace{0, 0, 48}, 32, FACING_LEFT), -16);
    EXPECT_EQ(PictureOffsetX(PicturePlace{-8, -16, 88}, 32, FACING_LEFT), -48);
}

TEST(MonsterShape, OpeningWritesTheWholeFrameForTheFacing) {
    constexpr MonsterShape SHAPE = {64, 40, {20, 0, 24, 40}, {16, 8, 30, 32}, {16, -4, 48}};
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        MonsterRecord m{};
        m.x = 200;
        m.y = 80;
        m.facing = facing;
        m.hidden = 1;
        m.notSolid = 1;
        m.invulnerable = 1;
        SetAttackBox(m, 2, 1, 2, 3, 4);
        OpenMonsterFrame(m, SHAPE);
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.notSolid, 0);
        EXPECT_EQ(m.invulnerable, 0);
        EXPECT_EQ(m.width, 64);
        EXPECT_EQ(m.height, 40);
        EXPECT_EQ(m.bodyBox.x, 220);  // a centred body is the same either way
        EXPECT_EQ(m.hurtBox.x, facing == FACING_RIGHT ? 216 : 218);
        EXPECT_EQ(m.hurtBox.y, 88);
        EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? 16 : 0);
        EXPECT_EQ(m.drawOffsetY, -4);
        EXPECT_EQ(m.attackBoxW[2], 0);
    }
}

TEST(MonsterShape, OpeningCanKeepTheAttackBoxes) {
    constexpr MonsterShape SHAPE = {32, 40, {4, 0, 24, 40}, {4, 0, 24, 40}, {0, 0, 48}};
    MonsterRecord m{};
    SetAttackBox(m, 0, 1, 2, 3, 4);
    OpenMonsterFrame(m, SHAPE, KEEP_ATTACK_BOXES);
    EXPECT_EQ(m.attackBoxW[0], 3);
}

TEST(MonsterShape, ThingsAheadStandOnTheFacingSide) {
    MonsterRecord m{};
    m.x = 100;
    m.width = 112;
    m.facing = FACING_RIGHT;
    EXPECT_EQ(AheadX(m, 96, 72), 196);
    m.facing = FACING_LEFT;
    EXPECT_EQ(AheadX(m, 96, 72), 100 - 56);
}

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(MonsterShape, FixedBoxesAndPicturesStayPutForEitherFacing) {
    // The gauntlet statue's 24-wide body on its 32-wide record, the wheel's
    // 40-wide picture on its 50-wide record.
    constexpr MonsterShape SHAPE = {32, 40, {0, 0, 24, 56}, {2, 4, 20, 30}, {0, -2, 24}};
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        MonsterRecord m{};
        m.x = 100;
        m.y = 50;
        m.facing = facing;
        m.hidden = 1;
        SetAttackBox(m, 1, 1, 2, 3, 4);
        OpenFixedMonsterFrame(m, SHAPE);
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.width, 32);
        EXPECT_TRUE(SameRect(m.bodyBox, Rect{100, 50, 24, 56}));
        EXPECT_TRUE(SameRect(m.hurtBox, Rect{102, 54, 20, 30}));
        EXPECT_EQ(m.drawOffsetX, 0);
        EXPECT_EQ(m.drawOffsetY, -2);
        EXPECT_EQ(m.attackBoxW[1], 0);
        SetFixedAttackBox(m, 2, ShapeBox{-48, 8, 144, 48});
        EXPECT_EQ(m.attackBoxX[2], 52);
        EXPECT_EQ(m.attackBoxW[2], 144);
    }
}

TEST(MonsterShape, AttackObjectsHaveNoBoxesOfNoSizeAndKeepTheirZoneWait) {
    constexpr MonsterShape SHOT = {16, 16, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 16}};
    constexpr MonsterShape MINION = {16, 16, {4, 8, 8, 8}, {4, 4, 8, 8}, {0, 0, 16}};
    MonsterRecord m{};
    m.x = 100;
    m.y = 50;
    m.hidden = 5;  // waiting in zone 5
    m.bodyBox = Rect{1, 2, 3, 4};
    OpenAttackObjectFrame(m, SHOT);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{}));
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{}));
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.hidden, 5);
    OpenAttackObjectFrame(m, MINION);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{104, 58, 8, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{104, 54, 8, 8}));
}

}  // namespace
