// The monster labels: the hit-point digits (grp/monster_sys.png) and the
// names, a text map of two 13-glyph lines per kind (mapdata/monster_name.fmf).
#include <algorithm>
#include <string>

#include "datagen.h"
#include "maps.h"

namespace {
constexpr int NAME_WIDTH = 13;
constexpr int NO_LABEL = 31;  // glyph that, first in a kind's row, hides its label

// Shots, fire, parts of bosses, gates, chests and doors are not monsters to
// name; neither are the kinds without a behaviour.
bool HasLabel(int kind) {
    if (kind == 52 || kind == 53 || (kind >= 61 && kind <= 78) || kind >= 85) return false;
    return true;
}

// On screen a statue does not give away what it is.
std::string LabelName(int kind) {
    if (kind == 83 || kind == 84) return "old statue";
    return MonsterTableName(kind);
}

// The space that leaves the longer of the two lines shortest, or npos for a
// single word.
size_t NarrowestCut(const std::string& name) {
    size_t best = std::string::npos, bestWidth = name.size();
    for (size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1)) {
        size_t width = std::max(i, name.size() - i - 1);
        if (width < bestWidth) best = i, bestWidth = width;
    }
    return best;
}

void PutLine(FmfMap& m, int row, const std::string& s) {
    int pad = (NAME_WIDTH - (int)s.size()) / 2;
    for (int i = 0; i < (int)s.size() && pad + i < NAME_WIDTH; ++i)
        if (pad + i >= 0) m.At(0, row, pad + i) = (uint8_t)FontGlyphCode(s[(size_t)i]);
}
}  // namespace

void WriteMonsterLabels(Output& out) {
    Image digits(80, 8);
    for (int d = 0; d < 10; ++d)
        DrawText(digits, d * 8, 0, std::string(1, (char)('0' + d)), C(255, 235, 140), C(60, 30, 10));
    SavePng(out, "grp/monster_sys.png", digits);

    // Rows 2k and 2k + 1 name kind k. A name of two words stands on two lines,
    // so the label is as narrow as its longer word and neighbours' names stay
    // apart; a single word sits on the lower line, next to the hit points.
    // Rows 168 and 169 (kind 84) are also what the sealed guardian shows
    // until it wakes.
    FmfMap m(NAME_WIDTH, 200, 1);
    for (int k = 0; k < 100; ++k) {
        if (!HasLabel(k)) {
            m.At(0, 2 * k, 0) = NO_LABEL;
            continue;
        }
        std::string name = LabelName(k);
        size_t cut = NarrowestCut(name);
        if (cut == std::string::npos)
            PutLine(m, 2 * k + 1, name.substr(0, NAME_WIDTH));
        else {
            PutLine(m, 2 * k, name.substr(0, cut));
            PutLine(m, 2 * k + 1, name.substr(cut + 1, NAME_WIDTH));
        }
    }
    SaveBytes(out, "mapdata/monster_name.fmf", EncodeFmf(m));
}
