#pragma once

#include "engine/scene/Behaviour.h"

namespace Orvo {
class TypeRegistry;
}

namespace Tumblix {

// Hides the object it is on as soon as it exists: debug-only objects stay out of sight in every build, so it
// is the game's, not the developer tools'.
class DebugBehavior : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

protected:
    void Awake() override;
};

} // namespace Tumblix
