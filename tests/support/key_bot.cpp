// The stage-play bot: what it is after (the key, the door's carrier, the
// boss, the door), how it gets there (routes searched over the model of the
// hero's movement, followed frame by frame and searched again from where he
// really is whenever he leaves them), and how it fights (face the foe, close
// to slashing reach, slash, jump and slash at a foe above him; raise the
// guard against an armed attack coming at him; fetch a heal when life runs
// low).
#include "key_bot.h"

#include <cstdio>
#include <cstdlib>

#include "game/game_state.h"
#include "key_bot_scenes.h"
#include "sword_reach.h"

namespace {

constexpr int HERO_W = PLAYER_WIDTH;
constexpr int HERO_H = PLAYER_HEIGHT;
constexpr int REPLAN_DELAY = 20;  // frames before a failed search is tried again
constexpr int NEAR_FOE = 160;     // a foe this close on his floor is walked at, not routed to
constexpr int ITEM_SIZE = 16;     // a floor item's icon
constexpr int LOW_LIFE_TENTHS = 4;
constexpr int DIRECTION_KEYS = BOT_LEFT | BOT_RIGHT | BOT_UP | BOT_DOWN;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool IsBoss(int kind) {
    return (kind >= MONSTER_FIRE_BREATH_BOSS && kind <= MONSTER_INVISIBLE_BOSS) || kind == MONSTER_SEALED_GUARDIAN;
}

// Kinds the sword can fell, or that pass their hits on to one that can.
bool IsFoeKind(int kind) {
    if (kind >= 0 && kind <= MONSTER_CURLING_WALKER) {
        return kind < MONSTER_EDGE_CRAWLER_0 || kind > MONSTER_EDGE_CRAWLER_3;
    }
    return IsBoss(kind) || kind == MONSTER_MINION || kind == MONSTER_BOSS_HITBOX || kind == MONSTER_SNAKE_SEGMENT ||
           kind == MONSTER_BOSS_EYE ||
           (kind >= MONSTER_GAUNTLET_FIRST_FIGHTER && kind <= MONSTER_GAUNTLET_THIRD_FIGHTER);
}

// A record the sword can strike now.
bool Strikable(const MonsterRecord& m) {
    if (m.hp <= 0 || !IsFoeKind(m.kind) || m.invulnerable != 0 || m.hurtBox.w <= 0 || m.hurtBox.h <= 0) return false;
    if (m.hidden != 0 && !IsBoss(m.kind)) return false;
    // A sealed guardian is struck only to wake it, with the key that does;
    // another boss asleep is woken by standing in its zone, not by blows.
    if (m.kind == MONSTER_SEALED_GUARDIAN && m.state == 0) return OwnsItem(INV_GUARDIAN_KEY);
    if (IsBoss(m.kind) && m.state == 0) return false;
    return m.guard <= 1;
}

int FindCarrier(int item, bool chests) {
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp == 0 || m.carriedItem != item) continue;
        if ((m.kind == MONSTER_TREASURE_CHEST) == chests) return s;
    }
    return 0;
}

int FindFloorItem(int kind) {
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        if (g_floorItems[i].kind == kind) return i;
    }
    return 0;
}

int LiveBoss() {
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp >= 2 && IsBoss(m.kind)) return s;
    }
    return 0;
}

// The part of a boss the sword should go for now: the armoured boss's eye
// while it is open, the snake's second segment (its hits wear down the
// first, and only then can the head be hurt) or else its first segment or
// head, and for the others the strikable record nearest the hero among the
// boss and the parts that pass their hits on to it. The boss itself when
// nothing can be struck.
int BossWeakPoint(int boss) {
    const MonsterRecord& b = g_monsters[boss];
    if (b.kind == MONSTER_SNAKE_BOSS) {
        int first = 0, second = 0;
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            if (m.hp != 0 && m.kind == MONSTER_SNAKE_SEGMENT && m.parent == boss) first = s;
        }
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS && first != 0; ++s) {
            const MonsterRecord& m = g_monsters[s];
            if (m.hp != 0 && m.kind == MONSTER_SNAKE_SEGMENT && m.parent == first) second = s;
        }
        if (second != 0) return second;
        if (first != 0) return first;
        return boss;
    }
    const int cx = g_player.x + PLAYER_WIDTH / 2, cy = g_player.y + PLAYER_HEIGHT / 2;
    int best = 0, bestDistance = 0;
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if ((s != boss && m.parent != boss) || !Strikable(m)) continue;
        const int d = std::abs(m.hurtBox.x + m.hurtBox.w / 2 - cx) + std::abs(m.hurtBox.y + m.hurtBox.h / 2 - cy);
        if (best == 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best != 0 ? best : boss;
}

