// Pieces of the SDL back end shared between its files. Only platform/sdl
// includes this header.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Keyboard and pads (input.cpp).
void InitKeyTable();
void SnapshotKeyboard();  // after the events of a pump were handled
void ClearKeyboard();
void OpenAllPads();
void ClosePads();
void HandlePadAdded(int deviceIndex);
void HandlePadRemoved(int instanceId);

// Audio device (audio.cpp): sound stays silent when no device opens; false,
// with a line on standard error, only when the driver SDL_AUDIODRIVER names
// cannot start.
bool OpenAudio();
void CloseAudio();

// The window icon (window_icon.cpp): true for the icon resources the program
// carries; CreateWindowIcon makes a new surface of one (the caller frees it),
// nullptr for any other number.
bool IsWindowIconResource(int resourceId);
SDL_Surface* CreateWindowIcon(int resourceId);

// One copy at a time (instance_lock.cpp): true when this copy holds the lock
// (or no lock file can be made here, in which case nothing is guarded);
// false, with a one-line message on standard error, when another copy holds it.
bool TakeInstanceLock();
void ReleaseInstanceLock();
