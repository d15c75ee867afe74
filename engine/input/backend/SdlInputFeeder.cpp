/*
 * Feeds an Input from SDL's event stream, with positions in frame-buffer pixels measured from the
 * bottom-left. A watch installed by the constructor passes events to Impl::Handle, which drops
 * unwanted ones, maps keys and buttons to the game's codes and pushes the rest. Mouse positions
 * are scaled from window points to pixels, while touches are multiplied straight by the pixel
 * size, so both land in the same space. The destructor takes the watch out before Impl goes away.
 */
#include "engine/input/SdlInputFeeder.h"

#include <SDL.h>

namespace Orvo {

namespace {

KeyId ToKeyId(SDL_Keycode sym) {
    // The three range checks rely on KeyId listing A to Z, Alpha0 to Alpha9 and F1 to F12 without
    // gaps. SDLK_3 lies 3 past SDLK_0 and so becomes Alpha3. Inserting a key inside a run would
    // shift the ones after it.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyId>(static_cast<int>(KeyId::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyId>(static_cast<int>(KeyId::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyId>(static_cast<int>(KeyId::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_BACKSPACE:
        return KeyId::Backspace;
    case SDLK_TAB:
        return KeyId::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyId::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyId::Escape;
    case SDLK_SPACE:
        return KeyId::Space;
    case SDLK_DELETE:
        return KeyId::Delete;
    case SDLK_UP:
        return KeyId::UpArrow;
    case SDLK_DOWN:
        return KeyId::DownArrow;
    case SDLK_LEFT:
        return KeyId::LeftArrow;
    case SDLK_RIGHT:
        return KeyId::RightArrow;
    case SDLK_LSHIFT:
        return KeyId::LeftShift;
    case SDLK_RSHIFT:
        return KeyId::RightShift;
    case SDLK_LCTRL:
        return KeyId::LeftControl;
    case SDLK_RCTRL:
        return KeyId::RightControl;
    case SDLK_LALT:
        return KeyId::LeftAlt;
    case SDLK_RALT:
        return KeyId::RightAlt;
    case SDLK_BACKQUOTE:
        return KeyId::BackQuote;
    case SDLK_MINUS:
        return KeyId::Minus;
    case SDLK_EQUALS:
        return KeyId::Equals;
    // Keys without a counterpart become None, which Handle filters out, so None is never pushed as
    // a key.
    default:
        return KeyId::None;
    }
}

int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    // Extra buttons, such as the side ones, have no number here; the caller skips negative
    // results.
    default:
        return -1;
    }
}

SDL_Window* WindowOf(Uint32 windowId) {
    // Events may carry id 0 or the id of a window already gone; the focused window then stands in.
    // The result can still be null, so callers check it.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    return window ? window : SDL_GetKeyboardFocus();
}

// The window system reports points from the top-left; the game reads frame-buffer pixels from the
// bottom-left, as the screen size is given.
Vector2 FromTopDown(Uint32 windowId, int x, int y) {
    SDL_Window* window = WindowOf(windowId);
    // Without a window there is no height to flip against and no scale: y is just negated, so (10,
    // 20) gives (10, -20).
    if (!window)
        return {static_cast<float>(x), static_cast<float>(-y)};
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // On a high-density display the drawable is larger than the window. With 400 by 300 points
    // over 800 by 600 pixels both scales are 2, and (100, 50) becomes (200, 500). A zero window
    // size would divide by zero, hence the fallback of 1.
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
}

// Touches come as shares of the window.
Vector2 FromNormalised(Uint32 windowId, float x, float y) {
    // The sizes stay 0 when no window is found, which puts the touch at the origin.
    int pw = 0, ph = 0;
    if (SDL_Window* window = WindowOf(windowId))
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph)};
}

} // namespace

struct SdlInputFeeder::Impl {
    Input& input;

    explicit Impl(Input& input) : input(input) {}

    static int Watch(void* userdata, SDL_Event* event) {
        static_cast<Impl*>(userdata)->Handle(*event);
        return 0;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL marks mouse events synthesized from touch with this id; letting them through
            // would report one finger twice.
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
            if (e.key.repeat)
                return;
            if (KeyId k = ToKeyId(e.key.keysym.sym); k != KeyId::None)
                input.PushKey(k, e.type == SDL_KEYDOWN);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // No point-to-pixel scale is needed, as shares apply to any size: (0.5, 0.25) on 800
            // by 600 pixels is (400, 450).
            Vector2 position = FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
            Input::TouchEvent kind = e.type == SDL_FINGERDOWN ? Input::TouchEvent::Down
                                     : e.type == SDL_FINGERUP ? Input::TouchEvent::Up
                                                              : Input::TouchEvent::Move;
            input.PushTouch(static_cast<std::int64_t>(e.tfinger.fingerId), kind, position);
            return;
        }
        case SDL_WINDOWEVENT:
            // Other window events, such as moves and resizes, need no handling: sizes are queried
            // afresh for each position.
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
    // Registered last, once impl is built, since the callback may run as soon as SDL knows of it.
    SDL_AddEventWatch(&Impl::Watch, impl.get());
}

SdlInputFeeder::~SdlInputFeeder() {
    SDL_DelEventWatch(&Impl::Watch, impl.get());
}

} // namespace Orvo
