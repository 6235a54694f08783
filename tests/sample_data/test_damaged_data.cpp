// The sample data with one file missing or damaged: the game names that file
// once on standard error, with the reason, and goes on with the fallback its
// rules give (no picture, no sound, the previous numbers, an open map).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Writes the damaged form of a file at the path given (nothing: missing).
using Damage = std::function<void(const std::string& path)>;

std::string ReadSample(const std::string& path) {
    std::ifstream in(std::string(VM_DATA_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) { WriteFileBytes(path, text.data(), text.size()); }

// A play folder holding every file of the sample data, each linked on its
// own, except `path`, which `damage` writes (or leaves out).
class PlayFolderWith {
public:
    PlayFolderWith(const std::string& path, const Damage& damage) {
        for (const char* folder : {"grp", "sound", "mapdata"}) {
            fs::create_directories(folder);
            for (const fs::directory_entry& e : fs::directory_iterator(std::string(VM_DATA_DIR) + "/" + folder)) {
                const std::string name = std::string(folder) + "/" + e.path().filename().string();
                if (name != path) fs::create_symlink(e.path(), name);
            }
        }
        damage(path);
    }

private:
    TempWorkDir dir_;
};

// The one line the run wrote, and that it named nothing else.
void ExpectNamedOnce(const std::string& err, const std::string& path, const std::string& reason) {
    const std::string line = "vellmarch: " + path + ": ";
    EXPECT_EQ(err.rfind(line, 0), 0u) << err;
    EXPECT_EQ(static_cast<size_t>(std::count(err.begin(), err.end(), '\n')), 1u) << err;
    EXPECT_NE(err.find(reason), std::string::npos) << "'" << reason << "' not in " << err;
    EXPECT_EQ(HeadlessDataFaultCount(), 1);
    EXPECT_STREQ(HeadlessGetDataFaultPath(0), path.c_str());
}

int CountLiveMonsters() {
    int live = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) live += g_monsters[s].hp != 0 ? 1 : 0;
    return live;
}

// Stage 1 area 1 entered and played: the hero walks and slashes for a few
// seconds. Then the loads of an area entry and of start-up run again, as
// every later entry makes them: nothing more is named.
void PlayAreaAndLoadAgain() {
    PrepareSampleProgress(1, 1);
    int played = 0;
    const int next = PlaySampleArea(
        [&played](int frame) {
            HoldKeys({frame % 40 < 20 ? GAME_KEY_RIGHT : GAME_KEY_X});
            return ++played < 150;
        },
        2000);
    EXPECT_EQ(next, SCENE_QUIT);
    EXPECT_EQ(played, 150) << "the area played on";
    EXPECT_NE(g_player.width, 0);
    EXPECT_GT(CountLiveMonsters(), 0);
    ReleaseAllImages();
    ReleaseAllSounds();
    LoadSounds();
    ReadMonsterData();
    LoadMonsterSheets();
}

struct AreaCase {
    const char* name;
    const char* path;
    Damage damage;
    const char* reason;
};

TEST(DamagedDataTest, AnAreaPlaysOnNamingTheFileThatFailed) {
    ASSERT_TRUE(SampleDataExists());
    const AreaCase cases[] = {
        {"a missing monster sheet", "grp/monster00_00.png", [](const std::string&) {}, "missing"},
        {"a damaged sound", "sound/SE07.wav",
         [](const std::string& p) { WriteText(p, "RIFF\x10\0\0\0WAVEnot a sound"); }, "not a sound the game can play"},
        {"a monster table row that does not scan", "grp/monster_data.csv",
         [](const std::string& p) {
             std::string table = ReadSample(p);
             // Kind 3's row loses its numbers after the first.
             size_t row = 0;
             for (int line = 0; line < 3; ++line) row = table.find('\n', row) + 1;
             const size_t end = table.find('\n', row);
             table.replace(row, end - row, "broken hopper,12,x1,y2\r");
             WriteText(p, table);
         },
         "the row of kind 3 holds 1 of its 13 numbers"},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHeadlessGame();
        PlayFolderWith folder(c.path, c.damage);
        testing::internal::CaptureStderr();
        LoadSounds();
        PlayAreaAndLoadAgain();
        ReleaseAllImages();
        ReleaseAllSounds();
        ExpectNamedOnce(testing::internal::GetCapturedStderr(), c.path, c.reason);
    }
}

// The overview of stage 1 cut short or emptied of its icons: the program
// reaches the overview, names the map, and goes on there.
TEST(DamagedDataTest, ADamagedOverviewMapIsNamedAndTheOverviewRuns) {
    ASSERT_TRUE(SampleDataExists());
    const AreaCase cases[] = {
        {"cut short", "mapdata/stage1.fmf",
         [](const std::string& p) { WriteText(p, ReadSample(p).substr(0, 20 + 100)); },
         "ends after 100 of its 2400 cell bytes; the rest are read as 0"},
        {"no area icons", "mapdata/stage1.fmf",
         [](const std::string& p) {
             std::string map = ReadSample(p);
             const size_t layer = 40 * 30;  // the marker layer follows the path layer
             for (size_t i = 20 + layer; i < map.size(); ++i)
                 if (static_cast<unsigned char>(map[i]) >= 32 && static_cast<unsigned char>(map[i]) < 48) map[i] = 0;
             WriteText(p, map);
         },
         "holds no area icon"},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHeadlessGame();
        PlayFolderWith folder(c.path, c.damage);
        int sceneAtClose = -1;
        SetFrameScript([&sceneAtClose](int frame) {
            HeadlessReleaseAllKeys();
            if (frame == 1) HeadlessSetKey(GAME_KEY_X, 1);  // the press-key title
            if (frame == 3) HeadlessSetKey(GAME_KEY_Z, 1);  // NEW GAME
            if (frame == 60) sceneAtClose = g_sceneState;
        });
        HeadlessCloseWindowAtFrame(60);
        testing::internal::CaptureStderr();
        EXPECT_EQ(WinMain(), 0);
        ReleaseScript();
        EXPECT_EQ(sceneAtClose, SCENE_STAGE_MAP);
        ExpectNamedOnce(testing::internal::GetCapturedStderr(), c.path, c.reason);
    }
}

}  // namespace