bool HeroFree() {
    const PlayerRecord& p = g_player;
    return p.action == ACTION_NONE && p.knockbackTimer == 0 && p.guard <= 1;
}

bool Airborne() {
    const int g = g_player.groundState;
    return g == GROUND_JUMPING || g == GROUND_DOUBLE_JUMP || g == GROUND_FALLING;
}

bool PoseMatches(const HeroPose& a, const HeroPose& b) {
    return a.x == b.x && a.y == b.y && a.ground == b.ground && a.timer == b.timer && a.airVelocityX == b.airVelocityX &&
           a.jumpLatch == b.jumpLatch && a.facing == b.facing;
}

int KeyToward(int dir) { return dir > 0 ? BOT_RIGHT : BOT_LEFT; }

// X on every other frame: a fresh press starts the next slash as soon as one
// ends and chains the combo where the gauntlets allow it.
int SlashKey(int held) { return (held & BOT_X) != 0 ? 0 : BOT_X; }

}  // namespace

void StagePlayBot::StartArea() {
    counts_ = StagePlayCounts{};
    for (int s = 0; s < MAX_MONSTERS; ++s) {
        motion_[s] = BoxMotion{};
        lastKind_[s] = -1;
    }
    planner_.Forget();
    route_ = Route{};
    next_ = 0;
    planned_ = Target{};
    last_ = Target{};
    retryAt_ = 0;
    macro_.clear();
    lastGuard_ = 0;
    lastKnockback_ = 0;
    fightSlot_ = 0;
    dying_ = false;
}

std::string StagePlayBot::Doing() const {
    static const char* const AIMS[] = {"nothing", "the door",        "an item", "a chest",
                                       "a foe",   "a sleeping boss", "waiting"};
    std::string s = AIMS[last_.aim];
    if (last_.aim == AIM_FELL || last_.aim == AIM_OPEN_CHEST || last_.aim == AIM_WAKE) {
        s += " (kind " + std::to_string(g_monsters[last_.slot].kind) + ", state " +
             std::to_string(g_monsters[last_.slot].state) + ", hp " + std::to_string(g_monsters[last_.slot].hp) + ")";
    }
    s += " at (" + std::to_string(last_.box.x) + ", " + std::to_string(last_.box.y) + "), hero at (" +
         std::to_string(g_player.x) + ", " + std::to_string(g_player.y) + ") life " + std::to_string(g_player.life);
    return s;
}

