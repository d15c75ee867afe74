#pragma once

namespace Modules::General::Abstraction {

// Contract of the remote A/B test service; its members come with the module that implements it.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;
};

} // namespace Modules::General::Abstraction
