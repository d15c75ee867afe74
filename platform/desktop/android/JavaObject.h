#pragma once

#include <any>
#include <string>
#include <utility>

namespace Orvo {

// An instance of a simulated Java class. The class keeps whatever it needs in `state`;
// guarding that state across threads is the class's own business.
class JavaObject {
public:
    explicit JavaObject(std::string className, std::any state = {})
        : className(std::move(className)), state(std::move(state)) {}

    const std::string& ClassName() const { return className; }

    template <typename T>
    T* State() {
        return std::any_cast<T>(&state);
    }

private:
    std::string className;
    std::any state;
};

} // namespace Orvo
