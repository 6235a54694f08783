// The hero's reach over an area map, searched over the places he can rest
// (standing on a floor, holding a ladder); between them every jump, fall and
// ladder jump is flown frame by frame with the movement's own numbers, shared
// with the game through game/hero/hero_motion.h:
//   - walking, the sides probed just under his head and at his feet;
//   - a jump's rise counter counts down and lifts him counter / divisor px a
//     frame, his head probed above him; sideways at the jump's side speed when
//     a direction was held at the take-off;
//   - the double jump (with the boots) restarts the rise once per jump, with a
//     new sideways speed;
//   - a fall counts up to its cap and drops him a pixel more than counter /
//     divisor, landing when the floor probe under either side is a wall;
//   - ladders: grabbed with up where the head row holds a ladder cell, climbed
//     while the row under his head holds one, left by a sideways jump;
//   - positions and probes wrap around the map's edges.
#include "hero_reach.h"

#include <deque>

#include "game/stage/cell_codes.h"

namespace mapcheck {
namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int MAX_FLIGHT_FRAMES = 900;
// Rise frames at which a double jump is tried: early, middle, at the top.
constexpr int DOUBLE_JUMP_FRAMES[] = {2, 6, 10, 14, 18};

struct Walker {
    const MapFile& map;
    const std::vector<uint8_t>* extraWalls;
    bool doubleJump;
    std::vector<ReachTarget>& targets;
    int widthPx;
    int heightPx;
    std::vector<uint8_t> standSeen;   // (y / 8) * widthPx + x
    std::vector<uint8_t> ladderSeen;  // y * width + x / 8
    std::deque<std::pair<int, int>> standQueue;
    std::deque<std::pair<int, int>> ladderQueue;
    int targetsLeft;

    static int Wrap(int v, int size) {
        v %= size;
        return v < 0 ? v + size : v;
    }
    int At(int px, int py) const {
        const int col = Wrap(px, widthPx) / CELL;
        const int row = Wrap(py, heightPx) / CELL;
        if (extraWalls != nullptr && (*extraWalls)[static_cast<size_t>(row) * map.width + col] != 0) return CELL_WALL;
        return map.Cell(MAP_LAYER_ATTRIBUTES, col, row);
    }
    bool Wall(int px, int py) const { return At(px, py) == CELL_WALL; }
    bool Ladder(int px, int py) const { return At(px, py) == CELL_LADDER; }
    bool LadderInRow(int x, int py) const {
        for (int dx : PLAYER_LADDER_COLUMNS_X) {
            if (Ladder(x + dx, py)) return true;
        }
        return false;
    }

    // The pixel lies in a slab of `zone` no thicker than THIN_SLAB_CELLS.
    bool InThinSlab(int px, int py, int zone) const {
        if (!Wall(px, py)) return false;
        int up = 1, down = 1;
        while (up <= THIN_SLAB_CELLS && Wall(px, py - up * CELL)) ++up;
        while (down <= THIN_SLAB_CELLS && Wall(px, py + down * CELL)) ++down;
        return up + down - 1 <= THIN_SLAB_CELLS && At(px, py - up * CELL) == zone && At(px, py + down * CELL) == zone;
    }

    void Visit(int x, int y, bool standing) {
        if (targetsLeft == 0) return;
        for (ReachTarget& t : targets) {
            if (t.reached) continue;
            bool hit = false;
            switch (t.kind) {
                case ReachTarget::TOUCH:
                    hit = x - SWORD_REACH_X < t.x1 && x + PLAYER_WIDTH + SWORD_REACH_X > t.x0 &&
                          y - SWORD_REACH_Y < t.y1 && y + PLAYER_HEIGHT + SWORD_REACH_Y > t.y0;
                    break;
                case ReachTarget::STAND_AT:
                    hit = standing && x >= t.x0 && x <= t.x1 && y >= t.y0 && y <= t.y1;
                    break;
                case ReachTarget::CENTRE_IN: {
                    const int cx = x + PLAYER_WIDTH / 2;
                    const int cy = y + PLAYER_HEIGHT / 2;
                    hit = cx >= t.x0 && cx <= t.x1 && cy >= t.y0 && cy <= t.y1;
                    break;
                }
                case ReachTarget::IN_ZONE: {
                    const int zone = At(x, y + PLAYER_HEIGHT / 2);
                    hit = zone == t.zone && At(x + PLAYER_WIDTH - 1, y + PLAYER_HEIGHT / 2) == zone;
                    break;
                }
                case ReachTarget::ZONE_LOST: {
                    const int cy = y + PLAYER_HEIGHT / 2;
                    const bool leftSlab = InThinSlab(x, cy, t.zone);
                    const bool rightSlab = InThinSlab(x + PLAYER_WIDTH - 1, cy, t.zone);
                    hit = (leftSlab || rightSlab) && (leftSlab || At(x, cy) == t.zone) &&
                          (rightSlab || At(x + PLAYER_WIDTH - 1, cy) == t.zone);
                    break;
                }
            }
            if (hit) {
                t.reached = true;
                t.atX = x;
                t.atY = y;
                --targetsLeft;
            }
        }
    }

