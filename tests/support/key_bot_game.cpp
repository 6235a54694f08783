// The program from a save with the bot at the keys, and the save of a hero
// who took what the earlier stages offer.
#include "key_bot_game.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/frame/music_tracks.h"
#include "game/frame/save_file.h"
#include "game/frame/sound.h"
#include "game/game_state.h"
#include "headless.h"
#include "key_bot.h"
#include "key_bot_scenes.h"
#include "monsters/set_pieces/statues_and_doors.h"
#include "platform.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

// Each counted item taken adds this to its inventory slot, so two pickups of one kind leave 6.
constexpr int PICKUP_COUNT = 3;  // what one pickup adds to a counter
// Added to maxLifeBase for each life-up: from BASE_LIFE 120, three life-ups give 150 before any
// helmet scales it.
constexpr int LIFE_UP = 10;
constexpr int BASE_LIFE = 120;

// Inventory slots whose items last three areas: spent long before the next stage.
bool IsThreeAreaSlot(int slot) {
    return slot == INV_GHOST_SIGHT_3F || slot == INV_LIGHT_3F || slot == INV_DOOR_SIGHT || slot == INV_KEY_SIGHT;
}

// A piece of tier 1 to 3 stays genuine only when the true-equipment charm of
// the same area is taken first; without one it would turn cursed.
bool IsCursableEquipment(int kind) {
    // The test is one unbroken slot range, from part 0's tier-1 slot up to but not including part
    // 0's special slot; any slot lying between those two counts, whatever part it belongs to.
    const int slot = kind - ITEM_FIRST_SLOT;
    return slot >= EquipSlot(0, EQUIP_TIER_1) && slot < EquipSlot(0, EQUIP_TIER_SPECIAL);
}

// Life-ups and magic charges are handled before the kind range check. Any other kind either raises
// its slot by PICKUP_COUNT or is passed over.
void TakeItem(Progress& p, int kind) {
    if (kind == ITEM_LIFE_UP) {
        p.maxLifeBase += LIFE_UP;
        return;
    }
    if (kind == ITEM_MAGIC_CHARGE) {
        ++p.inventory[INV_MAGIC_CHARGES];
        return;
    }
    // Only kinds strictly between ITEM_KEY and ITEM_ICON_COUNT reach the slot arithmetic below.
    if (kind <= ITEM_KEY || kind >= ITEM_ICON_COUNT) return;  // heals, poison, mimic, the key, the door
    const int slot = kind - ITEM_FIRST_SLOT;
    // The charm gives nothing here. It only decides, in SampleProgressAtStage, which equipment may
    // be taken.
    if (slot == INV_TRUE_EQUIPMENT || IsThreeAreaSlot(slot)) return;
    if (slot >= EquipSlot(0, EQUIP_TIER_SPECIAL)) return;  // the cursed pieces: a gamble left alone
    p.inventory[slot] += PICKUP_COUNT;
    // The pair rules of the lasting items.
    if (slot == INV_GHOST_SIGHT) p.inventory[INV_GHOST_SIGHT_3F] = 0;
    if (slot == INV_LIGHT) p.inventory[INV_LIGHT_3F] = 0;
    // The two crawler wards exclude each other, and neither stays once the full ward is held;
    // taking the full ward clears both. Example: A at 3, then B taken: A drops to 0 and B rises to
    // 3.
    if (slot == INV_CRAWLER_WARD_A) p.inventory[INV_CRAWLER_WARD_B] = 0;
    if (slot == INV_CRAWLER_WARD_B) p.inventory[INV_CRAWLER_WARD_A] = 0;
    if ((slot == INV_CRAWLER_WARD_A || slot == INV_CRAWLER_WARD_B) && p.inventory[INV_CRAWLER_WARD] > 0)
        p.inventory[slot] = 0;
    if (slot == INV_CRAWLER_WARD) p.inventory[INV_CRAWLER_WARD_A] = p.inventory[INV_CRAWLER_WARD_B] = 0;
}

// The best helmet of tiers 1 to 3 scales maxLifeBase in tenths, with the base rounded down to tens
// first. TENTHS is indexed by the tier value itself, and 0 means no helmet. A base of 125 with the
// 14-tenths helmet gives 125 / 10 * 14 = 168. The result is capped at MAX_LIFE_CAP.
int MaxLifeOf(const Progress& p) {
    static constexpr int TENTHS[] = {10, 12, 14, 16};
    int tier = 0;
    for (int t = EQUIP_TIER_1; t <= EQUIP_TIER_3; ++t) {
        if (p.inventory[EquipSlot(EQUIP_HELMET, t)] > 0) tier = t;
    }
    const int life = tier == 0 ? p.maxLifeBase : p.maxLifeBase / 10 * TENTHS[tier];
    return life < MAX_LIFE_CAP ? life : MAX_LIFE_CAP;
}

