#pragma once

#include <string>

namespace Modules::General {

// Native swipe gestures; this platform reports none.
class NxSwipeHandlerManager {
public:
    static void Update() {}
    static std::string PopHistory() { return {}; }
};

} // namespace Modules::General
