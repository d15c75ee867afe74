#pragma once

// Drives the game as main() composes it, the way a player does: frames run one by one, touches land at the
// screen position of named buttons, found and checked through the UI's own hit test, and the back key goes
// down as the device's back button would. A step that cannot be taken throws RoadFailure with what stood in
// the way (the button hidden, covered or off-screen; a state that never came).
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Units/ShownUnits.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace PlayerRoad {

struct RoadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A rectangle on the screen, pixels from the bottom-left corner.
struct ScreenBox {
    Orvo::Vector2 min, max;
    Orvo::Vector2 Centre() const { return (min + max) * 0.5f; }
    bool Inside(const ScreenBox& outer, float slack = 1.0f) const {
        return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack && max.x <= outer.max.x + slack &&
               max.y <= outer.max.y + slack;
    }
    static ScreenBox Screen() {
        return {{0, 0},
                {static_cast<float>(Orvo::Screen::width()), static_cast<float>(Orvo::Screen::height())}};
    }
};

// The outermost canvas above the object: the one it is drawn and hit through.
inline Orvo::UiCanvas* RootCanvas(const Orvo::SceneObject& object) {
    Orvo::UiCanvas* found = nullptr;
    for (const Orvo::Transform* t = &object.transform(); t; t = t->parent())
        if (auto* canvas = t->sceneObject().GetComponent<Orvo::UiCanvas>())
            found = canvas;
    return found;
}

// Where the UI element's rectangle lies on the screen; none for an object without one or without a canvas.
inline std::optional<ScreenBox> BoxOf(const Orvo::SceneObject& object) {
    const Orvo::UiRect* rect = object.GetComponent<Orvo::UiRect>();
    const Orvo::UiCanvas* canvas = RootCanvas(object);
    if (!rect || !canvas)
        return std::nullopt;
    const Orvo::CameraView* camera = canvas->eventCamera();
    ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Orvo::Vector3& corner : rect->GetWorldCorners()) {
        const Orvo::Vector2 p = Orvo::UiRect::WorldToScreenPoint(camera, corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

inline bool IsWithin(const Orvo::SceneObject& object, const Orvo::SceneObject& ancestor) {
    for (const Orvo::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->sceneObject() == &ancestor)
            return true;
    return false;
}

inline std::string PathOf(const Orvo::SceneObject& object) {
    std::string path = object.name();
    for (const Orvo::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

class Driver {
public:
    explicit Driver(Tumblix::App::GameProcess& game) : game(game) {}

    Tumblix::App::GameProcess& game;
    std::string step = "start";

    void Step(const std::string& name) {
        step = name;
        std::fprintf(stderr, "road: %s\n", name.c_str());
    }
    [[noreturn]] void Fail(const std::string& why) const {
        std::string shown;
        for (const Orvo::Ref<Orvo::Behaviour>& unit : Core::ShownUnits::Units())
            shown +=
                (shown.empty() ? "" : ", ") + (unit ? unit->sceneObject().name() : std::string("(gone)"));
        throw RoadFailure(step + ": " + why + " (shown: " + shown + ")");
    }
    void Require(bool condition, const std::string& what) const {
        if (!condition)
            Fail(what);
    }

    void Frame() {
        if (!game.RunFrame())
            Fail("the game stopped");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the condition holds; `realTime` waits give threads of the start-up services their time.
    // Past `maxFrames` the wait goes on, yielding to those threads, until 30 s of real time have passed, so a
    // busy machine (a parallel or sanitized test run) slows the road down without failing it.
    template <class F>
    void Until(const std::string& what, F condition, int maxFrames = 1500, bool realTime = false) {
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0;; ++i) {
            if (condition())
                return;
            const bool overBudget = i >= maxFrames;
            if (overBudget && std::chrono::steady_clock::now() - started > std::chrono::seconds(30))
                break;
            Frame();
            if (realTime || overBudget)
                ::usleep(1000);
        }
        if (!condition())
            Fail("never came: " + what);
    }
    // Touch input and hit testing back on: no screen is in the middle of appearing or going.
    void Settle() {
        Until("the screens settled", [] {
            return !Core::SwitcherScenes::IsSwitching() && Core::InputTouch::Enable() &&
                   Orvo::UiSystem::hitTestingEnabled();
        });
        Frames(2);
    }

    // Why a player could not press this button now; empty when they could.
    // `locked` buttons (a level not yet open) are looked at as a player sees them, pressable or not.
    std::string WhyUnreachable(const Orvo::SceneObject& button, bool lockedAllowed = false) const {
        const std::string name = PathOf(button);
        if (!button.activeInHierarchy())
            return name + " is hidden";
        auto* control = button.GetComponent<Orvo::UiSelectable>();
        if (control && !control->IsInteractable() && !lockedAllowed)
            return name + " does not take touches";
        std::optional<ScreenBox> box = BoxOf(button);
        if (!box)
            return name + " is not on a canvas";
        const Orvo::Vector2 centre = box->Centre();
        if (!ScreenBox{centre, centre}.Inside(ScreenBox::Screen(), 0.0f))
            return name + " is off-screen at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                   ")";
        std::vector<Orvo::UiHit> hits = game.Ui().RaycastAll(centre);
        if (hits.empty() || !hits.front().graphic)
            return name + ": nothing takes a touch at its centre";
        const Orvo::SceneObject& top = hits.front().graphic->sceneObject();
        if (!IsWithin(top, button))
            return name + " is covered by " + PathOf(top);
        return {};
    }
    void RequireReachable(const Orvo::SceneObject& button, bool lockedAllowed = false) const {
        if (std::string why = WhyUnreachable(button, lockedAllowed); !why.empty())
            Fail(why);
    }

    Orvo::SceneObject& Child(Orvo::SceneObject& root, const std::string& path) const {
        Orvo::Transform* t = root.transform().Find(path);
        if (!t)
            Fail("no " + path + " under " + PathOf(root));
        return t->sceneObject();
    }

    // A finger down and up at the point, as a tap.
    void TapAt(Orvo::Vector2 point) {
        game.Input().PushTouch(++finger, Orvo::Input::TouchEvent::Down, point);
        Frame();
        game.Input().PushTouch(finger, Orvo::Input::TouchEvent::Up, point);
        Frames(2);
    }
    // Taps the button a player would press; refuses one they could not.
    void Tap(Orvo::SceneObject& button) {
        Settle();
        RequireReachable(button);
        TapAt(BoxOf(button)->Centre());
    }
    void Tap(Orvo::SceneObject& root, const std::string& path) { Tap(Child(root, path)); }
    // Waits (a few seconds at most) for a button that comes to life after its screen, then taps it.
    void TapWhenReady(Orvo::SceneObject& root, const std::string& path) {
        Orvo::SceneObject& button = Child(root, path);
        Until(
            path + " ready", [&] { return WhyUnreachable(button).empty(); }, 600);
        Tap(button);
    }

    // A finger that goes down at `from`, moves to `to` over a few frames and lifts there.
    void Drag(Orvo::Vector2 from, Orvo::Vector2 to, int steps = 6) {
        Settle();
        game.Input().PushTouch(++finger, Orvo::Input::TouchEvent::Down, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            game.Input().PushTouch(finger, Orvo::Input::TouchEvent::Move,
                                   from + (to - from) * (float(i) / steps));
            Frame();
        }
        game.Input().PushTouch(finger, Orvo::Input::TouchEvent::Up, to);
        Frames(2);
    }

    // The device's back button.
    void Back() {
        Settle();
        game.Input().PushKey(Orvo::KeyId::Escape, true);
        Frame();
        game.Input().PushKey(Orvo::KeyId::Escape, false);
        Frames(2);
    }

private:
    std::int64_t finger = 100;
};

} // namespace PlayerRoad