// A save that cannot be opened yields an empty vector, which Le32 then reports as -1.
std::vector<uint8_t> ReadSaveBytes() {
    std::ifstream f(SAVE_FILE_PATH, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Little-endian read of four bytes; -1 when fewer than four remain. The top byte is shifted as
// uint32_t so that values of 128 or more stay unsigned. Bytes 10 00 00 00 give 16.
int Le32(const std::vector<uint8_t>& b, size_t at) {
    if (b.size() < at + 4) return -1;
    return (int)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
}

}  // namespace

// Starts from base life and one of each base-tier piece, then walks stages 1 to stage - 1 area by
// area, taking what the placed monsters carry. For stage 1 nothing is walked.
Progress SampleProgressAtStage(int stage) {
    Progress p{};
    p.maxLifeBase = BASE_LIFE;
    p.stage = stage;
    p.highestStage = stage;
    p.area = 0;
    p.savedSetting1 = SAVED_SETTING_VALUE;
    p.savedSetting2 = SAVED_SETTING_VALUE;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) p.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    for (int s = 1; s < stage; ++s) {
        for (int area : SampleStageAreas(s)) {
            const std::vector<PlacedMonster> placed = SamplePlacedMonsters(s, area);
            // The charm is looked for in a first pass, so equipment listed before it in the same
            // area is still taken.
            bool charm = false;
            for (const PlacedMonster& m : placed)
                charm = charm || m.carried == ITEM_FIRST_SLOT + static_cast<int>(INV_TRUE_EQUIPMENT);
            for (const PlacedMonster& m : placed) {
                // carried 0 means the monster holds nothing.
                if (m.carried != 0 && (charm || !IsCursableEquipment(m.carried))) TakeItem(p, m.carried);
                // The stage-11 statue gives its sword to a hero holding the charm.
                if (m.kind == MONSTER_TRIGGER_STATUE && s == 11 && charm) TakeItem(p, TRIGGER_STATUE_GIFT);
            }
        }
    }
    // Life is worked out only after every pickup, so a helmet taken late still scales the whole
    // base.
    p.maxLife = MaxLifeOf(p);
    p.life = p.maxLife;
    return p;
}

// maxLife is written as given, not recomputed, and highestStage is set to the current stage.
void WriteBotSave(const Progress& progress) {
    SaveRecord r{};
    for (int i = 0; i < 4; ++i) r.magic[i] = SAVE_MAGIC[i];
    r.version = SAVE_VERSION;
    r.maxLifeBase = progress.maxLifeBase;
    r.maxLife = progress.maxLife;
    r.stage = progress.stage;
    for (int i = 0; i < INVENTORY_SIZE; ++i) r.inventory[i] = progress.inventory[i];
    r.tryCount = 1;
    r.area = 0;
    r.savedSetting1 = SAVED_SETTING_VALUE;
    r.savedSetting2 = SAVED_SETTING_VALUE;
    r.highestStage = progress.stage;
    uint8_t bytes[SAVE_FILE_SIZE];
    EncodeSaveRecord(&r, bytes);
    WriteFileBytes(SAVE_FILE_PATH, bytes, sizeof bytes);
}

