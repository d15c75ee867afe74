/*
 * Holds one process-wide list of reset callbacks and runs them in list order.
 */
#include "framework/core/Singletons/OrvoSingleton.h"

namespace Modules::General {

// A function-local static, so the list exists before its first use.
std::vector<std::function<void()>>& SingletonDetail::Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void SingletonRegistry::ResetAllForTests() {
    for (auto& reset : SingletonDetail::Resets())
        reset();
}

} // namespace Modules::General
