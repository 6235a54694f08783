// The tools' readers say which file and line they could not read: the
// runner's key script, the generator's map sources, and the map checker's
// monster table and map files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map_checker.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Result of one tool run: `status` is the exit code, or -1 when the process did not exit normally
// (for example, when it was killed by a signal); `err` is everything the tool wrote to standard
// error.
struct ToolRun {
    int status;
    std::string err;
};

// Runs a command line with standard error kept; standard output is dropped.
ToolRun RunTool(const std::string& command) {
    // The capture file sits in the current directory, which each test has made a fresh
    // TempWorkDir, so runs in different tests do not share it.
    const std::string errFile = fs::current_path() / "tool.err";
    // std::system goes through the shell and returns a wait status rather than the exit code, so
    // it is decoded with WIFEXITED and WEXITSTATUS below.
    const int raw = std::system((command + " >/dev/null 2>'" + errFile + "'").c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// Writes the string's bytes as they are, so the "\r\n" and "\n" line ends in the test data reach
// the tools unchanged.
void WriteText(const std::string& path, const std::string& text) { WriteFileBytes(path, text.data(), text.size()); }

TEST(ToolReadersTest, TheRunnerNamesTheScriptLineItCannotRead) {
    TempWorkDir dir;
    struct Case {
        const char* name;
        std::string script;
        std::string said;
    };
    const Case cases[] = {
        {"a frame that is no number", "# keys\n1 X\n\n12x Z\n", "keys.txt:4: '12x' is not a frame number"},
        {"a key with no name", "1 X\n5 JUMP\n", "keys.txt:2: unknown key JUMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText("keys.txt", c.script);
        // Each case rewrites keys.txt and reruns the runner; a bad script line must give exit
        // status 2 and a message prefixed "runner: ".
        const ToolRun run = RunTool(std::string(VM_RUNNER) + " --script keys.txt --frames 5 --data " + VM_DATA_DIR);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("runner: " + c.said), std::string::npos) << run.err;
    }
    // No --data here: the script is opened first, and the message carries the system's error text
    // for a missing file.
    const ToolRun missing = RunTool(std::string(VM_RUNNER) + " --script none.txt --frames 5");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open script none.txt: No such file or directory"), std::string::npos)
        << missing.err;
}

// A copy of the generator's sources with one line of an area source broken:
// the build fails naming that file and line.
TEST(ToolReadersTest, TheGeneratorNamesTheSourceLineItCannotRead) {
    TempWorkDir dir;
    // The sources are copied into the temporary directory so that the broken line never touches
    // the real generator sources.
    fs::copy(VM_DATAGEN_SOURCE_DIR, "sources", fs::copy_options::recursive);
    const std::string area = "sources/maps/stage1_1.txt";
    std::ifstream in(area);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    int monsterLine = 0;
    while (monsterLine < static_cast<int>(lines.size()) && lines[monsterLine].rfind("monster ", 0) != 0) ++monsterLine;
    ASSERT_LT(monsterLine, static_cast<int>(lines.size()));
    lines[monsterLine] = "monster a lot";
    std::ofstream out(area);
    for (const std::string& line : lines) out << line << "\n";
    out.close();
    const ToolRun run = RunTool(std::string(VM_DATAGEN) + " data sources");
    EXPECT_NE(run.status, 0);
    // monsterLine is zero-based, so +1 gives the 1-based line the generator reports; the path is
    // reported relative to the sources directory.
    EXPECT_NE(run.err.find("datagen: maps/stage1_1.txt:" + std::to_string(monsterLine + 1) +
                           ": bad monster line 'monster a lot'"),
              std::string::npos)
        << run.err;
}

TEST(ToolReadersTest, TheMapCheckerNamesTheTableLinesAndMapsItCannotRead) {
    TempWorkDir dir;
    std::string table;
    // Each row is 36 bytes: 34 characters of a name and 13 numbers, plus "\r\n". There are 100
    // rows.
    for (int k = 0; k < 100; ++k) table += "kind,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n";
    table.replace(table.find("kind,1,2,3,4,5,6,7,8,9,10,11,12,13", 3 * 36), 36, "kind,1,2,x,4,5\r\n");
    WriteText("grp/monster_data.csv", table);
    mapcheck::KindTable kinds;
    std::vector<std::string> bad;
    // One bad row does not fail the read: the call still returns true and lists the row in `bad`.
    ASSERT_TRUE(mapcheck::ReadKindTable("grp/monster_data.csv", kinds, &bad));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0], "line 4 (kind 3): not a name and 13 whole numbers between commas");

    struct Case {
        const char* name;
        const char* path;
        std::string problem;
    };
    // "FMF_short" is 9 bytes, fewer than the 20 a map header needs.
    WriteText("mapdata/short.fmf", "FMF_short");
    // A directory given a .fmf name checks the "not a regular file" case.
    fs::create_directories("mapdata/folder.fmf");
    const Case cases[] = {
        {"missing", "mapdata/none.fmf", "the file is missing"},
        {"short", "mapdata/short.fmf", "only 9 bytes: shorter than the 20-byte map header"},
        {"a folder", "mapdata/folder.fmf", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapcheck::MapFile map;
        std::string problem;
        EXPECT_FALSE(mapcheck::ReadMapFile(c.path, c.path, map, &problem));
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
