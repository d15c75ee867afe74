#pragma once

namespace Modules::General::Abstraction {

// Contract of the consent service; its members come with the module that implements it.
class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;
};

} // namespace Modules::General::Abstraction
