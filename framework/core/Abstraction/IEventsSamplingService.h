#pragma once

namespace Modules::General::Abstraction {

// Contract of analytics event sampling; its members come with the module that implements it.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
};

} // namespace Modules::General::Abstraction
