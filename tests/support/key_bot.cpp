// The stage-play bot's choices: what it is after (a heal when life runs
// low, the key, what carries the door, the boss, the door) and how it gets
// there (routes searched over the model of the hero's movement, followed
// frame by frame and searched again from where he really is whenever he
// leaves them). The fighting is in key_bot_fight.cpp.
#include "key_bot.h"

#include <cstdio>
#include <cstdlib>

#include "bot_sight.h"
#include "game/game_state.h"
#include "key_bot_scenes.h"
#include "sword_reach.h"

namespace {

constexpr int HERO_W = PLAYER_WIDTH;
constexpr int HERO_H = PLAYER_HEIGHT;
constexpr int REPLAN_DELAY = 20;    // frames before a failed search is tried again
constexpr int ITEM_SIZE = 16;       // a floor item's icon
constexpr int LOW_LIFE_TENTHS = 4;  // below this many tenths of his life the hero fetches a heal
constexpr int TARGET_DRIFT = 24;    // a target that moved further than this is searched for again
// A chest opens for a hero standing on its floor (his centre this far below
// its top) with his centre between these two places along it.
constexpr int CHEST_CENTRE_Y = 8;
constexpr int CHEST_REACH_BEFORE = 8;
constexpr int CHEST_REACH_AFTER = 32;
constexpr int DIRECTION_KEYS = BOT_LEFT | BOT_RIGHT | BOT_UP | BOT_DOWN;

bool PoseMatches(const HeroPose& a, const HeroPose& b) {
    return a.x == b.x && a.y == b.y && a.ground == b.ground && a.timer == b.timer && a.airVelocityX == b.airVelocityX &&
           a.jumpLatch == b.jumpLatch && a.facing == b.facing;
}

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
    carrierSlot_ = -1;
    dying_ = false;
}

