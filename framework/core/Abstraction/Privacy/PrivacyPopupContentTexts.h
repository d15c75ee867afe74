/*
 * Maps a popup type to the matching getter, leaving the getters themselves and the change event to
 * a derived class.
 */
#pragma once

#include "framework/core/Abstraction/Privacy/IPrivacyPopupContentTexts.h"
#include "framework/core/Exceptions.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Modules::General::Abstraction::Privacy {

class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // None gives no texts; a value outside the type is an ArgumentOutOfRangeException.
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) override {
        switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            // A virtual call, so the texts come from the derived class, including a null if that
            // is what it returns.
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
        }
        // Reached only by a value cast from outside the enumeration; 3, for example, gives the
        // text "Actual value was 3."
        throw ArgumentOutOfRangeException(
            "systemPopupType", "Actual value was " + std::to_string(static_cast<int>(systemPopupType)) + ".");
    }
};

} // namespace Modules::General::Abstraction::Privacy
