#pragma once

#include "engine/scene/Behaviour.h"

namespace Tumblix::Ui {

// Frames its rectangle inside the device's safe area, moved in by half of each inset rather than the whole.
class SafeRect : public Orvo::Behaviour {
protected:
    void Start() override;
};

} // namespace Tumblix::Ui