StagePlayBot::Target StagePlayBot::ChooseTarget() const {
    Target t;
    auto fell = [&](int slot) {
        const MonsterRecord& m = g_monsters[slot];
        t.aim = AIM_FELL;
        // A boss asleep (the hero left its room, or it wandered out of it)
        // wakes when he stands in the zone it stands in.
        if (IsBoss(m.kind) && m.state == 0 && GetMonsterZone(slot) != GetPlayerZone()) {
            t.aim = AIM_WAKE;
            t.zone = GetMonsterZone(slot);
        }
        t.slot = slot;
        t.box = m.hurtBox;
        if (t.box.w <= 0 || t.box.h <= 0) t.box = Rect{m.x, m.y, m.width, m.height};
    };
    auto pick = [&](int item) {
        const FloorItem& f = g_floorItems[item];
        t.aim = AIM_PICK_UP;
        t.slot = item;
        t.box = Rect{f.x, f.y, ITEM_SIZE, ITEM_SIZE};
    };
    // A heal when life runs low.
    if (g_player.life * 10 < g_player.maxLife * LOW_LIFE_TENTHS) {
        for (int kind : {ITEM_FULL_HEAL, ITEM_LIFE_UP, ITEM_HEAL}) {
            if (const int item = FindFloorItem(kind)) {
                pick(item);
                return t;
            }
        }
    }
    // An awake boss whose room the hero stands in is fought first.
    const int boss = LiveBoss();
    if (boss != 0 && g_monsters[boss].state != 0 && GetMonsterZone(boss) != 0 &&
        GetMonsterZone(boss) == GetPlayerZone()) {
        fell(BossWeakPoint(boss));
        return t;
    }
    if (OwnsItem(INV_KEY)) {
        if (g_exitDoor.x != 0 || g_exitDoor.y != 0) {
            t.aim = AIM_DOOR;
            t.box = Rect{g_exitDoor.x, g_exitDoor.y, EXIT_DOOR_SIZE, EXIT_DOOR_SIZE};
            return t;
        }
        if (const int carrier = FindCarrier(ITEM_EXIT_DOOR, false)) {
            fell(carrier);
            return t;
        }
    } else {
        if (const int item = FindFloorItem(ITEM_KEY)) {
            pick(item);
            return t;
        }
        if (const int chest = FindCarrier(ITEM_KEY, true)) {
            const MonsterRecord& c = g_monsters[chest];
            t.aim = AIM_OPEN_CHEST;
            t.slot = chest;
            t.box = Rect{c.x, c.y, c.width, c.height};
            return t;
        }
        if (const int carrier = FindCarrier(ITEM_KEY, false)) {
            fell(carrier);
            return t;
        }
    }
    if (boss != 0) {
        fell(BossWeakPoint(boss));
        return t;
    }
    t.aim = AIM_WAIT;
    return t;
}

void StagePlayBot::TimeBossFight() {
    const int boss = LiveBoss();
    if (boss != 0 && g_monsters[boss].state != 0 && GetMonsterZone(boss) == GetPlayerZone()) fightSlot_ = boss;
    if (fightSlot_ == 0) return;
    const MonsterRecord& b = g_monsters[fightSlot_];
    if (b.hp >= 2 && IsBoss(b.kind)) {
        ++counts_.bossFrames;
    } else {
        fightSlot_ = 0;
        ++counts_.bossesBeaten;
    }
}

void StagePlayBot::TrackMotion() {
    constexpr int MAX_STEP = 8;  // more is a jump to a new place, not a move
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        const int kind = m.hp != 0 ? m.kind : -1;
        BoxMotion v;
        if (kind >= 0 && kind == lastKind_[s] && std::abs(m.x - lastX_[s]) <= MAX_STEP &&
            std::abs(m.y - lastY_[s]) <= MAX_STEP) {
            v = BoxMotion{m.x - lastX_[s], m.y - lastY_[s]};
        }
        motion_[s] = v;
        lastKind_[s] = kind;
        lastX_[s] = m.x;
        lastY_[s] = m.y;
    }
}

void StagePlayBot::FindHazards() {
    constexpr int PILLAR_FALLING = 0;
    constexpr int PILLAR_BOX_X = 4, PILLAR_BOX_Y = 8, PILLAR_BOX_W = 16, PILLAR_BOX_H = 32;
    hazards_.clear();
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp == 0) continue;
        if (m.kind == MONSTER_FLAME_PILLAR && m.state == PILLAR_FALLING) {
            // It burns where it lands, straight below.
            int y = m.y;
            for (int k = 0; k < world_.height * 8 && !world_.Wall(m.x + m.width / 2, y + m.height + 1); k += 2) y += 2;
            hazards_.push_back(Rect{m.x + PILLAR_BOX_X, y + PILLAR_BOX_Y, PILLAR_BOX_W, PILLAR_BOX_H});
            continue;
        }
        if (m.kind != MONSTER_FLAME_PILLAR && m.kind != MONSTER_FLOOR_HAZARD) continue;
        for (int b = 0; b < MONSTER_ATTACK_BOXES; ++b) {
            if (m.attackBoxW[b] > 0 && m.attackBoxH[b] > 0) {
                hazards_.push_back(Rect{m.attackBoxX[b], m.attackBoxY[b], m.attackBoxW[b], m.attackBoxH[b]});
            }
        }
        if (m.kind == MONSTER_FLAME_PILLAR && m.attackBoxW[0] == 0) {
            hazards_.push_back(Rect{m.x + PILLAR_BOX_X, m.y + PILLAR_BOX_Y, PILLAR_BOX_W, PILLAR_BOX_H});
        }
    }
}

