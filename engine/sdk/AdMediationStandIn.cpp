/*
 * Acts as an advert SDK inside the process, answering from scripted scenarios and consent answers.
 * LoadAd() makes a unit ready, ShowAd() uses that up and marks it showing, and Close(), Reward(),
 * Click() and FailDisplay() then raise the events of a showing unit. Replies to loading, showing
 * and initializing go through Deliver(), which either hands them to a dispatcher or runs them on
 * the spot. Consent comes from a window with two buttons when an engine is set, otherwise from the
 * prepared answer.
 */
#include "engine/sdk/AdMediationStandIn.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <memory>
#include <tuple>

namespace Orvo {

namespace {
std::unique_ptr<AdMediationStandIn>& Holder() {
    static std::unique_ptr<AdMediationStandIn> sdk;
    // The callback destroys the instance, and the next Instance() call builds a new one with
    // default state. References obtained before that no longer hold.
    static const ProcessState::Registration reset = ProcessState::OnReset([] { sdk.reset(); });
    return sdk;
}
} // namespace

AdMediationStandIn& AdMediationStandIn::Instance() {
    auto& holder = Holder();
    if (!holder)
        holder = std::make_unique<AdMediationStandIn>();
    return *holder;
}

// Without a dispatcher the delay is ignored and the call runs before Deliver() returns, so callers
// finish their own state changes first. The calls capture this and are valid only while this
// instance lives.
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
    // With no key set nothing is delivered: the callback never runs and initialized keeps its
    // value.
    if (sdkKey.empty())
        return;
    Deliver(0.0f, [this, onInitialized] {
        initialized = true;
        if (onInitialized)
            onInitialized(configuration);
    });
}

