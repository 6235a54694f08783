// The stage objects' global records put back to their start-up values, for
// ResetAllRecords: the object array, the kind table, and the bosses' own
// counters.
#include <cstring>

#include "monsters/bosses/armored_boss.h"
#include "monsters/bosses/hovering_boss.h"
#include "monsters/bosses/snake_boss.h"
#include "monsters/monsters.h"

void ResetMonsterRecords() {
    std::memset(g_monsters, 0, sizeof g_monsters);
    std::memset(g_monsterKinds, 0, sizeof g_monsterKinds);
    std::memset(g_monsterDigits, 0, sizeof g_monsterDigits);
    std::memset(g_snakeSlots, 0, sizeof g_snakeSlots);
    g_snakeStepsLeft = 0;
    g_summonOffset = 0;
    g_eyeGlowCounter = 0;
}