bool StagePlayBot::PathInHazard(const SwingPath& path) const {
    for (const HeroPose& q : path.poses) {
        if (InHazard(q.x, q.y)) return true;
    }
    return false;
}

bool StagePlayBot::InHazard(int x, int y) const {
    constexpr int MARGIN = 2;
    const Rect hurt{x + 4 - MARGIN, y + 4 - MARGIN, 16 + 2 * MARGIN, 24 + 2 * MARGIN};
    for (const Rect& h : hazards_) {
        if (Overlap(hurt, h)) return true;
    }
    return false;
}

// Standing in a hazard: walk to the nearest place on his floor clear of it.
int StagePlayBot::EscapeHazardKeys() const {
    const PlayerRecord& p = g_player;
    if (!InHazard(p.x, p.y)) return -1;
    for (int d = PLAYER_WALK_SPEED; d <= NEAR_FOE; d += PLAYER_WALK_SPEED) {
        for (int side : {-1, 1}) {
            const int x = p.x + side * d;
            const int lead = side > 0 ? x + HERO_W - 1 : x;
            if (world_.Wall(lead, p.y + 8) || world_.Wall(lead, p.y + HERO_H - 1)) continue;
            if (!world_.Wall(x, p.y + HERO_H) && !world_.Wall(x + HERO_W - 1, p.y + HERO_H)) continue;
            if (!InHazard(x, p.y)) return KeyToward(side);
        }
    }
    return -1;
}

void StagePlayBot::CountGuardedHits() {
    const PlayerRecord& p = g_player;
    if (p.knockbackTimer > 0 && lastKnockback_ == 0) {
        ++counts_.hitsTaken;
        if (std::getenv("VM_BOT_TRACE") != nullptr) {
            std::fprintf(stderr, "  hit by kind %d (slot %d) at life %d\n", g_monsters[p.lastHitBy].kind, p.lastHitBy,
                         p.life);
        }
    }
    lastKnockback_ = p.knockbackTimer;
    // A hit in the last frame that found the guard up: it took the blow
    // without a knockback (a guard recoil, or none for a light blow).
    if (p.lastHitBy > 0 && p.knockbackTimer == 0 && p.guard >= 1 && lastGuard_ >= 1) {
        ++counts_.guardedHits;
        if (g_monsters[p.lastHitBy].kind == MONSTER_LASER_BEAM) ++counts_.laserGuards;
    }
    lastGuard_ = p.guard;
}

// The sealed guardian charges for its laser (and deflects the sword the
// while), then fires it across the room at its own height: the guard goes up
// facing it before the beam comes, when the hero stands in the beam's band.
int StagePlayBot::LaserGuardKeys() const {
    constexpr int CHARGING = 5, FIRING = 6;
    constexpr int BEAM_TOP = 4, BEAM_HEIGHT = 24;  // from the guardian's top
    const PlayerRecord& p = g_player;
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp < 2 || m.kind != MONSTER_SEALED_GUARDIAN || (m.state != CHARGING && m.state != FIRING)) continue;
        if (p.y + 4 >= m.y + BEAM_TOP + BEAM_HEIGHT || m.y + BEAM_TOP >= p.y + 28) continue;
        const int toward = m.x + m.width / 2 < p.x + HERO_W / 2 ? FACING_LEFT : FACING_RIGHT;
        return p.facing == toward ? BOT_Z : BOT_Z | KeyToward(FacingSign(toward));
    }
    return 0;
}

// Z against an armed attack about to reach the hero from in front, when the
// guard can stop it.
int StagePlayBot::GuardKeys() const {
    const PlayerRecord& p = g_player;
    if (p.action != ACTION_NONE || p.knockbackTimer > 0 || p.groundState != GROUND_STANDING) return 0;
    if (const int laser = LaserGuardKeys()) return laser;
    const Rect near{p.x - 16, p.y - 4, HERO_W + 32, HERO_H + 8};
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp == 0 || m.hasHitPlayer != 0) continue;
        if (m.attackBoxX[0] == 0 && m.attackBoxW[0] == 0) continue;
        // Heavy blows go through the guard (the special attacks come light
        // once their guard is owned).
        if (m.impactKind > IMPACT_PUSH) continue;
        for (int b = 0; b < MONSTER_ATTACK_BOXES; ++b) {
            const Rect box{m.attackBoxX[b], m.attackBoxY[b], m.attackBoxW[b], m.attackBoxH[b]};
            if (box.w <= 0 || !Overlap(box, near)) continue;
            // The guard holds only against a foe facing the other way.
            const int toward = m.facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            return p.facing == toward ? BOT_Z : BOT_Z | KeyToward(toward == FACING_RIGHT ? 1 : -1);
        }
    }
    return 0;
}

