/*
 * Holds the values that tune the mock adverts and maps them to and from JSON.
 * AdvertisingEditorSettings groups one settings struct per module with the timing shared by
 * full-screen adverts. Load delays and hot keys come from the common base, and the small accessors
 * resolve switches and fallbacks so that layout code gets plain numbers.
 */
#pragma once

#include "engine/input/KeyId.h"
#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Vector2.h"
#include "framework/advertising/AdsImplementors.h"

#include <vector>

namespace Modules::Advertising {

// A key that closes the showing advert, and the result reported for it.
struct AdCloseStatusHotKey {
    Orvo::KeyId hotkey = Orvo::KeyId::Escape;
    AdActionResultType closeResultType = AdActionResultType::Success;
    ORVO_JSON_FIELDS(AdCloseStatusHotKey, hotkey, closeResultType)
};

struct AdModuleSettings {
    virtual ~AdModuleSettings() = default;
    // Both delays are in seconds: this one runs from initialization to the first load, reloadDelay
    // from the closing of an advert to the next load.
    int firstLoadDelay = 1;
    int reloadDelay = 2;
    // One default hot key; sized rather than list-built, as GCC 12 warns on the list's backing array.
    std::vector<AdCloseStatusHotKey> hotKeys = std::vector<AdCloseStatusHotKey>(1);
    // Ties the settings to one AdModule flag, which SupportedModules tests against the mask.
    virtual AdModule ModuleType() const = 0;
};

struct InterstitialSettings : AdModuleSettings {
    AdModule ModuleType() const override { return AdModule::Interstitial; }
    // The base has no field list of its own, so its fields are named again in each derived struct.
    // A new base field has to be added to all three lists.
    ORVO_JSON_FIELDS(InterstitialSettings, firstLoadDelay, reloadDelay, hotKeys)
};
struct RewardedVideoSettings : AdModuleSettings {
    AdModule ModuleType() const override { return AdModule::RewardedVideo; }
    ORVO_JSON_FIELDS(RewardedVideoSettings, firstLoadDelay, reloadDelay, hotKeys)
};

struct CustomBannerSettings : AdModuleSettings {
    enum class BannerSizeType {
        // Explicit numbers keep each value the same when entries are reordered.
        BannerType_320x50 = 0,
        BannerType_300x250 = 1,
        BannerType_728x90 = 2,
        BannerType_160x600 = 3,
        BannerType_Custom = 4
    };
    enum class BannerPosition {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5
    };
    // The number of a device entry is its density. None and Custom are markers, and
    // CurrentDeviceDPI never returns their numbers as such.
    enum class DeviceDPI {
        None = 0,
        Iphone5 = 326,
        Iphone7Plus = 401,
        IphoneX = 463,
        IphoneXr = 324,
        IphoneXsMax = 456,
        SamsungS8 = 568,
        XiaomiRN5 = 403,
        Custom = 465
    };

    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    // Used with BannerType_Custom alone, before the density factor. The default of zero gives a
    // banner without size.
    Orvo::Vector2 customBannerSize{0.0f, 0.0f};
    bool useNotchArea = true;
    float notchAreaSize = 63.0f;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44.0f;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    int customDeviceDPI = 0;

    AdModule ModuleType() const override { return AdModule::Banner; }
    // Gives 0 when switched off, so the layout can add it without asking.
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0.0f; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0.0f; }
    // Custom and None use the custom density when given, else 463.
    int CurrentDeviceDPI() const {
        if (currentDeviceDPI != DeviceDPI::Custom && currentDeviceDPI != DeviceDPI::None)
            return static_cast<int>(currentDeviceDPI);
        // Custom with a density of 320 returns 320, and with 0 it falls back to 463, the same as
        // IphoneX.
        return customDeviceDPI != 0 ? customDeviceDPI : 463;
    }
    ORVO_JSON_FIELDS(CustomBannerSettings, firstLoadDelay, reloadDelay, hotKeys, sizeType, position,
                     customBannerSize, useNotchArea, notchAreaSize, useHomeButtonArea, homeButtonAreaSize,
                     currentDeviceDPI, customDeviceDPI)
};

// With the defaults an interstitial gets its close button after 5 seconds, with 10 left, and
// closing it by that button reports Skip until all 15 have passed.
struct VideoSettings {
    float fullScreenAdDuration = 15.0f;
    float interstitialCloseButtonDelay = 5.0f;
    bool shouldUseUnscaledDeltaTime = false;
    ORVO_JSON_FIELDS(VideoSettings, fullScreenAdDuration, interstitialCloseButtonDelay,
                     shouldUseUnscaledDeltaTime)
};

// Tuning of the mock adverts: the "AdvertisingEditorSettings" settings asset.
struct AdvertisingEditorSettings {
    // A bit mask: taking a flag out means no implementor is created for that module.
    AdModule supportedModules = AdModule::RewardedVideo | AdModule::Interstitial | AdModule::Banner;
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;

    // Banner, Interstitial, RewardedVideo, those switched on.
    std::vector<AdModule> SupportedModules() const {
        std::vector<AdModule> modules;
        // The casts give the list one element type, as the three structs differ. The order here is
        // the order of the result.
        for (const AdModuleSettings* settings :
             {static_cast<const AdModuleSettings*>(&customBannerSettings),
              static_cast<const AdModuleSettings*>(&interstitialModuleSettings),
              static_cast<const AdModuleSettings*>(&rewardedVideoModuleSettings)})
            if ((supportedModules & settings->ModuleType()) != AdModule::None)
                modules.push_back(settings->ModuleType());
        return modules;
    }
    ORVO_JSON_FIELDS(AdvertisingEditorSettings, supportedModules, customBannerSettings, videoSettings,
                     interstitialModuleSettings, rewardedVideoModuleSettings)
};

} // namespace Modules::Advertising
