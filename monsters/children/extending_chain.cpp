// The extending chain: a tip that shoots out from its caster and back, drawn
// with twenty extra sprite slots of its own that it takes on its first frame
// and gives back when it ends or its caster falls.
#include "game/frame/sprites.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/stage/effects.h"
#include "monsters/children/child_objects.h"

namespace {

constexpr int CHAIN_KNOCKBACK = 3;
constexpr int CHAIN_STATE_START = 0;
constexpr int CHAIN_STATE_EXTEND = 1;
constexpr int CHAIN_STATE_RETRACT = 2;
constexpr int CHAIN_STEP = 8;
constexpr int CHAIN_MAX_LINKS = 14;   // retracts once timer exceeds 14
constexpr int CHAIN_LINK_COUNT = 15;  // links 0..14 in extraSlots[2..16]
constexpr int CHAIN_NECK_PIECE = 0;
constexpr int CHAIN_COLLAR_PIECE = 1;
constexpr int CHAIN_FIRST_LINK_PIECE = 2;
constexpr int CHAIN_LINKS_BACK = 3;  // link 0 stands three pieces behind the tip, past the neck and collar
constexpr int CHAIN_ANCHOR_PIECE = 19;
constexpr int CHAIN_HEIGHT = 24;
constexpr int CHAIN_PIECE_WIDTH = 8;
constexpr int CHAIN_FRAME_TIP = 0;
constexpr int CHAIN_FRAME_NECK = 1;
constexpr int CHAIN_FRAME_COLLAR = 2;
constexpr int CHAIN_FRAME_LINK = 3;
constexpr int CHAIN_FRAME_ANCHOR = 4;
constexpr int CHAIN_FRAME_HIDDEN = 5;

bool IsDynamicSprite(int spriteSlot) { return spriteSlot >= FIRST_DYNAMIC_SLOT && spriteSlot <= LAST_DYNAMIC_SLOT; }

// Draws one extra piece of the chain at (x, the chain's y).
void PlaceChainPiece(const MonsterRecord& m, int piece, int x, int frame) {
    const int spriteSlot = m.extraSlots[piece];
    if (!IsDynamicSprite(spriteSlot)) return;  // a piece that found no slot is not drawn
    SpriteSlot& s = g_spriteSlots[spriteSlot];
    s.x = x;
    s.y = m.y;
    s.image = MonsterImage(m.kind, 0, frame);
    s.mirror = m.facing;
    s.layer = g_monsterKinds[m.kind].drawLayer;
    s.worldCoords = 1;
    s.flash = m.hitStun;
}

void TakeChainPieces(MonsterRecord& m) {
    for (int piece = 0; piece < MONSTER_EXTRA_SLOTS; ++piece) {
        m.extraSlots[piece] = FindFreeSpriteSlot();
        PlaceChainPiece(m, piece, m.x, CHAIN_FRAME_HIDDEN);
    }
}

// Gives back the pieces' sprite slots and forgets them, so a later life of
// this record never releases slots that belong to someone else by then.
void ReleaseChainPieces(MonsterRecord& m) {
    for (int piece = 0; piece < MONSTER_EXTRA_SLOTS; ++piece) {
        if (IsDynamicSprite(m.extraSlots[piece])) ReleaseSpriteSlot(m.extraSlots[piece]);
        m.extraSlots[piece] = 0;
    }
}

// Frees a chain, with its pieces once it has taken them.
void FreeChain(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (m.state != CHAIN_STATE_START) ReleaseChainPieces(m);
    FreeMonster(slot);
}

// The chain's reach, from the tip to the anchor `reach` pixels behind it.
// Facing right the box runs from the anchor's far edge to the tip's far
// edge, over the anchor piece; facing left it runs from the tip's near edge
// to the anchor's near edge, one piece shorter. The two facings are not
// mirror images of one box, so each is written out.
void ArmChainReach(MonsterRecord& m, int reach) {
    ClearAttackBoxes(m);
    if (m.facing == FACING_RIGHT) {
        SetAttackBox(m, 0, m.x - reach, m.y, reach + CHAIN_PIECE_WIDTH, CHAIN_HEIGHT);
    } else {
        SetAttackBox(m, 0, m.x, m.y, reach, CHAIN_HEIGHT);
    }
}

void DrawChainAndArm(MonsterRecord& m) {
    const int s = FacingSign(m.facing);
    const int t = m.timer;
    m.frame = CHAIN_FRAME_TIP;
    PlaceChainPiece(m, CHAIN_NECK_PIECE, m.x - CHAIN_STEP * s, CHAIN_FRAME_NECK);
    PlaceChainPiece(m, CHAIN_COLLAR_PIECE, m.x - 2 * CHAIN_STEP * s, CHAIN_FRAME_COLLAR);
    for (int j = 0; j < CHAIN_LINK_COUNT; ++j) {
        if (t >= j) {
            const int back = (CHAIN_LINKS_BACK + j) * CHAIN_STEP;
            PlaceChainPiece(m, CHAIN_FIRST_LINK_PIECE + j, m.x - back * s, CHAIN_FRAME_LINK);
        } else {
            PlaceChainPiece(m, CHAIN_FIRST_LINK_PIECE + j, m.x, CHAIN_FRAME_HIDDEN);
        }
    }
    // Pieces 17 and 18 keep the place and picture of the first frame. The
    // anchor stands just behind the last link shown.
    const int reach = (CHAIN_LINKS_BACK + t + 1) * CHAIN_STEP;
    PlaceChainPiece(m, CHAIN_ANCHOR_PIECE, m.x - reach * s, CHAIN_FRAME_ANCHOR);
    ArmChainReach(m, reach);
}

}  // namespace

void UpdateExtendingChain(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (IsOrphanedChild(m, 1)) {
        FreeChain(slot);
        return;
    }
    // Untouchable like every attack object, but with no size of its own: its
    // reach is its attack box.
    m.bodyBox = Rect{};
    m.hurtBox = Rect{};
    m.notSolid = 1;
    m.invulnerable = 1;
    ArmSpecialAttack(m, ReadLinkedAttack(m.parent) / 3, CHAIN_KNOCKBACK);

    const int s = FacingSign(m.facing);
    if (m.state == CHAIN_STATE_START) {
        TakeChainPieces(m);
        m.state = CHAIN_STATE_EXTEND;
        m.timer = 0;
    }
    if (m.state == CHAIN_STATE_EXTEND) {
        m.x += CHAIN_STEP * s;
        m.timer += 1;
        if (m.timer > CHAIN_MAX_LINKS) m.state = CHAIN_STATE_RETRACT;
    }
    if (m.state == CHAIN_STATE_RETRACT) {
        m.x -= CHAIN_STEP * s;
        m.timer -= 1;
        if (m.timer < 1) {
            FreeChain(slot);
            return;
        }
    }
    DrawChainAndArm(m);
}
