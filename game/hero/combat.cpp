// Contacts between the hero and the stage objects, settled once per frame
// after everything has moved: solid bodies push the hero aside, monster
// attack boxes hurt (or are guarded by) the hero, and the hero's attack boxes
// hurt (or are deflected by) the monsters.
#include "game/hero/combat.h"

#include <cstdint>
#include <limits>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/hero/items.h"
#include "game/hero/player_moves.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/monsters.h"
#include "platform.h"

namespace {

constexpr int GUARD_SOUND_VOLUME = 170;
constexpr int HURT_SOUND_VOLUME = 180;
constexpr int GUARD_SLIDE_FRAMES = 2;
constexpr int SPARK_SIZE = 16;
// A guarded blow sparks off the shield, at the top-left of his push box.
constexpr int GUARD_SPARK_X = 4;
constexpr int GUARD_SPARK_Y = 8;

// Equipment read by the hit tests.
constexpr int WEAPON_TIER2 = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_2);          // 36
constexpr int WEAPON_SPECIAL = EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL);  // 48
constexpr int SHIELD_TIER1 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_1);          // 31
constexpr int SHIELD_TIER2 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_2);          // 37
constexpr int SHIELD_TIER3 = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_3);          // 43
constexpr int SHIELD_SPECIAL = EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL);  // 49
constexpr int ARMOR_TIER1 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_1);            // 33
constexpr int ARMOR_TIER2 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_2);            // 39
constexpr int ARMOR_TIER3 = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_3);            // 45
constexpr int ARMOR_SPECIAL = EquipSlot(EQUIP_ARMOR, EQUIP_TIER_SPECIAL);    // 51

// The counter blast of the special armour: a box around the hero, the same
// whichever way he faces.
constexpr ShapeBox COUNTER_BLAST = {-48, -32, 120, 96};
constexpr int COUNTER_BLAST_POWER = 5;
constexpr int COUNTER_BLAST_STUN = 8;

// One axis: [a, a + aw) against [b, b + bw); a length of 0 is the single
// coordinate a (or b).
bool SpansOverlap(int a, int aw, int b, int bw) {
    if (a <= b && b < a + aw) return true;
    if (a < b + bw && b + bw < a + aw) return true;
    if (b <= a && a < b + bw) return true;
    if (b < a + aw && a + aw < b + bw) return true;
    return false;
}

// The hero's left or right edge column meets a wall in either of his two
// probe rows (just below his head, at his feet).
bool WallInColumnAt(int px) {
    const PlayerRecord& p = g_player;
    return IsAreaWallAtPixel(px, p.y + PLAYER_SIDE_PROBE_Y) || IsAreaWallAtPixel(px, p.y + p.height - 1);
}

// x modulo the chip width, always 0..chipWidth-1 (also left of the map).
int CellOffset(int x) {
    const int chip = AreaChipWidth();
    const int r = x % chip;
    return r < 0 ? r + chip : r;
}

int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// p + p / 5, kept inside int range for any attack strength from the table.
int32_t WithFifth(int32_t p) { return ClampToInt32(static_cast<int64_t>(p) + p / 5); }

Rect MonsterAttackBox(const MonsterRecord& m, int k) {
    return Rect{m.attackBoxX[k], m.attackBoxY[k], m.attackBoxW[k], m.attackBoxH[k]};
}

Rect PlayerAttackBox(int k) {
    const PlayerRecord& p = g_player;
    return Rect{p.attackBoxX[k], p.attackBoxY[k], p.attackBoxW[k], p.attackBoxH[k]};
}

void PushPlayerLeft(int pixels) {
    PlayerRecord& p = g_player;
    if (!WallInColumnAt(p.x - pixels)) {
        p.x -= pixels;
    } else if (CellOffset(p.x) != 0) {
        p.x -= CellOffset(p.x);  // flush against the wall's cell edge
    }
}

void PushPlayerRight(int pixels) {
    PlayerRecord& p = g_player;
    if (!WallInColumnAt(p.x + pixels + p.width - 1)) {
        p.x += pixels;
    } else if (CellOffset(p.x) != 0) {
        p.x += AreaChipWidth() - CellOffset(p.x);
    }
}

