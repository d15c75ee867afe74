#pragma once

#include "engine/json/Json.h"
#include "framework/advertising/AdsImplementors.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Modules::Max {

using Advertising::AdModule;

// Settings of the mediation SDK and its ad units.
struct NxMaxSettings {
    enum class BannerPositionType {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };
    // A placeholder key of the desktop stand-in; the shipped key is set in the settings, never in code paths.
    std::string SdkKey = "desktop-stand-in-sdk-key";
    std::string AmazonAppId;
    bool IsBannerEnabled = true;
    std::string BannerId = "banner-unit";
    std::string AmazonBannerSlotId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId = "interstitial-unit";
    std::string AmazonInterstitialSlotId;
    bool IsRewardedEnabled = true;
    std::string RewardedId = "rewarded-unit";
    std::string AmazonRewardedSlotId;
    BannerPositionType BannerPosition = BannerPositionType::BottomCenter;
    int PhoneBannerWidth = 320;
    int TabletBannerWidth = 728;
    bool EnableAdaptiveBanners = false;
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    bool IsLduModeEnabled = true;
    bool IsNonDefaultAdaptersInUse = false;
    std::vector<std::string> AdaptersOverride;
    std::vector<std::string> ConsentApiClasses = {
        "Modules.Firebase.FirebaseManager", "Modules.Adjust.NxAdjustManager", "Modules.Max.NxMaxManager"};

    static const std::vector<std::string>& DefaultAdapters();
    const std::vector<std::string>& EnabledAdapters() const {
        return IsNonDefaultAdaptersInUse ? AdaptersOverride : DefaultAdapters();
    }
    // The one settings record; none until set (tests set it; the launch reads the "NxMaxSettings" asset).
    static std::shared_ptr<NxMaxSettings>& Instance();
    static bool IsAdapterEnabled(const std::string& adapterName);

    ORVO_JSON_FIELDS(NxMaxSettings, SdkKey, AmazonAppId, IsBannerEnabled, BannerId, AmazonBannerSlotId,
                     IsInterstitialEnabled, InterstitialId, AmazonInterstitialSlotId, IsRewardedEnabled,
                     RewardedId, AmazonRewardedSlotId, BannerPosition, PhoneBannerWidth, TabletBannerWidth,
                     EnableAdaptiveBanners, ForceBanners, ShouldStopAutoRefreshOnAdExpand, IsLduModeEnabled,
                     IsNonDefaultAdaptersInUse, AdaptersOverride, ConsentApiClasses)
};

// One SDK wrapper that takes a consent decision: the operations the privacy service calls on each name of
// NxMaxSettings::ConsentApiClasses. The analytics facades register themselves under their names.
class IConsentReceiver {
public:
    virtual ~IConsentReceiver() = default;
    // Empty when the wrapper has no vendor id.
    virtual std::string GetVendorId() const = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
};

struct ConsentReceivers {
    static void Register(const std::string& className, std::shared_ptr<IConsentReceiver> receiver);
    static void Unregister(const std::string& className);
    static std::shared_ptr<IConsentReceiver> Find(const std::string& className);
};

// Keeps the consent flag of the mediation SDK and opens its debugger.
class NxMaxManager {
public:
    static constexpr const char* ClassName = "Modules.Max.NxMaxManager";
    static bool HasUserConsent();
    static void SetUserConsent(bool isConsentAvailable);
    static void ShowMediationDebugger();
    // Registers the manager as a consent receiver and hands the SDK's callbacks to the main thread.
    static void Install();
};

struct MaxUtils {
    static void Initialize();
    // The impression-revenue record as JSON text.
    static std::string GetRevenueInfo(AdModule adModule, const Orvo::AdMediationStandIn::AdInfo& adInfo);
};

} // namespace Modules::Max