    void PushStand(int x, int y) {
        x = Wrap(x, widthPx);
        y = Wrap(y, heightPx);
        const size_t index = static_cast<size_t>(y / CELL) * widthPx + x;
        if (standSeen[index]) return;
        standSeen[index] = 1;
        standQueue.emplace_back(x, y);
    }
    void PushLadder(int x, int y) {
        x = Wrap(x, widthPx);
        y = Wrap(y, heightPx);
        x -= x % CELL;
        const size_t index = static_cast<size_t>(y) * map.width + x / CELL;
        if (ladderSeen[index]) return;
        ladderSeen[index] = 1;
        ladderQueue.emplace_back(x, y);
    }
    // Up held in the air or on a floor: the ladder cells at the head row for
    // the way he faces (-1 left, 1 right, 0 either).
    void TryGrab(int x, int y, int facing) {
        const bool left = Ladder(x + PLAYER_LADDER_REACH_LEFT_X[0], y) || Ladder(x + PLAYER_LADDER_REACH_LEFT_X[1], y);
        const bool right =
            Ladder(x + PLAYER_LADDER_REACH_RIGHT_X[0], y) || Ladder(x + PLAYER_LADDER_REACH_RIGHT_X[1], y);
        if ((facing <= 0 && left) || (facing >= 0 && right)) PushLadder(x, y);
    }

    // One flight: a rise (counter > 0, rising) or a fall, until a landing.
    // `doubleAt` is the rise frame that starts the double jump (0: none).
    void Fly(int x, int y, int vx, int counter, bool rising, bool latch, int doubleAt, int doubleDir) {
        bool doubled = false;
        int riseFrame = 0;
        for (int frame = 0; frame < MAX_FLIGHT_FRAMES; ++frame) {
            const int facing = vx < 0 ? -1 : (vx > 0 ? 1 : 0);
            if (rising) {
                ++riseFrame;
                const int head = y - counter / PLAYER_RISE_DIVISOR + PLAYER_HEAD_PROBE_Y;
                if (Wall(x, head) || Wall(x + PLAYER_HEAD_PROBE_MIDDLE_X, head) || Wall(x + PLAYER_WIDTH - 1, head)) {
                    vx = 0;
                    counter = 0;
                    rising = false;
                    x = Wrap(x, widthPx);
                    y = Wrap(y, heightPx);
                    Visit(x, y, false);
                    continue;
                }
                if (vx < 0) {
                    const int side = x - PLAYER_RISE_SIDE_PROBE;
                    if (!Wall(side, y + PLAYER_SIDE_PROBE_Y) && !Wall(side, y + PLAYER_HEIGHT - 1)) {
                        x += vx;
                    } else {
                        x -= Wrap(x, CELL);
                    }
                } else if (vx > 0) {
                    const int side = x + PLAYER_WIDTH - 1 + PLAYER_RISE_SIDE_PROBE;
                    if (!Wall(side, y + PLAYER_SIDE_PROBE_Y) && !Wall(side, y + PLAYER_HEIGHT - 1)) {
                        x += vx;
                    } else if (Wrap(x, CELL) != 0) {
                        x += CELL - Wrap(x, CELL);
                    }
                }
                counter = counter - 1 > 0 ? counter - 1 : 0;
                y -= counter / PLAYER_RISE_DIVISOR;
                if (doubleJump && !doubled && riseFrame == doubleAt) {
                    vx = PLAYER_JUMP_SIDE_SPEED * doubleDir;
                    doubled = true;
                    counter = PLAYER_DOUBLE_JUMP_RISE;
                }
                x = Wrap(x, widthPx);
                y = Wrap(y, heightPx);
                Visit(x, y, false);
                if (counter < 1) {
                    counter = 0;
                    rising = false;
                    continue;
                }
                if (!latch) TryGrab(x, y, facing);
                continue;
            }
            if (!latch) TryGrab(x, y, facing);
            ++counter;
            latch = false;
            const int probe = y + PLAYER_HEIGHT + counter / PLAYER_RISE_DIVISOR;
            if (Wall(x, probe) || Wall(x + PLAYER_WIDTH - 1, probe)) {
                if (Wrap(y, CELL) != 0) y += CELL - Wrap(y, CELL);
                PushStand(x, y);
                return;
            }
            if (counter > PLAYER_FALL_COUNTER_MAX) counter = PLAYER_FALL_COUNTER_MAX;
            y += PLAYER_FALL_FIRST_PIXELS + counter / PLAYER_RISE_DIVISOR;
            if (vx < 0) {
                if (!Wall(x + vx, y + PLAYER_SIDE_PROBE_Y) && !Wall(x + vx, y + PLAYER_HEIGHT - 1)) {
                    x += vx;
                } else {
                    x -= Wrap(x, CELL);
                    vx = -1;
                }
            } else if (vx > 0) {
                const int front = x + PLAYER_WIDTH - 1 + vx;
                if (!Wall(front, y + PLAYER_SIDE_PROBE_Y) && !Wall(front, y + PLAYER_HEIGHT - 1)) {
                    x += vx;
                } else {
                    if (Wrap(x, CELL) != 0) x += CELL - Wrap(x, CELL);
                    vx = 1;
                }
            }
            x = Wrap(x, widthPx);
            y = Wrap(y, heightPx);
            Visit(x, y, false);
        }
    }

