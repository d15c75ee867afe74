/*
 * Translates each step of an advert's life into a CommonEvents call, turning service, module and
 * result into strings on the way. Requests, responses, expiries and availability checks drop
 * banners before anything is sent. Two running counters number the full-screen adverts: the events
 * read the current number, and SendAdShow alone moves it on, after its own event has gone out.
 */
#include "framework/advertising/AdAnalyticsTracker.h"

#include "framework/advertising/AdvertisingSettings.h"
#include "framework/analytics/CommonEvents.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::Advertising {

using Analytics::CommonEvents;

namespace {
// A null service is reported under an empty name, so callers may send events before a service is
// chosen.
std::string NameOf(IAdvertisingService* service) {
    return service ? service->ServiceName() : std::string();
}
} // namespace

// These strings go into the events as they are, so changing one changes the reported data. Note
// that RewardedVideo is sent as "video".
std::string AdAnalyticsTracker::ModuleToType(AdModule module) {
    switch (module) {
    case AdModule::None:
        return "None";
    case AdModule::Banner:
        return "banner";
    case AdModule::Interstitial:
        return "interstitial";
    case AdModule::RewardedVideo:
        return "video";
    }
    // Reached for a value outside the enumeration; the cases have no default.
    return {};
}

// Gives the number of the advert now in progress, not of those finished: before the first show it
// is 1. Modules without a counter give 0.
int AdAnalyticsTracker::GetAdCounterByModule(AdModule module) const {
    if (module == AdModule::RewardedVideo)
        return WatchedRewardVideoCounter;
    if (module == AdModule::Interstitial)
        return WatchedInterstitialCounter;
    return 0;
}

void AdAnalyticsTracker::UpdateAdCounterByModule(AdModule module) {
    if (module == AdModule::RewardedVideo)
        ++WatchedRewardVideoCounter;
    else if (module == AdModule::Interstitial)
        ++WatchedInterstitialCounter;
}

// Reads the counter without moving it, so the request, the response and the show that follow one
// another carry the same number.
void AdAnalyticsTracker::SendAdRequested(IAdvertisingService* service, AdModule adModule,
                                         const std::string& adIdentifier) {
    if (adModule == AdModule::Banner)
        return;
    CommonEvents::SendAdRequest(NameOf(service), ModuleToType(adModule), adIdentifier,
                                GetAdCounterByModule(adModule));
}

void AdAnalyticsTracker::SendAdRespond(IAdvertisingService* service, AdModule adModule, int delay,
                                       AdActionResultType responseResultType,
                                       const std::string& errorDescription, const std::string& adIdentifier) {
    if (adModule == AdModule::Banner)
        return;
    CommonEvents::SendAdRespond(NameOf(service), ModuleToType(adModule), delay, ToString(responseResultType),
                                errorDescription, adIdentifier, GetAdCounterByModule(adModule));
}

// The module is ignored, and banners are let through.
void AdAnalyticsTracker::SendImpressionDataReceive(IAdvertisingService* service, AdModule,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, float revenue) {
    CommonEvents::SendImpressionData(NameOf(service), impressionJsonData, adIdentifier, revenue);
}

void AdAnalyticsTracker::SendAdShow(IAdvertisingService* service, AdModule adModule,
                                    AdActionResultType responseResultType, int delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) {
    // Sent before the counter moves: the first interstitial show reports 1, and a request made
    // after it reports 2.
    CommonEvents::SendAdShow(NameOf(service), ModuleToType(adModule), ToString(responseResultType), delay,
                             errorDescription, adIdentifier, placement, GetAdCounterByModule(adModule));
    // If the registered service is absent or of another type the cast gives null, and the
    // optimization event is skipped.
    auto settings = std::dynamic_pointer_cast<AdvertisingManagerSettings>(
        General::Services::GetService<General::Abstraction::IAdvertisingManagerSettings>());
    if (settings && settings->ShouldSendMarketingOptimizationEvents)
        CommonEvents::SendAdShowOptimizationEvent(adModule);
    // Runs whatever the result type was, so a failed show uses up a number as well.
    UpdateAdCounterByModule(adModule);
}

void AdAnalyticsTracker::SendAdClick(IAdvertisingService* service, AdModule adModule,
                                     const std::string& adIdentifier, const std::string& placement) {
    // Clicks carry no counter: by now the show may already have moved it on to the next advert.
    CommonEvents::SendAdClick(NameOf(service), ModuleToType(adModule), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(IAdvertisingService* service, AdModule adModule, int delay,
                                      const std::string& adIdentifier) {
    if (adModule == AdModule::Banner)
        return;
    CommonEvents::SendAdExpire(NameOf(service), ModuleToType(adModule), delay, adIdentifier);
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(IAdvertisingService* service, AdModule adModule,
                                                 bool adAvailabilityStatus, const std::string& placementName,
                                                 const std::string& errorDescription) {
    if (adModule == AdModule::Banner)
        return;
    CommonEvents::SendAdAvailabilityCheck(NameOf(service), ModuleToType(adModule), adAvailabilityStatus,
                                          placementName, errorDescription, GetAdCounterByModule(adModule));
}

} // namespace Modules::Advertising