// A frame script drives WinMain. Each frame the scene state picks the key helper, its keys are
// held, and held and quiet carry this frame's keys into the next.
BotGameRun PlayAreasFromSave(const std::vector<int>& areas, int frameLimit) {
    BotGameRun run;
    StagePlayBot bot;
    int held = 0, quiet = 0;
    const char* traceEnv = std::getenv("VM_BOT_TRACE");  // print what the bot does every so many frames
    const int trace = traceEnv != nullptr ? std::atoi(traceEnv) : 0;
    // next indexes the area the overview walks toward. It advances when play begins, not when the
    // entrance is reached.
    size_t next = 0;
    bool inArea = false;
    // Stays 0 until the final overview is first seen, so the summary is taken once although that
    // scene lasts several frames.
    int closeAt = 0;
    // Copies the bot's counters into the last area row. The inArea guard makes a repeated call do
    // nothing.
    auto finishArea = [&]() {
        if (!inArea || run.areas.empty()) return;
        BotAreaRun& a = run.areas.back();
        const StagePlayCounts& c = bot.Counts();
        a.deaths += c.deaths;
        a.guardedHits += c.guardedHits;
        a.laserGuards += c.laserGuards;
        a.routeSearches += c.routeSearches;
        a.routeNodes += c.routeNodes;
        a.hitsTaken += c.hitsTaken;
        a.bossFrames += c.bossFrames;
        a.bossesBeaten += c.bossesBeaten;
        a.keyCarrierKind = c.keyCarrierKind;
        a.carrierFelledFrame = c.carrierFelledFrame;
        a.keyFrame = c.keyFrame;
        a.doing = bot.Doing();
        inArea = false;
    };
    SetFrameScript([&](int frame) {
        int keys = 0;
        switch (g_sceneState) {
            case SCENE_PRESS_KEY:
            case SCENE_PRESS_KEY_RETURN:
                keys = PressKeyTitleKeys(held);
                break;
            case SCENE_TITLE_MENU:
                keys = TitleMenuContinueKeys(quiet);
                break;
            case SCENE_CONTINUE:
                keys = ContinueSceneKeys(held);
                break;
            case SCENE_STAGE_MAP:
                if (inArea) {
                    // A return to the overview ends the area; cleared reads the result that play
                    // left behind.
                    run.areas.back().cleared = g_stageResult == STAGE_RESULT_CLEARED;
                    finishArea();
                }
                if (next >= areas.size()) {
                    if (closeAt == 0) {
                        // Finished needs one row per listed area, and every row cleared.
                        run.finished = run.areas.size() == areas.size();
                        for (const BotAreaRun& a : run.areas) run.finished = run.finished && a.cleared;
                        run.stageAfter = g_progress.stage;
                        const std::vector<uint8_t> save = ReadSaveBytes();
                        // Read from the file as the game left it on this overview; -1 when the
                        // file is too short.
                        run.savedStage = Le32(save, offsetof(SaveRecord, stage));
                        run.savedArea = Le32(save, offsetof(SaveRecord, area));
                        closeAt = frame + 1;
                        HeadlessCloseWindowAtFrame(closeAt);
                    }
                } else {
                    ++run.overviewFrames;
                    bool reachable = true;
                    keys = OverviewKeys(areas[next], held, &reachable);
                    // An unreachable entrance ends the run on the next frame, with the reason kept
                    // in stuck.
                    if (!reachable) {
                        run.stuck = "no overview path to area " + std::to_string(areas[next]);
                        HeadlessCloseWindowAtFrame(frame + 1);
                    }
                }
                break;
            case SCENE_STAGE_PLAY:
                // The first play frame opens a row for the stage and area the game reports, which
                // may differ from areas[next].
                if (!inArea) {
                    inArea = true;
                    bot.StartArea();
                    BotAreaRun a;
                    a.stage = g_progress.stage;
                    a.area = g_progress.area;
                    run.areas.push_back(a);
                    ++next;
                }
                // Nothing moves while the area's start jingle plays.
                if (g_player.width == 0 || IsSoundPlaying(g_bgm[BGM_AREA_JINGLE].handle) == 1) break;
                // Frames count only while no stage result is set, so a row's count ends at the
                // door.
                if (g_stageResult == STAGE_RESULT_NONE) ++run.areas.back().frames;
                keys = bot.Keys(held);
                // With VM_BOT_TRACE=30, frames 0, 30, 60 and so on are printed.
                if (trace > 0 && frame % trace == 0)
                    std::fprintf(stderr, "%d: keys %d g%d a%d kb%d gd%d %s\n", frame, keys, g_player.groundState,
                                 g_player.action, g_player.knockbackTimer, g_player.guard, bot.Doing().c_str());
                break;
            default:
                break;
        }
        HoldBotKeys(keys);
        held = keys;
        quiet = keys == 0 ? quiet + 1 : 0;
    });
    // The limit counts on from the frames earlier runs in this process already used.
    HeadlessCloseWindowAtFrame(HeadlessGetFrameCount() + frameLimit);
    WinMain();
    ReleaseScript();
    // If the window closed mid-area, the area's counters are still recorded, with cleared left
    // false.
    if (inArea) finishArea();
    if (!run.finished && run.stuck.empty()) run.stuck = "the frame limit ran out";
    return run;
}

std::string DescribeBotRun(const BotGameRun& run) {
    std::string s = "stage area  frames      s  boss fight  deaths  hits taken  guarded (laser)  searches\n";
    char line[512];
    for (const BotAreaRun& a : run.areas) {
        // Seconds are frames / 60.0, so 1500 frames print 25.0. An uncleared row appends what the
        // bot was after.
        std::snprintf(line, sizeof line, "%5d %4d %7d %6.1f %11d %7d %11d %8d (%d) %9d  %s%s\n", a.stage, a.area,
                      a.frames, a.frames / 60.0, a.bossFrames, a.deaths, a.hitsTaken, a.guardedHits, a.laserGuards,
                      a.routeSearches, a.cleared ? "cleared" : "NOT cleared; the bot was after ",
                      a.cleared ? "" : a.doing.c_str());
        s += line;
    }
    // The stop reason follows only when stuck is set.
    std::snprintf(line, sizeof line, "overview walking: %d frames%s%s\n", run.overviewFrames,
                  run.stuck.empty() ? "" : "; stopped: ", run.stuck.c_str());
    s += line;
    return s;
}
