#pragma once

#include "game/runtime/Scenes/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace Tumblix {

// The shell's scene switches go through here, so a test can see where the game went even when the target
// scene is not part of the build.
struct ShellScenes {
    using Observer = std::function<void(const std::string& path, const std::shared_ptr<Core::ITransfer>& data,
                                        bool hasTransition)>;
    static inline Observer observer;

    static void Switch(const Core::LinkScene& to, std::shared_ptr<Core::ITransfer> data,
                       Core::SceneTransitionHandle transition = {});
    // The transition on the template at that path, made once and kept across scenes; none when the path is
    // empty or the template has no transition.
    static Core::SceneTransitionHandle Transition(const std::string& templatePath);
};

} // namespace Tumblix
