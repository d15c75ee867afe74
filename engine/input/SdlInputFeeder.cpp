/*
 * Turns SDL events into calls on an Input. The constructor registers a callback that SDL runs as
 * events are added to its queue; the callback hands the event to a dispatcher, which filters it,
 * translates codes and coordinates with the helpers defined first, and pushes the result.
 * Positions go out in window points with y growing upwards. The destructor removes the callback
 * before the state it uses is freed.
 */
#include "engine/input/SdlInputFeeder.h"

#include <SDL.h>

namespace Orvo {

namespace {

KeyCode ToKeyCode(SDL_Keycode sym) {
    // SDL numbers letters, digits and F1 to F12 in unbroken runs, so an offset is enough, provided
    // KeyCode keeps the same runs in the same order. SDLK_c is SDLK_a + 2 and becomes KeyCode::A +
    // 2.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    default:
        return KeyCode::None;
    }
}

int ToButton(Uint8 sdlButton) {
    // SDL counts middle as 2 and right as 3; here right is 1 and middle 2. Other buttons give -1,
    // which Handle drops.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Window height in points, to turn the window system's top-down y into the game's bottom-up y.
Vector2 WindowSize(Uint32 windowId) {
    // An id of 0, or one that no longer names a window, falls back to the focused window. With no
    // focus either, the size is {0, 0}.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window)
        window = SDL_GetKeyboardFocus();
    int w = 0, h = 0;
    if (window)
        SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 FromTopDown(Uint32 windowId, int x, int y) {
    // In a window 600 points high, y = 100 from the top becomes 500 from the bottom.
    return {static_cast<float>(x), WindowSize(windowId).y - static_cast<float>(y)};
}

} // namespace

struct SdlInputFeeder::Impl {
    // Held by reference, so the Input must outlive the feeder.
    Input& input;

    explicit Impl(Input& input) : input(input) {}

    static int Watch(void* userdata, SDL_Event* event) {
        static_cast<Impl*>(userdata)->Handle(*event);
        // SDL ignores what a watch returns; 0 does not remove the event from the queue.
        return 0;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return;
            if (int b = ToButton(e.button.button); b >= 0)
                input.PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                      FromTopDown(e.button.windowID, e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return;
            input.PushMouseMotion(FromTopDown(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes the system send repeated key-downs; only the first press and the
            // release go on.
            if (e.key.repeat)
                return;
            if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None)
                input.PushKey(k, e.type == SDL_KEYDOWN);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 size = WindowSize(e.tfinger.windowID);
            // Finger coordinates run from 0 to 1 with y downwards. In an 800 by 600 window, (0.25,
            // 0.25) becomes (200, 450).
            Vector2 position(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
            Input::TouchEvent kind = e.type == SDL_FINGERDOWN ? Input::TouchEvent::Down
                                     : e.type == SDL_FINGERUP ? Input::TouchEvent::Up
                                                              : Input::TouchEvent::Move;
            input.PushTouch(static_cast<std::int64_t>(e.tfinger.fingerId), kind, position);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input.PushCancelTouches();
            return;
        default:
            return;
        }
    }
};

SdlInputFeeder::SdlInputFeeder(Input& input) : impl(std::make_unique<Impl>(input)) {
    // The mouse is finger 0 already; the system must not make up a second touch from it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL keeps this raw pointer. Impl lives on the heap, so its address holds until the
    // destructor.
    SDL_AddEventWatch(&Impl::Watch, impl.get());
}

SdlInputFeeder::~SdlInputFeeder() {
    // SDL finds the watch by callback and pointer together, so both must equal those registered.
    SDL_DelEventWatch(&Impl::Watch, impl.get());
}

} // namespace Orvo
