#pragma once

#include "engine/scene/Behaviour.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Ui {

// Frames its rectangle inside the device's safe area, moved in by half of each inset rather than the whole.
class SafeRect : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

protected:
    void Start() override;
};

} // namespace Tumblix::Ui
