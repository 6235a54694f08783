// The set pieces of the last stages: the sealed guardian, the gauntlet
// statue, the trigger statue, the item doors and the final gate. Each is one
// behaviour of one record, run by UpdateMonsters with the record's slot.
#pragma once

#include "monsters/monsters.h"

// The gauntlet: the decoys beside its second fighter, and the wall column
// the statue holds.
constexpr int GAUNTLET_DECOYS = 3;
constexpr int GAUNTLET_CELLS = 7;  // the wall column the statue holds

// Fixed world places of the set pieces; the maps are built around them.
constexpr int FIRST_FIGHTER_X = 256;
constexpr int FIRST_FIGHTER_Y_HIGH = 160;
constexpr int FIRST_FIGHTER_Y_LOW = 656;
constexpr int SECOND_FIGHTER_X = 1048;
constexpr int SECOND_FIGHTER_Y = 456;
constexpr int THIRD_FIGHTER_DX = -80;  // from the statue
constexpr int THIRD_FIGHTER_DY = 8;
constexpr int FINAL_GATE_X = 2728;
constexpr int FINAL_GATE_Y = 160;
constexpr int FINAL_GATE_REST_X = 2060;

// Item door sub-types: which spell opens it.
enum ItemDoorVariant : int {
    DOOR_SHOCKWAVE = 0,  // opens for the shockwave spell
    DOOR_QUAKE = 1,      // opens for the quake spell
    DOOR_GATE = 2,       // opened only by the final gate
};
constexpr int ITEM_DOOR_COUNT = 3;

struct ItemDoorPlace {
    int x;
    int y;
    int effectX;  // where its appearance effect starts (doors 0 and 1)
    int effectY;
    bool effect;
};
constexpr ItemDoorPlace ITEM_DOOR_PLACES[ITEM_DOOR_COUNT] = {
    {976, 336, 972, 320, true},
    {976, 160, 972, 144, true},
    {2036, 160, 0, 0, false},
};

// The item a trigger statue on stage 11 gives in its chest.
constexpr int TRIGGER_STATUE_GIFT = 48;

// Behaviours.
void UpdateSealedGuardian(int slot);
void UpdateGauntletStatue(int slot);
void UpdateTriggerStatue(int slot);
void UpdateItemDoor(int slot);
void UpdateFinalGate(int slot);

// The sealed stance shared by the guardian and both statues: faces the hero,
// re-arms its attack and keeps the sword bouncing off (guard 1). Returns true
// while the object has just been struck (guard above 1) and must answer.
bool StandSealed(MonsterRecord& m);
// The answer of a struck sealed object: a 144-pixel blast across its front
// and a white flash, renewed every frame while the blow's stun lasts.
void BlastSealed(MonsterRecord& m, int blastHeight);
