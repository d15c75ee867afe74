/*
 * Plays an ad network by driving the mock canvas. The constructor creates one implementor per
 * enabled module, and Initialize reports success and starts their first delayed loads. A finished
 * load makes the module available, and showing its advert takes that away again. When the canvas
 * raises its hide event, the matching module passes the result on and schedules the next load,
 * which closes the cycle.
 */
#include "framework/advertising/Editor/EditorAdvertisingService.h"

#include "framework/advertising/Editor/AdvertisingEditorCanvas.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <stdexcept>

namespace Modules::Advertising {

// Null settings are replaced by defaults. The modules share this one object, so a value changed
// later is seen by all of them.
EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(
    std::shared_ptr<AdvertisingEditorSettings> settings)
    : advertisingEditorSettings(settings ? std::move(settings)
                                         : std::make_shared<AdvertisingEditorSettings>()) {
    // Reads the member, as the parameter has been moved from by now.
    for (AdModule module : advertisingEditorSettings->SupportedModules()) {
        switch (module) {
        case AdModule::Banner:
            supportedAdsModules.push_back(
                std::make_shared<AdvertisingEditorBannerModuleImplementor>(this, advertisingEditorSettings));
            break;
        case AdModule::Interstitial:
            supportedAdsModules.push_back(std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(
                this, advertisingEditorSettings));
            break;
        case AdModule::RewardedVideo:
            supportedAdsModules.push_back(std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(
                this, advertisingEditorSettings));
            break;
        default:
            // SupportedModules yields just the three modules above, so this is reached when a new
            // one is added there without a case here.
            throw std::logic_error(std::string("Module ") + ToString(module) + " not implemented in MoPub");
        }
    }
}

EditorAdvertisingServiceImplementor::~EditorAdvertisingServiceImplementor() = default;

void EditorAdvertisingServiceImplementor::Initialize() {
    onServiceInitialized(this, InitializationStatus::Success);
    // The service event has already been raised at this point, so its listeners run before any
    // module starts loading. The list holds IEventAds pointers, hence the cast: a module that is
    // no IAdsInitializer is passed over.
    for (const auto& module : supportedAdsModules)
        if (auto* initializer = dynamic_cast<IAdsInitializer*>(module.get()))
            initializer->Initialize();
}

template <class Base>
AdvertisingEditorModuleImplementor<Base>::AdvertisingEditorModuleImplementor(
    IAdvertisingService* service, std::shared_ptr<AdvertisingEditorSettings> settings)
    : Base(service), advertisingEditorSettings(std::move(settings)) {
    // Subscribed for the module's whole life, with or without a canvas, since the event is static.
    AdvertisingEditorCanvas::OnEditorAdHide().Add(
        {this, &AdvertisingEditorModuleImplementor::OnEditorAdHide});
}

template <class Base>
AdvertisingEditorModuleImplementor<Base>::~AdvertisingEditorModuleImplementor() {
    // The event outlives the module, so a subscription left behind would call into a destroyed
    // object.
    AdvertisingEditorCanvas::OnEditorAdHide().Remove(
        {this, &AdvertisingEditorModuleImplementor::OnEditorAdHide});
    // A load still waiting captures this and has to be cancelled as well.
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

template <class Base>
const AdModuleSettings& AdvertisingEditorModuleImplementor<Base>::ModuleSettings() const {
    // The module type is asked of the base class, so one template serves all three. The default
    // case stands for RewardedVideo.
    switch (this->GetAdModule()) {
    case AdModule::Banner:
        return advertisingEditorSettings->customBannerSettings;
    case AdModule::Interstitial:
        return advertisingEditorSettings->interstitialModuleSettings;
    default:
        return advertisingEditorSettings->rewardedVideoModuleSettings;
    }
}

template <class Base>
void AdvertisingEditorModuleImplementor<Base>::Initialize() {
    // With the default of 1 the module becomes available about a second after initialization.
    DelayedLoad(ModuleSettings().firstLoadDelay);
}

template <class Base>
void AdvertisingEditorModuleImplementor<Base>::DelayedLoad(int delay) {
    // Called from the worker that starts the service too: the scheduler hands it to the main thread. Real
    // time: a popup that holds the game's clock at 0 must not keep the next advert from loading.
    General::Scheduler::Instance().CallMethodWithDelay(
        this, [this, delay] { Invoke_OnAdRespond(delay, AdActionResultType::Success, "", "", ""); },
        static_cast<float>(delay), true);
}

template <class Base>
void AdvertisingEditorModuleImplementor<Base>::Invoke_OnAdRespond(int delay, AdActionResultType result,
                                                                  const std::string& errorDescription,
                                                                  const std::string& adIdentifier,
                                                                  const std::string&) {
    // Set before the base is called, so code reached from there already finds the advert
    // available. A failed result leaves the flag as it was.
    if (result == AdActionResultType::Success)
        SetAvailable(true);
    // The network name is not passed on: the base receives an empty one.
    Base::Invoke_OnAdRespond(delay, result, errorDescription, adIdentifier, "");
}

template <class Base>
void AdvertisingEditorModuleImplementor<Base>::Invoke_OnAdShow(AdActionResultType result, int delay,
                                                               const std::string& errorDescription,
                                                               const std::string& adIdentifier) {
    // An advert is used up by showing it. The module stays unavailable until the load that follows
    // its hide event.
    if (result == AdActionResultType::Success)
        SetAvailable(false);
    Base::Invoke_OnAdShow(result, delay, errorDescription, adIdentifier);
}

template <class Base>
void AdvertisingEditorModuleImplementor<Base>::OnEditorAdHide(AdModule module, AdActionResultType result) {
    // The canvas raises one event for all modules, so each has to pick out its own.
    if (module != this->GetAdModule())
        return;
    this->Invoke_OnAdHide(result, "", "adIdentifier");
    // With the default reloadDelay of 2, the next advert is ready about two seconds after this one
    // closed, whether it was skipped or watched to the end.
    DelayedLoad(ModuleSettings().reloadDelay);
}

// The template's members are defined in this source file, so other files can link to just the
// instantiations listed here. A module with a new base needs its own line.
template class AdvertisingEditorModuleImplementor<BannerModuleImplementor>;
template class AdvertisingEditorModuleImplementor<InterstitialModuleImplementor>;
template class AdvertisingEditorModuleImplementor<RewardedVideoModuleImplementor>;

void AdvertisingEditorBannerModuleImplementor::ShowBanner(const std::string& placementName) {
    // The canvas calls back on a later scheduler tick, and Invoke_OnAdShow then clears the
    // availability. Until then the module still reports a banner as available.
    AdvertisingEditorCanvas::Instance().ShowBanner(
        placementName, advertisingEditorSettings->customBannerSettings,
        [this](AdActionResultType r, int d, const std::string& e, const std::string& id) {
            Invoke_OnAdShow(r, d, e, id);
        });
}

void AdvertisingEditorBannerModuleImplementor::HideBanner() {
    // Takes the same path as a hot key close: the hide event comes back through OnEditorAdHide and
    // starts the reload. Instance creates the canvas if there is none yet.
    AdvertisingEditorCanvas::Instance().HideAdView(AdModule::Banner, AdActionResultType::Success);
}

// The video settings supply the duration and the close button delay, the module settings the hot
// keys.
void AdvertisingEditorInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    AdvertisingEditorCanvas::Instance().ShowInterstitial(
        placementName, advertisingEditorSettings->videoSettings,
        advertisingEditorSettings->interstitialModuleSettings,
        [this](AdActionResultType r, int d, const std::string& e, const std::string& id) {
            Invoke_OnAdShow(r, d, e, id);
        });
}

void AdvertisingEditorRewardedVideoModuleImplementor::ShowVideo(const std::string& placementName) {
    // The callback reports that the video was shown. Whether it was watched to the end comes
    // later, as Success or Skip in the hide event.
    AdvertisingEditorCanvas::Instance().ShowRewardedVideo(
        placementName, advertisingEditorSettings->videoSettings,
        advertisingEditorSettings->rewardedVideoModuleSettings,
        [this](AdActionResultType r, int d, const std::string& e, const std::string& id) {
            Invoke_OnAdShow(r, d, e, id);
        });
}

} // namespace Modules::Advertising
