// Item pickups and the stats the equipment gives.
#include "game/hero/items.h"

#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/hero/player.h"
#include "game/menus/options_menu.h"

// Indexed by inventory slot; OwnsItem treats a counter above 0 as owned.
Inventory g_inventory;
PickupHighlight g_pickupHighlight;
int32_t g_itemImages[ITEM_ICON_COUNT];
KeyPosition g_keyPosition;

namespace {

constexpr int SPECIAL_HELMET_SLOT = EquipSlot(EQUIP_HELMET, EQUIP_TIER_SPECIAL);

// Attack power by the highest weapon tier, base to special.
constexpr int32_t WEAPON_ATTACK[EQUIP_TIER_COUNT] = {10, 15, 20, 30, 7};
// Max life in tenths of the base by the highest helmet tier above base.
constexpr int32_t HELMET_LIFE_TENTHS[EQUIP_TIER_COUNT] = {10, 12, 14, 16, 8};

constexpr int HEAL_AMOUNT = 40;
constexpr int HEAL_AMOUNT_SPECIAL_HELMET = 60;
constexpr int POISON_DAMAGE = 40;
constexpr int POISON_FLOOR = 20;
constexpr int LIFE_UP_AMOUNT = 10;

constexpr int PICKUP_VOLUME = 170;

void PlayPickupSound(int n) {
    const PlayerRecord& p = g_player;
    PlaySoundEffect(n, PICKUP_VOLUME, SE_MODE_RESTART, p.x + p.width / 2, p.y + p.height / 2);
}

// Trims the pending heal so life plus pool does not pass maxLife.
void LimitHealPool() {
    PlayerRecord& p = g_player;
    if (p.life + p.healPool > p.maxLife) p.healPool = p.maxLife - p.life;
}

// Life items (kinds 1..5): never blink an icon.
void ApplyLifeItem(int kind) {
    PlayerRecord& p = g_player;
    const bool specialHelmet = OwnsItem(SPECIAL_HELMET_SLOT);
    PlayPickupSound(SE_ITEM_PICKUP);
    // Max life is raised and recomputed first, so the heal below is limited by the new maximum.
    if (kind == ITEM_LIFE_UP) {
        p.maxLifeBase += LIFE_UP_AMOUNT;
        RecomputePlayerStats();
    }
    if (kind == ITEM_LIFE_UP || kind == ITEM_HEAL) {
        int amount = specialHelmet ? HEAL_AMOUNT_SPECIAL_HELMET : HEAL_AMOUNT;
        // Easy mode doubles the heal: 80, or 120 with the special helmet.
        if (g_easyMode == 1) amount *= 2;
        p.healPool += amount;
        LimitHealPool();
    } else if (kind == ITEM_POISON) {
        if (specialHelmet) {
            p.healPool = p.maxLife - p.life;
        } else {
            // The floor applies after the subtraction, so life 50 drops to 20, and life 10 also
            // ends at 20.
            p.life -= POISON_DAMAGE;
            if (p.life < POISON_FLOOR) p.life = POISON_FLOOR;
        }
    } else if (kind == ITEM_FULL_HEAL) {
        if (specialHelmet) {
            // With the special helmet the item effects swap: poison fills the pool to full and the
            // full heal sets life to 1.
            p.life = 1;
        } else {
            p.healPool = p.maxLife - p.life;
        }
    }
    // Runs even for heal and poison, clamping life and pool to the current maximum.
    RecomputePlayerStats();
}

// Items that replace one another: a lasting one makes its three-area twin
// worthless, and the two partial crawler wards cancel each other.
void ApplyPairRules(int s) {
    Inventory& inv = g_inventory;
    switch (s) {
        case INV_GHOST_SIGHT_3F:
            if (inv[INV_GHOST_SIGHT] > 0) inv[INV_GHOST_SIGHT_3F] = 0;
            break;
        case INV_GHOST_SIGHT:
            inv[INV_GHOST_SIGHT_3F] = 0;
            break;
        case INV_LIGHT_3F:
            if (inv[INV_LIGHT] > 0) inv[INV_LIGHT_3F] = 0;
            break;
        case INV_LIGHT:
            inv[INV_LIGHT_3F] = 0;
            break;
        case INV_CRAWLER_WARD_A:
            inv[INV_CRAWLER_WARD_B] = 0;
            if (inv[INV_CRAWLER_WARD] > 0) inv[INV_CRAWLER_WARD_A] = 0;
            break;
        case INV_CRAWLER_WARD_B:
            inv[INV_CRAWLER_WARD_A] = 0;
            if (inv[INV_CRAWLER_WARD] > 0) inv[INV_CRAWLER_WARD_B] = 0;
            break;
        case INV_CRAWLER_WARD:
            inv[INV_CRAWLER_WARD_A] = 0;
            inv[INV_CRAWLER_WARD_B] = 0;
            break;
        default:
            break;
    }
}

}  // namespace

