// The route search goes from resting place to resting place (standing, or
// holding a ladder) by short key patterns: one walking step, a jump in each
// direction with or without a double jump at a few points of the rise and
// with or without up held to catch a ladder, a climbing step, a sideways
// jump off a ladder. Each pattern is flown by the movement model until the
// hero rests again; the quickest chain of them to the goal is the route.
#include "hero_route.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <unordered_map>

#include "game/hero/player.h"
#include "game/stage/tile_map.h"

namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int HERO_W = PLAYER_WIDTH;
constexpr int HERO_H = PLAYER_HEIGHT;
constexpr int WALK_SPEED = PLAYER_WALK_SPEED;
constexpr int MAX_PATTERN_FRAMES = 600;
// Rise frames at which the double jump is tried.
constexpr int DOUBLE_JUMP_FRAMES[] = {2, 7, 12, 17};

// ---- key patterns -------------------------------------------------------

enum PatternKind : uint8_t { WALK, JUMP, CLIMB_UP, CLIMB_DOWN, LADDER_JUMP };

struct Pattern {
    PatternKind kind;
    int8_t dir;       // -1, 0, 1
    int8_t doubleAt;  // rise frame of the double jump, 0 for none
    int8_t dir2;      // direction held from the double jump on
    bool grab;        // up held in the air to catch a ladder
};

int DirKey(int dir) { return dir < 0 ? ROUTE_LEFT : (dir > 0 ? ROUTE_RIGHT : 0); }

// The keys of frame i of a pattern started from `from`, given the pose
// before that frame.
int PatternKeys(const Pattern& m, const HeroPose& from, int i, const HeroPose& now) {
    const bool landing = now.ground == GROUND_LANDING;
    switch (m.kind) {
        case WALK: {
            int k = DirKey(m.dir);
            if (i > 0 && m.grab && !landing) k |= ROUTE_UP;
            return k;
        }
        case CLIMB_UP:
            return i == 0 ? ROUTE_UP : 0;
        case CLIMB_DOWN:
            return i == 0 ? ROUTE_DOWN : 0;
        case JUMP:
        case LADDER_JUMP: {
            // A sideways jump off a ladder needs a fresh press of its direction.
            int lead = 0;
            if (m.kind == LADDER_JUMP && (from.keys & DirKey(m.dir)) != 0) {
                if (i == 0) return 0;
                lead = 1;
            }
            const int t = i - lead;
            if (t == 0) return DirKey(m.dir) | (m.kind == JUMP ? ROUTE_UP : 0);
            const bool after = m.doubleAt != 0 && t >= m.doubleAt;
            int k = DirKey(after ? m.dir2 : m.dir);
            if (landing) return k;
            if (m.doubleAt != 0 && t == m.doubleAt) return k | ROUTE_UP;
            if (m.grab && !(m.doubleAt != 0 && t == m.doubleAt - 1)) k |= ROUTE_UP;
            return k;
        }
    }
    return 0;
}

struct Node {
    HeroPose pose;
    int cost;
    int parent;
    Pattern via;
};

uint64_t NodeKey(const HeroPose& p) {
    return (uint64_t)(uint32_t)p.x << 32 | (uint64_t)(uint32_t)p.y << 1 | (p.ground == GROUND_LADDER ? 1u : 0u);
}

// Where a pattern flown from a resting pose ends, how long it takes, and
// the box the hero's top-left corner swept on the way.
struct Flight {
    HeroPose end;
    int frames = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool ok = false;
};

// The hero's hurt box at a pose meets one of the places to avoid.
bool Hurts(const HeroPose& p, const std::vector<Rect>& avoid) {
    for (const Rect& r : avoid) {
        const Rect hurt = PlaceShapeBox(PLAYER_STANDING_BODY.hurt, p.x, p.y, PLAYER_WIDTH, FACING_RIGHT);
        if (hurt.x < r.x + r.w && r.x < hurt.x + hurt.w && hurt.y < r.y + r.h && r.y < hurt.y + hurt.h) return true;
    }
    return false;
}

// A flight's swept box meets one of the places to avoid.
bool NearAvoided(const Flight& f, const std::vector<Rect>& avoid) {
    for (const Rect& r : avoid) {
        if (f.minX < r.x + r.w && r.x < f.maxX + HERO_W && f.minY < r.y + r.h && r.y < f.maxY + HERO_H) return true;
    }
    return false;
}

