// The monster kind table: the numbers of every kind from
// "grp/monster_data.csv" and the pictures from the monster sheets.
#include <cstdio>

#include "game/menus/options_menu.h"
#include "monsters/core/monster_families.h"
#include "monsters/monsters.h"
#include "platform.h"

MonsterKind g_monsterKinds[MONSTER_KIND_COUNT];
int32_t g_monsterDigits[MONSTER_DIGIT_COUNT];

namespace {

constexpr const char* MONSTER_TABLE_PATH = "grp/monster_data.csv";
constexpr int NAME_FIELD_SIZE = 256;
constexpr int KIND_COLUMNS = 13;               // P0..P12
constexpr int32_t KIND_VALUE_LIMIT = 1000000;  // every column is kept within +-this

// Easy mode: two thirds of the file's attack, dividing first, at least 1.
int32_t EasyAttack(int32_t attack) {
    const int32_t reduced = (attack / 3) * 2;
    return reduced == 0 ? 1 : reduced;
}

// Skips what is left of the current line, its line end included.
void SkipRestOfLine(int file) {
    char c = 0;
    while (ReadDataFile(&c, 1, file) == 1 && c != '\n') {}
}

// Reads one row into `kind`; false at the end of the file, which ends the
// table. A row may have an empty name (it starts with its comma): its
// numbers are read all the same. Every row is read to its line end, so the
// read always moves on. A row without all 13 numbers is named as damage.
bool ReadKindRow(int file, int kindNumber, MonsterKind& kind) {
    char name[NAME_FIELD_SIZE] = {};
    if (ScanDataFile(file, "%255[^,\n]", name) < 0) return false;
    // A name longer than its field is read on in pieces and dropped, so the
    // row's numbers still land in this row.
    while (name[NAME_FIELD_SIZE - 2] != '\0') {
        name[NAME_FIELD_SIZE - 2] = '\0';
        if (ScanDataFile(file, "%255[^,\n]", name) != 1) break;
    }
    int32_t v[KIND_COLUMNS];
    v[0] = kind.hp;
    v[1] = kind.attack;
    v[2] = kind.drawLayer;
    for (int i = 0; i < MONSTER_PARAM_COUNT; ++i) v[3 + i] = kind.params[i];
    v[12] = kind.floorRaise;
    const int stored = ScanDataFile(file, ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4],
                                    &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12]);
    SkipRestOfLine(file);
    if (stored < KIND_COLUMNS)
        ReportDataFault(MONSTER_TABLE_PATH,
                        "the row of kind %d holds %d of its %d numbers (a name, a comma, then P0..P12 between "
                        "commas); the rest keep their previous values",
                        kindNumber, stored < 0 ? 0 : stored, KIND_COLUMNS);
    // The behaviours add, scale and multiply these numbers: far-out values
    // from a damaged table are brought in once, here, so none can overflow.
    for (int32_t& value : v) {
        if (value < -KIND_VALUE_LIMIT) value = -KIND_VALUE_LIMIT;
        if (value > KIND_VALUE_LIMIT) value = KIND_VALUE_LIMIT;
    }
    kind.hp = v[0];
    kind.attack = v[1];
    kind.drawLayer = v[2];
    for (int i = 0; i < MONSTER_PARAM_COUNT; ++i) kind.params[i] = v[3 + i];
    kind.floorRaise = v[12];
    if (stored >= 2 && g_easyMode == 1) kind.attack = EasyAttack(kind.attack);
    return true;
}

// Brings the columns the behaviours divide by (frames per animation step,
// cycle lengths, timing units) up to their family's floor. Applied once per
// read, so a row of 0s can never divide by zero.
void ApplyColumnFloors() {
    for (int f = 0; f < MONSTER_FAMILY_COUNT; ++f) {
        const MonsterFamily& family = MONSTER_FAMILIES[f];
        for (const ColumnFloor& floor : family.floors) {
            if (floor.column < P3 || floor.column > P11) continue;
            for (int k = family.firstKind; k <= family.lastKind; ++k) {
                int32_t& value = g_monsterKinds[k].params[floor.column - P3];
                if (value < floor.minimum) value = floor.minimum;
            }
        }
    }
}

// A kind that shows another kind's pictures copies that kind's handles
// (all its sheets, or the first); the source kind is loaded before it.
void CopyBorrowedSheets(int kind, const MonsterFamily& family) {
    for (int s = 0; s < family.borrowedSheets && s < MONSTER_SHEET_COUNT; ++s) {
        for (int f = 0; f < MONSTER_SHEET_FRAMES; ++f) {
            g_monsterKinds[kind].images[s][f] = g_monsterKinds[family.borrowsFrom].images[s][f];
        }
    }
}

void LoadKindSheets(int kind) {
    const MonsterFamily* family = FindMonsterFamily(kind);
    if (family == nullptr) return;
    if (family->borrowsFrom >= 0 && family->borrowsFrom < kind) CopyBorrowedSheets(kind, *family);
    for (const FamilySheetCut& cut : family->cuts) {
        if (cut.count == 0) continue;
        char path[64];
        if (cut.path != nullptr) {
            std::snprintf(path, sizeof path, "%s", cut.path);
        } else {
            std::snprintf(path, sizeof path, "grp/monster%02d_%02d.png", kind, cut.sheet);
        }
        LoadImageTiles(path, cut.count, cut.across, cut.down, cut.width, cut.height,
                       g_monsterKinds[kind].images[cut.sheet]);
    }
}

}  // namespace

void ReadMonsterData() {
    const int file = OpenDataFile(MONSTER_TABLE_PATH);
    if (file != 0) {
        int rows = 0;
        for (int k = 0; k < MONSTER_KIND_COUNT; ++k) {
            if (!ReadKindRow(file, k, g_monsterKinds[k])) break;
            ++rows;
            if (IsDataFileAtEnd(file)) break;
        }
        CloseDataFile(file);
        // Every kind with a behaviour needs its row; the rest are optional.
        if (rows < MONSTER_BEHAVIOUR_KINDS)
            ReportDataFault(MONSTER_TABLE_PATH,
                            "holds %d rows, not the %d of kinds 0..%d; the rest keep their previous "
                            "numbers",
                            rows, MONSTER_BEHAVIOUR_KINDS, MONSTER_BEHAVIOUR_KINDS - 1);
    }
    ApplyColumnFloors();
}

void LoadMonsterSheets() {
    for (int kind = 0; kind < MONSTER_BEHAVIOUR_KINDS; ++kind) {
        LoadKindSheets(kind);
    }
    LoadImageTiles("grp/monster_sys.png", MONSTER_DIGIT_COUNT, MONSTER_DIGIT_COUNT, 1, 8, 8, g_monsterDigits);
}

const int32_t* MonsterImage(int kind, int sheet, int frame) {
    if (kind < 0 || kind >= MONSTER_KIND_COUNT || sheet < 0 || sheet >= MONSTER_SHEET_COUNT || frame < 0 ||
        frame >= MONSTER_SHEET_FRAMES) {
        return nullptr;
    }
    return &g_monsterKinds[kind].images[sheet][frame];
}
