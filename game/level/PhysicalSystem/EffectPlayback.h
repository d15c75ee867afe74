#pragma once

#include "engine/math/Vector3.h"

#include <functional>

namespace Orvo {
class SceneObject;
}

namespace Tumblix::PhysicalSystem {

// Where breaking bodies and explosions show their visual effects: a copy of the effect template at a point,
// default rotation, no parent. The runtime's pooled effect player plugs in here; until a function is set,
// effects are skipped. Main thread only.
class EffectPlayback {
public:
    using PlayFunction = std::function<void(Orvo::SceneObject& effect, Orvo::Vector3 position)>;

    // Nothing for a null template.
    static void Play(Orvo::SceneObject* effect, Orvo::Vector3 position);
    static void SetPlayFunction(PlayFunction function);
};

} // namespace Tumblix::PhysicalSystem