// The hero stops this attack: in the stance (light and push kinds only), or
// with a well-timed Z during a move when his sword can parry; never during a
// dash attack, a spell or the counter dash; and from behind only with the
// better shields.
bool IsHitGuarded(const MonsterRecord& m) {
    const PlayerRecord& p = g_player;
    const bool stance = p.guard == 1 && (m.impactKind == IMPACT_LIGHT || m.impactKind == IMPACT_PUSH);
    const bool parry = g_guardPressTimer >= 1 && g_guardPressTimer <= PARRY_WINDOW_LAST && p.action > 0 &&
                       (OwnsItem(WEAPON_TIER2) || OwnsItem(WEAPON_SPECIAL));
    if (!stance && !parry) return false;
    if (p.action == ACTION_DASH_ATTACK) return false;
    if (p.action >= ACTION_SHOCKWAVE_SPELL && p.action <= ACTION_COUNTER_DASH) return false;
    return m.facing != p.facing || OwnsItem(SHIELD_TIER3) || OwnsItem(SHIELD_SPECIAL);
}

// What gets through a guard, by the best shield owned.
int GuardedDamage(int p) {
    if (OwnsItem(SHIELD_SPECIAL)) {
        if (RollRandom(8) == 0) return 0;
        const int d = static_cast<int>(p * SHIELD_SPECIAL_FACTOR);
        return d < 1 ? 1 : d;
    }
    if (OwnsItem(SHIELD_TIER3)) {
        const int d = p / 8 - 1;
        return d < 1 ? 0 : d;
    }
    int d = 0;
    if (OwnsItem(SHIELD_TIER2)) {
        d = static_cast<int>(p * SHIELD_TIER2_FACTOR);
    } else if (OwnsItem(SHIELD_TIER1)) {
        d = p / 4;
    } else {
        d = p / 3;
    }
    return d < 1 ? 1 : d;
}

// What an open hit does, by the best armour owned (before the minimum of 1).
// The special armour makes it worse, and may answer with a counter blast.
int ArmouredDamage(int p, bool* counterBlast) {
    *counterBlast = false;
    if (OwnsItem(ARMOR_SPECIAL)) {
        const int d = WithFifth(p);
        *counterBlast = RollRandom(8) == 0;
        return d;
    }
    if (OwnsItem(ARMOR_TIER3)) return p / 3;
    if (OwnsItem(ARMOR_TIER2)) return p / 2;
    if (OwnsItem(ARMOR_TIER1)) return p >= 4 ? p - p / 4 : ClampToInt32(static_cast<int64_t>(p) - 1);
    return p;
}

void FireCounterBlast(int p) {
    PlayerRecord& hero = g_player;
    AdvanceAttackId();
    hero.movePower = ClampToInt32(static_cast<int64_t>(COUNTER_BLAST_POWER) * WithFifth(p));
    hero.moveStun = COUNTER_BLAST_STUN;
    SetFixedMoveAttackBox(0, COUNTER_BLAST);
}

void PlayAtHeroCentre(int sound, int volume) {
    const PlayerRecord& p = g_player;
    PlaySoundEffect(sound, volume, SE_MODE_RESTART, p.x + p.width / 2, p.y + p.height / 2);
}

void TakeGuardedHit(int slot) {
    PlayerRecord& p = g_player;
    const MonsterRecord& m = g_monsters[slot];
    p.lastImpactKind = m.impactKind;
    p.guard = m.knockback < GUARD_RECOIL_MAX ? m.knockback : GUARD_RECOIL_MAX;
    p.guardSlideFrames = GUARD_SLIDE_FRAMES;
    SpawnEffect(EFFECT_SPARK, p.x + GUARD_SPARK_X, p.y + GUARD_SPARK_Y, p.facing);
    PlayAtHeroCentre(SE_GUARD_CLANG, GUARD_SOUND_VOLUME);
    const int power = (m.vanishOnHit == 1 && OwnsItem(INV_SHOT_WARD)) ? 1 : m.attackDamage;
    // A guard pressed during (or just after) a move takes no damage at all.
    p.pendingDamage = g_guardPressTimer > 0 ? 0 : GuardedDamage(power);
    if (m.vanishOnHit == 1) FreeMonster(slot);
}

void TakeOpenHit(int slot) {
    PlayerRecord& p = g_player;
    const MonsterRecord& m = g_monsters[slot];
    // Still protected: the attack is spent on him and nothing else happens.
    if (p.invincibility != 0) return;
    p.knockbackTimer = m.knockback;
    p.lastImpactKind = m.impactKind;
    PlayAtHeroCentre(SE_HERO_HURT, HURT_SOUND_VOLUME);
    ClearPlayerAttackBoxes();  // being hit ends his own swing
    bool counterBlast = false;
    const int damage = ArmouredDamage(m.attackDamage, &counterBlast);
    if (counterBlast) FireCounterBlast(m.attackDamage);
    p.pendingDamage = damage < 1 ? 1 : damage;
    if (m.vanishOnHit == 1) FreeMonster(slot);
}

