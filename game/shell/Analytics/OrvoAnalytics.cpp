/*
 * Turns advert notifications into custom events of the engine's analytics. Initialize subscribes
 * both handlers once; one maps an advert type to an event name, the other reports a banner that
 * finished loading. Both banner paths end in SendBannerShowEvent, so they share one event name.
 */
#include "game/shell/Analytics/OrvoAnalytics.h"

#include "engine/base/ProcessState.h"
#include "platform/desktop/sdk/EngineAnalyticsStandIn.h"

namespace Tumblix {

void OrvoAnalytics::Initialize() {
    // A function-local static registers the reset handler once, however often Initialize runs. The
    // reset clears the flag, so a later Initialize subscribes again.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (initialized) {
            CustomAdvertisingManager::EventAdShow::Unsubscribe(&OrvoAnalytics::SendAdEvent);
            CustomAdvertisingManager::EventBannerLoaded::Unsubscribe(&OrvoAnalytics::SendBannerLoadedEvents);
        }
        initialized = false;
    });
    if (initialized)
        return;
    initialized = true;
    CustomAdvertisingManager::EventAdShow::Subscribe(&OrvoAnalytics::SendAdEvent);
    CustomAdvertisingManager::EventBannerLoaded::Subscribe(&OrvoAnalytics::SendBannerLoadedEvents);
}

void OrvoAnalytics::SendAdEvent(CustomAdvertisingManager::AdType type) {
    switch (type) {
    case CustomAdvertisingManager::AdType::Interstitial:
        Orvo::EngineAnalyticsStandIn::Default().CustomEvent("ironsource_interstitial_show");
        break;
    case CustomAdvertisingManager::AdType::Video:
        Orvo::EngineAnalyticsStandIn::Default().CustomEvent("ironsource_video_show");
        break;
    case CustomAdvertisingManager::AdType::Banner:
        SendBannerShowEvent();
        break;
    }
}

void OrvoAnalytics::SendBannerShowEvent() {
    Orvo::EngineAnalyticsStandIn::Default().CustomEvent("ironsource_banner_show");
}

void OrvoAnalytics::SendBannerLoadedEvents(bool isBannerLoaded) {
    // A successful load while the banner is hidden sends nothing, because nobody sees it yet.
    if (isBannerLoaded && CustomAdvertisingManager::IsBannerShowing())
        SendBannerShowEvent();
}

} // namespace Tumblix
