/*
 * Declares the tracker that reports advert events and holds the numbering of full-screen adverts.
 * The Send methods are meant to follow an advert from request to show, and the show advances the
 * counter for its module. The counters live in the object, so a second tracker would number its
 * adverts from 1 again.
 */
#pragma once

#include "framework/advertising/AdsImplementors.h"

#include <string>

namespace Modules::Advertising {

// Turns the advert lifecycle into the common advertising analytics events. Banners send only shows, clicks
// and impression data. Main thread only.
class AdAnalyticsTracker {
public:
    // Full-screen adverts watched (and refused) since start; both start at 1.
    int WatchedInterstitialCounter = 1;
    int WatchedRewardVideoCounter = 1;

    static std::string ModuleToType(AdModule module);
    // Interstitials and rewarded videos are numbered apart; any other module gives 0.
    int GetAdCounterByModule(AdModule module) const;
    // SendAdShow already calls this, so calling it as well for the same show would skip a number.
    void UpdateAdCounterByModule(AdModule module);

    void SendAdRequested(IAdvertisingService* service, AdModule adModule, const std::string& adIdentifier);
    void SendAdRespond(IAdvertisingService* service, AdModule adModule, int delay,
                       AdActionResultType responseResultType, const std::string& errorDescription,
                       const std::string& adIdentifier);
    // The module has no influence on the event sent.
    void SendImpressionDataReceive(IAdvertisingService* service, AdModule adModule,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   float revenue);
    void SendAdShow(IAdvertisingService* service, AdModule adModule, AdActionResultType responseResultType,
                    int delay, const std::string& errorDescription, const std::string& adIdentifier,
                    const std::string& placement);
    void SendAdClick(IAdvertisingService* service, AdModule adModule, const std::string& adIdentifier,
                     const std::string& placement);
    void SendAdExpire(IAdvertisingService* service, AdModule adModule, int delay,
                      const std::string& adIdentifier);
    // Also carries the current counter, which tells checks made before a show from those made
    // after it.
    void SendAdAvailabilityCheck(IAdvertisingService* service, AdModule adModule, bool adAvailabilityStatus,
                                 const std::string& placementName, const std::string& errorDescription);
};

} // namespace Modules::Advertising
