#pragma once

namespace Modules::General::Abstraction {

// Contract of the advertising settings record registered at launch; its members come with the module that
// implements it.
class IAdvertisingManagerSettings {
public:
    virtual ~IAdvertisingManagerSettings() = default;
};

} // namespace Modules::General::Abstraction
