#include "framework/core/Abstraction/AnalyticsServiceType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Modules::General::Abstraction {

AnalyticsServiceType AnalyticsServiceType::OfTypeInfo(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> spelled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !spelled)
        return AnalyticsServiceType(std::string(type.name()));
    return AnalyticsServiceType(Reflection::Detail::ToDisplayName(spelled.get()));
}

} // namespace Modules::General::Abstraction
