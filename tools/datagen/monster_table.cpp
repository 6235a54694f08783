// The monster table, grp/monster_data.csv: one line per kind, a name and the
// thirteen numbers P0..P12 (hit points, attack, draw layer, behaviour values,
// floor raise). Stage 1 meets the small field monsters, so their numbers make
// the first-stage curve: the weakest sword (7 a blow) fells a hopper at once,
// a stabber in two and a patroller in three, and nothing there takes more
// than a tenth of the starting life (120) in one bite.
#include <cstdio>

#include "datagen.h"

namespace {
// Draw layers: the hero is on 10 (19 furthest back, 1 in front).
constexpr int LAYER_MONSTER = 11;  // field and arena monsters, just behind the hero
constexpr int LAYER_PART = 12;     // chests, gates, boss parts, statues
constexpr int LAYER_BOSS = 13;     // big bodies stay behind everything that moves
constexpr int LAYER_SHOT = 8;      // shots and sparks in front of the hero
constexpr int LAYER_FIRE = 9;      // breath, chains, blasts, waves, lasers
constexpr int LAYER_BACK = 15;     // floor hazards and objects set into the room

struct Row {
    const char* name;
    int p[13];  // P0..P12; P7..P11 have no meaning and stay 0
};

// Floor raise P12 = box height / 8 - 1, so a monster placed in the cell just
// above a floor stands on it.
const Row ROWS[100] = {
    // hoppers: hp, contact damage, layer, walk chance, hop chance, idle step frames, walk px
    {"green hopper", {7, 4, LAYER_MONSTER, 60, 40, 10, 1, 0, 0, 0, 0, 0, 1}},
    {"red hopper", {10, 5, LAYER_MONSTER, 50, 30, 10, 1, 0, 0, 0, 0, 0, 1}},
    {"blue hopper", {14, 6, LAYER_MONSTER, 40, 25, 8, 1, 0, 0, 0, 0, 0, 1}},
    {"stone hopper", {20, 8, LAYER_MONSTER, 40, 20, 8, 2, 0, 0, 0, 0, 0, 1}},
    {"horned hopper", {26, 10, LAYER_MONSTER, 30, 20, 8, 2, 0, 0, 0, 0, 0, 1}},
    {"flame hopper", {34, 12, LAYER_MONSTER, 30, 20, 8, 2, 0, 0, 0, 0, 0, 1}},
    // ceiling droppers: drop chance, sideways px, reach beyond each side
    {"cave bat", {7, 5, LAYER_MONSTER, 8, 1, 16, 0, 0, 0, 0, 0, 0, 1}},
    {"web spider", {14, 8, LAYER_MONSTER, 6, 1, 24, 0, 0, 0, 0, 0, 0, 1}},
    {"blood bat", {24, 12, LAYER_MONSTER, 4, 2, 32, 0, 0, 0, 0, 0, 0, 1}},
    // ledge stabbers: patrol px, frames between stabs
    {"goblin", {14, 6, LAYER_MONSTER, 1, 20, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"goblin guard", {21, 8, LAYER_MONSTER, 1, 16, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"goblin chief", {30, 11, LAYER_MONSTER, 1, 14, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"hobgoblin", {42, 15, LAYER_MONSTER, 2, 12, 0, 0, 0, 0, 0, 0, 0, 3}},
    // teleporting casters: frames from appearing to casting
    {"apprentice", {14, 0, LAYER_MONSTER, 40, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"fire mage", {21, 0, LAYER_MONSTER, 35, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"sorcerer", {30, 0, LAYER_MONSTER, 30, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"void mage", {40, 0, LAYER_MONSTER, 25, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    // thrust patrollers: thrust chance, patrol px
    {"spearman", {21, 8, LAYER_MONSTER, 40, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"pikeman", {28, 10, LAYER_MONSTER, 35, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"lancer", {35, 12, LAYER_MONSTER, 30, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"halberdier", {45, 14, LAYER_MONSTER, 25, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"dragoon", {55, 16, LAYER_MONSTER, 20, 2, 0, 0, 0, 0, 0, 0, 0, 3}},
    // edge crawlers (never hurt): px per frame, 0 clockwise / 1 counter-clockwise
    {"urchin", {99, 6, LAYER_MONSTER, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"thorn urchin", {99, 8, LAYER_MONSTER, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"iron urchin", {99, 10, LAYER_MONSTER, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"fire urchin", {99, 12, LAYER_MONSTER, 2, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
    // ghosts: cast chance, px per frame. From here on the rows are the dark
    // stages' (6-10): the hero swings a tier-two sword (20) with 210-300 life,
    // so a field monster falls in two to four blows, an arena fighter in five
    // or so, and one blow takes about a tenth of his life at most.
    {"wisp", {30, 0, LAYER_MONSTER, 240, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"flame wraith", {40, 0, LAYER_MONSTER, 150, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"phantom", {50, 0, LAYER_MONSTER, 120, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
    // arena duellists: attack chance, frames per entry
    {"swordsman", {60, 10, LAYER_MONSTER, 30, 5, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"blademaster", {80, 12, LAYER_MONSTER, 25, 5, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"duelist", {70, 11, LAYER_MONSTER, 25, 5, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"berserker", {90, 13, LAYER_MONSTER, 20, 5, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"dark knight", {100, 12, LAYER_MONSTER, 20, 4, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"shadow knight", {100, 16, LAYER_MONSTER, 18, 4, 0, 0, 0, 0, 0, 0, 0, 4}},
    // shield giants: attack chance, frames per entry, shield chance
    {"shield giant", {120, 14, LAYER_MONSTER, 40, 6, 3, 0, 0, 0, 0, 0, 0, 6}},
    {"iron giant", {100, 18, LAYER_MONSTER, 35, 6, 3, 0, 0, 0, 0, 0, 0, 6}},
    // grapplers: attack chance, timing unit
    {"wrestler", {80, 20, LAYER_MONSTER, 30, 6, 0, 0, 0, 0, 0, 0, 0, 6}},
    {"strangler", {100, 24, LAYER_MONSTER, 25, 6, 0, 0, 0, 0, 0, 0, 0, 6}},
    // leaping brutes: attack chance, frames per entry
    {"ogre", {100, 18, LAYER_MONSTER, 40, 6, 0, 0, 0, 0, 0, 0, 0, 7}},
    {"troll", {100, 20, LAYER_MONSTER, 35, 6, 0, 0, 0, 0, 0, 0, 0, 7}},
    // summoners: -, cycle length, bolt chance
    {"summoner", {80, 6, LAYER_MONSTER, 0, 200, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"archsummoner", {90, 10, LAYER_MONSTER, 0, 180, 60, 0, 0, 0, 0, 0, 0, 4}},
    // chain casters: attack chance, frames per entry
    {"chain priest", {90, 18, LAYER_MONSTER, 40, 6, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"chain bishop", {100, 20, LAYER_MONSTER, 35, 6, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"dragon priest", {100, 22, LAYER_MONSTER, 35, 6, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"dragon bishop", {100, 24, LAYER_MONSTER, 30, 5, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"armadillo", {40, 14, LAYER_MONSTER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"quake ogre", {100, 24, LAYER_MONSTER, 35, 6, 0, 0, 0, 0, 0, 0, 0, 7}},
    {"brood mother", {100, 0, LAYER_PART, 0, 6, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"curling walker", {60, 0, LAYER_MONSTER, 6, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"spark", {1, 14, LAYER_SHOT, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"floor hazard", {1, 16, LAYER_BACK, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"inert", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // bosses: hp only on stages 11-12; attack rarity P3, step time P4. The
    // game multiplies the attack by up to 6 on the late stages and the hardest
    // moves double it again, so the attacks stay small: on every stage a boss
    // appears the hero outlasts ten of its hardest hits (see difficulty.cpp).
    {"fire drake", {600, 8, LAYER_BOSS, 4, 8, 0, 0, 0, 0, 0, 0, 0, 12}},
    {"iron colossus", {700, 3, LAYER_BOSS, 4, 8, 0, 0, 0, 0, 0, 0, 0, 9}},
    {"great serpent", {500, 12, LAYER_PART, 40, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"sky warden", {800, 3, LAYER_BOSS, 8, 8, 0, 0, 0, 0, 0, 0, 0, 9}},
    {"war beast", {800, 3, LAYER_BOSS, 4, 8, 0, 0, 0, 0, 0, 0, 0, 12}},
    // stage 12 (attack x6): 18 a blow, 36 a slam against the ~370 life of the
    // last stage; 80 blows of the tier-3 sword (30) to fell, about 48 s
    {"unseen king", {2400, 3, LAYER_BOSS, 40, 6, 8, 0, 0, 0, 0, 0, 0, 10}},
    // children and shots
    {"minion", {7, 0, LAYER_MONSTER, 80, 2, 0, 2, 0, 0, 0, 0, 0, 1}},
    {"bolt", {1, 0, LAYER_SHOT, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"magic shot", {1, 6, LAYER_SHOT, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"fire shot", {1, 8, LAYER_SHOT, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"void shot", {1, 10, LAYER_SHOT, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"flame pillar", {1, 10, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"arena gate", {1, 0, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"breath", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"chain", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"boss body", {1, 0, LAYER_BOSS, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"fire blast", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // chests: one blow breaks the biting chest; the treasure chest stands behind the hero
    {"biting chest", {5, 8, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"treasure chest", {1, 0, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"shockwave", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"serpent body", {500, 10, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"colossus hand", {1, 0, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"colossus eye", {1, 0, LAYER_SHOT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ground wave", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"laser", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // stage-11/12 set pieces (not stage-scaled): the guardian is a boss of its
    // own, 100 blows of 30 in its narrow vault, one to two minutes (see
    // difficulty.cpp); the gauntlet fighters are strong arena fighters
    {"sealed guardian", {3000, 28, LAYER_PART, 60, 6, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"gauntlet giant", {300, 20, LAYER_MONSTER, 35, 6, 3, 0, 0, 0, 0, 0, 0, 6}},
    {"gauntlet mage", {90, 0, LAYER_MONSTER, 25, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"gauntlet priest", {240, 24, LAYER_MONSTER, 30, 5, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"gauntlet statue", {500, 16, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
    {"trigger statue", {500, 16, LAYER_PART, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    {"item door", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"final gate", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    {"lightning", {1, 0, LAYER_FIRE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"falling block", {1, 0, LAYER_FIRE, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"flying wheel", {1, 0, LAYER_FIRE, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // 90..99: no behaviour, no picture; inert if a map ever places one
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"none", {1, 0, LAYER_BACK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};
}  // namespace

const char* MonsterTableName(int kind) { return (kind >= 0 && kind < 100) ? ROWS[kind].name : "none"; }

void WriteMonsterTable(Output& out) {
    std::string t;
    char line[200];
    for (const Row& r : ROWS) {
        const int* p = r.p;
        std::snprintf(line, sizeof line, "%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\r\n", r.name, p[0], p[1], p[2],
                      p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12]);
        t += line;
    }
    SaveText(out, "grp/monster_data.csv", t);
}
