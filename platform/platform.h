// The platform kit the game calls: window, frame, drawing, images, sound,
// input, data files, clock and random numbers. The game calls every
// operation from its one thread; behind it the real program also mixes sound
// on SDL's audio thread and decodes pictures ahead on a loading worker, both
// locked inside the platform, so the game sees no other thread. The game
// never includes SDL or libpng.
//
// Handles are positive ints drawn from counters that never repeat within a
// run. 0 and -1 are never valid; an operation given an invalid or stale
// handle does nothing (drawing draws nothing, IsSoundPlaying returns -1,
// IsDataFileAtEnd returns 1, ScanDataFile returns -1).
#pragma once

#include <cstdint>

// ---- constants ----------------------------------------------------------
constexpr int TARGET_BACK_SCREEN = -2;
constexpr int UPSCALE_NEAREST = 1;

constexpr int BLEND_OPAQUE = 0;
constexpr int BLEND_ALPHA = 1;
constexpr int BLEND_ADD = 2;
constexpr int BLEND_INVERT = 10;

constexpr int SOUND_PLAY_ONCE = 1;
constexpr int SOUND_PLAY_LOOP = 3;

constexpr int INPUT_PAD_ONE = 1;
constexpr int PAD_BIT_DOWN = 0x1;
constexpr int PAD_BIT_LEFT = 0x2;
constexpr int PAD_BIT_RIGHT = 0x4;
constexpr int PAD_BIT_UP = 0x8;
constexpr int PAD_BIT_BUTTON1 = 0x10;
constexpr int PAD_BIT_BUTTON2 = 0x20;
constexpr int PAD_BIT_BUTTON3 = 0x40;
constexpr int PAD_BIT_BUTTON9 = 0x1000;

constexpr int BACK_SCREEN_WIDTH = 320;
constexpr int BACK_SCREEN_HEIGHT = 240;

// ---- window and start-up --------------------------------------------------
void SetWindowCaption(const char* text);
void SelectWindowIcon(int resourceId);
void ConfigureScreen(int width, int height, int colorBits, int refreshRate);
void SetWindowScale(double xRate, double yRate);
int ChangeWindowMode(int windowed);  // 1 window, 0 full screen
void SetUpscaleFilter(int mode, int value);
void EnableVBlankWait(int flag);
int StartPlatform();
int StopPlatform();

// ---- frame ------------------------------------------------------------------
int PumpMessages();  // 0 normally, -1 from the first close onward
int PresentFrame();
void SelectRenderTarget(int target);
void ClearRenderTarget(const void* area);  // null: the whole back screen
int64_t QueryMicroseconds();
void Sleep(uint32_t milliseconds);  // Sleep(0) yields

// ---- drawing ----------------------------------------------------------------
int BlitImage(int x, int y, int image, int transparent);
int BlitImageMirrored(int x, int y, int image, int transparent);
int PaintRect(int x1, int y1, int x2, int y2, uint32_t color, int filled);
uint32_t PackColor(int r, int g, int b);
void SetBlending(int mode, int amount);
void SetTint(int r, int g, int b);

// ---- map layers ----------------------------------------------------------------
// How an image covers its rectangle when drawn with transparency on.
constexpr int IMAGE_COVER_NONE = 0;   // draws nothing (also any invalid handle)
constexpr int IMAGE_COVER_FULL = 1;   // every pixel drawn solid
constexpr int IMAGE_COVER_PART = 2;   // some pixels skipped, every other one solid
constexpr int IMAGE_COVER_BLEND = 3;  // some pixels laid over by partial alpha
int QueryImageCover(int image);

// Draws a grid of cells with transparency on: for each row r and column c in
// order, the image images[r * stride + c] at (x + c * cellWidth,
// y + r * cellHeight). In plain drawing (BLEND_OPAQUE, no tint) the result is
// exactly that of BlitImage for every cell; small pictures are copied from a
// ready 5-6-5 form, so the caller must draw it in plain drawing.
int BlitImageGrid(int x, int y, int columns, int rows, int cellWidth, int cellHeight, const int32_t* images,
                  int stride);
// A kept strip of at most 128 x 32 cells of 8 x 8: BuildGridStrip draws the
// grid (images[r * stride + c] for row r, column c) once over black and
// keeps it; it refuses (-1, no strip kept) a grid too large or holding a
// picture with half-transparent pixels. CopyGridStrip copies a rectangle of
// the strip, in strip pixels from (sourceX, sourceY), onto the back screen
// at (x, y), clipped: on a cleared screen that is exactly what BlitImageGrid
// of those cells gives. It returns -1, copying nothing, when no strip is
// kept, the rectangle leaves the strip, or the strip's pictures were
// released since it was built.
constexpr int GRID_STRIP_COLUMNS = 128;
constexpr int GRID_STRIP_ROWS = 32;
int BuildGridStrip(int columns, int rows, const int32_t* images, int stride);
int CopyGridStrip(int sourceX, int sourceY, int x, int y, int width, int height);

// The same grid laid over the screen as SetBlending(BLEND_ALPHA, amount)
// then BlitImage for every cell gives, untinted; afterwards the blending is
// BLEND_OPAQUE. One-colour pictures are laid over through per-channel tables.
int ShadeImageGrid(int x, int y, int columns, int rows, int cellWidth, int cellHeight, const int32_t* images,
                   int stride, int amount);

// ---- images -----------------------------------------------------------------
int LoadImageFile(const char* path, int flags = 0);
int LoadImageTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight, int* handles);
int CutSubImage(int x, int y, int width, int height, int source);
void ReleaseAllImages();

// ---- sound ------------------------------------------------------------------
int LoadSoundClip(const char* path, int buffers = 3, int unused = -1);
int StartSound(int clip, int mode, int fromTop = 1);
int HaltSound(int clip);
int IsSoundPlaying(int clip);
int SetStartVolume(int volume, int clip);
int SetSoundPan(int pan, int clip);
int SetSoundLoopStart(int milliseconds, int clip);
int FreeSound(int clip);
void ReleaseAllSounds();

// ---- input ------------------------------------------------------------------
int ReadKeyboardState(uint8_t keys[256]);
int ReadPadBits(int pad);

// ---- data files ---------------------------------------------------------------
int OpenDataFile(const char* path);  // 0 when the file cannot be opened
int SeekDataFile(int file, int64_t offset, int origin);
int ReadDataFile(void* buffer, int size, int file);
int ScanDataFile(int file, const char* format, ...);
int IsDataFileAtEnd(int file);
int CloseDataFile(int file);

// ---- damaged data ---------------------------------------------------------------
// Names a data file that failed to load or is damaged, and why, on standard
// error as one line "vellmarch: <path>: <reason>". Each path is named once a
// run, however often it is loaded, so the log stays readable; the caller goes
// on with its usual fallback. The kit's loaders call it for what they see
// (missing, unreadable, not a picture or sound, too large, too small for its
// cut); the game's readers for damage only they can see (a map header out of
// range, a table row that does not scan). Game thread only.
void ReportDataFault(const char* path, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- random numbers ----------------------------------------------------------
int RollRandom(int n);

// ---- for tests and tools only (never called by game code) ---------------------
void SeedRandom(uint32_t seed);
const uint16_t* GetBackScreenPixels();  // 320x240, 5-6-5, row by row
int GetImageSize(int image, int* width, int* height);
