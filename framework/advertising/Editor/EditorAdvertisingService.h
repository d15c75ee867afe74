/*
 * Declares a mock ad service and the three modules it offers. Shared behaviour sits in a class
 * template laid over each module's base class: delayed loading, availability changes and the
 * reaction to a closed advert. The concrete classes add the availability flag and the call that
 * shows their advert on the canvas.
 */
#pragma once

#include "framework/advertising/AdsImplementors.h"
#include "framework/advertising/Editor/AdvertisingEditorSettings.h"

#include <memory>

namespace Modules::Advertising {

// The stand-in ad network of the desktop build: loads after the configured delays and shows its adverts on
// the mock canvas. Supported here, since the desktop has no device ad network.
class EditorAdvertisingServiceImplementor : public IAdvertisingService {
public:
    // Throws std::logic_error for a module without a mock implementor.
    explicit EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings);
    ~EditorAdvertisingServiceImplementor() override;

    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    // Initialize may therefore run on a worker thread, which is why loads are handed to the
    // scheduler.
    bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    // Consent is accepted and ignored.
    void SetUserConsent(bool) override {}
    void Initialize() override;

    bool IsSupportedByCurrentPlatform() const override { return isSupportedByCurrentPlatform; }
    std::string ServiceName() const override { return "editor"; }
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override {
        return supportedAdsModules;
    }
    // Tests start it on the calling thread.
    bool isSupportedByCurrentPlatform = true;

private:
    // Raised by Initialize with this service and Success, before the modules start to load.
    InitializedEvent onServiceInitialized;
    std::shared_ptr<AdvertisingEditorSettings> advertisingEditorSettings;
    // Filled once by the constructor, in the order banner, interstitial, rewarded video. Each
    // module gets a plain pointer to this service.
    std::vector<std::shared_ptr<IEventAds>> supportedAdsModules;
};

// One mock implementor per module; they differ in names and settings only.
template <class Base>
class AdvertisingEditorModuleImplementor : public Base, public IAdsInitializer {
public:
    // Subscribes to the canvas's hide event, and the destructor unsubscribes.
    AdvertisingEditorModuleImplementor(IAdvertisingService* service,
                                       std::shared_ptr<AdvertisingEditorSettings> settings);
    ~AdvertisingEditorModuleImplementor() override;

    void Initialize() override;
    // Marks the advert as available on Success, then lets the base continue.
    void Invoke_OnAdRespond(int delay, AdActionResultType result, const std::string& errorDescription,
                            const std::string& adIdentifier, const std::string& networkName) override;
    // The counterpart for showing: Success takes the availability away.
    void Invoke_OnAdShow(AdActionResultType result, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override;

protected:
    const AdModuleSettings& ModuleSettings() const;
    // Waits the given seconds of real time, then reports a successful load. The mock has no
    // failing load.
    void DelayedLoad(int delay);
    // Receives the hide events of all modules and acts on its own.
    void OnEditorAdHide(AdModule module, AdActionResultType result);
    // Lets the template change the flag without knowing the public setter, whose name differs from
    // module to module.
    virtual void SetAvailable(bool value) = 0;

    std::shared_ptr<AdvertisingEditorSettings> advertisingEditorSettings;
};

class AdvertisingEditorBannerModuleImplementor
    : public AdvertisingEditorModuleImplementor<BannerModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;
    bool IsBannerAvailable() const override { return available; }
    // Writes the same flag as SetAvailable, so a value set from outside lasts until the next
    // successful load or show.
    void SetIsBannerAvailable(bool value) override { available = value; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;

protected:
    void SetAvailable(bool value) override { available = value; }

private:
    // False until the first load delay has passed, so a banner can't be reported as available
    // right after start.
    bool available = false;
};

class AdvertisingEditorInterstitialModuleImplementor
    : public AdvertisingEditorModuleImplementor<InterstitialModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;
    bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) override { available = value; }
    void ShowInterstitial(const std::string& placementName) override;

protected:
    // Reached from the template after a load and after a show, as in the banner class.
    void SetAvailable(bool value) override { available = value; }

private:
    // Kept per module: loading or showing another kind of advert doesn't touch it.
    bool available = false;
};

class AdvertisingEditorRewardedVideoModuleImplementor
    : public AdvertisingEditorModuleImplementor<RewardedVideoModuleImplementor> {
public:
    using AdvertisingEditorModuleImplementor::AdvertisingEditorModuleImplementor;
    bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) override { available = value; }
    // Shows the advert without checking the flag, so callers should ask IsVideoAvailable first.
    void ShowVideo(const std::string& placementName) override;

protected:
    void SetAvailable(bool value) override { available = value; }

private:
    // Goes true after a load, false once the video is shown, and true again after the reload delay
    // that follows its closing.
    bool available = false;
};

} // namespace Modules::Advertising
