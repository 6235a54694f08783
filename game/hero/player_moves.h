// The hero's moves: the dispatcher and every sword move, the spells, and the
// knockback and guard recoil that UpdatePlayer hands its frame over to.
#pragma once

#include <cstdint>

#include "game/frame/sound_effects.h"
#include "game/hero/player.h"

// X presses remembered between frames of the combo chain.
extern int32_t g_comboQueued;
extern int32_t g_comboLoopQueued;

// One frame of the running move, chosen by g_player.action.
void StepPlayerAction();

// Hit stun of the sword moves, and the power of a critical hit.
constexpr int SWORD_STUN = 8;
constexpr int CRITICAL_POWER = 100;

// Single moves.
void StepStandingSlash();
void StepCrouchSlash();
void StepAirSlash();
void StepDownStab();
void StepPlunge();
// The plunge's blow on the floor as the hero lands, in front of his feet.
void SetPlungeGroundBlow();

// Moves that carry the hero forward.
void StepComboSwing();
void StepComboFinisher();
void StepDashAttack();
void StepCounterDash();

// Spells.
void StepShockwaveSpell();
void StepQuakeSpell();
void StepScreenSpell();
void StepFreezeSpell();

// The magic step of UpdatePlayer: when C is pressed and a cast is allowed,
// starts the spell that fits the situation (or the freeze) and pays one
// charge. Returns 1 when a spell was cast, 0 otherwise.
int CastPlayerSpell();

// Hand-off routines of UpdatePlayer after a monster hit.
void StepKnockback();
void StepGuardRecoil();

// Gives the hero a new swing id. Ids run 1..254 and wrap from 254 to 1, so
// a swing never carries id 0, which every fresh monster holds as its last
// hit; the movement frame's "attackId mod 255" then never changes an id.
void AdvanceAttackId();

// Helpers shared by the move files.

// Sound effects of the moves, all played in mode 0 at the hero's centre.
constexpr int SWING_VOLUME = 170;
constexpr int MOVE_END_VOLUME = 150;

// The sword's blades are written as they stand when the hero faces right and
// mirrored across his middle when he faces left. A few swings of the game
// reach a place facing left that is not the mirror image; such a blade
// gives its own left-facing x and says so where it is written.
struct MoveBlade {
    ShapeBox box;           // facing right; a box of width 0 is no blade
    bool ownLeftX = false;  // facing left it stands at leftX, not at the mirror image
    int32_t leftX = 0;      // relative to the hero's left edge
};
constexpr bool OWN_LEFT_X = true;

// The sword's power, or a critical hit of CRITICAL_POWER on 1 chance in 9
// with the special weapon.
int RollSwordPower();
// The hero's travelling shockwave, started from the blade in front of him.
void SpawnPlayerShockwave();
// With the special gauntlet, 1 chance in 9 that a swing sends the shockwave.
void MaybeSpawnGauntletShockwave();

// Attack box n of the hero in world pixels.
void SetMoveAttackBox(int box, int x, int y, int width, int height);
// Attack box n from a shape box written facing right, mirrored for his facing.
void SetShapeMoveAttackBox(int box, const ShapeBox& shape);
// Attack box n from a box the hero carries the same way whichever way he faces.
void SetFixedMoveAttackBox(int box, const ShapeBox& shape);
// Attack box n from a blade; a blade of width 0 leaves the box as it is.
void SetMoveBlade(int box, const MoveBlade& blade);
// Plays a sound effect in mode 0 at the hero's centre.
void PlayMoveSound(int sound, int volume);
// The entry in force of a move table: table[moveCounter / framesPerStep],
// ANIM_END past the table's end.
int MoveTableEntry(const int* table, int length);
template <int N>
int MoveEntry(const int (&table)[N]) {
    return MoveTableEntry(table, N);
}
// The common end of a table-driven move's frame: count it, and at the
// table's end stop the move with its closing sound. Returns true then.
bool AdvanceMoveTable(const int* table, int length);
template <int N>
bool AdvanceMove(const int (&table)[N]) {
    return AdvanceMoveTable(table, N);
}
// Movement of the carrying moves: dx pixels (negative: leftward) when the
// four cells of the box moved by dx are open. Otherwise the hero stays, or
// with snap set he is put flush against the cell edge in the direction he
// faces.
void StepPlayerForward(int dx, int snap);
