/*
 * Feeds made-up SDL events through SdlInputFeeder and checks what arrives in Input. The fixture
 * owns a dummy-driver window, an Input and a feeder bound to it; its helpers build events for that
 * window and push them to SDL. No test calls the feeder itself: what was pushed shows up at the
 * next BeginFrame. Along the way, positions turn from SDL's top-left origin to a bottom-left one,
 * and key codes become KeyId values.
 */
#include "engine/input/SdlInputFeeder.h"
#include "tests/support/Device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Orvo;

namespace {

// A 200x100 window on the window library's display-less driver; events pushed into its queue reach the
// feeder as the window's own would.
struct FeederFixture : ::testing::Test {
    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    Input input;
    std::unique_ptr<SdlInputFeeder> feeder;

    void SetUp() override {
        // SDL picks its video driver during initialisation, so this has to be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            TUMBLIX_SKIP_WITHOUT_DEVICE(std::string("no display-less video driver: ") + SDL_GetError());
        window = SDL_CreateWindow("feeder", 0, 0, 200, 100, 0);
        ASSERT_TRUE(window) << SDL_GetError();
        windowId = SDL_GetWindowID(window);
        feeder = std::make_unique<SdlInputFeeder>(input);
    }
    void TearDown() override {
        // The feeder goes first, while SDL and the input it was given are both still there.
        feeder.reset();
        // GoogleTest calls TearDown even when SetUp stops early, so there may be no window yet.
        if (window)
            SDL_DestroyWindow(window);
        // Pushed events may still sit in the queue; dropping them keeps one test's input out of
        // the next.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        unsetenv("SDL_VIDEODRIVER");
    }

    // Takes window pixels with y down, as SDL reports them. The which argument names the source
    // mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
    void Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Unlike Button, x and y are fractions of the window size from 0 to 1, as SDL gives for
    // fingers.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = windowId;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
};

} // namespace

TEST_F(FeederFixture, MouseButtonsArriveWithYUpFromTheBottomLeft) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20, SDL_TOUCH_MOUSEID); // made up from a touch
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // With a height of 100, y = 20 from the top becomes 100 - 20 = 80.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 80));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    // The touch-made middle press is dropped; taking it would count one finger twice, as touch and
    // as mouse.
    EXPECT_FALSE(input.GetMouseButton(2));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = 50;
    motion.motion.y = 0;
    SDL_PushEvent(&motion);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Moved);
    EXPECT_EQ(input.MousePosition(), Vector2(50, 100));
}

TEST_F(FeederFixture, KeysMapToKeyIdsAndRepeatsAreDropped) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_F1);
    Key(SDL_KEYDOWN, SDLK_CAPSLOCK); // not a key the game knows
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyId::Escape));
    EXPECT_TRUE(input.GetKeyDown(KeyId::A));
    EXPECT_TRUE(input.GetKeyDown(KeyId::F1));

    Key(SDL_KEYUP, SDLK_ESCAPE);
    // Both keys map to Escape, so this press follows a release of the same key within one frame
    // and is held back until the next.
    Key(SDL_KEYDOWN, SDLK_AC_BACK); // a device's back button is Escape too
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyId::Escape));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyId::Escape));

    Key(SDL_KEYDOWN, SDLK_a, true);
    Key(SDL_KEYUP, SDLK_a);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyId::A));
}

TEST_F(FeederFixture, FingersAreTouchesAndLosingFocusCancelsThem) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // 0.5 * 200 = 100 across, and 100 - 0.25 * 100 = 75 up.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 75));

    Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Moved);
    // 0.6 * 200 = 120, which is 20 further than before.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(20, 0));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = windowId;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Canceled);
}
