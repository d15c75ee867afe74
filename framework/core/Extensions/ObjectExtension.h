#pragma once

#include <optional>
#include <type_traits>

// Null checks that also see through engine handles: a handle to a destroyed object compares equal to
// nullptr, so it reads as null here too.
struct ObjectExtension {
    template <typename T>
    static bool IsNull(const T& obj) {
        if constexpr (std::is_null_pointer_v<T>)
            return true;
        else if constexpr (std::is_pointer_v<T>)
            return obj == nullptr;
        else if constexpr (requires { obj.has_value(); })
            return !obj.has_value();
        else if constexpr (requires { obj == nullptr; })
            return obj == nullptr;
        else
            return false;
    }
};
