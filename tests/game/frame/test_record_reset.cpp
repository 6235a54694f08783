// ResetAllRecords against the program's own start-up state: every global
// record is taken as it stands before any test runs, scribbled over, put back
// by the one call and compared byte for byte. The records_reset_lists_every_global
// check holds this list to the game library's symbols, so a new global
// record fails until it is listed here and reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/frame/record_reset.h"
#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "monsters/bosses/armored_boss.h"
#include "monsters/bosses/hovering_boss.h"
#include "monsters/bosses/snake_boss.h"
#include "monsters/monsters.h"

namespace {

struct Record {
    const char* name;
    void* address;
    size_t size;
    std::vector<unsigned char> atStart;
};

#define RECORD(r)                                     \
    Record {                                          \
#r, static_cast < void*>(&(r)), sizeof(r), {} \
    }

// File-local records, out of this test's reach: s_strip (the kept background
// strip, forgotten through ForgetBackgroundStrip); s_namedFaults and
// s_namedFaultCount (the save faults already named this run, forgotten
// through ForgetSaveFaults); the scratch buffers
// s_layerSlots, s_layerCounts, s_cellImages and s_cellBuffer, written before
// every read; s_frameTimerReady and s_mapHeadersSet, marks of start-up work
// ResetAllRecords repeats (the frame timer's and the maps' values are
// checked below).
std::vector<Record> g_records = {
    // the frame, scenes and options
    RECORD(g_sceneState),
    RECORD(g_progress),
    RECORD(g_optionScreenSize),
    RECORD(g_itemSelectMode),
    RECORD(g_escapedArea),
    RECORD(g_gameCleared),
    RECORD(g_frameTimer),
    RECORD(g_keyHold),
    RECORD(g_spriteSlots),
    RECORD(g_seHandles),
    RECORD(g_bgm),
    RECORD(g_areaTune),
    RECORD(g_endingTune),
    RECORD(g_systemAtlas),
    RECORD(g_cursorImage),
    RECORD(g_digitGlyphs),
    RECORD(g_labelImages),
    RECORD(g_smallGlyphs),
    RECORD(g_doorImages),
    RECORD(g_tryCount),
    RECORD(g_playTime),
    RECORD(g_ending),
    RECORD(g_menuCursorY),
    RECORD(g_optionMonsterInfo),
    RECORD(g_optionShowPlayTime),
    RECORD(g_easyMode),
    RECORD(g_optionMapItems),
    RECORD(g_optionsCursorRow),
    RECORD(g_soundTestTrack),
    // the hero and his items
    RECORD(g_player),
    RECORD(g_playerSheetFrames),
    RECORD(g_playerImages),
    RECORD(g_tapBuffer),
    RECORD(g_tapCount),
    RECORD(g_tapTimer),
    RECORD(g_lifeDrainTimer),
    RECORD(g_jumpLatch),
    RECORD(g_guardPressTimer),
    RECORD(g_comboQueued),
    RECORD(g_comboLoopQueued),
    RECORD(g_inventory),
    RECORD(g_pickupHighlight),
    RECORD(g_itemImages),
    RECORD(g_keyPosition),
    // stage play
    RECORD(g_areaMap),
    RECORD(g_stageMap),
    RECORD(g_textMap),
    RECORD(g_loadedStage),
    RECORD(g_loadedArea),
    RECORD(g_camera),
    RECORD(g_areaTiles),
    RECORD(g_areaTiles2),
    RECORD(g_bandFlashImages),
    RECORD(g_lightImage),
    RECORD(g_fontGlyphs),
    RECORD(g_bandFlashes),
    RECORD(g_effectKinds),
    RECORD(g_effects),
    RECORD(g_floorItems),
    RECORD(g_exitDoor),
    RECORD(g_lifeBlinkCounter),
    RECORD(g_compassBlinkCounter),
    RECORD(g_stageResult),
    RECORD(g_endingRequested),
    // the overview
    RECORD(g_stageTiles),
    RECORD(g_areaIconImages),
    RECORD(g_miniItemImages),
    RECORD(g_mapPlayerImages),
    RECORD(g_areas),
    RECORD(g_mapWalker),
    RECORD(g_mapInventory),
    RECORD(g_mapStage),
    RECORD(g_mapRefill),
    RECORD(g_mapEntering),
    // the stage objects
    RECORD(g_monsters),
    RECORD(g_monsterKinds),
    RECORD(g_monsterDigits),
    RECORD(g_snakeSlots),
    RECORD(g_snakeStepsLeft),
    RECORD(g_summonOffset),
    RECORD(g_eyeGlowCounter),
};

#undef RECORD

// Takes every record as the program starts, before the first test.
class StartUpRecords : public ::testing::Environment {
public:
    void SetUp() override {
        for (Record& r : g_records) {
            const auto* bytes = static_cast<const unsigned char*>(r.address);
            r.atStart.assign(bytes, bytes + r.size);
        }
    }
};

::testing::Environment* const g_startUp = ::testing::AddGlobalTestEnvironment(new StartUpRecords);

std::vector<std::string> RecordsOffTheirStart() {
    std::vector<std::string> off;
    for (const Record& r : g_records) {
        if (std::memcmp(r.address, r.atStart.data(), r.size) != 0) off.push_back(r.name);
    }
    return off;
}

TEST(RecordReset, EveryRecordComesBackToItsStartUpValue) {
    for (const Record& r : g_records) std::memset(r.address, 0xA5, r.size);
    ASSERT_EQ(RecordsOffTheirStart().size(), g_records.size()) << "every record was scribbled over";
    ResetAllRecords();
    EXPECT_EQ(RecordsOffTheirStart(), std::vector<std::string>{});
}

}  // namespace
