#pragma once

namespace Modules::General::Abstraction {

// Contract of the advertising manager; its members come with the module that implements it.
class IAdvertisingManager {
public:
    virtual ~IAdvertisingManager() = default;
};

} // namespace Modules::General::Abstraction