// Out-of-range slots count as not owned instead of reading outside the inventory.
bool OwnsItem(int slot) { return slot >= 0 && slot < INVENTORY_SIZE && g_inventory[slot] > 0; }

int HighestEquipTier(const Inventory& inventory, int part) {
    if (part < 0 || part >= EQUIP_PART_COUNT) return -1;
    // The special tier is checked first, so it counts as the highest; -1 means no tier of that
    // part is owned or the part is invalid.
    for (int tier = EQUIP_TIER_SPECIAL; tier >= EQUIP_TIER_BASE; --tier) {
        if (inventory[EquipSlot(part, tier)] > 0) return tier;
    }
    return -1;
}

// The exit-door code counts as an item kind although it has no icon.
bool IsItemKind(int code) { return (code >= 0 && code < ITEM_ICON_COUNT) || code == ITEM_EXIT_DOOR; }

bool HasItemIcon(int kind) { return kind >= 0 && kind < ITEM_ICON_COUNT; }

void ApplyItemPickup(int kind) {
    // Only kinds with an icon are ever picked up; any other code is no item,
    // so nothing is written past the 60 counters.
    if (kind < ITEM_NONE || kind >= ITEM_ICON_COUNT) return;
    if (kind < ITEM_FIRST_SLOT) {
        ApplyLifeItem(kind);
        return;
    }
    Inventory& inv = g_inventory;
    // Kinds from ITEM_FIRST_SLOT up map one to one onto inventory slots.
    const int s = kind - ITEM_FIRST_SLOT;
    if (kind == ITEM_KEY) {
        PlayPickupSound(SE_KEY_PICKUP);
        // Picking up the key clears its stored position.
        g_keyPosition.x = 0;
        g_keyPosition.y = 0;
    } else {
        PlayPickupSound(SE_ITEM_PICKUP);
    }
    int received = s;
    if (s == INV_MAGIC_CHARGES) {
        inv[s] += 1;
    } else {
        inv[s] += 3;
        ApplyPairRules(s);
        const bool ordinaryEquipment =
            (s >= EQUIP_BASE_SLOT && s < EquipSlot(0, EQUIP_TIER_SPECIAL)) || s >= EquipSlot(0, EQUIP_TIER_SPECIAL + 1);
        if (ordinaryEquipment) {
            const int part = (s - EQUIP_BASE_SLOT) % EQUIP_PART_COUNT;
            const int q = EquipSlot(part, EQUIP_TIER_SPECIAL);
            // A tier-2 weapon picked up without true equipment becomes EquipSlot(EQUIP_WEAPON,
            // EQUIP_TIER_SPECIAL) with count 1, and the highlight shows that cursed piece instead;
            // a base-tier piece is never cursed.
            if (inv[INV_TRUE_EQUIPMENT] == 0 && s >= EquipSlot(0, EQUIP_TIER_1)) {
                // Without the true-equipment item a better piece turns cursed.
                inv[s] = 0;
                inv[q] = 1;
                received = q;
            } else {
                // Picking up an ordinary piece normally clears that part's special piece.
                inv[q] = 0;
            }
        }
    }
    g_pickupHighlight.slot = received;
    g_pickupHighlight.framesLeft = HIGHLIGHT_FRAMES;
    RecomputePlayerStats();
}

void RecomputePlayerStats() {
    PlayerRecord& p = g_player;
    const int weaponTier = HighestEquipTier(g_inventory, EQUIP_WEAPON);
    // Without any weapon the attack power keeps its previous value.
    if (weaponTier >= 0) p.attackPower = WEAPON_ATTACK[weaponTier];
    const int helmetTier = HighestEquipTier(g_inventory, EQUIP_HELMET);
    int32_t m = p.maxLife;
    if (helmetTier == EQUIP_TIER_BASE) {
        m = p.maxLifeBase;
    } else if (helmetTier > EQUIP_TIER_BASE) {
        // The base is divided before multiplying: base 105 at tier 2 gives 10 * 14 = 140, and the
        // special helmet gives 80. With no helmet at all, maxLife is left as it was.
        m = (p.maxLifeBase / 10) * HELMET_LIFE_TENTHS[helmetTier];
    }
    if (m > MAX_LIFE_CAP) m = MAX_LIFE_CAP;
    if (p.life > m) {
        p.life = m;
        // The shown life is cut along with life so the gauge never shows more than the new
        // maximum.
        p.shownLife = m;
    }
    if (p.life + p.healPool > m) p.healPool = m - p.life;
    p.maxLife = m;
}