// A foe's box that a solid body keeps the hero out of.
bool InsideSolidBody(int x, int y) {
    const Rect push{x + 4, y + 8, 16, 28};
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& m = g_monsters[s];
        if (m.hp > 0 && m.notSolid == 0 && m.bodyBox.w > 0 && Overlap(push, m.bodyBox)) return true;
    }
    return false;
}

// Starts a strike: its keys frame by frame from now, X in the frame that
// starts the slash. Returns the keys of this frame.
int StagePlayBot::StartStrike(const Strike& strike) {
    macro_.clear();
    const int frames = std::max((int)strike.keys.size(), strike.slashFrame + 1);
    for (int f = 0; f < frames; ++f) {
        int k = f < (int)strike.keys.size() ? strike.keys[f] : strike.keys.back();
        if (f == strike.slashFrame) k |= BOT_X;
        macro_.push_back(k);
    }
    const int first = macro_.front();
    macro_.erase(macro_.begin());
    return first;
}

// The first strike that reaches a strikable foe, `only` (a slot) or any.
const Strike* StagePlayBot::ReachingStrike(const HeroPose& now, bool standingOnly, int only, int target) const {
    for (const Strike& strike : StandingStrikes(world_.doubleJump)) {
        if (standingOnly && strike.air) continue;
        const SwingPath path = StrikePath(world_, now, strike);
        if (path.poses.empty() || PathInHazard(path)) continue;
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
            if (only != 0 && s != only) continue;
            // A snake segment other than the one aimed at passes its blows
            // to a part that does not bring the head nearer.
            if (g_monsters[s].kind == MONSTER_SNAKE_SEGMENT && s != target) continue;
            const MonsterRecord& m = g_monsters[s];
            if (Strikable(m) && SwingReaches(path, m.hurtBox, 0, 0, motion_[s])) return &strike;
        }
    }
    return nullptr;
}

