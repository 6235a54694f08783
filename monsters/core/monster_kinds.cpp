// The monster kind table: the numbers of every kind from
// "grp/monster_data.csv" and the pictures from the monster sheets.
#include <cstdio>

#include "monsters/monsters.h"
#include "game/menus/options_menu.h"
#include "platform.h"

MonsterKind g_monsterKinds[MONSTER_KIND_COUNT];
int32_t g_monsterDigits[MONSTER_DIGIT_COUNT];

namespace {

constexpr int NAME_FIELD_SIZE = 256;
constexpr int KIND_COLUMNS = 13;  // P0..P12
constexpr int32_t KIND_VALUE_LIMIT = 1000000;  // every column is kept within +-this

// One sheet of a run of kinds: `count` tiles of w x h, `across` by `down`.
// A null path means the kind's own "grp/monsterKK_SS.png".
struct SheetCut {
    int firstKind;
    int lastKind;
    int sheet;
    int count;
    int across;
    int down;
    int width;
    int height;
    const char* path;
};

constexpr SheetCut SHEET_CUTS[] = {
    {0, 5, 0, 9, 9, 1, 16, 16, nullptr},
    {6, 8, 0, 3, 3, 1, 16, 16, nullptr},
    {9, 12, 0, 4, 4, 1, 24, 32, nullptr},
    {13, 16, 0, 7, 7, 1, 48, 40, nullptr},
    {17, 21, 0, 4, 4, 1, 32, 32, nullptr},
    {17, 21, 1, 3, 3, 1, 72, 32, nullptr},
    {22, 28, 0, 4, 4, 1, 24, 24, nullptr},
    {29, 30, 0, 10, 10, 1, 48, 40, nullptr},
    {29, 30, 1, 6, 6, 1, 88, 56, nullptr},
    {31, 32, 0, 10, 10, 1, 48, 48, nullptr},
    {31, 32, 1, 8, 8, 1, 88, 48, nullptr},
    {33, 34, 0, 12, 12, 1, 48, 40, nullptr},
    {33, 34, 1, 11, 11, 1, 80, 56, nullptr},
    {35, 36, 0, 11, 11, 1, 72, 56, nullptr},
    {35, 36, 1, 7, 7, 1, 128, 80, nullptr},
    {35, 36, 2, 10, 10, 1, 104, 88, nullptr},
    {37, 38, 0, 5, 5, 1, 56, 56, nullptr},
    {37, 38, 1, 10, 10, 1, 80, 64, nullptr},
    {39, 40, 0, 10, 10, 1, 72, 80, nullptr},
    {39, 40, 1, 7, 7, 1, 88, 96, nullptr},
    {39, 40, 2, 5, 5, 1, 120, 104, nullptr},
    {41, 42, 0, 6, 6, 1, 40, 40, nullptr},
    {43, 46, 0, 20, 10, 2, 80, 56, nullptr},
    {47, 47, 0, 4, 4, 1, 32, 24, nullptr},
    {48, 48, 0, 10, 10, 1, 72, 80, nullptr},
    {48, 48, 1, 7, 7, 1, 88, 96, nullptr},
    {48, 48, 2, 5, 5, 1, 120, 104, nullptr},
    {49, 49, 0, 18, 9, 2, 64, 32, nullptr},
    {49, 49, 1, 8, 4, 2, 48, 64, nullptr},
    {50, 50, 0, 4, 4, 1, 32, 40, nullptr},
    {50, 50, 1, 5, 5, 1, 40, 40, nullptr},
    {51, 51, 0, 3, 3, 1, 24, 24, nullptr},
    {52, 52, 0, 3, 1, 3, 48, 16, nullptr},
    // 53 has no picture.
    {54, 54, 0, 20, 4, 5, 136, 104, nullptr},
    {55, 55, 0, 11, 11, 1, 80, 88, nullptr},
    {56, 56, 0, 4, 4, 1, 32, 24, nullptr},
    {57, 57, 0, 12, 6, 2, 88, 80, nullptr},
    {58, 58, 0, 10, 10, 1, 144, 136, nullptr},
    {59, 59, 0, 22, 11, 2, 112, 112, nullptr},
    {59, 59, 1, 8, 8, 1, 128, 112, nullptr},
    {60, 60, 0, 6, 6, 1, 16, 16, nullptr},
    {61, 61, 0, 2, 2, 1, 32, 16, nullptr},
    {62, 64, 0, 2, 2, 1, 16, 16, nullptr},
    {65, 65, 0, 8, 8, 1, 24, 40, nullptr},
    {66, 66, 0, 1, 1, 1, 32, 56, nullptr},
    {67, 67, 0, 9, 9, 1, 48, 32, nullptr},
    {68, 68, 0, 6, 6, 1, 8, 24, nullptr},
    {69, 69, 0, 1, 1, 1, 8, 8, "grp/space.png"},
    {70, 70, 0, 10, 5, 2, 72, 40, nullptr},
    {71, 71, 0, 3, 3, 1, 32, 24, nullptr},
    // The treasure chest loads the biting chest's sheet into its own handles.
    {72, 72, 0, 3, 3, 1, 32, 24, "grp/monster71_00.png"},
    {73, 73, 0, 1, 1, 1, 56, 56, nullptr},
    {74, 74, 0, 8, 8, 1, 32, 32, nullptr},
    {75, 75, 0, 2, 2, 1, 24, 24, nullptr},
    {76, 76, 0, 6, 6, 1, 5, 6, nullptr},
    {77, 77, 0, 6, 6, 1, 40, 16, nullptr},
    {78, 78, 0, 3, 1, 3, 192, 56, nullptr},
    {79, 79, 0, 10, 10, 1, 48, 40, nullptr},
    // 80..82 borrow the handles of 36, 16 and 43 (below).
    {83, 83, 0, 2, 2, 1, 24, 56, nullptr},
    {84, 84, 0, 1, 1, 1, 32, 40, nullptr},
    {85, 85, 0, 4, 4, 1, 24, 32, nullptr},
    {86, 86, 0, 6, 6, 1, 24, 32, nullptr},
    {87, 87, 0, 10, 10, 1, 16, 16, nullptr},
    {88, 88, 0, 4, 4, 1, 48, 48, nullptr},
    {89, 89, 0, 5, 5, 1, 40, 40, nullptr},
};

// Kinds that show another kind's pictures: all three sheets, or sheet 0.
struct SheetCopy {
    int kind;
    int source;
    int sheets;
};
constexpr SheetCopy SHEET_COPIES[] = {{80, 36, 3}, {81, 16, 1}, {82, 43, 1}};
constexpr int FIRST_BORROWING_KIND = 80;

// Lowest values of the parameters the behaviours divide by (frames per
// animation step, cycle lengths, timing units). Applied once per read, so a
// row of 0s can never divide by zero.
struct ParamFloor {
    int firstKind;
    int lastKind;
    int param;  // index into params: 0 is P3
    int minimum;
};
constexpr int P3 = 0;
constexpr int P4 = 1;
constexpr int P5 = 2;
constexpr ParamFloor PARAM_FLOORS[] = {
    {0, 5, P5, 1},   {9, 12, P4, 1},  {13, 16, P3, 1}, {81, 81, P3, 1}, {29, 32, P4, 1},
    {33, 34, P4, 2}, {35, 36, P4, 1}, {80, 80, P4, 1}, {37, 38, P4, 2}, {39, 40, P4, 2},
    {48, 48, P4, 2}, {41, 42, P4, 1}, {43, 46, P4, 1}, {82, 82, P4, 1}, {49, 49, P4, 1},
    {50, 50, P3, 1}, {51, 51, P3, 1}, {52, 52, P3, 1}, {59, 59, P4, 1}, {59, 59, P5, 1},
    {60, 60, P4, 1}, {79, 79, P4, 1},
};

// Easy mode: two thirds of the file's attack, dividing first, at least 1.
int32_t EasyAttack(int32_t attack) {
    const int32_t reduced = (attack / 3) * 2;
    return reduced == 0 ? 1 : reduced;
}

// Skips what is left of the current line, its line end included.
void SkipRestOfLine(int file) {
    char c = 0;
    while (ReadDataFile(&c, 1, file) == 1 && c != '\n') {
    }
}

// Reads one row into `kind`; false at the end of the file, which ends the
// table. A row may have an empty name (it starts with its comma): its
// numbers are read all the same. Every row is read to its line end, so the
// read always moves on.
bool ReadKindRow(int file, MonsterKind& kind) {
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
    const int stored = ScanDataFile(file, ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3],
                                    &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12]);
    SkipRestOfLine(file);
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

