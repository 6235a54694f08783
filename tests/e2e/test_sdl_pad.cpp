// The first game pad through SDL itself: a virtual pad with SDL's own game
// controller mapping is plugged into the real SDL back end (dummy video and
// audio drivers), and the game reads it through PumpMessages and ReadInput
// as the README's controls table says: south, east and west face buttons are
// Z, X and C, Start is Esc, the d-pad and the left stick are the directions.
// The scenes run as in the real program: a face button leaves the press-key
// screen, Start leaves the options screen and opens the pause menu in an area.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sprites.h"
#include "game/game_state.h"
#include "game/menus/pause_menu.h"
#include "platform.h"

#if !SDL_VERSION_ATLEAST(2, 24, 0)
#error "the virtual game pad of these tests needs SDL 2.24 or later"
#endif

namespace {

namespace fs = std::filesystem;

// Every joystick update (at least one per PumpMessages) runs the script once
// with the count of updates so far; it may press buttons and end the scene.
struct PadRun {
    SDL_Joystick* joystick = nullptr;
    int deviceIndex = -1;
    int updates = 0;
    std::function<void(int)> script;
};
PadRun g_run;

void SDLCALL UpdateVirtualPad(void*) {
    ++g_run.updates;
    if (g_run.script) g_run.script(g_run.updates);
}

void SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(g_run.joystick, button, down ? 1 : 0);
}

void SetAxis(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(g_run.joystick, axis, Sint16(value));
}

