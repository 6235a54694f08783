// The key-driven bot of stage play. Between frames it reads the game's state
// (the hero, the monsters, the floor items, the door, the key's place, the
// inventory and the area map) and chooses the keys held in the next frame;
// it never calls a game routine that moves, hurts or spawns anything and
// never writes the game's state. It fetches the area's key (from the floor,
// a chest or the monster carrying it), fells what carries the door, beats
// the boss, and leaves through the door.
#pragma once

#include <string>
#include <vector>

#include "game/geometry.h"
#include "hero_route.h"
#include "monsters/monsters.h"
#include "sword_reach.h"

// What the bot counted in the area it plays.
struct StagePlayCounts {
    int frames = 0;
    int routeSearches = 0;
    int routeNodes = 0;
    int guardedHits = 0;  // hits that landed on the raised guard
    int laserGuards = 0;  // of those, laser hits
    int deaths = 0;
    int hitsTaken = 0;   // hits that knocked the hero back
    int bossFrames = 0;  // frames a boss fought the hero, from its waking to its defeat
    int bossesBeaten = 0;
    int keyCarrierKind = -1;     // the kind of the monster carrying the key when the area started, -1 none
    int carrierFelledFrame = 0;  // the frame it fell, 0 while it stands
    int keyFrame = 0;            // the frame the key came into his hands, 0 before
};

class StagePlayBot {
public:
    // Forgets everything about the last area; call when an area starts.
    void StartArea();
    // The keys (BotKey bits) for this frame of stage play; `held` is the set
    // held in the frame before.
    int Keys(int held);

    // What the bot was after in its last frame, for failure messages.
    std::string Doing() const;
    const StagePlayCounts& Counts() const { return counts_; }

private:
    enum Aim { AIM_NONE, AIM_DOOR, AIM_PICK_UP, AIM_OPEN_CHEST, AIM_FELL, AIM_WAKE, AIM_WAIT, AIM_CALL_GAUNTLET };
    struct Target {
        Aim aim = AIM_NONE;
        int slot = 0;  // monster or floor item
        int zone = 0;  // AIM_WAKE: the zone to stand in
        Rect box{};    // where it is: a foe's hurt box, the item, the chest, the door
    };

    Target ChooseTarget() const;
    bool ChooseGauntletTarget(Target& t) const;
    int FightKeys(const Target& t, int held);
    int StartStrike(const Strike& strike);
    const Strike* ReachingStrike(const HeroPose& now, bool standingOnly, int only, int target) const;
    bool ReachesFrom(int x, int y, const Rect& box) const;
    int NavigateKeys(const Target& t, int held);
    bool PlanRoute(const Target& t, int held);
    int GuardKeys() const;
    int LaserGuardKeys() const;
    void KeepOutOfBossRoom(const Target& t);
    void CountGuardedHits();
    void WatchKeyCarrier();

    // How each object moved since the last frame, for aiming at it.
    void TrackMotion();
    void TimeBossFight();
    // Where lasting hazards burn, or will once they land (flame pillars, the
    // floor hazard), and the biting chests: places not to stand or walk through.
    void FindHazards();
    bool InHazard(int x, int y) const;
    bool PathInHazard(const SwingPath& path) const;
    int EscapeHazardKeys() const;
    BoxMotion Motion(int slot) const { return motion_[slot]; }

    StagePlayCounts counts_;
    std::vector<Rect> hazards_;
    BoxMotion motion_[MAX_MONSTERS];
    int lastX_[MAX_MONSTERS] = {}, lastY_[MAX_MONSTERS] = {}, lastKind_[MAX_MONSTERS] = {};
    RouteWorld world_;
    RoutePlanner planner_;
    Route route_;
    std::vector<int> macro_;  // keys of the frames to come of a strike under way
    size_t next_ = 0;
    HeroPose routeStart_;
    Target planned_;
    Target last_;
    int retryAt_ = 0;
    int lastGuard_ = 0;
    int lastKnockback_ = 0;
    int fightSlot_ = 0;  // the boss being fought
    int carrierSlot_ = 0;
    bool dying_ = false;
};
