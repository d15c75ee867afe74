#pragma once

#include "engine/base/Delegate.h"

#include <string>

namespace Modules::General {

// A button of a native popup: its label, what a press does, and the dialog slot it takes.
struct NxAndroidButtonOnPopup {
    enum class ButtonIndex { Positive = 0, Negative = 1, Neutral = 2 };

    std::string label;
    Orvo::Delegate<void()> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

} // namespace Modules::General
