#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/Privacy/PopupContentTexts.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Modules::General::Abstraction::Privacy {

class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;
    virtual Orvo::MulticastDelegate<>& OnSystemPopupsContentTextsChanged() = 0;
    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() = 0;
    virtual std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) = 0;
};

class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // None gives no texts; a value outside the type is std::out_of_range.
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) override {
        switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
        }
        throw std::out_of_range("systemPopupType: " + std::to_string(static_cast<int>(systemPopupType)));
    }
};

} // namespace Modules::General::Abstraction::Privacy
