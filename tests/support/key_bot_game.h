// The whole program played by the key-driven bot from a save: the press-key
// title, CONTINUE, the stage's overview, the areas one after another, and
// the overview that follows the last of them. Also the save itself: the
// progress of a hero who arrives at a stage having taken what the earlier
// stages of the sample set offer.
#pragma once

#include <string>
#include <vector>

#include "game/frame/scene.h"

// What the areas of stages 1 .. stage - 1 offer, taken as a careful player
// takes it: every life-up, every piece of equipment that the true-equipment
// charm of its area keeps genuine, the lasting items and the magic charges;
// not the heals, the keys, the three-area items (spent by then), pieces that
// would turn cursed without a charm, or the cursed special pieces. The base
// equipment and the life of the stage come with it.
Progress SampleProgressAtStage(int stage);

// Writes "save.dat" in the working directory: `progress` on its overview
// (area 0), play time 0, one try.
void WriteBotSave(const Progress& progress);

struct BotAreaRun {
    int stage = 0, area = 0;
    int frames = 0;  // frames of play, from the end of the intro to the door
    bool cleared = false;
    int deaths = 0;
    int guardedHits = 0;
    int laserGuards = 0;
    int routeSearches = 0;
    int routeNodes = 0;
    int hitsTaken = 0;
    int bossFrames = 0;  // from the boss's waking to its defeat
    int bossesBeaten = 0;
    int keyCarrierKind = -1;     // the monster carrying the key when the area started, -1 none
    int carrierFelledFrame = 0;  // the frame of play it fell, 0 never
    int keyFrame = 0;            // the frame of play the key came into the hero's hands, 0 never
    std::string doing;           // what the bot was after when the run stopped
};

struct BotGameRun {
    std::vector<BotAreaRun> areas;
    bool finished = false;   // every listed area cleared
    int overviewFrames = 0;  // frames spent walking the overviews
    int stageAfter = 0;      // the progress stage on the overview after the last area
    int savedStage = 0;      // the stage in save.dat as that overview showed
    int savedArea = -1;      // the area in save.dat then
    std::string stuck;       // why the run stopped early, if it did
};

// Runs WinMain from the save in the working directory with the bot at the
// keys: it enters `areas` of the saved stage in order from the overview and
// plays each to its door, and stops on the overview that follows the last
// one (or after `frameLimit` frames). With the environment variable
// VM_BOT_TRACE=n it prints on standard error what the bot is after every n
// frames of play, and every blow that knocks the hero back.
BotGameRun PlayAreasFromSave(const std::vector<int>& areas, int frameLimit);

// One line per area: stage, area, frames and what happened.
std::string DescribeBotRun(const BotGameRun& run);
