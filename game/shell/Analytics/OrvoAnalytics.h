#pragma once

#include "game/shell/Advertising/CustomAdvertisingManager.h"

namespace Tumblix {

// Forwards the game's advert shows to the engine's own analytics service as custom events.
class OrvoAnalytics {
public:
    // Once, from the start routine.
    static void Initialize();
    static void SendAdEvent(CustomAdvertisingManager::AdType type);
    static void SendBannerShowEvent();
    static void SendBannerLoadedEvents(bool isBannerLoaded);

private:
    static inline bool initialized = false;
};

} // namespace Tumblix
