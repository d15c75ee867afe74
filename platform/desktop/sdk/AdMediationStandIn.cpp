/*
 * Moves each ad unit through load, show and close by the flags in units, and reports the steps
 * through the callbacks of the unit's format. LoadAd raises loaded, ShowAd trades it for showing,
 * and Close or FailDisplay clears showing. SDK answers pass through Deliver, so they come later
 * with a dispatcher and inside the call without one. With an engine set, adverts and the consent
 * question are windows built here, and AdvertWindowClock ends an advert through PlayToEnd. Consent
 * answers sit in consentAnswer, are written to Prefs, and are read back at the first query.
 */
#include "platform/desktop/sdk/AdMediationStandIn.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

namespace Orvo {

namespace {
// A process reset drops the instance and the next Instance() builds a new one with default
// settings, so a reference kept across a reset dangles.
std::unique_ptr<AdMediationStandIn>& Holder() {
    static std::unique_ptr<AdMediationStandIn> sdk;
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

// Without a dispatcher the delay is ignored and the call runs before Deliver returns, so callers
// finish their own state changes first.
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

// With an empty key the callback is not called at all. Otherwise initialized is set first, so the
// callback already sees IsInitialized() as true.
void AdMediationStandIn::InitializeSdk(std::function<void(const Configuration&)> onInitialized) {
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
// Both anchors are one point, a fraction of the parent, so the box keeps its size whatever the
// parent's: {0.5, 0.62} with {1000, 200} is a 1000 by 200 box tied to a point halfway across the
// parent.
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

// Counts the advert window down on real time, so a game paused by its popups still sees the advert end.
class AdvertWindowClock : public Behaviour {
public:
    AdMediationStandIn* sdk = nullptr;
    std::string adUnitId;
    float remaining = 0.0f;
    UiLabel* label = nullptr;

    void Show() {
        // Rounds up, so 4.2 seconds left reads 5 s and 0.3 reads 1 s.
        if (label)
            label->SetText("Ends in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s");
    }
    void Update() override {
        if (!sdk)
            return;
        remaining -= Time::unscaledDeltaTime();
        if (remaining > 0.0f) {
            Show();
            return;
        }
        remaining = 0.0f;
        AdMediationStandIn* owner = sdk;
        // Cleared before the call, so the countdown ends the advert once even if Update runs again
        // before the window is gone.
        sdk = nullptr;
        owner->PlayToEnd(adUnitId);
    }
};

void AdMediationStandIn::SetAdvertWindowEngine(Engine* engine) {
    // The window belongs to the old engine, which destroys it.
    advertWindow = nullptr;
    advertClock = nullptr;
    advertWindowEngine = engine;
}

float AdMediationStandIn::AdvertWindowRemaining() const {
    return advertClock ? advertClock->remaining : 0.0f;
}

// Needs advertWindowEngine, which ShowAd checks. An earlier window is taken down first, since the
// two pointers can track only one.
void AdMediationStandIn::OpenAdvertWindow(const std::string& adUnitId, float duration) {
    CloseAdvertWindow();
    Engine& engine = *advertWindowEngine;
    SceneObject& root = engine.CreateObject("AdvertWindow");
    engine.DontDestroyOnLoad(root);
    UiCanvas& canvas = root.AddComponent<UiCanvas>();
    canvas.sortingOrder = 1900;
    root.AddComponent<UiHitTester>();
    SceneObject& shade = Box(engine, "Shade", root, {0.5f, 0.5f}, {0, 0});
    RectOf(shade).SetAnchorMin({0, 0});
    RectOf(shade).SetAnchorMax({1, 1});
    shade.AddComponent<UiImage>().SetColor({0.05f, 0.05f, 0.1f, 0.92f});
    const Unit& unit = units[adUnitId];
    SceneObject& title = Box(engine, "Title", root, {0.5f, 0.62f}, {1000, 200});
    Text(engine, title,
         std::string(unit.format == Format::Rewarded ? "Rewarded video" : "Interstitial") + " advert\n" +
             unit.info.networkName + " - " +
             (unit.info.placement.empty() ? "no placement" : unit.info.placement),
         44)
        .SetColor({1, 1, 1, 1});
    SceneObject& countdown = Box(engine, "Countdown", root, {0.5f, 0.45f}, {600, 80});
    UiLabel& countdownLabel = Text(engine, countdown, "", 36);
    countdownLabel.SetColor({0.9f, 0.9f, 0.6f, 1});
    SceneObject& close = Box(engine, "Close", root, {0.92f, 0.9f}, {160, 90});
    close.AddComponent<UiImage>().SetColor({0.55f, 0.55f, 0.6f, 1.0f});
    // A click goes to Close without passing Reward, so closing early earns nothing. The unit name
    // is captured by value because the click comes after this method has returned.
    close.AddComponent<UiButton>().onClick.Add([this, adUnitId] { Close(adUnitId); });
    Text(engine, close, "Close", 34).SetColor({1, 1, 1, 1});
    // The clock sits on the window's root so that it goes with the window. Show() fills the empty
    // label before the first Update.
    AdvertWindowClock& clock = root.AddComponent<AdvertWindowClock>();
    clock.sdk = this;
    clock.adUnitId = adUnitId;
    clock.remaining = duration;
    clock.label = &countdownLabel;
    clock.Show();
    advertWindow = &root;
    advertClock = &clock;
}

void AdMediationStandIn::CloseAdvertWindow() {
    // Detached first, so an Update that still reaches the clock returns without ending an advert.
    if (advertClock)
        advertClock->sdk = nullptr;
    if (advertWindow)
        Destroy(*advertWindow);
    advertWindow = nullptr;
    advertClock = nullptr;
}

// The countdown and the headless path both end here. An advert closed meanwhile is skipped and
// gives no reward. Reward must come before Close, since it ignores a unit that is not showing.
void AdMediationStandIn::PlayToEnd(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    if (unit.format == Format::Rewarded)
        Reward(adUnitId);
    Close(adUnitId);
}

// Clearing the per-vendor answers lets the default decide for every vendor: if vendor 7 was set to
// false, Accept leaves an empty map and a default of true, so 7 then reads true.
void AdMediationStandIn::AnswerConsentWindow(bool accepted) {
    consentAnswer.vendorConsent.clear();
    consentAnswer.defaultVendorConsent = accepted;
    CloseConsentWindow(std::nullopt);
}

void AdMediationStandIn::CloseConsentWindow(std::optional<std::string> error) {
    if (consentWindow) {
        Destroy(*consentWindow);
        consentWindow = nullptr;
    }
    // Recorded before the callback runs, so the callback can already query the new answers. An
    // error skips this and leaves the recorded ones as they were.
    if (!error)
        RecordConsent();
    // Moved out and cleared before the call, so a callback that opens the window again does not
    // have its new onConsentClosed wiped afterwards.
    auto closed = std::move(onConsentClosed);
    onConsentClosed = nullptr;
    if (closed)
        closed(error);
}

void AdMediationStandIn::ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> onClosed) {
    ++cmpShown;
    Engine* engine = consentWindowEngine;
    if (engine && !consentWindow) {
        onConsentClosed = std::move(onClosed);
        SceneObject& root = engine->CreateObject("ConsentWindow");
        engine->DontDestroyOnLoad(root);
        UiCanvas& canvas = root.AddComponent<UiCanvas>();
        canvas.sortingOrder = 2000;
        root.AddComponent<UiHitTester>();
        SceneObject& shade = Box(*engine, "Shade", root, {0.5f, 0.5f}, {0, 0});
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
        // The x values are fractions of the 900-wide panel: 0.28 and 0.72 lie at 252 and 648, 396
        // apart, which leaves 96 between two 300-wide buttons.
        for (auto [name, label, x, accepted] :
             {std::tuple{"Accept", "Accept", 0.72f, true}, std::tuple{"Refuse", "Refuse", 0.28f, false}}) {
            SceneObject& button = Box(*engine, name, panel, {x, 0.2f}, {300, 100});
            button.AddComponent<UiImage>().SetColor(accepted ? Color{0.2f, 0.6f, 0.3f, 1.0f}
                                                             : Color{0.55f, 0.55f, 0.6f, 1.0f});
            button.AddComponent<UiButton>().onClick.Add(
                [this, accepted = accepted] { AnswerConsentWindow(accepted); });
            Text(*engine, button, label, 38).SetColor({1, 1, 1, 1});
        }
        consentWindow = &root;
        return;
    }
    // consentAnswer is read when the delivered call runs, so a change made after the request still
    // counts.
    Deliver(0.0f, [this, onClosed] {
        std::optional<std::string> error;
        if (consentAnswer.closesWithError)
            error = "The consent window could not be shown";
        else
            RecordConsent();
        if (onClosed)
            onClosed(error);
    });
}

// Also marks the answers as loaded, so LoadRecordedConsent does not later replace them with older
// stored text.
void AdMediationStandIn::RecordConsent() {
    consentRecorded = true;
    consentLoaded = true;
    OrderedJson vendors = OrderedJson::object();
    // JSON object keys are strings: vendor 7 refused under a default of true is stored as
    // {"default":true,"vendors":{"7":false}}.
    for (const auto& [id, accepted] : consentAnswer.vendorConsent)
        vendors[std::to_string(id)] = accepted;
    OrderedJson stored = {{"default", consentAnswer.defaultVendorConsent}, {"vendors", vendors}};
    Prefs::SetString(ConsentAnswersKey, stored.dump());
}

// The flag is set before parsing, so unreadable text is parsed and logged once per instance, not
// at each query. The fields changed here are mutable because const queries trigger the load.
void AdMediationStandIn::LoadRecordedConsent() const {
    if (consentLoaded)
        return;
    consentLoaded = true;
    if (consentRecorded || !Prefs::HasKey(ConsentAnswersKey))
        return;
    try {
        Json stored = ParseJson(Prefs::GetString(ConsentAnswersKey));
        // Filled apart from consentAnswer, so an exception halfway, such as a vendor key that is
        // not a number, leaves the current answers untouched. closesWithError is not stored and
        // keeps its value.
        ConsentAnswer answer;
        answer.defaultVendorConsent = stored.at("default").get<bool>();
        for (const auto& [id, accepted] : stored.at("vendors").items())
            answer.vendorConsent[std::stoi(id)] = accepted.get<bool>();
        consentAnswer.vendorConsent = std::move(answer.vendorConsent);
        consentAnswer.defaultVendorConsent = answer.defaultVendorConsent;
        consentRecorded = true;
    } catch (const std::exception& error) {
        // Unreadable answers count as none: the player is asked again. The text stays for a look.
        Log::Warning(std::string("The stored consent answers cannot be read: ") + error.what());
    }
}

void AdMediationStandIn::SetDataProcessingOptions(std::vector<std::string> options, int country, int state) {
    dataProcessingOptions = std::move(options);
    dataProcessingCountry = country;
    dataProcessingState = state;
}

// With a default of true and vendor 7 recorded as false, 7 answers false and an unlisted 8 answers
// true. None means nothing is recorded, which is not a refusal.
std::optional<bool> AdMediationStandIn::GetAdditionalConsentStatus(int vendorId) const {
    LoadRecordedConsent();
    if (!consentRecorded)
        return std::nullopt;
    auto found = consentAnswer.vendorConsent.find(vendorId);
    return found == consentAnswer.vendorConsent.end() ? consentAnswer.defaultVendorConsent : found->second;
}

void AdMediationStandIn::LoadAd(Format format, const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    unit.format = format;
    // A new request withdraws an advert loaded earlier; until this one fills, ShowAd reports a
    // full-screen advert as not ready.
    unit.loaded = false;
    // Copied, so the outcome is fixed at the request even if scenarios changes during the delay.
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
    // A banner needs no earlier load here, and showing it raises no callback.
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
    // A load is good for one show; the next needs another LoadAd.
    unit.loaded = false;
    unit.showing = true;
    // A copy, so both callbacks report the advert as it was shown even if a new load replaces
    // unit.info before they run.
    AdInfo info = unit.info;
    Deliver(0.0f, [this, format, adUnitId, info] {
        CallbacksOf(format).OnDisplayed(adUnitId, info);
        CallbacksOf(format).OnRevenuePaid(adUnitId, info);
    });
    // Every full-screen advert ends: by its window's countdown or Close, or at once with nobody to watch.
    if (holdFullScreenAdverts)
        return;
    if (advertWindowEngine)
        OpenAdvertWindow(adUnitId, ScenarioOf(adUnitId).showDuration);
    else
        Deliver(0.0f, [this, adUnitId] { PlayToEnd(adUnitId); });
}

// Raises no OnHidden, unlike Close.
void AdMediationStandIn::HideBanner(const std::string& adUnitId) {
    units[adUnitId].showing = false;
}

bool AdMediationStandIn::IsShowing(const std::string& adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() && found->second.showing;
}

// The flag drops before the callback, so one show yields at most one OnHidden even if a handler
// calls Close again.
void AdMediationStandIn::Close(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    unit.showing = false;
    // The open window may belong to another unit, whose advert must stay. It goes before OnHidden,
    // so a handler that shows the next advert does not lose its new window here.
    if (advertClock && advertClock->adUnitId == adUnitId)
        CloseAdvertWindow();
    CallbacksOf(unit.format).OnHidden(adUnitId, unit.info);
}

// Leaves the advert showing, so each further call raises the reward again until Close.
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

// Ends the advert as Close does, but reports OnDisplayFailed in place of OnHidden.
void AdMediationStandIn::FailDisplay(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.showing)
        return;
    unit.showing = false;
    if (advertClock && advertClock->adUnitId == adUnitId)
        CloseAdvertWindow();
    CallbacksOf(unit.format).OnDisplayFailed(adUnitId, "Display failed Info: test control");
}

} // namespace Orvo
