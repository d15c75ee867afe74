#pragma once

#include "engine/base/Version.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

// The values of an enumeration, for GetEnumValues. C++ cannot list them by itself, so each enumeration that
// is asked for declares them once:
//   template <> struct EnumValues<GameMode> { static constexpr GameMode values[] = {GameMode::None, ...}; };
template <typename T>
struct EnumValues;

struct BaseExtension {
    // Two to four numeric parts; throws std::invalid_argument on any other text.
    static Orvo::Version ToVersion(std::string_view v) { return Orvo::Version::Parse(v); }

    // The declared values of T in ascending order of value.
    template <typename T>
    requires std::is_enum_v<T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> values(std::begin(EnumValues<T>::values), std::end(EnumValues<T>::values));
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
        });
        return values;
    }
};
