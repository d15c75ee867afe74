#include "framework/core/Singletons/OrvoSingleton.h"

namespace Modules::General {

std::vector<std::function<void()>>& SingletonDetail::Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

std::string SingletonDetail::SimpleName(const std::string& fullName) {
    // The last dotted name outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return fullName.substr(start);
}

void SingletonRegistry::ResetAllForTests() {
    for (auto& reset : SingletonDetail::Resets())
        reset();
}

} // namespace Modules::General