// The hero cannot be hit at all this frame.
bool IsPlayerOutOfReach() {
    const PlayerRecord& p = g_player;
    if (p.knockbackTimer > 0 || p.guard > 1) return true;
    if (p.action == 0 && p.invincibility > 7) return true;
    if (p.action > 0 && p.invincibility > 17) return true;
    return false;
}

}  // namespace

bool BoxesOverlap(const Rect& a, const Rect& b) {
    return SpansOverlap(a.x, a.w, b.x, b.w) && SpansOverlap(a.y, a.h, b.y, b.h);
}

void PushPlayerOutOfMonsters() {
    PlayerRecord& p = g_player;
    if (p.pushImmunity > 0 || p.groundState == GROUND_LADDER) return;
    const int d = p.walkSpeed + PUSH_EXTRA;
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        const MonsterRecord& m = g_monsters[slot];
        if (m.hp <= 0 || m.notSolid == 1) continue;
        if (!BoxesOverlap(m.bodyBox, p.pushBox)) continue;
        // The hero goes to the side of the body his push box's centre is on;
        // a tie goes right.
        if (p.pushBox.x + p.width / 2 < m.bodyBox.x + m.bodyBox.w / 2) {
            PushPlayerLeft(d);
        } else {
            PushPlayerRight(d);
        }
        p.pushBox.x = p.x + PLAYER_BODY_INSET_X;
        p.hurtBox.x = p.x + PLAYER_BODY_INSET_X;
    }
}

void HitPlayerWithMonsterAttacks() {
    PlayerRecord& p = g_player;
    if (IsPlayerOutOfReach()) return;
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        MonsterRecord& m = g_monsters[slot];
        if (m.hp <= 0 || m.hasHitPlayer != 0) continue;
        if (m.attackBoxX[0] == 0 && m.attackBoxW[0] == 0) continue;  // attack not armed
        bool hit = false;
        for (int k = 0; k < MONSTER_ATTACK_BOXES && !hit; ++k) {
            hit = BoxesOverlap(MonsterAttackBox(m, k), p.hurtBox);
        }
        if (!hit) continue;
        p.lastHitByFacing = m.facing;
        p.lastHitBy = slot;
        m.hasHitPlayer = 1;
        if (IsHitGuarded(m)) {
            TakeGuardedHit(slot);
        } else {
            TakeOpenHit(slot);
        }
        // A knockback or a guard recoil takes the hero out of reach of the
        // rest; a hit without either lets later monsters hit too.
        if (p.knockbackTimer > 0 || p.guard > 1) return;
    }
}

void HitMonstersWithPlayerAttack() {
    const PlayerRecord& p = g_player;
    if (p.attackBoxX[0] == 0 && p.attackBoxW[0] == 0) return;  // no attack this frame
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        MonsterRecord& m = g_monsters[slot];
        if (m.lastAttackId == p.attackId || m.hp <= 0 || m.invulnerable == 1 || m.hitStun > 0 || m.guard > 1) {
            continue;
        }
        bool hit = false;
        for (int k = 0; k < PLAYER_ATTACK_BOX_COUNT && !hit; ++k) {
            hit = BoxesOverlap(PlayerAttackBox(k), m.hurtBox);
        }
        if (!hit) continue;
        if (m.guard == 0) {
            DamageMonster(slot, p.moveStun, p.movePower, p.attackId);
            continue;
        }
        // A guarding monster deflects the blow and ignores hits until its
        // guard has counted back down. The spark flies off the near edge of
        // its hurt box, halfway up.
        const int sparkX = m.hurtBox.x + MirrorOffsetX(0, SPARK_SIZE, m.hurtBox.w, p.facing);
        SpawnEffect(EFFECT_SPARK, sparkX, m.hurtBox.y + m.hurtBox.h / 2 - SPARK_SIZE / 2, p.facing);
        m.guard = p.moveStun;
        m.lastAttackId = p.attackId;
        PlaySoundEffect(SE_GUARD_CLANG, GUARD_SOUND_VOLUME, SE_MODE_RESTART, m.hurtBox.x, m.hurtBox.y);
    }
}
