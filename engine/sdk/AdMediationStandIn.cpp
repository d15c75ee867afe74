#include "engine/sdk/AdMediationStandIn.h"

#include <memory>

namespace Orvo {

namespace {
std::unique_ptr<AdMediationStandIn>& Holder() {
    static std::unique_ptr<AdMediationStandIn> sdk;
    return sdk;
}
} // namespace

AdMediationStandIn& AdMediationStandIn::Instance() {
    auto& holder = Holder();
    if (!holder)
        holder = std::make_unique<AdMediationStandIn>();
    return *holder;
}

void AdMediationStandIn::ResetForTests() {
    Holder().reset();
}

void AdMediationStandIn::Deliver(float delay, std::function<void()> call) {
    if (dispatcher)
        dispatcher(delay, std::move(call));
    else
        call();
}

const AdMediationStandIn::Scenario& AdMediationStandIn::ScenarioOf(const std::string& adUnitId) const {
    auto found = scenarios.find(adUnitId);
    return found == scenarios.end() ? defaultScenario : found->second;
}

void AdMediationStandIn::InitializeSdk(std::function<void(const Configuration&)> onInitialized) {
    if (sdkKey.empty())
        return;
    Deliver(0.0f, [this, onInitialized] {
        initialized = true;
        if (onInitialized)
            onInitialized(configuration);
    });
}

void AdMediationStandIn::ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> onClosed) {
    ++cmpShown;
    Deliver(0.0f, [this, onClosed] {
        std::optional<std::string> error;
        if (consentAnswer.closesWithError)
            error = "The consent window could not be shown";
        else
            consentRecorded = true;
        if (onClosed)
            onClosed(error);
    });
}

std::optional<bool> AdMediationStandIn::GetAdditionalConsentStatus(int vendorId) const {
    if (!consentRecorded)
        return std::nullopt;
    auto found = consentAnswer.vendorConsent.find(vendorId);
    return found == consentAnswer.vendorConsent.end() ? consentAnswer.defaultVendorConsent : found->second;
}

void AdMediationStandIn::LoadAd(Format format, const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    unit.format = format;
    unit.loaded = false;
    const Scenario scenario = ScenarioOf(adUnitId);
    Deliver(scenario.loadDelay, [this, format, adUnitId, scenario] {
        Unit& u = units[adUnitId];
        if (!scenario.fill) {
            CallbacksOf(format).OnLoadFailed(adUnitId,
                                             scenario.loadFailureMessage + " Info: waterfall empty");
            return;
        }
        u.loaded = true;
        u.info =
            AdInfo{adUnitId,        scenario.networkName, "", adUnitId + "-placement", "creative-" + adUnitId,
                   scenario.revenue};
        CallbacksOf(format).OnLoaded(adUnitId, u.info);
    });
}

void AdMediationStandIn::ShowAd(Format format, const std::string& adUnitId, const std::string& placement) {
    Unit& unit = units[adUnitId];
    unit.format = format;
    unit.info.placement = placement;
    if (format == Format::Banner) {
        unit.showing = true;
        return;
    }
    if (!unit.loaded) {
        Deliver(0.0f, [this, format, adUnitId] {
            CallbacksOf(format).OnDisplayFailed(adUnitId, "Advert not ready Info: show before load");
        });
        return;
    }
    unit.loaded = false;
    unit.showing = true;
    AdInfo info = unit.info;
    Deliver(0.0f, [this, format, adUnitId, info] {
        CallbacksOf(format).OnDisplayed(adUnitId, info);
        CallbacksOf(format).OnRevenuePaid(adUnitId, info);
    });
}

void AdMediationStandIn::HideBanner(const std::string& adUnitId) {
    units[adUnitId].showing = false;
}

bool AdMediationStandIn::IsShowing(const std::string& adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() && found->second.showing;
}

void AdMediationStandIn::Close(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    unit.showing = false;
    CallbacksOf(unit.format).OnHidden(adUnitId, unit.info);
}

void AdMediationStandIn::Reward(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (unit.showing && unit.format == Format::Rewarded)
        CallbacksOf(unit.format).OnRewardReceived(adUnitId, unit.info);
}

void AdMediationStandIn::Click(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (unit.showing)
        CallbacksOf(unit.format).OnClicked(adUnitId, unit.info);
}

void AdMediationStandIn::FailDisplay(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    unit.showing = false;
    CallbacksOf(unit.format).OnDisplayFailed(adUnitId, "Display failed Info: test control");
}

} // namespace Orvo
