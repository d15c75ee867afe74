#pragma once

#include "game/shell/Advertising/CustomAdvertisingManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tumblix {

// One analytics parameter value: a text, a 32-bit integer, a float or a flag.
using AnalyticsValue = std::variant<std::string, int, float, bool>;
// Event parameters in the order they are added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The remote settings the game reads, with the reader named beside each.
struct RemoteKeys {
    static constexpr const char* Modes = "modes_1_4_0";      // ModesInfo
    static constexpr const char* Skins = "skins_1_4_0";      // Skins
    static constexpr const char* DailyBonus = "daily_bonus"; // DailyRewards
    static constexpr const char* LuckySpin = "lucky_spin";   // LuckySpin
    static constexpr const char* MatchesBetweenInterstitials = "matches_between_interstitials";  // AdLimiter
    static constexpr const char* MinLevelForInterstitial = "min_level_for_interstitial";         // AdLimiter
    static constexpr const char* InterstitialCooldown = "interstitial_cooldown";                 // AdLimiter
    static constexpr const char* InterstitialDelayAfterVideo = "interstitial_delay_after_video"; // AdLimiter
    static constexpr const char* SuperZubboCost = "super_zubbo_cost"; // SuperZubboConfig
    static constexpr const char* SuperZubboDailyVideoCount =
        "super_zubbo_daily_video_count";                                           // SuperZubboConfig
    static constexpr const char* FreeSkinsLevelUnlock = "free_skins_level_unlock"; // FreeSkin
    static constexpr const char* RateUsLevelUnlock = "rate_us_level_unlock";       // RateUs
};

// What the facade forwards to: the framework's Firebase manager in the running game, a recorder in tests.
class IFirebaseBackend {
public:
    virtual ~IFirebaseBackend() = default;
    virtual int GetRemoteSettingsInt(std::string_view key) = 0;
    virtual std::string GetRemoteSettingsString(std::string_view key) = 0;
    // `parameters` is null for an event without parameters.
    virtual void LogEvent(std::string_view name, const AnalyticsParameters* parameters) = 0;
    virtual void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) = 0;
};

// The game's one road to remote settings and to its own analytics events and user properties. Nothing is
// cached here: integers are read at every call; the callers that parse JSON keep what they parsed.
class Firebase {
public:
    static int GetRemoteSettingsInt(std::string_view key);
    static std::string GetRemoteSettingsString(std::string_view key);
    static void LogEvent(std::string_view name, const AnalyticsParameters* parameters = nullptr);
    static void LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
        LogEvent(name, &parameters);
    }
    static void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);

    // Offered for the advert events; nothing in the game subscribes them (the engine analytics does).
    static void SendAdEvent(CustomAdvertisingManager::AdType type);
    static void SendBannerShowEvent();
    static void SendBannerLoadedEvents(bool isBannerLoaded);

    // Null puts back the default backend, the framework's Firebase manager.
    static void SetBackend(std::shared_ptr<IFirebaseBackend> backend);
    static IFirebaseBackend& Backend();
};

} // namespace Tumblix
