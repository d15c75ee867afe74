#pragma once

#include "engine/scene/Behaviour.h"

namespace Orvo {

class Engine;

// Steps TweenManager::Default() in the frame update with the frame's game and real time. It lives on a
// hidden object of the boot scene, put there the first time the default manager is used with an engine
// running, so it survives scene loads.
class TweenRunner final : public Behaviour {
public:
    void Update() override;

    // Puts a runner into `engine` unless one is already there.
    static void EnsureIn(Engine& engine);
};

} // namespace Orvo
