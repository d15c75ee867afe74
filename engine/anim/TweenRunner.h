#pragma once

#include "engine/scene/Behaviour.h"

namespace Orvo {

class Engine;

// Steps the default TweenManager in the frame update with the frame's game and real time. It lives on a
// hidden object of the boot scene, put there the first time a tween starts on the default manager in that
// engine, so it survives scene loads.
class TweenRunner final : public Behaviour {
public:
    void Update() override;

    // Puts a runner into `engine` unless one is already there.
    static void EnsureIn(Engine& engine);
};

} // namespace Orvo
