/*
 * Gives access to the texts of two popups, directly or by SystemPopupType, together with an event
 * for changes to them.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/Privacy/PopupContentTexts.h"

#include <memory>

namespace Modules::General::Abstraction::Privacy {

// The texts of the privacy popups.
class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;
    // The event carries no arguments, so a handler has to fetch the texts again to see what
    // changed.
    virtual Orvo::MulticastDelegate<>& OnSystemPopupsContentTextsChanged() = 0;
    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() = 0;
    // None gives no texts.
    virtual std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) = 0;
};

} // namespace Modules::General::Abstraction::Privacy
