// The key-driven bot only reads the game and presses keys: its sources call
// none of the routines that move the hero, hurt, spawn or free objects,
// place items or the door or write the maps, and assign to none of the
// game's globals. A source file written against that rule is caught.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// The bot's own files (its test harness, which writes the save before the
// program starts, is not among them).
const char* const BOT_FILES[] = {
    "bot_sight.h",       "bot_sight.cpp",    "hero_model.h",       "hero_model.cpp", "hero_route.h",
    "hero_route.cpp",    "sword_reach.h",    "sword_reach.cpp",    "key_bot.h",      "key_bot.cpp",
    "key_bot_fight.cpp", "key_bot_scenes.h", "key_bot_scenes.cpp",
};

// Routines that change the game's state.
const char* const FORBIDDEN_CALLS[] = {
    "UpdatePlayer",
    "StepPlayerAction",
    "StepKnockback",
    "StepGuardRecoil",
    "UpdateMonsters",
    "DamageMonster",
    "SpawnMonster",
    "FreeMonster",
    "SpawnMapMonsters",
    "SpawnFloorItem",
    "PlaceExitDoor",
    "ApplyItemPickup",
    "RecomputePlayerStats",
    "ResetPlayer",
    "SetMapCell",
    "HitPlayerWithMonsterAttacks",
    "HitMonstersWithPlayerAttack",
    "PushPlayerOutOfMonsters",
    "WriteSave",
    "WalkMapPath",
    "PlaceMapWalker",
    "CloseArena",
};

std::string StripComments(const std::string& text) {
    static const std::regex comment("//[^\n]*");
    return std::regex_replace(text, comment, "");
}

// What breaks the rule in one file's text, one line each.
std::vector<std::string> FindWrites(const std::string& text) {
    std::vector<std::string> found;
    const std::string code = StripComments(text);
    for (const char* call : FORBIDDEN_CALLS) {
        const std::regex use(std::string("\\b") + call + "\\s*\\(");
        if (std::regex_search(code, use)) found.push_back(std::string("calls ") + call);
    }
    // g_name, g_name.field or g_name[i] on the left of =, +=, ..., or ++/--.
    static const std::regex assignment(R"(\bg_\w+(\s*(\.\s*\w+|\[[^\]]*\]))*\s*([-+*/%&|^]?=(?!=)|\+\+|--))");
    static const std::regex increment(R"((\+\+|--)\s*g_\w+)");
    std::smatch m;
    if (std::regex_search(code, m, assignment)) found.push_back("writes " + m.str());
    if (std::regex_search(code, m, increment)) found.push_back("writes " + m.str());
    return found;
}

std::string ReadSource(const std::string& name) {
    std::ifstream f(std::string(VM_SOURCE_DIR) + "/tests/support/" + name);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(KeyBotHandsOffTest, TheBotsSourcesOnlyReadTheGame) {
    for (const char* name : BOT_FILES) {
        const std::string text = ReadSource(name);
        ASSERT_FALSE(text.empty()) << "cannot read " << name;
        for (const std::string& w : FindWrites(text)) ADD_FAILURE() << name << " " << w;
    }
}

TEST(KeyBotHandsOffTest, ACallOrAnAssignmentIsCaught) {
    EXPECT_EQ(FindWrites("int k = g_player.x; // DamageMonster(1, 2, 3, 4);\n").size(), 0u);
    EXPECT_EQ(FindWrites("if (g_player.x == 3) return;").size(), 0u);
    for (const char* bad : {"DamageMonster(slot, 8, 99, 1);", "g_player.x = 4;", "g_monsters[3].hp -= 1;",
                            "g_inventory[INV_KEY]++;", "++g_stageResult;", "SpawnMonster (60, s, 0, 0);"}) {
        EXPECT_EQ(FindWrites(bad).size(), 1u) << bad;
    }
}

}  // namespace
