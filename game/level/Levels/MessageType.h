#pragma once

#include <cstdint>
#include <string>

namespace Tumblix::Level {

// What a switch or a button tells the objects linked to it. Stored as numbers in level bodies.
enum class MessageType : std::int32_t { None = 0, Activate = 1, Deactivate = 2, SwitchActivity = 3 };

inline std::string ToString(MessageType type) {
    switch (type) {
    case MessageType::None:
        return "None";
    case MessageType::Activate:
        return "Activate";
    case MessageType::Deactivate:
        return "Deactivate";
    case MessageType::SwitchActivity:
        return "SwitchActivity";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Tumblix::Level
