#pragma once

#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>

namespace Tumblix {

// The game's advert kinds, results and events, which the analytics already speak of. The advert policy that
// requests adverts and raises these events builds on them.
class CustomAdvertisingManager {
public:
    enum class AdType : std::int32_t { Interstitial = 0, Video = 1, Banner = 2 };
    enum class VideoResult : std::int32_t { NoInternet = 0, NoAds = 1, Viewed = 2, Skipped = 3 };
    enum class InterstitialResult : std::int32_t { NoInternet = 0, NoAds = 1, Showed = 2 };

    struct EventAdShow : Core::GlobalEvent<EventAdShow, AdType> {};
    struct EventAdHide : Core::GlobalEvent<EventAdHide, AdType> {};
    struct EventAdClick : Core::GlobalEvent<EventAdClick, AdType> {};
    struct EventBannerLoaded : Core::GlobalEvent<EventBannerLoaded, bool> {};

    static bool IsBannerShowing() { return isBannerShowing; }

protected:
    static inline bool isBannerShowing = false;
};

} // namespace Tumblix
