#pragma once

#include <cstdint>

namespace Tumblix::Level {

// The aiming scheme in force; a change applies to the next level started.
class Aiming {
public:
    enum class Type : std::int32_t {
        SL1 = 0, // touch the point to hit; the cannon finds angle and speed
        SL3 = 1, // pull back from where the drag began, like a slingshot
    };

    static Type Current() { return current; }
    static void SetCurrent(Type value) { current = value; }
    // Once at application start: the developer menu's scheme switch sets Current.
    static void Init();

private:
    static inline Type current = Type::SL1;
};

} // namespace Tumblix::Level
