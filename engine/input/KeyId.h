#pragma once

#include <optional>
#include <string_view>

namespace Orvo {

// Keyboard keys by code. Escape doubles as the device's back button.
enum class KeyId : int {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    BackQuote,
    Minus,
    Equals,
    Count
};

// The key's name as authored content writes it ("Escape", "A", "F1", "Alpha1").
std::string_view ToString(KeyId key);
// The key of an authored name; nothing for an unknown name.
std::optional<KeyId> ParseKeyId(std::string_view name);

} // namespace Orvo
