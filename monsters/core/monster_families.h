// The monster families: one row per run of kinds that share a behaviour,
// with the family's name, its behaviour routine, whether it plays its own
// death, the cuts of its sheets, the sheets it borrows and the lowest values
// of the columns its behaviour divides by. The dispatcher, the defeat rule,
// the sheet loader and the table reader all read this one table, so adding
// or checking a kind is one row.
#pragma once

#include "monsters/core/monster_kind_ids.h"
#include "monsters/monsters.h"

using MonsterBehaviour = void (*)(int slot);

// One sheet of every kind of a family: `count` tiles of width x height,
// `across` by `down`. A null path means the kind's own
// "grp/monsterKK_SS.png"; a count of 0 means the family has no such sheet.
struct FamilySheetCut {
    int sheet;
    int count;
    int across;
    int down;
    int width;
    int height;
    const char* path;
};

// The lowest value a column may hold once the table is read; a column of 0
// ends the list.
struct ColumnFloor {
    int column;
    int minimum;
};

constexpr int FAMILY_COLUMN_FLOORS = 2;

struct MonsterFamily {
    int firstKind;
    int lastKind;
    const char* name;
    MonsterBehaviour update;  // null: the object stays where it stands, inert
    bool playsOwnDeath;       // false: it vanishes at once when defeated
    FamilySheetCut cuts[MONSTER_SHEET_COUNT];
    int borrowsFrom;     // a kind whose pictures it shows instead, or -1
    int borrowedSheets;  // how many of that kind's sheets
    ColumnFloor floors[FAMILY_COLUMN_FLOORS];
};

extern const MonsterFamily MONSTER_FAMILIES[];
extern const int MONSTER_FAMILY_COUNT;

// The family of a kind, or null for a kind outside 0..99.
const MonsterFamily* FindMonsterFamily(int kind);