bool Touches(const HeroPose& p, int px, int py) {
    return p.x < px && px < p.x + HERO_W && p.y < py && py < p.y + HERO_H;
}

// Runs a pattern from a resting pose until the next one. Fills `keys` and
// `poses` when given.
Flight RunPattern(const RouteWorld& w, const HeroPose& from, const Pattern& m, std::vector<int>* keys,
                  std::vector<HeroPose>* poses) {
    Flight f;
    HeroPose p = from;
    f.minX = f.maxX = p.x;
    f.minY = f.maxY = p.y;
    for (int i = 0; i < MAX_PATTERN_FRAMES; ++i) {
        const int k = PatternKeys(m, from, i, p);
        StepHeroPose(w, p, k);
        if (keys != nullptr) keys->push_back(k);
        if (poses != nullptr) poses->push_back(p);
        f.minX = std::min(f.minX, p.x);
        f.maxX = std::max(f.maxX, p.x);
        f.minY = std::min(f.minY, p.y);
        f.maxY = std::max(f.maxY, p.y);
        if (IsRestingPose(p)) {
            f.end = p;
            f.frames = i + 1;
            f.ok = true;
            return f;
        }
    }
    return f;
}

bool LadderNear(const RouteWorld& w, int x, int y) {
    for (int dy = -96; dy <= 40; dy += CELL) {
        for (int dx = -24; dx <= 48; dx += CELL) {
            if (w.Ladder(x + dx, y + dy)) return true;
        }
    }
    return false;
}

void ListPatterns(const RouteWorld& w, const HeroPose& p, std::vector<Pattern>& out) {
    out.clear();
    if (p.ground == GROUND_LADDER) {
        out.push_back({CLIMB_UP, 0, 0, 0, false});
        out.push_back({CLIMB_DOWN, 0, 0, 0, false});
        for (int dir : {-1, 1}) {
            out.push_back({LADDER_JUMP, (int8_t)dir, 0, 0, false});
            out.push_back({LADDER_JUMP, (int8_t)dir, 0, 0, true});
            if (w.doubleJump) {
                for (int at : {2, 7}) {
                    for (int d2 = -1; d2 <= 1; ++d2)
                        out.push_back({LADDER_JUMP, (int8_t)dir, (int8_t)at, (int8_t)d2, false});
                }
            }
        }
        return;
    }
    const bool ladder = LadderNear(w, p.x, p.y);
    for (int dir : {-1, 1}) {
        out.push_back({WALK, (int8_t)dir, 0, 0, false});
        if (ladder) out.push_back({WALK, (int8_t)dir, 0, 0, true});
    }
    for (int dir = -1; dir <= 1; ++dir) {
        out.push_back({JUMP, (int8_t)dir, 0, 0, false});
        if (ladder) out.push_back({JUMP, (int8_t)dir, 0, 0, true});
        if (!w.doubleJump || p.x % 4 != 0) continue;
        for (int at : DOUBLE_JUMP_FRAMES) {
            for (int d2 = -1; d2 <= 1; ++d2) {
                out.push_back({JUMP, (int8_t)dir, (int8_t)at, (int8_t)d2, false});
                if (ladder) out.push_back({JUMP, (int8_t)dir, (int8_t)at, (int8_t)d2, true});
            }
        }
    }
}

}  // namespace

struct RoutePlanner::Cache {
    std::vector<uint8_t> cells;
    bool doubleJump = false;
    std::unordered_map<uint64_t, Flight> flights;
};

RoutePlanner::RoutePlanner() : cache_(std::make_unique<Cache>()) {}
RoutePlanner::~RoutePlanner() = default;

void RoutePlanner::Forget() { *cache_ = Cache{}; }

