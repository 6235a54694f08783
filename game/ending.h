// The ending: fanfare, end roll and staff roll, run from inside stage play.
#pragma once

// Returns 0 when the staff roll is over (g_stageResult is then
// STAGE_RESULT_ENDING) and 1 when the window was closed.
int RunEndingScene();
