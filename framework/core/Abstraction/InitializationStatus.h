#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

// How the start of a service or a provider ended.
enum class InitializationStatus : int32_t { None = 0, Success = 1, Failed = 2, Warning = 3, Skipped = 4 };

// "Success", "Failed", ...; the number as text for a value outside the enumeration.
const char* ToString(InitializationStatus status);

} // namespace Modules::General::Abstraction
