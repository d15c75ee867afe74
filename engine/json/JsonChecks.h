#pragma once

#include "engine/json/Json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvo {

// How deep a document of outside input may nest arrays and objects. Copies, conversions and writing of
// JSON values recurse, so deeper documents are refused before any of them (as content templates are).
inline constexpr size_t MaxJsonDepth = 256;

// Whether the value nests at most `limit` levels of arrays and objects; checked without recursion.
template <typename BasicJson>
bool NestsWithin(const BasicJson& value, size_t limit = MaxJsonDepth) {
    std::vector<std::pair<const BasicJson*, size_t>> open{{&value, 1}};
    while (!open.empty()) {
        auto [item, depth] = open.back();
        open.pop_back();
        if (!item->is_structured())
            continue;
        if (depth > limit)
            return false;
        for (const BasicJson& child : *item)
            if (child.is_structured())
                open.emplace_back(&child, depth + 1);
    }
    return true;
}

// The number as an integer of type I when it is one that fits (a float only when whole); nothing for other
// values, so outside input never wraps.
template <typename I, typename BasicJson>
std::optional<I> IntegerOf(const BasicJson& value) {
    static_assert(std::is_integral_v<I>);
    if (value.is_number_unsigned()) {
        auto n = value.template get<std::uint64_t>();
        if (std::cmp_greater(n, std::numeric_limits<I>::max()))
            return std::nullopt;
        return static_cast<I>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.template get<std::int64_t>();
        if (std::cmp_less(n, std::numeric_limits<I>::min()) ||
            std::cmp_greater(n, std::numeric_limits<I>::max()))
            return std::nullopt;
        return static_cast<I>(n);
    }
    if (value.is_number_float()) {
        double n = value.template get<double>();
        if (!std::isfinite(n) || n != std::floor(n) ||
            n < static_cast<double>(std::numeric_limits<I>::min()) ||
            n >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0)
            return std::nullopt;
        return static_cast<I>(n);
    }
    return std::nullopt;
}

// Reads as much of a damaged (say cut-off) text as is well formed, leniently: the arrays and objects open at
// the first error keep the members read before it, and a number the error follows is dropped, as it may be
// cut short. Null when nothing could be read. Never throws for bad text.
Json ParseJsonPrefix(std::string_view text);

} // namespace Orvo
