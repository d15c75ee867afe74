#pragma once

#include "framework/core/Events/IEvent.h"

#include <string>
#include <utility>

namespace Modules::General::Abstraction {

// Sound muted or restored around a full-screen advert; the reason names who asked.
class ChangeSoundStateEvent : public Ioc::IEvent {
public:
    ChangeSoundStateEvent(bool isMuted, std::string reason) : isMuted(isMuted), reason(std::move(reason)) {}

    bool IsMuted() const { return isMuted; }
    const std::string& Reason() const { return reason; }

private:
    bool isMuted;
    std::string reason;
};

// The first GDPR popup is ready to be shown.
struct PrivacyFirstGdprPopupReadyToShow : Ioc::IEvent {};

// The user asked to delete personal data.
struct PrivacyPersonalDataDeletingDetected : Ioc::IEvent {};

} // namespace Modules::General::Abstraction
