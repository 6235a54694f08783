// The sample attract parade stays readable: over every frame of the parade no
// monster's name touches another name or the blinking press-key prompt.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

constexpr int PARADE_FRAMES = 8000;
constexpr int GLYPH = 8;
constexpr int NAME_LEFT = 52;  // a name line starts this far left of the monster's centre
constexpr int NAME_RISE = 16;  // the parade shows names only: two lines right above the monster
constexpr int NO_LABEL_GLYPH = 31;
// The press-key label's cut, where the parade places it.
constexpr int PROMPT_X = 88, PROMPT_Y = 168, PROMPT_W = 152;

struct Box {
    int x0, y0, x1, y1;  // x1 and y1 exclusive
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Line {
    int slot;
    int kind;
    Box box;
};

// The printed glyphs of a name row: from its first to its last non-blank cell.
bool NameSpan(int row, int* first, int* last) {
    *first = -1;
    *last = -1;
    for (int i = 0; i < g_textMap.width && i < MAP_COLS; ++i) {
        if (g_textMap.cells[row][i] == 0) continue;
        if (*first < 0) *first = i;
        *last = i;
    }
    return *first >= 0;
}

// Every name line on screen, placed as the label drawing places it.
std::vector<Line> NameLinesOnScreen() {
    std::vector<Line> lines;
    const Box screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        const MonsterRecord& m = g_monsters[slot];
        if (m.kind < 0 || m.kind >= MONSTER_KIND_COUNT) continue;
        if (g_textMap.cells[2 * m.kind][0] == NO_LABEL_GLYPH) continue;
        if (m.hp < 1 || m.x == 0 || m.y == 0 || m.variant != 0 || m.hidden != 0) continue;
        const int cx = m.x + m.width / 2 - g_camera.x + g_camera.screenX;
        const int top = m.y - g_camera.y + g_camera.screenY;
        const int row = m.kind == MONSTER_SEALED_GUARDIAN && m.state == 0 ? 168 : 2 * m.kind;
        for (int k = 0; k < 2; ++k) {
            int first = 0, last = 0;
            if (!NameSpan(row + k, &first, &last)) continue;
            const int left = cx - NAME_LEFT;
            const int y = top - NAME_RISE + GLYPH * k;
            const Box b{left + GLYPH * first, y, left + GLYPH * (last + 1), y + GLYPH};
            if (b.Meets(screen)) lines.push_back(Line{slot, m.kind, b});
        }
    }
    return lines;
}

TEST(AttractParadeLabels, NoNameTouchesAnotherNameOrThePromptInAnyFrame) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    ResetHeadlessGame();
    TempWorkDir dir(true);
    LoadSounds();
    g_sceneState = SCENE_ATTRACT;
    g_camera = Camera{};
    const Box prompt{PROMPT_X, PROMPT_Y, PROMPT_X + PROMPT_W, PROMPT_Y + GLYPH};
    std::vector<std::string> faults;
    int framesWithNames = 0;
    SetFrameScript([&](int frame) {
        if (frame < 2) return;  // the first pump comes before anything is drawn
        const std::vector<Line> lines = NameLinesOnScreen();
        if (!lines.empty()) ++framesWithNames;
        for (size_t i = 0; i < lines.size() && faults.size() < 20; ++i) {
            if (lines[i].box.Meets(prompt)) {
                std::ostringstream s;
                s << "frame " << frame << ": kind " << lines[i].kind << " at x " << lines[i].box.x0 << " y "
                  << lines[i].box.y0 << " covers the prompt";
                faults.push_back(s.str());
            }
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[i].slot == lines[j].slot || !lines[i].box.Meets(lines[j].box)) continue;
                std::ostringstream s;
                s << "frame " << frame << ": kinds " << lines[i].kind << " and " << lines[j].kind
                  << " name each other over, at x " << lines[i].box.x0 << " and " << lines[j].box.x0 << ", y "
                  << lines[i].box.y0 << " and " << lines[j].box.y0;
                faults.push_back(s.str());
            }
        }
    });
    EXPECT_EQ(RunAttractParadeScene(), SCENE_PRESS_KEY);
    ReleaseScript();
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_GT(framesWithNames, PARADE_FRAMES / 2) << "the parade shows its monsters' names most of the time";
}

}  // namespace
