/*
 * Bit flags for a set of stores, joined with | and tested with HasFlag.
 */
#pragma once

#include <cstdint>

namespace Modules::General {

// Stores a queue service runs on (flags).
enum class SupportedPlarforms : int32_t {
    None = 0,
    iOS = 1,
    Google = 2,
    Huawei = 4,
    Amazon = 8,
    WebGl = 16,
    All = 31
};

constexpr SupportedPlarforms operator|(SupportedPlarforms a, SupportedPlarforms b) {
    return static_cast<SupportedPlarforms>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// Needs every bit of flag: Google (2) against iOS | Google (3) gives 2, so false. None always
// matches.
constexpr bool HasFlag(SupportedPlarforms value, SupportedPlarforms flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

} // namespace Modules::General
