// Every global record of the game and the stage objects put back to its
// start-up value: what a fresh program holds before its first frame.
#pragma once

// Puts back every global record: the scene, progress and options, the hero,
// the maps, the camera, the sounds' and pictures' handles (the pictures and
// sounds themselves stay with the platform), the effects, the floor items,
// the overview, the objects and the frame timer, which reads the clock again.
void ResetAllRecords();
