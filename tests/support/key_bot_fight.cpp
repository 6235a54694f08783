// The bot's fighting: how the objects moved since the last frame (to aim at
// where they will be), the hazards not to stand in, the guard against what
// is coming, and the strikes: a slash where the hero stands, turning, with a
// jump or a double jump, whichever crosses the foe; else the nearest place
// on his floor from which one would.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bot_sight.h"
#include "game/game_state.h"
#include "key_bot.h"
#include "key_bot_scenes.h"
#include "sword_reach.h"

namespace {

constexpr int HERO_W = PLAYER_WIDTH;
constexpr int HERO_H = PLAYER_HEIGHT;
constexpr int NEAR_FOE = 160;  // a foe this close on his floor is walked at, not routed to
constexpr int DIRECTION_KEYS = BOT_LEFT | BOT_RIGHT | BOT_UP | BOT_DOWN;

}  // namespace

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
        if (m.kind == MONSTER_BITING_CHEST) {
            // It bites whoever comes beside it, and the sword bounces off:
            // the way past is over it.
            constexpr int BITE_W = 24, BITE_H = 24;
            hazards_.push_back(Rect{m.x, m.y, BITE_W, BITE_H});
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
    Rect hurt = HeroHurtBox(x, y);
    hurt = Rect{hurt.x - MARGIN, hurt.y - MARGIN, hurt.w + 2 * MARGIN, hurt.h + 2 * MARGIN};
    for (const Rect& h : hazards_) {
        if (Intersects(hurt, h)) return true;
    }
    return false;
}

// Standing in a hazard: walk to the nearest place on his floor clear of it,
// along the floor up to the first wall or drop on each side, never into a
// hazard he is not in already (a biting chest beside him is jumped over: the
// route search does that).
int StagePlayBot::EscapeHazardKeys() const {
    const PlayerRecord& p = g_player;
    if (!InHazard(p.x, p.y)) return -1;
    const Rect hurtNow = HeroHurtBox(p.x, p.y);
    bool open[2] = {true, true};  // left, right
    for (int d = PLAYER_WALK_SPEED; d <= NEAR_FOE && (open[0] || open[1]); d += PLAYER_WALK_SPEED) {
        for (int side : {-1, 1}) {
            bool& way = open[side > 0 ? 1 : 0];
            if (!way) continue;
            const int x = p.x + side * d;
            const int lead = side > 0 ? x + HERO_W - 1 : x;
            const bool walled = world_.Wall(lead, p.y + PLAYER_SIDE_PROBE_Y) || world_.Wall(lead, p.y + HERO_H - 1);
            const bool floor = world_.Wall(x, p.y + HERO_H) || world_.Wall(x + HERO_W - 1, p.y + HERO_H);
            const Rect hurt = HeroHurtBox(x, p.y);
            for (const Rect& h : hazards_) way = way && (!Intersects(hurt, h) || Intersects(hurtNow, h));
            way = way && !walled && floor;
            if (way && !InHazard(x, p.y)) return SideKey(side);
        }
    }
    return -1;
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
        const Rect hurt = HeroHurtBox(p.x, p.y);
        if (hurt.y >= m.y + BEAM_TOP + BEAM_HEIGHT || m.y + BEAM_TOP >= hurt.y + hurt.h) continue;
        const int toward = m.x + m.width / 2 < p.x + HERO_W / 2 ? FACING_LEFT : FACING_RIGHT;
        return p.facing == toward ? BOT_Z : BOT_Z | SideKey(FacingSign(toward));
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
            if (box.w <= 0 || !Intersects(box, near)) continue;
            // The guard holds only against a foe facing the other way.
            const int toward = m.facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            return p.facing == toward ? BOT_Z : BOT_Z | SideKey(toward == FACING_RIGHT ? 1 : -1);
        }
    }
    return 0;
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
            if (IsStrikable(m) && SwingReaches(path, m.hurtBox, 0, 0, motion_[s])) return &strike;
        }
    }
    return nullptr;
}

int StagePlayBot::FightKeys(const Target& t, int held) {
    const PlayerRecord& p = g_player;
    if (!IsHeroFree()) return -1;
    const HeroPose now = CurrentHeroPose(held & DIRECTION_KEYS);
    // Pinned by a stab: only a jump frees him. A jump with a slash that
    // crosses the stabber strikes it on the way (in the air he is never
    // stabbed); else the jump takes him away from it.
    if (p.groundState == GROUND_STANDING && p.lastImpactKind == IMPACT_PIN) {
        for (const Strike& strike : StandingStrikes(false)) {
            if (!strike.air) continue;
            const SwingPath path = StrikePath(world_, now, strike);
            const MonsterRecord& by = g_monsters[p.lastHitBy];
            if (!path.poses.empty() && IsStrikable(by) && SwingReaches(path, by.hurtBox, 0, 0, motion_[p.lastHitBy])) {
                return StartStrike(strike);
            }
        }
        const MonsterRecord& by = g_monsters[p.lastHitBy];
        const int away = by.x + by.width / 2 < p.x + HERO_W / 2 ? 1 : -1;
        return BOT_UP | SideKey(away);
    }
    if (IsHeroAirborne()) {
        const SwingPath air = AirSwingPath(world_, now);
        for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].kind == MONSTER_SNAKE_SEGMENT && !(t.aim == AIM_FELL && s == t.slot)) continue;
            if (IsStrikable(g_monsters[s]) && SwingReaches(air, g_monsters[s].hurtBox, 0, 0, motion_[s])) {
                return FreshX(held);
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
                if (world_.Wall(lead, p.y + PLAYER_SIDE_PROBE_Y) || world_.Wall(lead, p.y + HERO_H - 1)) break;
                if (!world_.Wall(x, p.y + HERO_H) && !world_.Wall(x + HERO_W - 1, p.y + HERO_H)) break;
            }
            if (found && std::abs(ox) >= std::abs(best)) break;
            if (InHazard(x, p.y)) break;
            if (IsInsideSolidBody(x, p.y)) continue;
            if (ReachesFrom(x, p.y, box)) {
                best = ox;
                found = true;
                break;
            }
        }
    }
    if (!found) return -1;
    // In place but facing away: turn.
    if (best == 0) return SideKey(dir);
    return SideKey(best > 0 ? 1 : -1);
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