void ApplyParamFloors() {
    for (const ParamFloor& f : PARAM_FLOORS) {
        for (int k = f.firstKind; k <= f.lastKind; ++k) {
            int32_t& value = g_monsterKinds[k].params[f.param];
            if (value < f.minimum) value = f.minimum;
        }
    }
}

void LoadKindSheets(int kind) {
    for (const SheetCut& cut : SHEET_CUTS) {
        if (kind < cut.firstKind || kind > cut.lastKind) continue;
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

void CopyBorrowedSheets() {
    for (const SheetCopy& c : SHEET_COPIES) {
        for (int s = 0; s < c.sheets; ++s) {
            for (int f = 0; f < MONSTER_SHEET_FRAMES; ++f) {
                g_monsterKinds[c.kind].images[s][f] = g_monsterKinds[c.source].images[s][f];
            }
        }
    }
}

}  // namespace

void ReadMonsterData() {
    const int file = OpenDataFile("grp/monster_data.csv");
    if (file != 0) {
        for (int k = 0; k < MONSTER_KIND_COUNT; ++k) {
            if (!ReadKindRow(file, g_monsterKinds[k])) break;
            if (IsDataFileAtEnd(file)) break;
        }
        CloseDataFile(file);
    }
    ApplyParamFloors();
}

void LoadMonsterSheets() {
    for (int kind = 0; kind < MONSTER_BEHAVIOUR_KINDS; ++kind) {
        if (kind == FIRST_BORROWING_KIND) CopyBorrowedSheets();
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
