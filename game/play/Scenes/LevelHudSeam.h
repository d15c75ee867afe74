#pragma once

#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Marker.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <functional>

namespace Tumblix {

// What the level scenes ask of the level HUD and its tutorial overlay. The HUD answers these when it is
// built; until then (and in tests without screens) each call does nothing.
struct LevelHudSeam {
    // The HUD's pause button.
    struct EventPause : Core::GlobalEvent<EventPause> {};

    static inline std::function<void()> show;
    static inline std::function<void()> close;
    static inline std::function<void(int)> addProjectiles;
    static inline std::function<void()> startAnimatedProjectilesAdding;
    static inline std::function<void()> finishAnimatedProjectilesAdding;
    static inline std::function<void(bool)> setTrajectoryVisible;
    // The bonus last chance: `count` shot icons fly in, `onIconLanded` for each, `onHided` at the end.
    static inline std::function<void(int, std::function<void()>, std::function<void()>)> showLastChanceAdding;
    // The auto-aim overlay for that cannon and marker; false when it was not shown.
    static inline std::function<bool(Level::Objects::CannonBase*, Level::Objects::Marker*)>
        showAutoaimTutorial;
    static inline std::function<void()> hideAutoaimTutorial;

    static void Show() { Call(show); }
    static void Close() { Call(close); }
    static void AddProjectiles(int count) {
        if (addProjectiles)
            addProjectiles(count);
    }
    static void StartAnimatedProjectilesAdding() { Call(startAnimatedProjectilesAdding); }
    static void FinishAnimatedProjectilesAdding() { Call(finishAnimatedProjectilesAdding); }
    static void SetTrajectoryVisible(bool value) {
        if (setTrajectoryVisible)
            setTrajectoryVisible(value);
    }
    static void ShowLastChanceAdding(int count, std::function<void()> onIconLanded,
                                     std::function<void()> onHided) {
        if (showLastChanceAdding) {
            showLastChanceAdding(count, std::move(onIconLanded), std::move(onHided));
            return;
        }
        for (int i = 0; i < count; ++i)
            if (onIconLanded)
                onIconLanded();
        if (onHided)
            onHided();
    }
    static bool ShowAutoaimTutorial(Level::Objects::CannonBase* cannon, Level::Objects::Marker* marker) {
        return showAutoaimTutorial && showAutoaimTutorial(cannon, marker);
    }
    static void HideAutoaimTutorial() { Call(hideAutoaimTutorial); }

private:
    static void Call(const std::function<void()>& f) {
        if (f)
            f();
    }
};

} // namespace Tumblix
