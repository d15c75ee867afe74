#pragma once

#include "framework/advertising/AdvertisingManager.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tumblix {

// The game's advertising manager: the framework's manager, started by the initialisation queue, with simple
// static calls for rewarded videos, interstitials and the banner, its results in the game's own enums and a
// global event for every show, hide and click. Main thread only.
class CustomAdvertisingManager : public Modules::Advertising::AdvertisingManager {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using AdActionResultType = Modules::Advertising::AdActionResultType;

    enum class AdType : std::int32_t { Interstitial = 0, Video = 1, Banner = 2 };
    enum class VideoResult : std::int32_t { NoInternet = 0, NoAds = 1, Viewed = 2, Skipped = 3 };
    enum class InterstitialResult : std::int32_t { NoInternet = 0, NoAds = 1, Showed = 2 };

    static constexpr const char* AD_PLACEMENT_NAME = "Default";
    static constexpr const char* BANNER_LOCK_REASON_LEVEL_FINISH = "banner_lock_level_finish";
    static constexpr const char* BANNER_LOCK_REASON_PAUSE_UI = "banner_lock_pause_ui";
    static constexpr const char* BANNER_LOCK_REASON_SUPER_ZUBBO_POPUP = "banner_lock_super_zubbo_popup";

    struct EventAdShow : Core::GlobalEvent<EventAdShow, AdType> {};
    struct EventAdHide : Core::GlobalEvent<EventAdHide, AdType> {};
    struct EventAdClick : Core::GlobalEvent<EventAdClick, AdType> {};
    struct EventBannerLoaded : Core::GlobalEvent<EventBannerLoaded, bool> {};

    ~CustomAdvertisingManager() override;

    void
    Initialize(const std::vector<std::shared_ptr<Modules::Advertising::IAdvertisingService>>& adServices,
               std::shared_ptr<Modules::Advertising::IAdvertisingNecessaryInfo> advertisingInfo,
               const std::vector<std::shared_ptr<Modules::Advertising::IAdvertisingAbTestData>>& abTestData,
               const std::vector<Modules::Advertising::AdAvailabilityParameter>& adAvailabilityParameters,
               const std::vector<Modules::Advertising::AdPlacementModel>& advertisingPlacements) override;

    static bool IsBannerShowing() { return isBannerShowing; }
    static bool IsVideoAvailable();
    // `result` receives exactly one answer; `onClick` runs for clicks while the show is open.
    static void ShowVideo(std::function<void(VideoResult)> result, std::function<void()> onClick = {});
    static void ShowInterstitial(std::function<void(InterstitialResult)> result,
                                 std::function<void()> onClick = {});
    static void ShowBanner();
    static void HideBanner();
    static void LockBanner(const std::string& reason);
    static void UnlockBanner(const std::string& reason);

    // The manager the static calls use: the registered advertising manager, or the one set in its place.
    static Modules::Advertising::AdvertisingManager* Manager();
    static void SetInstance(std::shared_ptr<Modules::Advertising::AdvertisingManager> manager);

protected:
    static inline bool isBannerShowing = false;

private:
    static void RegisterReset();
    static VideoResult ToVideoResult(AdActionResultType answer);
    static InterstitialResult ToInterstitialResult(AdActionResultType answer);
    void OnAdClickHandler(AdModule module);
    void OnAdRespondHandler(AdModule module, AdActionResultType result);
    static void Level_OnLoaded(GameMode mode, int index);
    static void Level_OnFinish(Level::LevelEvents::FinishType finish);

    static inline std::function<void(VideoResult)> onVideoFinished;
    static inline std::function<void()> onVideoClicked;
    static inline std::function<void(InterstitialResult)> onInterstitialFinished;
    static inline std::function<void()> onInterstitialClicked;
    static inline bool shouldShowBanner = false;
    static inline std::shared_ptr<Modules::Advertising::AdvertisingManager> testInstance;
    bool subscribed = false;
};

} // namespace Tumblix
