#pragma once

namespace Modules::General::Abstraction::Privacy {

// Contract of the texts of the privacy popups; its members come with the module that implements it.
class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;
};

} // namespace Modules::General::Abstraction::Privacy