std::string StagePlayBot::Doing() const {
    static const char* const AIMS[] = {"nothing", "the door",        "an item", "a chest",
                                       "a foe",   "a sleeping boss", "waiting", "the gauntlet statue"};
    std::string s = AIMS[last_.aim];
    if (last_.aim == AIM_FELL || last_.aim == AIM_OPEN_CHEST || last_.aim == AIM_WAKE ||
        last_.aim == AIM_CALL_GAUNTLET) {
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
        if (IsBossKind(m.kind) && m.state == 0 && GetMonsterZone(slot) != GetPlayerZone()) {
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
    // An awake boss whose room the hero stands in is fought first, and so is
    // whatever shut the gates of the room he is in: they open only at its end.
    const int boss = FindLiveBoss();
    if (boss != 0 && g_monsters[boss].state != 0 && GetMonsterZone(boss) != 0 &&
        GetMonsterZone(boss) == GetPlayerZone()) {
        fell(FindBossWeakPoint(boss));
        return t;
    }
    if (const int keeper = FindGateKeeper()) {
        fell(IsBossKind(g_monsters[keeper].kind) ? FindBossWeakPoint(keeper) : keeper);
        return t;
    }
    // The gauntlet: its statue walls off the way on and wakes for a hero who
    // comes up to it holding the key; it then calls three fighters one after
    // another (the one it keeps first is the real one: the others are decoys
    // the sword passes through) and crumbles when the last one falls.
    if (const int statue = FindGauntletStatue()) {
        constexpr int SEALED = 0, FIRST_FIGHT = 2, THIRD_FIGHT = 4;
        const MonsterRecord& s = g_monsters[statue];
        if (s.state == SEALED && OwnsItem(INV_KEY)) {
            t.aim = AIM_CALL_GAUNTLET;
            t.slot = statue;
            t.box = Rect{s.x, s.y, s.width, s.height};
            return t;
        }
        if (s.state != SEALED) {
            const int fighter = s.linked[0];
            if (s.state >= FIRST_FIGHT && s.state <= THIRD_FIGHT && fighter >= FIRST_MONSTER_SLOT &&
                fighter < MAX_MONSTERS && g_monsters[fighter].hp != 0) {
                fell(fighter);
            } else {
                t.aim = AIM_WAIT;  // the next fighter comes, or the statue crumbles
            }
            return t;
        }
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
        fell(FindBossWeakPoint(boss));
        return t;
    }
    t.aim = AIM_WAIT;
    return t;
}

void StagePlayBot::TimeBossFight() {
    const int boss = FindLiveBoss();
    if (boss != 0 && g_monsters[boss].state != 0 && GetMonsterZone(boss) == GetPlayerZone()) fightSlot_ = boss;
    if (fightSlot_ == 0) return;
    const MonsterRecord& b = g_monsters[fightSlot_];
    if (b.hp >= 2 && IsBossKind(b.kind)) {
        ++counts_.bossFrames;
    } else {
        fightSlot_ = 0;
        ++counts_.bossesBeaten;
    }
}

// The monster that carries the key when the area starts, the frame it
// falls and the frame the key comes into the hero's hands.
void StagePlayBot::WatchKeyCarrier() {
    if (carrierSlot_ < 0) {
        carrierSlot_ = FindCarrier(ITEM_KEY, false);
        if (carrierSlot_ != 0) counts_.keyCarrierKind = g_monsters[carrierSlot_].kind;
    }
    if (carrierSlot_ > 0 && counts_.carrierFelledFrame == 0) {
        const MonsterRecord& m = g_monsters[carrierSlot_];
        if (m.hp == 0 || m.kind != counts_.keyCarrierKind || m.carriedItem != ITEM_KEY) {
            counts_.carrierFelledFrame = counts_.frames;
        }
    }
    if (counts_.keyFrame == 0 && OwnsItem(INV_KEY)) counts_.keyFrame = counts_.frames;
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
                return h.ground == GROUND_STANDING && h.y + HERO_H / 2 == box.y + CHEST_CENTRE_Y &&
                       box.x - CHEST_REACH_BEFORE < cx && cx < box.x + CHEST_REACH_AFTER;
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
        case AIM_CALL_GAUNTLET: {
            // It wakes for a hero whose centre is within this much of its
            // sides and above this far below its top.
            constexpr int NEAR_SIDE = 32, BELOW_TOP = 48;
            goal.reached = [box](const HeroPose& h) {
                const int cx = h.x + HERO_W / 2, cy = h.y + HERO_H / 2;
                return h.ground == GROUND_STANDING && box.x - NEAR_SIDE < cx && cx < box.x + box.w + NEAR_SIDE &&
                       cy < box.y + BELOW_TOP;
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
    const int boss = FindLiveBoss();
    if (boss == 0) return;
    const int zone = GetMonsterZone(boss);
    if (zone < FIRST_ZONE_CODE || GetPlayerZone() == zone) return;
    const int targetZone =
        GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, t.box.x + t.box.w / 2, t.box.y + t.box.h / 2);
    if (targetZone == zone) return;
    for (int r = 0; r < world_.height; ++r) {
        for (int c = 0; c < world_.width; ++c) {
            if (GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, c, r) == zone) {
                world_.cells[(size_t)r * world_.width + c] = CELL_WALL;
            }
        }
    }
}

int StagePlayBot::NavigateKeys(const Target& t, int held) {
    const HeroPose now = CurrentHeroPose(held & DIRECTION_KEYS);
    const bool sameAim = planned_.aim == t.aim && planned_.slot == t.slot &&
                         std::abs(planned_.box.x - t.box.x) < TARGET_DRIFT &&
                         std::abs(planned_.box.y - t.box.y) < TARGET_DRIFT;
    if (sameAim && next_ < route_.keys.size()) {
        const HeroPose& expect = next_ == 0 ? routeStart_ : route_.poses[next_ - 1];
        if (PoseMatches(now, expect)) return route_.keys[next_++];
    }
    if (!IsRestingPose(now) || !IsHeroFree()) return 0;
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
    WatchKeyCarrier();
    TrackMotion();
    TimeBossFight();
    if (p.life < 1 && p.healPool == 0) {
        if (!dying_) {
            dying_ = true;
            ++counts_.deaths;
        }
        // The continue prompt opens on its retry row.
        return FreshX(held);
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

    if (t.aim == AIM_DOOR && p.groundState == GROUND_STANDING && IsHeroFree() && t.box.x < p.x &&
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
