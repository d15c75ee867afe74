#pragma once

namespace Modules::General::Abstraction {

// Contract of local notifications; its members come with the module that implements it.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;
};

} // namespace Modules::General::Abstraction