// Ends the running scene the way closing the window does.
void CloseWindowNow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The start-up of the real program without its vertical-blank test, in a
// fresh folder without data, frames unpaced; a virtual pad plugged in after.
class SdlPad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy video driver never gives its window the keyboard focus,
        // and SDL drops the pad input of a program without focus unless told
        // otherwise. (The real program waits while it has no focus anyway.)
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("vellmarch-pad-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
        g_sceneState = SCENE_PRESS_KEY;
        SetWindowCaption("Vellmarch pad test");
        SetWindowScale(2.0, -1.0);
        ChangeWindowMode(1);
        ASSERT_EQ(StartPlatform(), 0);
        SelectRenderTarget(TARGET_BACK_SCREEN);
        g_frameTimer = FrameTimer{};
        g_frameTimer.period = FRAME_PERIOD_US;
        LoadSounds();
        ApplyNewGameDefaults(0);
        for (int32_t& hold : g_keyHold) hold = 0;
        PlugIn();
    }

    void TearDown() override {
        g_run.script = nullptr;
        Unplug();
        ReleaseAllImages();
        ReleaseAllSounds();
        StopPlatform();
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    // A virtual pad of the standard game controller layout; SDL maps a
    // virtual game controller's buttons and axes to the same numbers.
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Vellmarch test pad";
        desc.Update = UpdateVirtualPad;
        g_run = PadRun{};
        g_run.deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(g_run.deviceIndex, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(g_run.deviceIndex)) << "no game controller mapping for the virtual pad";
        g_run.joystick = SDL_JoystickOpen(g_run.deviceIndex);
        ASSERT_NE(g_run.joystick, nullptr) << SDL_GetError();
        // The back end opens the pad when the arrival event is pumped.
        ASSERT_EQ(PumpMessages(), 0);
    }

    void Unplug() {
        if (!g_run.joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(g_run.joystick);
        SDL_JoystickClose(g_run.joystick);
        g_run.joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

    // One frame of input as a scene reads it.
    void ReadFrame() {
        ASSERT_EQ(PumpMessages(), 0);
        ReadInput();
    }

    fs::path home_;
    fs::path dir_;
};

// ---- buttons and directions ---------------------------------------------------
struct PadInput {
    const char* name;
    int button;  // SDL_GameControllerButton, or -1 for an axis
    int axis;    // SDL_GameControllerAxis when button is -1
    int value;   // axis position
    int key;     // the game key it must act as, 0 for none
};

// Test names in the output instead of the bytes of the case.
void PrintTo(const PadInput& input, std::ostream* out) { *out << input.name; }

constexpr int MERGED_KEYS[] = {GAME_KEY_ESC, GAME_KEY_Z,    GAME_KEY_X,     GAME_KEY_C,
                               GAME_KEY_UP,  GAME_KEY_LEFT, GAME_KEY_RIGHT, GAME_KEY_DOWN};

class SdlPadInputs : public SdlPad, public ::testing::WithParamInterface<PadInput> {};

TEST_P(SdlPadInputs, ActsAsItsKey) {
    const PadInput& input = GetParam();
    auto set = [&](bool down) {
        if (input.button >= 0) {
            SetButton(SDL_GameControllerButton(input.button), down);
        } else {
            SetAxis(SDL_GameControllerAxis(input.axis), down ? input.value : 0);
        }
    };
    ReadFrame();
    set(true);
    ReadFrame();
    for (int key : MERGED_KEYS) {
        EXPECT_EQ(g_keyHold[key], key == input.key ? 1 : 0) << "game key " << key;
    }
    if (input.key != 0) {
        EXPECT_TRUE(IsKeyPressed(input.key));
    }
    ReadFrame();
    if (input.key != 0) {
        EXPECT_EQ(g_keyHold[input.key], 2) << "held for a second frame";
    }
    set(false);
    ReadFrame();
    for (int key : MERGED_KEYS) EXPECT_EQ(g_keyHold[key], 0) << "game key " << key << " after the release";
}

constexpr int STICK_FAR = 30000;
constexpr int STICK_NEAR = 8000;  // inside the dead zone

INSTANTIATE_TEST_SUITE_P(
    Pad, SdlPadInputs,
    ::testing::Values(PadInput{"SouthIsZ", SDL_CONTROLLER_BUTTON_A, 0, 0, GAME_KEY_Z},
                      PadInput{"EastIsX", SDL_CONTROLLER_BUTTON_B, 0, 0, GAME_KEY_X},
                      PadInput{"WestIsC", SDL_CONTROLLER_BUTTON_X, 0, 0, GAME_KEY_C},
                      PadInput{"StartIsEsc", SDL_CONTROLLER_BUTTON_START, 0, 0, GAME_KEY_ESC},
                      PadInput{"NorthDoesNothing", SDL_CONTROLLER_BUTTON_Y, 0, 0, 0},
                      PadInput{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, GAME_KEY_UP},
                      PadInput{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, GAME_KEY_DOWN},
                      PadInput{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, GAME_KEY_LEFT},
                      PadInput{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, GAME_KEY_RIGHT},
                      PadInput{"StickLeft", -1, SDL_CONTROLLER_AXIS_LEFTX, -STICK_FAR, GAME_KEY_LEFT},
                      PadInput{"StickRight", -1, SDL_CONTROLLER_AXIS_LEFTX, STICK_FAR, GAME_KEY_RIGHT},
                      PadInput{"StickUp", -1, SDL_CONTROLLER_AXIS_LEFTY, -STICK_FAR, GAME_KEY_UP},
                      PadInput{"StickDown", -1, SDL_CONTROLLER_AXIS_LEFTY, STICK_FAR, GAME_KEY_DOWN},
                      PadInput{"StickNudgeIsCentred", -1, SDL_CONTROLLER_AXIS_LEFTX, STICK_NEAR, 0}),
    [](const ::testing::TestParamInfo<PadInput>& info) { return info.param.name; });

TEST_F(SdlPad, AnUnpluggedPadReleasesItsButtons) {
    SetButton(SDL_CONTROLLER_BUTTON_A, true);
    ReadFrame();
    EXPECT_EQ(g_keyHold[GAME_KEY_Z], 1);
    Unplug();
    ReadFrame();
    EXPECT_EQ(g_keyHold[GAME_KEY_Z], 0);
    EXPECT_EQ(ReadPadBits(INPUT_PAD_ONE), 0);
    // Plugged in again, it is pad one again.
    PlugIn();
    SetButton(SDL_CONTROLLER_BUTTON_B, true);
    ReadFrame();
    EXPECT_EQ(g_keyHold[GAME_KEY_X], 1);
}

// ---- the scenes of the real program ------------------------------------------------
constexpr int GIVE_UP_UPDATES = 3000;  // the scene is ended if nothing happened by then

struct FaceButton {
    const char* name;
    SDL_GameControllerButton button;
};

void PrintTo(const FaceButton& face, std::ostream* out) { *out << face.name; }

class SdlPadPressKey : public SdlPad, public ::testing::WithParamInterface<FaceButton> {};

TEST_P(SdlPadPressKey, AFaceButtonLeavesThePressKeyScreen) {
    const SDL_GameControllerButton button = GetParam().button;
    g_run.script = [button](int update) {
        if (update == 20) SetButton(button, true);
        if (update == GIVE_UP_UPDATES) CloseWindowNow();
    };
    EXPECT_EQ(RunPressKeyScene(), SCENE_TITLE_MENU);
    EXPECT_LT(g_run.updates, GIVE_UP_UPDATES);
}

INSTANTIATE_TEST_SUITE_P(Pad, SdlPadPressKey,
                         ::testing::Values(FaceButton{"South", SDL_CONTROLLER_BUTTON_A},
                                           FaceButton{"East", SDL_CONTROLLER_BUTTON_B}),
                         [](const ::testing::TestParamInfo<FaceButton>& info) { return info.param.name; });

TEST_F(SdlPad, TheWestButtonDoesNotLeaveThePressKeyScreen) {
    g_run.script = [](int update) {
        if (update == 20) SetButton(SDL_CONTROLLER_BUTTON_X, true);
        if (update == 200) CloseWindowNow();
    };
    EXPECT_EQ(RunPressKeyScene(), SCENE_QUIT);
}

TEST_F(SdlPad, StartLeavesTheOptionsScreen) {
    g_run.script = [](int update) {
        if (update == 20) SetButton(SDL_CONTROLLER_BUTTON_START, true);
        if (update == GIVE_UP_UPDATES) CloseWindowNow();
    };
    EXPECT_EQ(RunOptionsScene(), SCENE_TITLE_MENU);
    EXPECT_LT(g_run.updates, GIVE_UP_UPDATES);
}

TEST_F(SdlPad, StartOpensThePauseMenuInAnArea) {
    ApplyNewGameDefaults(1);
    g_progress.life = g_progress.maxLife;
    bool paused = false;
    // Start is tapped now and then until the pause menu shows, then the
    // window closes.
    g_run.script = [&paused](int update) {
        if (paused) return;
        if (g_spriteSlots[PAUSE_FIRST_SLOT].layer == 1) {
            paused = true;
            CloseWindowNow();
            return;
        }
        SetButton(SDL_CONTROLLER_BUTTON_START, update % 40 >= 20);
        if (update == GIVE_UP_UPDATES) CloseWindowNow();
    };
    EXPECT_EQ(
        RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, 1, 0, &g_progress.inventory),
        SCENE_QUIT);
    EXPECT_TRUE(paused) << "the pause menu never opened";
}

}  // namespace
