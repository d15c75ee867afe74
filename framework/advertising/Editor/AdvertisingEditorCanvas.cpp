/*
 * Puts up mock banner and full-screen adverts, times them and reports how they were shown and
 * closed. Instance creates the canvas object when there is none, and Awake registers it and builds
 * both views hidden. A show call records the current module and its hot keys, fills a view and
 * queues the success callback. Update then moves the timers on and looks for a hot key, while the
 * close button arrives by its own click event. Both ways of closing go through HideAdView, which
 * hides the view and queues the static OnEditorAdHide event.
 */
#include "framework/advertising/Editor/AdvertisingEditorCanvas.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Singletons/SingletonEngine.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Modules::Advertising {

using General::CustomDebug;
using Orvo::Vector2;

namespace {
// Set by Awake and cleared by OnDestroy, so it is null whenever no canvas is alive.
AdvertisingEditorCanvas* liveCanvas = nullptr;

// Reuses a rect the object already has, so asking twice doesn't add a second one.
Orvo::UiRect& RectOf(Orvo::SceneObject& object) {
    if (auto* rect = object.GetComponent<Orvo::UiRect>())
        return *rect;
    return object.AddComponent<Orvo::UiRect>();
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values: around 15 it is 0.000015. The FLT_MIN floor matters at
    // zero, where the relative part is 0 and the strict comparison would call 0 and 0 different.
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

// Anchors on opposite corners with no size delta or offset make the child cover its parent at
// whatever size that has.
Orvo::UiRect& Stretch(Orvo::SceneObject& object) {
    auto& rect = RectOf(object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Orvo::UiLabel& AddLabel(Orvo::SceneObject& parent, const char* name, int size, Vector2 anchor, Vector2 box) {
    Orvo::SceneObject& object = parent.engine().CreateObject(name, &parent.transform());
    auto& rect = RectOf(object);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(box);
    auto& label = object.AddComponent<Orvo::UiLabel>();
    label.SetFontSize(size);
    label.SetAlignment(Orvo::UiAlignment::MiddleCenter);
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return label;
}
} // namespace

// Replaces the earlier callback too: leaving the argument out drops it, so an old completion can't
// fire from the new run.
void SimpleTimer::ResetTimer(float duration, std::function<void()> callback) {
    RemainingTime = duration;
    completeCallback = std::move(callback);
    // The new state is already stored here, so a callback that reads RemainingTime sees the new
    // value.
    if (Approximately(duration, 0.0f) && completeCallback)
        completeCallback();
}

void SimpleTimer::CustomUpdate(float step) {
    // A finished or never started timer stops here, which keeps the callback to one call per run.
    if (RemainingTime <= 0.0f)
        return;
    RemainingTime -= step;
    if (RemainingTime <= 0.0f) {
        // Clamped before the callback: 0.01 left and a step of 0.016 would otherwise leave -0.006
        // for the countdown text to read.
        RemainingTime = 0.0f;
        if (completeCallback)
            completeCallback();
    }
}

int BannerView::GetBannerSizeMultiplier(int currentDeviceDPI) {
    // Density relative to 160, rounded to a whole factor: 463 gives 2.89 and so 3, 326 gives 2. In
    // the default rounding mode halves go to the even number, so 400 (2.5) gives 2, and 80 or less
    // gives 0, a banner without size.
    return static_cast<int>(std::nearbyint(static_cast<double>(currentDeviceDPI) / 160.0));
}

// The orientation decides which screen edge the notch is on, and a banner placed against that edge
// moves inwards by the notch size. With 63 in LandscapeLeft, BottomRight gives {-63, 0}, while Top
// and Bottom are centred away from the side edges and stay put.
Vector2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& settings,
                                          ScreenOrientation orientation) {
    using Pos = CustomBannerSettings::BannerPosition;
    const float n = settings.NotchAreaSize();
    const Pos p = settings.position;
    switch (orientation) {
    case ScreenOrientation::Portrait:
        if (p == Pos::Top || p == Pos::TopLeft || p == Pos::TopRight)
            return {0.0f, -n};
        break;
    case ScreenOrientation::PortraitUpsideDown:
        if (p == Pos::Bottom || p == Pos::BottomLeft || p == Pos::BottomRight)
            return {0.0f, n};
        break;
    case ScreenOrientation::LandscapeLeft:
        if (p == Pos::TopRight || p == Pos::BottomRight)
            return {-n, 0.0f};
        break;
    case ScreenOrientation::LandscapeRight:
        if (p == Pos::TopLeft || p == Pos::BottomLeft)
            return {n, 0.0f};
        break;
    }
    return {0.0f, 0.0f};
}

// Turns the settings into size, anchor and offset. The defaults (320x50, Bottom, density 463) give
// a factor of 3, so the size is 960x150, the anchor {0.5, 0} and the offset {0, 75 + 44} = {0,
// 119}.
BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& settings,
                                                 ScreenOrientation orientation) {
    using Size = CustomBannerSettings::BannerSizeType;
    using Pos = CustomBannerSettings::BannerPosition;
    Vector2 base{0.0f, 0.0f};
    switch (settings.sizeType) {
    case Size::BannerType_320x50:
        base = {320, 50};
        break;
    case Size::BannerType_300x250:
        base = {300, 250};
        break;
    case Size::BannerType_728x90:
        base = {728, 90};
        break;
    case Size::BannerType_160x600:
        base = {160, 600};
        break;
    case Size::BannerType_Custom:
        // Multiplied by the density factor below like the fixed sizes, so it is not a final pixel
        // size.
        base = settings.customBannerSize;
        break;
    }
    const float m = static_cast<float>(GetBannerSizeMultiplier(settings.CurrentDeviceDPI()));
    const float w = base.x * m, h = base.y * m;
    const float f = settings.HomeButtonAreaSize();
    Vector2 anchor{0, 0}, shift{0, 0};
    // The anchor is a screen corner or edge middle, and half the banner's size moves its centre in
    // so that its border meets the screen edge. The bottom positions add the home button area on
    // top.
    switch (settings.position) {
    case Pos::Top:
        anchor = {0.5f, 1.0f}, shift = {0.0f, -h / 2};
        break;
    case Pos::Bottom:
        anchor = {0.5f, 0.0f}, shift = {0.0f, h / 2 + f};
        break;
    case Pos::TopLeft:
        anchor = {0.0f, 1.0f}, shift = {w / 2, -h / 2};
        break;
    case Pos::TopRight:
        anchor = {1.0f, 1.0f}, shift = {-w / 2, -h / 2};
        break;
    case Pos::BottomLeft:
        anchor = {0.0f, 0.0f}, shift = {w / 2, h / 2 + f};
        break;
    case Pos::BottomRight:
        anchor = {1.0f, 0.0f}, shift = {-w / 2, h / 2 + f};
        break;
    }
    // The notch shift comes on top of the placement: the default size at TopRight in LandscapeLeft
    // ends at x = -480 - 63 = -543.
    return {{w, h}, anchor, shift + GetNotchAreaSizeShift(settings, orientation)};
}

void BannerView::Show(const CustomBannerSettings& bannerSettings, const std::string& placementName) {
    // No orientation is passed, so the notch is placed as for LandscapeLeft, the declared default.
    const BannerViewSettings s = GetBannerSettings(bannerSettings);
    // Both anchors share one point, which makes the size delta the banner's full size.
    viewRect->SetAnchorMin(s.anchor);
    viewRect->SetAnchorMax(s.anchor);
    viewRect->SetSizeDelta(s.size);
    viewRect->SetAnchoredPosition(s.positionShift);
    viewText->SetText("BANNER: " + placementName);
    view->SetActive(true);
}

void BannerView::Hide() {
    view->SetActive(false);
}

bool BannerView::IsShowing() const {
    // The view is null until Build has run, which counts as not showing.
    return view && view->activeSelf();
}

Orvo::MulticastDelegate<AdModule, AdActionResultType>& AdvertisingEditorCanvas::OnEditorAdHide() {
    // Created on first use and independent of the canvas, so modules can subscribe before one
    // exists and stay subscribed after it is destroyed.
    static Orvo::MulticastDelegate<AdModule, AdActionResultType> event;
    return event;
}

// Never creates the canvas, so callers must expect null.
AdvertisingEditorCanvas* AdvertisingEditorCanvas::InstanceIfExist() {
    return liveCanvas;
}

AdvertisingEditorCanvas& AdvertisingEditorCanvas::Instance() {
    if (!liveCanvas) {
        Orvo::Engine* engine = General::SingletonEngine();
        if (!engine)
            throw General::InvalidOperationException("There is no engine to show the editor adverts in.");
        Orvo::SceneObject& object = engine->CreateObject("AdvertisingEditorCanvas");
        engine->DontDestroyOnLoad(object);
        auto& canvas = object.AddComponent<Orvo::UiCanvas>();
        // Banner sizes are already worked out in pixels from the density, so the canvas must not
        // scale them again.
        canvas.scaleMode = Orvo::UiScaleMode::ConstantPixelSize;
        canvas.sortingOrder = 1000;
        object.AddComponent<Orvo::UiHitTester>();
        // Awake has to run inside this call, as it sets liveCanvas, which is dereferenced right
        // after.
        object.AddComponent<AdvertisingEditorCanvas>();
    }
    return *liveCanvas;
}

// Fills the view pointers that the other methods use without a null check, so it has to come
// before them.
void AdvertisingEditorCanvas::Build() {
    Orvo::Engine& engine = sceneObject().engine();
    Orvo::SceneObject& root = sceneObject();

    Orvo::SceneObject& banner = engine.CreateObject("BannerView", &root.transform());
    bannerView.view = &banner;
    bannerView.viewRect = &RectOf(banner);
    banner.AddComponent<Orvo::UiImage>().SetColor({0.95f, 0.75f, 0.15f, 1.0f});
    Orvo::SceneObject& bannerTextObject = engine.CreateObject("Text", &banner.transform());
    Stretch(bannerTextObject);
    bannerView.viewText = &bannerTextObject.AddComponent<Orvo::UiLabel>();
    bannerView.viewText->SetFontSize(40);
    // The banner's size follows the device's density: its caption shrinks to one line of it.
    bannerView.viewText->SetWrap(false);
    bannerView.viewText->SetBestFit(true, 10, 40);
    bannerView.viewText->SetAlignment(Orvo::UiAlignment::MiddleCenter);
    bannerView.viewText->SetColor({0.1f, 0.1f, 0.1f, 1.0f});

    Orvo::SceneObject& panel = engine.CreateObject("FullScreenAdView", &root.transform());
    fullScreenAdView = &panel;
    Stretch(panel);
    panel.AddComponent<Orvo::UiImage>().SetColor({0.08f, 0.1f, 0.22f, 0.96f});
    fullScreenAdText = &AddLabel(panel, "ModuleText", 72, {0.5f, 0.62f}, {1000, 110});
    placementText = &AddLabel(panel, "PlacementText", 44, {0.5f, 0.48f}, {1000, 70});
    timerText = &AddLabel(panel, "TimerText", 96, {0.5f, 0.3f}, {300, 120});

    Orvo::SceneObject& close = engine.CreateObject("CloseButton", &panel.transform());
    auto& closeRect = RectOf(close);
    closeRect.SetAnchorMin({1.0f, 1.0f});
    closeRect.SetAnchorMax({1.0f, 1.0f});
    closeRect.SetSizeDelta({110, 110});
    // The 110 box has its centre 80 in from the corner, which leaves a gap of 25 to both edges.
    closeRect.SetAnchoredPosition({-80, -80});
    close.AddComponent<Orvo::UiImage>().SetColor({0.85f, 0.2f, 0.2f, 1.0f});
    closeButton = &close.AddComponent<Orvo::UiButton>();
    AddLabel(close, "Cross", 64, {0.5f, 0.5f}, {110, 110}).SetText("X");
}

// Hides both views after building them, so IsAdModuleShowing is false until the first show call.
void AdvertisingEditorCanvas::Awake() {
    liveCanvas = this;
    Build();
    fullScreenAdView->SetActive(false);
    bannerView.Hide();
}

void AdvertisingEditorCanvas::OnEnable() {
    // Paired with the removal in OnDisable by the same target and method, so a canvas that is
    // switched off and on again handles a click once.
    closeButton->onClick.Add({this, &AdvertisingEditorCanvas::CloseButton_OnClick});
}

void AdvertisingEditorCanvas::OnDisable() {
    closeButton->onClick.Remove({this, &AdvertisingEditorCanvas::CloseButton_OnClick});
}

void AdvertisingEditorCanvas::OnDestroy() {
    // A second canvas may have taken the pointer over, and destroying the older one must not clear
    // it.
    if (liveCanvas == this)
        liveCanvas = nullptr;
    // Queued callbacks are registered under this canvas, so results not yet delivered are dropped
    // with it. InstanceIfExist keeps teardown from asking for a new scheduler.
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void AdvertisingEditorCanvas::Update() {
    // Unscaled time lets the countdown run on while the game's clock is slowed or stopped.
    const float step =
        shouldTimersUseUnscaledDeltaTime ? Orvo::Time::unscaledDeltaTime() : Orvo::Time::deltaTime();
    interstitialCloseButtonTimer.CustomUpdate(step);
    timer.CustomUpdate(step);
    // Rounded up, so 14.2 shows as 15 and 0 appears once the time has really run out.
    timerText->SetText(std::to_string(static_cast<int>(std::ceil(timer.RemainingTime))));
    CheckHotkeys();
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placementName,
                                         const CustomBannerSettings& settings, ShowCallback showCallback) {
    currentModule = AdModule::Banner;
    // A copy, so hot keys edited while the advert is up take effect at the next show.
    moduleHotKeys[AdModule::Banner] = settings.hotKeys;
    bannerView.Show(settings, placementName);
    // Queued with no delay instead of called here, so the caller has returned from its show call
    // before the result arrives. The lambda keeps its own copy of the callback.
    General::Scheduler::Instance().CallMethodWithDelay(
        this, [showCallback] { showCallback(AdActionResultType::Success, 0, "", "adIdentifier"); }, 0.0f);
}

// Common path of interstitial and rewarded video, which share one panel and one countdown and
// differ in when the close button appears.
void AdvertisingEditorCanvas::ShowFullScreen(AdModule module, const std::string& placementName,
                                             const VideoSettings& videoSettings,
                                             const AdModuleSettings& moduleSettings,
                                             ShowCallback showCallback) {
    currentModule = module;
    moduleHotKeys[module] = moduleSettings.hotKeys;
    shouldTimersUseUnscaledDeltaTime = videoSettings.shouldUseUnscaledDeltaTime;
    // Has no callback: the end of the countdown closes nothing, it changes the result that the
    // close button reports.
    timer.ResetTimer(videoSettings.fullScreenAdDuration);
    if (module == AdModule::Interstitial) {
        // Hidden before the timer is reset, as a delay of 0 shows the button from within
        // ResetTimer. The other way round it would stay hidden.
        ChangeCloseButtonActivity(false);
        interstitialCloseButtonTimer.ResetTimer(videoSettings.interstitialCloseButtonDelay,
                                                [this] { ChangeCloseButtonActivity(true); });
    } else {
        // A rewarded video can be closed from the start, at the price of a Skip result while time
        // is left.
        ChangeCloseButtonActivity(true);
    }
    fullScreenAdView->SetActive(true);
    fullScreenAdText->SetText(ToString(module));
    placementText->SetText(placementName);
    // Written here too, so the panel opens with its own duration and not the last advert's count.
    timerText->SetText(std::to_string(static_cast<int>(std::ceil(timer.RemainingTime))));
    General::Scheduler::Instance().CallMethodWithDelay(
        this, [showCallback] { showCallback(AdActionResultType::Success, 0, "", "adIdentifier"); }, 0.0f);
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placementName,
                                               const VideoSettings& videoSettings,
                                               const AdModuleSettings& moduleSettings,
                                               ShowCallback showCallback) {
    ShowFullScreen(AdModule::Interstitial, placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placementName,
                                                const VideoSettings& videoSettings,
                                                const AdModuleSettings& moduleSettings,
                                                ShowCallback showCallback) {
    ShowFullScreen(AdModule::RewardedVideo, placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

void AdvertisingEditorCanvas::ChangeCloseButtonActivity(bool isActive) {
    closeButton->sceneObject().SetActive(isActive);
}

bool AdvertisingEditorCanvas::IsCloseButtonActive() const {
    return closeButton->sceneObject().activeSelf();
}

// The result depends on the countdown: closing a 15 second advert after 7 leaves 8 and reports
// Skip, closing it at 0 reports Success. It is read before the reset below, which would turn each
// close into Success.
void AdvertisingEditorCanvas::CloseButton_OnClick() {
    HideAdView(currentModule,
               timer.RemainingTime <= 0.0f ? AdActionResultType::Success : AdActionResultType::Skip);
    timer.ResetTimer(0.0f);
}

void AdvertisingEditorCanvas::CheckHotkeys() {
    auto found = moduleHotKeys.find(currentModule);
    // The lookup goes first on purpose: before any show the module is None, which has no entry,
    // and asking IsAdModuleShowing about it would log an error every frame.
    if (found == moduleHotKeys.end() || !IsAdModuleShowing(currentModule))
        return;
    const Orvo::Input* input = sceneObject().engine().input();
    if (!input)
        return;
    for (const AdCloseStatusHotKey& hotKey : found->second)
        if (input->GetKeyDown(hotKey.hotkey)) {
            // The result comes from the hot key and not from the countdown, so the default Escape
            // reports Success even with time left, and it works while the close button is still
            // hidden.
            HideAdView(currentModule, hotKey.closeResultType);
            timer.ResetTimer(0.0f);
            // One close per frame: a second matching key would queue another hide event.
            return;
        }
}

// Doesn't look whether the view was showing: for a known module the event is queued either way. An
// unknown module is logged and raises no event.
void AdvertisingEditorCanvas::HideAdView(AdModule module, AdActionResultType resultStatus) {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial)
        fullScreenAdView->SetActive(false);
    else if (module == AdModule::Banner)
        bannerView.Hide();
    else {
        CustomDebug::LogError("Try to hide advertising with unknown type!");
        return;
    }
    General::Scheduler::Instance().CallMethodWithDelay(
        this, [module, resultStatus] { OnEditorAdHide()(module, resultStatus); }, 0.0f);
}

// Both full-screen modules answer from the shared panel, so an open interstitial also counts as a
// showing rewarded video.
bool AdvertisingEditorCanvas::IsAdModuleShowing(AdModule module) const {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial)
        return fullScreenAdView->activeSelf();
    if (module == AdModule::Banner)
        return bannerView.IsShowing();
    CustomDebug::LogError(std::string("Unknown ad type ") + ToString(module));
    return false;
}

} // namespace Modules::Advertising
