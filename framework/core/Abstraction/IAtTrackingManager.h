#pragma once

namespace Modules::General::Abstraction {

// Contract of the tracking-authorisation manager; its members come with the module that implements it.
class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;
};

} // namespace Modules::General::Abstraction