bool RoutePlanner::Find(const RouteWorld& world, const HeroPose& start, const RouteGoal& goal, Route& route,
                        int nodeLimit) {
    route.keys.clear();
    route.poses.clear();
    expanded_ = 0;
    if (!IsRestingPose(start)) return false;
    if (goal.reached(start)) return true;
    if (cache_->cells != world.cells || cache_->doubleJump != world.doubleJump) {
        Forget();
        cache_->cells = world.cells;
        cache_->doubleJump = world.doubleJump;
    }

    std::vector<Node> nodes;
    std::unordered_map<uint64_t, int> index;
    using Entry = std::pair<int, int>;  // estimate, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto estimate = [&](const HeroPose& p) {
        const int gap = std::abs(p.x + HERO_W / 2 - goal.centreX) - goal.slack;
        return gap > 0 ? gap / WALK_SPEED : 0;
    };
    nodes.push_back({start, 0, -1, {}});
    index[NodeKey(start)] = 0;
    open.push({estimate(start), 0});

    std::vector<Pattern> patterns;
    int found = -1, foundAir = -1;
    Pattern foundPattern{};
    while (!open.empty() && found < 0) {
        const auto [f, at] = open.top();
        open.pop();
        const Node here = nodes[at];
        if (f != here.cost + estimate(here.pose)) continue;  // a stale entry
        if (++expanded_ > nodeLimit) break;
        ListPatterns(world, here.pose, patterns);
        const HeroPose& hp = here.pose;
        const uint64_t base = (uint64_t)(uint16_t)hp.x << 40 | (uint64_t)(uint16_t)hp.y << 24 |
                              (uint64_t)(hp.ground == GROUND_LADDER) << 23 | (uint64_t)(hp.facing & 1) << 22 |
                              (uint64_t)(hp.keys & 15) << 18;
        for (size_t i = 0; i < patterns.size(); ++i) {
            const Pattern& m = patterns[i];
            Flight& fl = cache_->flights[base | i];
            if (fl.frames == 0) {
                fl = RunPattern(world, hp, m, nullptr, nullptr);
                if (fl.frames == 0) fl.frames = -1;
            }
            if (!fl.ok) continue;
            if (!goal.avoid.empty() && NearAvoided(fl, goal.avoid)) {
                std::vector<HeroPose> poses;
                RunPattern(world, hp, m, nullptr, &poses);
                bool hurt = false;
                for (const HeroPose& q : poses) hurt = hurt || Hurts(q, goal.avoid);
                if (hurt) continue;
            }
            if (goal.touchPoint && goal.px > fl.minX && goal.px < fl.maxX + HERO_W && goal.py > fl.minY &&
                goal.py < fl.maxY + HERO_H) {
                // The flight passes near the point: fly it again frame by frame.
                std::vector<HeroPose> poses;
                RunPattern(world, hp, m, nullptr, &poses);
                for (size_t k = 0; k + 1 < poses.size(); ++k) {
                    if (Touches(poses[k], goal.px, goal.py)) {
                        found = at;
                        foundAir = (int)k;
                        foundPattern = m;
                        break;
                    }
                }
                if (found >= 0) break;
            }
            const int cost = here.cost + fl.frames;
            const uint64_t key = NodeKey(fl.end);
            const auto it = index.find(key);
            if (it != index.end() && nodes[it->second].cost <= cost) continue;
            int id;
            if (it == index.end()) {
                id = (int)nodes.size();
                nodes.push_back({fl.end, cost, at, m});
                index[key] = id;
            } else {
                id = it->second;
                nodes[id] = {fl.end, cost, at, m};
            }
            if (goal.reached(fl.end) || (goal.touchPoint && Touches(fl.end, goal.px, goal.py))) {
                found = id;
                break;
            }
            open.push({cost + estimate(fl.end), id});
        }
    }
    if (found < 0) return false;

    // Back from the goal to the start, then the patterns flown forward again
    // from the real poses for the keys and the poses to expect.
    std::vector<int> chain;
    for (int n = found; n > 0; n = nodes[n].parent) chain.push_back(n);
    std::reverse(chain.begin(), chain.end());
    HeroPose at = start;
    for (int n : chain) {
        const Flight fl = RunPattern(world, at, nodes[n].via, &route.keys, &route.poses);
        at = fl.end;
    }
    if (foundAir >= 0) {
        const size_t before = route.keys.size();
        RunPattern(world, at, foundPattern, &route.keys, &route.poses);
        route.keys.resize(before + foundAir + 1);
        route.poses.resize(before + foundAir + 1);
    }
    return true;
}
