// Contacts between the hero and the stage objects.
//
// Until the monster behaviours exist the object array stays empty, so the
// three per-frame tests walk only free records and change nothing.
#include "combat.h"

#include "monsters.h"

namespace {

// One axis: [a, a + aw) against [b, b + bw); a length of 0 is the single
// coordinate a (or b).
bool SpansOverlap(int a, int aw, int b, int bw) {
    if (a <= b && b < a + aw) return true;
    if (a < b + bw && b + bw < a + aw) return true;
    if (b <= a && a < b + bw) return true;
    if (b < a + aw && a + aw < b + bw) return true;
    return false;
}

}  // namespace

bool BoxesOverlap(const Rect& a, const Rect& b) {
    return SpansOverlap(a.x, a.w, b.x, b.w) && SpansOverlap(a.y, a.h, b.y, b.h);
}

void PushPlayerOutOfMonsters() {}

void HitPlayerWithMonsterAttacks() {}

void HitMonstersWithPlayerAttack() {}