int StagePlayBot::FightKeys(const Target& t, int held) {
    const PlayerRecord& p = g_player;
    if (!HeroFree()) return -1;
    const HeroPose now = CurrentHeroPose(held & DIRECTION_KEYS);
    // Pinned by a stab: only a jump frees him. A jump with a slash that
    // crosses the stabber strikes it on the way (in the air he is never
    // stabbed); else the jump takes him away from it.
    if (p.groundState == GROUND_STANDING && p.lastImpactKind == IMPACT_PIN) {
        for (const Strike& strike : StandingStrikes(false)) {
            if (!strike.air) continue;
            const SwingPath path = StrikePath(world_, now, strike);
            const MonsterRecord& by = g_monsters[p.lastHitBy];
            if (!path.poses.empty() && Strikable(by) && SwingReaches(path, by.hurtBox, 0, 0, motion_[p.lastHitBy])) {
                return StartStrike(strike);
            }
        }
        const MonsterRecord& by = g_monsters[p.lastHitBy];
        const int away = by.x + by.width / 2 < p.x + HERO_W / 2 ? 1 : -1;
        return BOT_UP | KeyToward(away);
    }
    if (Airborne()) {
        const SwingPath air = AirSwingPath(world_, now);
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].kind == MONSTER_SNAKE_SEGMENT && !(t.aim == AIM_FELL && s == t.slot)) continue;
            if (Strikable(g_monsters[s]) && SwingReaches(air, g_monsters[s].hurtBox, 0, 0, motion_[s])) {
                return SlashKey(held);
            }
        }
        return -1;
    }
    if (p.groundState != GROUND_STANDING) return -1;
    if (const int escape = EscapeHazardKeys(); escape >= 0) return escape;
    // Any foe a slash where he stands reaches is struck, whatever the bot is
    // after (turning first for one behind him); the target also with a jump.
    if (const Strike* strike = ReachingStrike(now, true, 0, t.aim == AIM_FELL ? t.slot : 0)) {
        if (strike->keys.front() == 0 && (held & BOT_X) != 0) return 0;  // X again needs a fresh press
        return StartStrike(*strike);
    }
    if (t.aim != AIM_FELL) return -1;
    if (t.slot > 0) {
        if (const Strike* strike = ReachingStrike(now, false, t.slot, t.slot)) return StartStrike(*strike);
    }

    // A foe coming at him is waited for where he stands; else the nearest
    // place on his floor from which a slash where he stands, or straight up
    // from there, reaches it.
    const Rect& box = t.box;
    const int cx = p.x + HERO_W / 2, tx = box.x + box.w / 2;
    const int dir = tx < cx ? -1 : 1;
    const BoxMotion v = t.slot > 0 ? motion_[t.slot] : BoxMotion{};
    if (v.vx != 0 && (v.vx > 0) == (tx < cx)) return 0;
    if (std::abs(tx - cx) > NEAR_FOE + box.w / 2) return -1;
    int best = 0;
    bool found = false;
    for (int side : {-1, 1}) {
        for (int ox = 0; std::abs(ox) <= NEAR_FOE; ox += side * PLAYER_WALK_SPEED) {
            const int x = p.x + ox;
            if (ox != 0) {
                const int lead = side > 0 ? x + HERO_W - 1 : x;
                if (world_.Wall(lead, p.y + 8) || world_.Wall(lead, p.y + HERO_H - 1)) break;
                if (!world_.Wall(x, p.y + HERO_H) && !world_.Wall(x + HERO_W - 1, p.y + HERO_H)) break;
            }
            if (found && std::abs(ox) >= std::abs(best)) break;
            if (InHazard(x, p.y)) break;
            if (InsideSolidBody(x, p.y)) continue;
            if (ReachesFrom(x, p.y, box)) {
                best = ox;
                found = true;
                break;
            }
        }
    }
    if (!found) return -1;
    // In place but facing away: turn.
    if (best == 0) return KeyToward(dir);
    return KeyToward(best > 0 ? 1 : -1);
}

// A strike straight from a standing start at (x, y) on open ground, facing
// the box, reaches it.
bool StagePlayBot::ReachesFrom(int x, int y, const Rect& box) const {
    const int face = box.x + box.w / 2 < x + HERO_W / 2 ? FACING_LEFT : FACING_RIGHT;
    for (const Strike& strike : StandingStrikes(world_.doubleJump)) {
        if (strike.dir != 0) continue;
        if (SwingReaches(OpenGroundPath(strike, face), box, x, y)) return true;
    }
    return false;
}

bool StagePlayBot::PlanRoute(const Target& t, int held) {
    route_ = Route{};
    next_ = 0;
    planned_ = t;
    const HeroPose start = CurrentHeroPose(held & DIRECTION_KEYS);
    routeStart_ = start;
    RouteGoal goal;
    goal.centreX = t.box.x + t.box.w / 2;
    goal.slack = t.box.w / 2;
    const Rect box = t.box;
    switch (t.aim) {
        case AIM_DOOR:
            goal.reached = [box](const HeroPose& h) {
                return h.ground == GROUND_STANDING && box.x < h.x && h.x + HERO_W < box.x + box.w && box.y < h.y &&
                       h.y < box.y + box.h;
            };
            break;
        case AIM_PICK_UP:
            goal.touchPoint = true;
            goal.px = box.x + box.w / 2;
            goal.py = box.y + box.h / 2;
            goal.reached = [](const HeroPose&) { return false; };
            break;
        case AIM_OPEN_CHEST:
            goal.reached = [box](const HeroPose& h) {
                const int cx = h.x + HERO_W / 2;
                return h.ground == GROUND_STANDING && h.y + HERO_H / 2 == box.y + 8 && box.x - 8 < cx &&
                       cx < box.x + 32;
            };
            break;
        case AIM_WAKE: {
            const int zone = t.zone;
            goal.reached = [zone](const HeroPose& h) {
                const int row = (h.y + HERO_H / 2) / MAP_CHIP_SIZE;
                const int left = GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, h.x / MAP_CHIP_SIZE, row);
                const int right = GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, (h.x + HERO_W - 1) / MAP_CHIP_SIZE, row);
                return h.ground == GROUND_STANDING && left == zone && right == zone;
            };
            break;
        }
        case AIM_FELL:
            goal.reached = [this, box](const HeroPose& h) {
                return h.ground == GROUND_STANDING && ReachesFrom(h.x, h.y, box);
            };
            break;
        default:
            return false;
    }
    goal.avoid = hazards_;
    const bool ok = planner_.Find(world_, start, goal, route_);
    ++counts_.routeSearches;
    counts_.routeNodes += planner_.LastExpanded();
    return ok;
}

