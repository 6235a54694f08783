// The window of the SDL back end: settings taken before start-up, start and
// stop of the whole kit, the message pump and the present of the back screen
// through a streaming texture scaled with black bars that keep its shape.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "mixer.h"
#include "platform.h"
#include "platform_internal.h"
#include "sdl_backend.h"

namespace {

constexpr int CAPTION_CAPACITY = 256;
constexpr double MAX_WINDOW_SCALE = 16.0;

struct WindowSettings {
    char caption[CAPTION_CAPACITY];
    int icon;
    double scaleX;
    double scaleY;
    int windowed;
    int filterMode;
    int vblankWait;
};

WindowSettings g_settings = {"", 0, 1.0, 1.0, 1, UPSCALE_NEAREST, 0};

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
bool g_started = false;
bool g_closed = false;  // the window was closed, or never could open
bool g_minimised = false;
bool g_focusReported = false;  // a focus event arrived at least once
bool g_focused = true;

int WindowWidth() { return int(std::lround(BACK_SCREEN_WIDTH * g_settings.scaleX)); }

int WindowHeight() { return int(std::lround(BACK_SCREEN_HEIGHT * g_settings.scaleY)); }

// Shows the selected icon resource on the window; an unknown number leaves
// the window system's default icon.
void ApplyIcon() {
    if (!g_window) return;
    SDL_Surface* icon = CreateWindowIcon(g_settings.icon);
    if (!icon) return;
    SDL_SetWindowIcon(g_window, icon);
    SDL_FreeSurface(icon);
}

void ApplyFilter() {
    if (!g_texture) return;
    SDL_SetTextureScaleMode(g_texture,
                            g_settings.filterMode == UPSCALE_NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool CreateTexture() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, BACK_SCREEN_WIDTH,
                                  BACK_SCREEN_HEIGHT);
    ApplyFilter();
    return g_texture != nullptr;
}

bool OpenWindow() {
    // Hidden until the renderer exists: an OpenGL renderer makes SDL destroy
    // the window and make it again, and a window that flashes up and vanishes
    // confuses window managers and the tools that look for it.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!g_settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_window = SDL_CreateWindow(g_settings.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth(),
                                WindowHeight(), flags);
    if (!g_window) return false;
    Uint32 vsync = g_settings.vblankWait ? SDL_RENDERER_PRESENTVSYNC : 0;
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    if (!g_renderer) return false;
    ApplyIcon();
    SDL_ShowWindow(g_window);
    // The renderer letterboxes the 320x240 picture inside any window size.
    SDL_RenderSetLogicalSize(g_renderer, BACK_SCREEN_WIDTH, BACK_SCREEN_HEIGHT);
    return CreateTexture();
}

void CloseWindow() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            g_closed = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            g_minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            g_minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            g_focusReported = true;
            g_focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with the focus is not minimised, whatever the window
            // manager told us before.
            g_focusReported = true;
            g_focused = true;
            g_minimised = false;
            break;
        default:
            break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            g_closed = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            HandlePadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            HandlePadRemoved(event.cdevice.which);
            break;
        case SDL_RENDER_DEVICE_RESET:
            CreateTexture();
            break;
        default:
            break;
    }
}

