// The bot's reading of the stage objects.
#include "bot_sight.h"

#include <cstdlib>

#include "game/game_state.h"

// Overlap is strict on every side, so two boxes that only touch along an edge (a.x + a.w == b.x)
// do not intersect.
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool IsBossKind(int kind) {
    return (kind >= MONSTER_FIRE_BREATH_BOSS && kind <= MONSTER_INVISIBLE_BOSS) || kind == MONSTER_SEALED_GUARDIAN;
}

bool IsFoeKind(int kind) {
    // Kinds from 0 up to the curling walker count as foes unless they fall in the edge crawler
    // range; above that range only the listed boss, part and fighter kinds do.
    if (kind >= 0 && kind <= MONSTER_CURLING_WALKER) {
        return kind < MONSTER_EDGE_CRAWLER_0 || kind > MONSTER_EDGE_CRAWLER_3;
    }
    return IsBossKind(kind) || kind == MONSTER_MINION || kind == MONSTER_BOSS_HITBOX || kind == MONSTER_SNAKE_SEGMENT ||
           kind == MONSTER_BOSS_EYE ||
           (kind >= MONSTER_GAUNTLET_FIRST_FIGHTER && kind <= MONSTER_GAUNTLET_THIRD_FIGHTER);
}

bool IsStrikable(const MonsterRecord& m) {
    // Dead, non-foe or invulnerable records and those with an empty hurt box never qualify; a
    // hidden record still can if it is a boss.
    if (m.hp <= 0 || !IsFoeKind(m.kind) || m.invulnerable != 0 || m.hurtBox.w <= 0 || m.hurtBox.h <= 0) return false;
    if (m.hidden != 0 && !IsBossKind(m.kind)) return false;
    // A sealed guardian is struck only to wake it, with the key that does
    // (the blow it deflects wakes it); another boss asleep is woken by
    // standing in its zone, not by blows.
    if (m.kind == MONSTER_SEALED_GUARDIAN && m.state == 0) return OwnsItem(INV_GUARDIAN_KEY);
    if (IsBossKind(m.kind) && m.state == 0) return false;
    // A guard of 1 deflects the sword; above 1 it still counts a blow down.
    return m.guard == 0;
}

// The first live record in slot order whose carried item matches is returned, and `chests` chooses
// treasure chests or every other kind, so with two carriers the lower slot wins.
int FindCarrier(int item, bool chests) {
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp == 0 || m.carriedItem != item) continue;
        if ((m.kind == MONSTER_TREASURE_CHEST) == chests) return s;
    }
    return 0;
}

int FindFloorItem(int kind) {
    // The scan starts at index 1, which keeps 0 free to mean that none was found.
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        if (g_floorItems[i].kind == kind) return i;
    }
    return 0;
}

int FindLiveBoss() {
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        // A boss down to 1 hp or less is skipped, so it already counts as defeated here.
        if (m.hp >= 2 && IsBossKind(m.kind)) return s;
    }
    return 0;
}

int FindBossWeakPoint(int boss) {
    const MonsterRecord& b = g_monsters[boss];
    if (b.kind == MONSTER_SNAKE_BOSS) {
        // The scan keeps overwriting `first`, so it ends as the highest live segment slot whose
        // parent is the boss; `second` is found the same way among segments whose parent is
        // `first`.
        int first = 0, second = 0;
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            if (m.hp != 0 && m.kind == MONSTER_SNAKE_SEGMENT && m.parent == boss) first = s;
        }
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS && first != 0; ++s) {
            const MonsterRecord& m = g_monsters[s];
            if (m.hp != 0 && m.kind == MONSTER_SNAKE_SEGMENT && m.parent == first) second = s;
        }
        // Falls back from the second segment to the first, and then to the head.
        if (second != 0) return second;
        if (first != 0) return first;
        return boss;
    }
    // For the other bosses, the strikable record among the boss and its direct children whose
    // hurt-box centre is nearest the hero's centre by Manhattan distance wins, and a tie keeps the
    // lower slot. For example, with the hero centre at (100, 100) and a hurt-box centre at (110,
    // 90), d = 10 + 10 = 20.
    const int cx = g_player.x + PLAYER_WIDTH / 2, cy = g_player.y + PLAYER_HEIGHT / 2;
    int best = 0, bestDistance = 0;
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if ((s != boss && m.parent != boss) || !IsStrikable(m)) continue;
        const int d = std::abs(m.hurtBox.x + m.hurtBox.w / 2 - cx) + std::abs(m.hurtBox.y + m.hurtBox.h / 2 - cy);
        if (best == 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best != 0 ? best : boss;
}

bool IsHeroFree() {
    const PlayerRecord& p = g_player;
    // A guard of 1 still leaves the hero free.
    return p.action == ACTION_NONE && p.knockbackTimer == 0 && p.guard <= 1;
}

bool IsHeroAirborne() {
    const int g = g_player.groundState;
    return g == GROUND_JUMPING || g == GROUND_DOUBLE_JUMP || g == GROUND_FALLING;
}

bool IsInsideSolidBody(int x, int y) {
    const Rect push = HeroPushBox(x, y);
    // The push box is placed at the trial position (x, y), not where the hero stands now, and only
    // live records that are solid and have a body width are tested.
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp > 0 && m.notSolid == 0 && m.bodyBox.w > 0 && Intersects(push, m.bodyBox)) return true;
    }
    return false;
}

Rect HeroHurtBox(int x, int y) { return PlaceShapeBox(PLAYER_STANDING_BODY.hurt, x, y, PLAYER_WIDTH, FACING_RIGHT); }

Rect HeroPushBox(int x, int y) { return PlaceShapeBox(PLAYER_STANDING_BODY.push, x, y, PLAYER_WIDTH, FACING_RIGHT); }

int FindGauntletStatue() {
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp != 0 && g_monsters[s].kind == MONSTER_GAUNTLET_STATUE) return s;
    }
    return 0;
}

int FindGateKeeper() {
    const int zone = GetPlayerZone();
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& gate = g_monsters[s];
        if (gate.hp == 0 || gate.kind != MONSTER_ARENA_GATE) continue;
        const MonsterRecord* owner = FindLiveMonster(gate.parent);
        // A gate counts only when its owner is live and awake and the owner's zone equals the
        // hero's zone. A hero zone of 0 never matches.
        if (owner != nullptr && owner->state != 0 && zone != 0 && GetMonsterZone(gate.parent) == zone) {
            return gate.parent;
        }
    }
    return 0;
}
