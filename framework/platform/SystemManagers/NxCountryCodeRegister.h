/*
 * Gives one fixed country code, whatever the device or its settings.
 */
#pragma once

#include <string>

namespace Modules::General {

class NxCountryCodeRegister {
public:
    static std::string LocalPlayerCountryCode() { return "BY"; }
};

} // namespace Modules::General
