#include "framework/core/Abstraction/InitializationStatus.h"

#include <array>
#include <string>

namespace Modules::General::Abstraction {

const char* ToString(InitializationStatus status) {
    switch (status) {
    case InitializationStatus::None:
        return "None";
    case InitializationStatus::Success:
        return "Success";
    case InitializationStatus::Failed:
        return "Failed";
    case InitializationStatus::Warning:
        return "Warning";
    case InitializationStatus::Skipped:
        return "Skipped";
    }
    // An enumeration prints its number when no name fits; kept per thread so the text outlives the call.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(status));
    return number.c_str();
}

} // namespace Modules::General::Abstraction