// The driver the user named in SDL_VIDEODRIVER, or null.
const char* RequestedVideoDriver() {
    const char* name = std::getenv("SDL_VIDEODRIVER");
    return name != nullptr && *name != '\0' ? name : nullptr;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL's offscreen and dummy drivers show nothing: with no display, SDL would
// fall back to one of them and the game would run where no one can see it
// until it is killed. They are used only when SDL_VIDEODRIVER names them.
bool IsInvisibleVideoDriver(const char* name) {
    return name != nullptr && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

void ReportNoDisplay() {
    std::fprintf(stderr,
                 "vellmarch: no display found (DISPLAY and WAYLAND_DISPLAY are not set): set DISPLAY, or start "
                 "the game from a desktop session (SDL_VIDEODRIVER names another video driver)\n");
}

// Starts SDL's video on a display someone can see and opens the window;
// false, with one line on standard error saying what failed and what to do.
bool StartVideo() {
    const char* requested = RequestedVideoDriver();
    // With neither variable set there is no desktop to show the window on;
    // asking SDL anyway only prints the display libraries' own complaints.
    if (requested == nullptr && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        ReportNoDisplay();
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (requested != nullptr) {
            std::fprintf(stderr,
                         "vellmarch: the video driver could not start (SDL_VIDEODRIVER=%s: %s); unset "
                         "SDL_VIDEODRIVER or name a driver this system has\n",
                         requested, SDL_GetError());
        } else {
            std::fprintf(stderr,
                         "vellmarch: cannot open the display (%s); check that DISPLAY names a running X server "
                         "(or WAYLAND_DISPLAY a running compositor) this user may use\n",
                         SDL_GetError());
        }
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (requested == nullptr && IsInvisibleVideoDriver(driver)) {
        std::fprintf(stderr,
                     "vellmarch: no display answered (only SDL's %s driver started); check that DISPLAY names a "
                     "running X server (or WAYLAND_DISPLAY a running compositor) this user may use\n",
                     driver);
        return false;
    }
    if (!OpenWindow()) {
        std::fprintf(stderr, "vellmarch: the video driver (%s) could not open a window: %s\n",
                     driver != nullptr ? driver : "none", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

// ---- window and start-up --------------------------------------------------
void SetWindowCaption(const char* text) {
    if (!text) text = "";
    std::snprintf(g_settings.caption, CAPTION_CAPACITY, "%s", text);
    if (g_window) SDL_SetWindowTitle(g_window, g_settings.caption);
}

void SelectWindowIcon(int resourceId) {
    // A number the program carries no icon for keeps the earlier choice.
    if (!IsWindowIconResource(resourceId)) return;
    g_settings.icon = resourceId;
    ApplyIcon();
}

void ConfigureScreen(int, int, int, int) {
    // The back screen is always 320x240 in 5-6-5 and the refresh rate is the
    // display's; nothing here to store.
}

void SetWindowScale(double xRate, double yRate) {
    if (!(xRate > 0.0 && xRate <= MAX_WINDOW_SCALE)) return;
    if (!(yRate > 0.0)) yRate = xRate;
    if (yRate > MAX_WINDOW_SCALE) return;
    g_settings.scaleX = xRate;
    g_settings.scaleY = yRate;
    if (g_window && g_settings.windowed) SDL_SetWindowSize(g_window, WindowWidth(), WindowHeight());
}

int ChangeWindowMode(int windowed) {
    windowed = windowed ? 1 : 0;
    if (windowed == g_settings.windowed) return 0;
    g_settings.windowed = windowed;
    if (!g_window) return 0;
    if (SDL_SetWindowFullscreen(g_window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return -1;
    if (windowed) SDL_SetWindowSize(g_window, WindowWidth(), WindowHeight());
    return 0;
}

void SetUpscaleFilter(int mode, int) {
    g_settings.filterMode = mode;
    ApplyFilter();
}

void EnableVBlankWait(int flag) {
    if (g_started) return;
    g_settings.vblankWait = flag ? 1 : 0;
}

int StartPlatform() {
    if (g_started) return 0;
    g_closed = false;
    g_minimised = false;
    g_focusReported = false;
    g_focused = true;
    ResetDrawingState();
    SeedRandom(uint32_t(QueryMicroseconds()) ^ uint32_t(std::time(nullptr)));
    InitKeyTable();
    ClearKeyboard();
    // A copy that cannot start says why in one line (the helpers print it),
    // shows no window, and its first PumpMessages returns -1.
    if (!TakeInstanceLock()) {
        g_closed = true;
        return -1;
    }
    if (!StartVideo()) {
        CloseWindow();
        SDL_Quit();
        ReleaseInstanceLock();
        g_closed = true;
        return -1;
    }
    OpenAllPads();
    if (!OpenAudio()) {
        ClosePads();
        CloseWindow();
        SDL_Quit();
        ReleaseInstanceLock();
        g_closed = true;
        return -1;
    }
    g_started = true;
    // Started last, so nothing before the first frame waits on it.
    StartPicturePrefetch("grp");
    return 0;
}

int StopPlatform() {
    if (!g_started) return 0;
    StopPicturePrefetch();
    CloseAudio();
    ClosePads();
    CloseWindow();
    SDL_Quit();
    CloseAllDataFiles();
    ReleaseInstanceLock();
    ClearKeyboard();
    g_started = false;
    return 0;
}

// ---- frame ------------------------------------------------------------------
int PumpMessages() {
    if (!g_started || !g_window) return g_closed ? -1 : 0;
    for (;;) {
        SDL_Event event;
        while (!g_closed && SDL_PollEvent(&event)) HandleEvent(event);
        if (g_closed) {
            ClearKeyboard();
            return -1;
        }
        // The game waits while minimised or after it lost the focus, until
        // the focus returns or the window closes. A system that never reports
        // focus never blocks it.
        bool inactive = g_minimised || (g_focusReported && !g_focused);
        if (!inactive) break;
        SDL_WaitEventTimeout(nullptr, 100);
    }
    SnapshotKeyboard();
    return 0;
}

int PresentFrame() {
    if (!g_renderer || !g_texture) return -1;
    const uint16_t* pixels = GetBackScreenPixels();
    if (pixels) SDL_UpdateTexture(g_texture, nullptr, pixels, BACK_SCREEN_WIDTH * int(sizeof(uint16_t)));
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
    return 0;
}

// The real program names damaged data on standard error only (ReportDataFault).
void NoteDataFault(const char*, const char*) {}
