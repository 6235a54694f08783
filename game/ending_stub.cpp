// Stand-in for the ending until it is built: it marks the game as cleared
// and goes straight on to the results.
#include "ending.h"

#include "platform.h"
#include "save_file.h"
#include "stage_play.h"

int RunEndingScene() {
    if (PumpMessages() != 0) {
        return 1;
    }
    g_gameCleared = 1;
    g_stageResult = STAGE_RESULT_ENDING;
    return 0;
}
