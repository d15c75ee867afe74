#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "framework/advertising/Editor/AdvertisingEditorSettings.h"

#include <functional>
#include <map>
#include <string>

namespace Orvo {
class UiButton;
class UiLabel;
class UiRect;
class SceneObject;
} // namespace Orvo

namespace Modules::Advertising {

class SimpleTimer {
public:
    SimpleTimer() = default;
    SimpleTimer(float duration, std::function<void()> callback) { ResetTimer(duration, std::move(callback)); }
    // A zero duration with a callback calls it at once.
    void ResetTimer(float duration, std::function<void()> callback = {});
    void CustomUpdate(float step);
    float RemainingTime = 0.0f;

private:
    std::function<void()> completeCallback;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct BannerViewSettings {
    Orvo::Vector2 size;
    Orvo::Vector2 anchor;
    Orvo::Vector2 positionShift;
};

// The labelled rectangle where a real banner would sit.
class BannerView {
public:
    static constexpr const char* bannerDescription = "BANNER: {0}";
    Orvo::UiRect* viewRect = nullptr;
    Orvo::UiLabel* viewText = nullptr;
    Orvo::SceneObject* view = nullptr;

    void Show(const CustomBannerSettings& bannerSettings, const std::string& placementName);
    void Hide();
    bool IsShowing() const;
    static BannerViewSettings
    GetBannerSettings(const CustomBannerSettings& bannerSettings,
                      ScreenOrientation orientation = ScreenOrientation::LandscapeLeft);
    static int GetBannerSizeMultiplier(int currentDeviceDPI);
    static Orvo::Vector2 GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings,
                                               ScreenOrientation orientation);
};

// The one canvas the mock adverts show on: a banner rectangle, or a full-screen panel naming the module and
// placement with a countdown and a close button. Built in code on first use, kept across scene switches.
class AdvertisingEditorCanvas : public Orvo::Behaviour {
public:
    using ShowCallback = std::function<void(AdActionResultType, int, const std::string&, const std::string&)>;

    // Raised on the next scheduler tick after an advert was closed.
    static Orvo::MulticastDelegate<AdModule, AdActionResultType>& OnEditorAdHide();
    // The live canvas, made when missing (needs a running engine).
    static AdvertisingEditorCanvas& Instance();
    static AdvertisingEditorCanvas* InstanceIfExist();

    void ShowBanner(const std::string& placementName, const CustomBannerSettings& bannerSettings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                          const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                           const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void HideAdView(AdModule module, AdActionResultType resultStatus);
    bool IsAdModuleShowing(AdModule module) const;
    void ChangeCloseButtonActivity(bool isActive);
    void CloseButton_OnClick();
    void CheckHotkeys();

    Orvo::UiButton* closeButton = nullptr;
    BannerView bannerView;
    Orvo::SceneObject* fullScreenAdView = nullptr;
    Orvo::UiLabel* fullScreenAdText = nullptr;
    Orvo::UiLabel* timerText = nullptr;
    Orvo::UiLabel* placementText = nullptr;

    const SimpleTimer& Timer() const { return timer; }
    bool IsCloseButtonActive() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFullScreen(AdModule module, const std::string& placementName, const VideoSettings& videoSettings,
                        const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void Build();

    SimpleTimer timer;
    SimpleTimer interstitialCloseButtonTimer;
    AdModule currentModule = AdModule::None;
    std::map<AdModule, std::vector<AdCloseStatusHotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;
};

} // namespace Modules::Advertising