    // Every jump from a take-off: each direction, with and without a double
    // jump at a few points of the rise in each direction.
    void Jumps(int x, int y, int counter, bool latch, int onlyDir) {
        for (int dir = -1; dir <= 1; ++dir) {
            if (onlyDir != 0 && dir != onlyDir) continue;
            Fly(x, y, PLAYER_JUMP_SIDE_SPEED * dir, counter, true, latch, 0, 0);
            if (!doubleJump) continue;
            for (int at : DOUBLE_JUMP_FRAMES) {
                for (int dir2 = -1; dir2 <= 1; ++dir2) {
                    Fly(x, y, PLAYER_JUMP_SIDE_SPEED * dir, counter, true, latch, at, dir2);
                }
            }
        }
    }

    void FromStand(int x, int y) {
        Visit(x, y, true);
        // Walking one step each way; off an edge he falls straight down.
        for (int dir = -1; dir <= 1; dir += 2) {
            int nx = x;
            if (dir < 0) {
                const int side = x - PLAYER_WALK_SPEED;
                if (!Wall(side, y + PLAYER_SIDE_PROBE_Y) && !Wall(side, y + PLAYER_HEIGHT - 1)) {
                    nx -= PLAYER_WALK_SPEED;
                } else {
                    nx -= Wrap(x, CELL);
                }
            } else {
                const int front = x + PLAYER_WIDTH - 1 + PLAYER_WALK_SPEED;
                if (!Wall(front, y + PLAYER_SIDE_PROBE_Y) && !Wall(front, y + PLAYER_HEIGHT - 1)) {
                    nx += PLAYER_WALK_SPEED;
                } else if (Wrap(x, CELL) != 0) {
                    nx += CELL - Wrap(x, CELL);
                }
            }
            nx = Wrap(nx, widthPx);
            if (Wall(nx, y + PLAYER_HEIGHT) || Wall(nx + PLAYER_WIDTH - 1, y + PLAYER_HEIGHT)) {
                PushStand(nx, y);
            } else {
                Fly(nx, y, 0, 0, false, false, 0, 0);
            }
        }
        TryGrab(x, y, 0);
        Jumps(x, y, PLAYER_JUMP_RISE, false, 0);
    }

    void FromLadder(int x, int y) {
        Visit(x, y, false);
        if (!LadderInRow(x, y + PLAYER_LADDER_HOLD_Y)) {
            Fly(x, y, 0, 0, false, false, 0, 0);
            return;
        }
        // Up.
        const int above = y - PLAYER_CLIMB_HEAD_PROBE;
        if (!Wall(x, above) && !Wall(x + CELL, above) && !Wall(x + 2 * CELL, above)) {
            PushLadder(x, y - PLAYER_CLIMB_SPEED);
        } else {
            PushLadder(x, y - Wrap(y, CELL));
        }
        // Down.
        const int below = y + PLAYER_HEIGHT + 1;
        if (Wall(x, below) || Wall(x + CELL, below)) {
            if (Wrap(y, CELL) != 0) PushLadder(x, y + CELL - Wrap(y, CELL));
        } else if (LadderInRow(x, y + PLAYER_LADDER_STEP_DOWN_Y)) {
            PushLadder(x, y + PLAYER_CLIMB_SPEED);
        } else {
            Fly(x, y, 0, 0, false, false, 0, 0);
        }
        // Sideways jumps off the ladder.
        Jumps(x, y, PLAYER_LADDER_JUMP_RISE, true, -1);
        Jumps(x, y, PLAYER_LADDER_JUMP_RISE, true, 1);
    }

    void Run(int startCol, int startRow) {
        Fly(startCol * CELL, startRow * CELL, 0, 0, false, false, 0, 0);
        while (targetsLeft > 0 && (!standQueue.empty() || !ladderQueue.empty())) {
            if (!standQueue.empty()) {
                const auto [x, y] = standQueue.front();
                standQueue.pop_front();
                FromStand(x, y);
            } else {
                const auto [x, y] = ladderQueue.front();
                ladderQueue.pop_front();
                FromLadder(x, y);
            }
        }
    }
};

}  // namespace

void WalkHeroReach(const MapFile& map, int startCol, int startRow, bool doubleJump,
                   const std::vector<uint8_t>* extraWalls, std::vector<ReachTarget>& targets) {
    if (map.width <= 0 || map.height <= 0 || map.layers < 3) return;
    Walker walker{map, extraWalls, doubleJump, targets, map.width * CELL, map.height * CELL, {}, {}, {}, {}, 0};
    walker.standSeen.assign(static_cast<size_t>(map.height) * walker.widthPx, 0);
    walker.ladderSeen.assign(static_cast<size_t>(walker.heightPx) * map.width, 0);
    for (const ReachTarget& t : targets) {
        if (!t.reached) ++walker.targetsLeft;
    }
    walker.Run(startCol, startRow);
}

}  // namespace mapcheck