namespace {
UiRect& RectOf(SceneObject& object) {
    if (auto* rect = object.GetComponent<UiRect>())
        return *rect;
    return object.AddComponent<UiRect>();
}
// Both anchors sit on the same point of the parent, so the object's extent comes from size alone.
SceneObject& Box(Engine& engine, const char* name, SceneObject& parent, Vector2 anchor, Vector2 size) {
    SceneObject& object = engine.CreateObject(name, &parent.transform());
    UiRect& rect = RectOf(object);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    return object;
}
UiLabel& Text(Engine& engine, SceneObject& parent, const std::string& text, int size) {
    SceneObject& object = engine.CreateObject("Text", &parent.transform());
    UiRect& rect = RectOf(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    UiLabel& label = object.AddComponent<UiLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetWrap(true);
    label.SetAlignment(UiAlignment::MiddleCenter);
    label.SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    return label;
}
} // namespace

void AdMediationStandIn::AnswerConsentWindow(bool accepted) {
    // Dropping the answers per vendor makes the button pressed count for every vendor, since
    // GetAdditionalConsentStatus() then finds only the default.
    consentAnswer.vendorConsent.clear();
    consentAnswer.defaultVendorConsent = accepted;
    CloseConsentWindow(std::nullopt);
}

void AdMediationStandIn::CloseConsentWindow(std::optional<std::string> error) {
    if (consentWindow) {
        Destroy(*consentWindow);
        consentWindow = nullptr;
    }
    // Closing with an error records nothing new, but consent recorded earlier stays recorded.
    if (!error)
        consentRecorded = true;
    // The callback is taken out and the member cleared before the call, because the callback may
    // open the window again and store a new one, which clearing afterwards would lose.
    auto closed = std::move(onConsentClosed);
    onConsentClosed = nullptr;
    if (closed)
        closed(error);
}

// When the window is built, onClosed waits in onConsentClosed until CloseConsentWindow() runs it.
// Without an engine it is answered through Deliver() from consentAnswer.
void AdMediationStandIn::ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> onClosed) {
    ++cmpShown;
    Engine* engine = consentWindowEngine;
    if (engine && !consentWindow) {
        onConsentClosed = std::move(onClosed);
        SceneObject& root = engine->CreateObject("ConsentWindow");
        // consentWindow is a plain pointer kept across frames, so the window must outlive a scene
        // change that happens while it is open.
        engine->DontDestroyOnLoad(root);
        UiCanvas& canvas = root.AddComponent<UiCanvas>();
        canvas.sortingOrder = 2000;
        root.AddComponent<UiHitTester>();
        SceneObject& shade = Box(*engine, "Shade", root, {0.5f, 0.5f}, {0, 0});
        // Box() left both anchors in the centre with zero size; spreading them to the corners
        // stretches the shade over the whole parent.
        RectOf(shade).SetAnchorMin({0, 0});
        RectOf(shade).SetAnchorMax({1, 1});
        shade.AddComponent<UiImage>().SetColor({0, 0, 0, 0.6f});
        SceneObject& panel = Box(*engine, "Panel", root, {0.5f, 0.5f}, {900, 520});
        panel.AddComponent<UiImage>().SetColor({0.96f, 0.96f, 0.98f, 1.0f});
        SceneObject& message = Box(*engine, "Message", panel, {0.5f, 0.66f}, {800, 260});
        Text(*engine, message,
             "We and our partners use your data to show adverts that suit you and to measure them. "
             "Do you agree?",
             34);
        // The x values are fractions of the 900-wide panel: centres at 648 and 252, so the
        // 300-wide buttons span 498 to 798 and 102 to 402 and leave a gap of 96.
        for (auto [name, label, x, accepted] :
             {std::tuple{"Accept", "Accept", 0.72f, true}, std::tuple{"Refuse", "Refuse", 0.28f, false}}) {
            SceneObject& button = Box(*engine, name, panel, {x, 0.2f}, {300, 100});
            button.AddComponent<UiImage>().SetColor(accepted ? Color{0.2f, 0.6f, 0.3f, 1.0f}
                                                             : Color{0.55f, 0.55f, 0.6f, 1.0f});
            // The init-capture copies the flag, which each button needs because the loop variable
            // is gone by the time of a click.
            button.AddComponent<UiButton>().onClick.Add(
                [this, accepted = accepted] { AnswerConsentWindow(accepted); });
            Text(*engine, button, label, 38).SetColor({1, 1, 1, 1});
        }
        consentWindow = &root;
        return;
    }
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

// Gives no value until consent is recorded. After that a vendor's own entry wins over the default:
// with a default of true and vendor 7 set to false, 7 gives false and any vendor without an entry
// gives true.
std::optional<bool> AdMediationStandIn::GetAdditionalConsentStatus(int vendorId) const {
    if (!consentRecorded)
        return std::nullopt;
    auto found = consentAnswer.vendorConsent.find(vendorId);
    return found == consentAnswer.vendorConsent.end() ? consentAnswer.defaultVendorConsent : found->second;
}

void AdMediationStandIn::LoadAd(Format format, const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    unit.format = format;
    // A new load discards an advert that was ready, so until the reply arrives the unit counts as
    // not loaded.
    unit.loaded = false;
    // Copied, so changing the scenario while the reply is pending does not alter this load.
    const Scenario scenario = ScenarioOf(adUnitId);
    Deliver(scenario.loadDelay, [this, format, adUnitId, scenario] {
        Unit& u = units[adUnitId];
        if (!scenario.fill) {
            CallbacksOf(format).OnLoadFailed(adUnitId,
                                             scenario.loadFailureMessage + " Info: waterfall empty");
            return;
        }
        // Set before OnLoaded so that a listener can call ShowAd() straight from the callback.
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
    // Banners need no earlier load and report neither display nor revenue here.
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
    // One load pays for one show: a second ShowAd() without a new LoadAd() ends in
    // OnDisplayFailed.
    unit.loaded = false;
    unit.showing = true;
    // Copied so that both reports describe the advert being shown, even if the unit is loaded
    // again before they are delivered.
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
    // Cleared before the callback, so a listener that shows the unit again from OnHidden does not
    // have its new state overwritten. A second Close() then does nothing.
    unit.showing = false;
    CallbacksOf(unit.format).OnHidden(adUnitId, unit.info);
}

// Pays only while a rewarded unit is showing, so it has to come before Close(). The unit stays
// showing, and calling again reports another reward.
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

// Ends a show that ShowAd() accepted, reporting a failure in place of OnHidden. A later Close()
// finds the unit no longer showing and stays silent.
void AdMediationStandIn::FailDisplay(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    unit.showing = false;
    CallbacksOf(unit.format).OnDisplayFailed(adUnitId, "Display failed Info: test control");
}

} // namespace Orvo
