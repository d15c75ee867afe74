#pragma once

namespace Modules::General::Abstraction {

// Contract of the system popup service; its members come with the module that implements it.
class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;
};

} // namespace Modules::General::Abstraction