// Until the bot is after something inside it, a sleeping boss's room is
// walled off in the bot's picture of the map: stepping in would wake the
// boss and shut the gates before the key is fetched.
void StagePlayBot::KeepOutOfBossRoom(const Target& t) {
    const int boss = LiveBoss();
    if (boss == 0) return;
    const int zone = GetMonsterZone(boss);
    if (zone < FIRST_ZONE_CODE || GetPlayerZone() == zone) return;
    const int targetZone =
        GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, t.box.x + t.box.w / 2, t.box.y + t.box.h / 2);
    if (targetZone == zone) return;
    for (int r = 0; r < world_.height; ++r) {
        for (int c = 0; c < world_.width; ++c) {
            if (GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, c, r) == zone) {
                world_.cells[(size_t)r * world_.width + c] = RouteWorld::WALL;
            }
        }
    }
}

int StagePlayBot::NavigateKeys(const Target& t, int held) {
    const HeroPose now = CurrentHeroPose(held & DIRECTION_KEYS);
    const bool sameAim = planned_.aim == t.aim && planned_.slot == t.slot && std::abs(planned_.box.x - t.box.x) < 24 &&
                         std::abs(planned_.box.y - t.box.y) < 24;
    if (sameAim && next_ < route_.keys.size()) {
        const HeroPose& expect = next_ == 0 ? routeStart_ : route_.poses[next_ - 1];
        if (PoseMatches(now, expect)) return route_.keys[next_++];
    }
    if (!IsRestingPose(now) || !HeroFree()) return 0;
    if (sameAim && counts_.frames < retryAt_) return 0;
    if (!PlanRoute(t, held)) {
        retryAt_ = counts_.frames + REPLAN_DELAY;
        return 0;
    }
    if (route_.keys.empty()) return 0;
    return route_.keys[next_++];
}

int StagePlayBot::Keys(int held) {
    const PlayerRecord& p = g_player;
    ++counts_.frames;
    CountGuardedHits();
    TrackMotion();
    TimeBossFight();
    if (p.life < 1 && p.healPool == 0) {
        if (!dying_) {
            dying_ = true;
            ++counts_.deaths;
        }
        // The continue prompt opens on its retry row.
        return SlashKey(held);
    }
    dying_ = false;
    if (g_stageResult != STAGE_RESULT_NONE) return 0;
    world_ = RouteWorld::FromArea();
    FindHazards();
    const Target t = ChooseTarget();
    last_ = t;
    KeepOutOfBossRoom(t);

    if (const int guard = GuardKeys()) {
        macro_.clear();
        return guard;
    }
    // A strike under way plays its keys out unless a blow broke it off.
    if (!macro_.empty()) {
        if (p.knockbackTimer > 0 || p.guard > 1) {
            macro_.clear();
        } else {
            const int k = macro_.front();
            macro_.erase(macro_.begin());
            return k;
        }
    }

    if (t.aim == AIM_DOOR && p.groundState == GROUND_STANDING && HeroFree() && t.box.x < p.x &&
        p.x + HERO_W < t.box.x + t.box.w && t.box.y < p.y && p.y < t.box.y + t.box.h) {
        return (held & BOT_UP) != 0 ? 0 : BOT_UP;
    }
    const int fight = FightKeys(t, held);
    if (fight >= 0) {
        route_ = Route{};
        return fight;
    }
    if (t.aim == AIM_WAIT || t.aim == AIM_NONE) return 0;
    return NavigateKeys(t, held);
}
