#include "engine/base/LogCapture.h"
#include "engine/platform/ApplicationQuit.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "framework/advertising/Max/MaxAdvertisingService.h"
#include "framework/advertising/Max/MaxPrivacyService.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "platform/desktop/sdk/EngineAnalyticsStandIn.h"
#include "tests/framework/advertising/AdvertisingFixture.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::Advertising;
using namespace Modules::Max;
using Modules::Advertising::Testing::AdvertisingFixture;
using Orvo::AdMediationStandIn;

namespace {

// Stands in for an analytics facade: keeps the decisions it was handed.
struct RecordingReceiver : IConsentReceiver {
    explicit RecordingReceiver(std::string vendor) : vendor(std::move(vendor)) {}
    std::string vendor;
    // Each call adds an entry, so comparing with a one-element list checks the value and also that
    // the receiver was told exactly once.
    std::vector<bool> decisions;
    std::string GetVendorId() const override { return vendor; }
    void SetUserConsent(bool value) override { decisions.push_back(value); }
};

// Puts recorders into the two receiver slots and starts each test with new settings. Clearing the
// slots and the settings in the destructor keeps them from reaching the next test, since both
// outlive the fixture.
struct MaxMediationTest : AdvertisingFixture {
    std::shared_ptr<RecordingReceiver> firebase = std::make_shared<RecordingReceiver>("229");
    std::shared_ptr<RecordingReceiver> attribution = std::make_shared<RecordingReceiver>("2822");
    Modules::General::ServiceLocator::ServiceContainer container;

    MaxMediationTest() {
        NxMaxSettings::Instance() = std::make_shared<NxMaxSettings>();
        ConsentReceivers::Register("Modules.Firebase.FirebaseManager", firebase);
        ConsentReceivers::Register("Modules.Adjust.NxAdjustManager", attribution);
        Sdk().defaultScenario.loadDelay = 0.1f;
    }
    ~MaxMediationTest() override {
        manager.reset();
        ConsentReceivers::Unregister("Modules.Firebase.FirebaseManager");
        ConsentReceivers::Unregister("Modules.Adjust.NxAdjustManager");
        NxMaxSettings::Instance().reset();
    }
    static AdMediationStandIn& Sdk() { return AdMediationStandIn::Instance(); }

    // Runs the privacy service as the queue does; true once it let the queue go on.
    bool RunPrivacy(MaxPrivacyService& privacy, std::vector<bool>* seenAtCompletion = nullptr) {
        bool completed = false;
        privacy.InitializeService(
            container,
            [&] {
                // The receivers are sampled inside the callback. Looking after StepUntil returns
                // could not tell a receiver told before completion from one told later in the same
                // frame.
                completed = true;
                if (seenAtCompletion)
                    *seenAtCompletion = {!firebase->decisions.empty(), !attribution->decisions.empty()};
            },
            [](auto&, auto) { FAIL() << "the privacy service never fails the queue"; });
        // False when the steps run out before the service completes, so callers assert on the
        // result.
        return StepUntil([&] { return completed; });
    }
};

TEST_F(MaxMediationTest, ConsentFlowPerGeography) {
    using G = AdMediationStandIn::ConsentFlowUserGeography;
    // One start of the application: where the player is, whether an earlier run already showed the
    // window, how many windows this start may open, and the decision expected for each receiver
    // and for the mediation SDK.
    struct Case {
        G geography;
        bool storedWindowShown;
        int windows;
        bool firebase, attribution, max;
    };
    const Case cases[] = {
        {G::Gdpr, false, 1, true, false, false}, // first start: the window, then each vendor's answer
        {G::Gdpr, true, 0, true, false, false},  // later start: the answers recorded before
        {G::Other, false, 0, true, true, true},  // outside the consent region everyone consents
        {G::Unknown, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.geography));
        // The reset comes first because it would wipe the geography and the answers set below. It
        // does not touch stored preferences, so the recorded answers of the previous row are
        // deleted separately.
        Orvo::Testing::ResetProcessState();
        Orvo::Prefs::DeleteKey(AdMediationStandIn::ConsentAnswersKey);
        Sdk().configuration.geography = c.geography;
        // The keys match the vendor ids of the two recorders. Opposite answers show that each
        // receiver gets its own vendor's answer and not a common one.
        Sdk().consentAnswer.vendorConsent = {{229, true}, {2822, false}};
        if (c.storedWindowShown) // the window of an earlier run recorded the answers
            Sdk().ShowCmpForExistingUser({});
        // Written in every row, also when false, because a Gdpr row leaves the stored flag set to
        // true.
        MaxPrivacyService::SetIsFirstCmpPopupShown(c.storedWindowShown);
        // The recorders live as long as the fixture, so the decisions of the previous row have to
        // be removed by hand.
        firebase->decisions.clear();
        attribution->decisions.clear();
        MaxPrivacyService privacy;
        std::vector<bool> seen;
        ASSERT_TRUE(RunPrivacy(privacy, &seen));
        // The window opened above to prepare the answers is counted too. In the second row the
        // counter reads 1, and 1 - 1 = 0 windows belong to the service.
        EXPECT_EQ(Sdk().CmpWindowsShown() - (c.storedWindowShown ? 1 : 0), c.windows);
        EXPECT_EQ(seen, (std::vector<bool>{true, true})) << "every receiver is told before the queue goes on";
        EXPECT_EQ(firebase->decisions, std::vector<bool>{c.firebase});
        EXPECT_EQ(attribution->decisions, std::vector<bool>{c.attribution});
        EXPECT_EQ(NxMaxManager::HasUserConsent(), c.max);
        // Only the Gdpr rows end with the flag set: the first by showing the window, the second
        // because it was already set. The other regions leave it false.
        EXPECT_EQ(MaxPrivacyService::IsFirstCmpPopupShown(), c.geography == G::Gdpr);
    }
}

// An A/B service that knows one in-game record and the popup record.
struct RecordsAbTestService : Modules::General::Abstraction::IAbTestService {
    std::shared_ptr<DefaultAdvertisingTestData> inGame = std::make_shared<DefaultAdvertisingTestData>();
    std::shared_ptr<Modules::General::Abstraction::AbTestPopupData> popup =
        std::make_shared<Modules::General::Abstraction::AbTestPopupData>();
    std::shared_ptr<Modules::General::Abstraction::IAbTestData>
    GetTestData(Modules::General::Reflection::Type type) override {
        using Modules::General::Reflection::Type;
        // The same shared record is returned on each call, so a test can change it beforehand and
        // later compare pointers.
        if (type == Type::Of<DefaultAdvertisingTestData>())
            return inGame;
        if (type == Type::Of<Modules::General::Abstraction::AbTestPopupData>())
            return popup;
        // Any other type throws; callers do not get a null record.
        throw std::out_of_range("no such record");
    }
};

// What the SDK is given before it starts, and what stays off until consent is settled.
TEST_F(MaxMediationTest, TheSdkStartsWithLimitedDataUseAndTheExperimentsKeywords) {
    // The experiment is filled in and registered before the privacy service runs, because the
    // keywords are handed over while the SDK starts.
    auto abTests = std::make_shared<RecordsAbTestService>();
    abTests->inGame->maxWaterfallKeywords = {"whales", "level_10"};
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAbTestService,
                                                       RecordsAbTestService>(abTests);
    // The default analytics instance is shared, so older events are dropped before the list is
    // compared as a whole.
    Orvo::EngineAnalyticsStandIn::Default().Clear();
    MaxPrivacyService::SwitchEngineAnalyticsOffUntilConsent();
    // Sent while collection is off, this event is lost and not queued: the list checked below
    // holds the later one alone.
    Orvo::EngineAnalyticsStandIn::Default().CustomEvent("before_consent");
    Sdk().holdFullScreenAdverts = true;
    MaxPrivacyService privacy;
    ASSERT_TRUE(RunPrivacy(privacy));
    EXPECT_EQ(Sdk().DataProcessingOptions(), std::vector<std::string>{"LDU"});
    EXPECT_EQ(Sdk().TargetingKeywords(), (std::vector<std::string>{"whales", "level_10"}));
    Orvo::EngineAnalyticsStandIn::Default().CustomEvent("after_consent");
    EXPECT_EQ(Orvo::EngineAnalyticsStandIn::Default().Events(), std::vector<std::string>{"after_consent"});

    // Without limited data use the option list is empty.
    Orvo::Testing::ResetProcessState();
    // New settings have limited data use switched on, as the LDU option above shows, so the second
    // start has to switch it off before the service runs.
    NxMaxSettings::Instance() = std::make_shared<NxMaxSettings>();
    NxMaxSettings::Instance()->IsLduModeEnabled = false;
    {
        MaxPrivacyService again;
        ASSERT_TRUE(RunPrivacy(again));
    }
    EXPECT_TRUE(Sdk().DataProcessingOptions().empty());

    // The tracking manager: the A/B popup record once started; its accessor warns without a registered one.
    AtTrackingManager tracking;
    // A counter instead of a flag, so that a second call would show. No frame is stepped: the
    // callback comes before Initialize returns.
    int completed = 0;
    tracking.Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tracking.PopupData(), abTests->popup);
    EXPECT_EQ(tracking.AuthorizationStatus(), UserAuthorizationStatus::NotDetermined);
    Modules::General::BuildInfo::SetDebugBuild(true);
    // The capture has to exist before the first call of Instance(), or the warning could pass
    // unseen. The local tracking object above is not registered, so the accessor still finds none
    // and makes its own.
    Orvo::LogCapture capture;
    auto own = AtTrackingManager::Instance();
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(AtTrackingManager::Instance(), own) << "made once";
    EXPECT_TRUE(capture.Contains("Services.AtTrackingManager is null."));
}

// The answers of the window are the device's: the next start reads them without asking again.
TEST_F(MaxMediationTest, TheConsentAnswerSurvivesARestart) {
    Sdk().consentAnswer.vendorConsent = {{229, false}, {2822, true}};
    {
        MaxPrivacyService privacy;
        ASSERT_TRUE(RunPrivacy(privacy));
    }
    ASSERT_EQ(Sdk().CmpWindowsShown(), 1);
    // Saved before the reset, because the new process knows only what was stored.
    Orvo::Prefs::Save();
    Orvo::Testing::ResetProcessState(); // a new process over the same stored settings
    Sdk().defaultScenario.loadDelay = 0.1f;
    // Emptied so that the lists below hold the second start alone. No window opens in it, so the
    // false and true found there can come only from the stored answers.
    firebase->decisions.clear();
    attribution->decisions.clear();
    MaxPrivacyService privacy;
    ASSERT_TRUE(RunPrivacy(privacy));
    EXPECT_EQ(Sdk().CmpWindowsShown(), 0) << "not asked again";
    EXPECT_EQ(firebase->decisions, std::vector<bool>{false});
    EXPECT_EQ(attribution->decisions, std::vector<bool>{true});
}

TEST_F(MaxMediationTest, ARefusedOrFailedWindowSwitchesCollectionOffEverywhere) {
    // No vendor is listed here, so the default answer applies to both receivers.
    Sdk().consentAnswer.defaultVendorConsent = false;
    MaxPrivacyService privacy;
    ASSERT_TRUE(RunPrivacy(privacy));
    EXPECT_EQ(firebase->decisions, std::vector<bool>{false});
    EXPECT_EQ(attribution->decisions, std::vector<bool>{false});
    EXPECT_FALSE(NxMaxManager::HasUserConsent());

    Orvo::Testing::ResetProcessState();
    // The refusal above counted as an answer and set the flag. Left set, it would make the next
    // service read the stored answers and never open the window that is meant to fail.
    MaxPrivacyService::SetIsFirstCmpPopupShown(false);
    Sdk().consentAnswer.closesWithError = true;
    MaxPrivacyService again;
    ASSERT_TRUE(RunPrivacy(again)) << "a window error still lets the application start";
    EXPECT_EQ(firebase->decisions.back(), false);
    EXPECT_FALSE(MaxPrivacyService::IsFirstCmpPopupShown()) << "offered again next start";
}

TEST_F(MaxMediationTest, TrackingAuthorisationIsNotDeterminedAtOnce) {
    AtTrackingManager tracking;
    bool completed = false;
    // The wait accepts a completion inside this call as well as one in a later frame.
    tracking.InitializeService(container, [&] { completed = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_EQ(tracking.AuthorizationStatus(), UserAuthorizationStatus::NotDetermined);
}

TEST_F(MaxMediationTest, ServiceOffersTheEnabledUnitsAndNeedsAKey) {
    // A module without a unit id is not offered, so only the banner and the interstitial remain,
    // in that order.
    NxMaxSettings::Instance()->RewardedId.clear();
    MaxAdvertisingServiceImplementor service;
    ASSERT_EQ(service.SupportedAdsModules().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MaxBannerModuleImplementor>(service.SupportedAdsModules()[0]));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MaxInterstitialModuleImplementor>(service.SupportedAdsModules()[1]));

    // Cleared after the service was built and still enough to make Initialize fail, so the key is
    // read at that point and not in the constructor.
    NxMaxSettings::Instance()->SdkKey.clear();
    std::optional<InitializationStatus> status;
    // Subscribed before Initialize, since the status arrives during the call. The optional tells a
    // missing event from a failed one.
    service.OnServiceInitialized().Add([&](auto*, InitializationStatus s) { status = s; });
    service.Initialize();
    EXPECT_EQ(status, InitializationStatus::Failed);

    NxMaxSettings::Instance()->IsNonDefaultAdaptersInUse = false;
    // With the switch off, this one-entry override is ignored and the 14 default adapters are
    // returned.
    NxMaxSettings::Instance()->AdaptersOverride = {"Only"};
    EXPECT_EQ(NxMaxSettings::Instance()->EnabledAdapters().size(), 14u);
}

TEST_F(MaxMediationTest, FailedLoadsBackOffExponentiallyAndASuccessResetsIt) {
    // The delay is 2 to the power of the attempt, held at 64 from the sixth on: attempt 3 waits 8
    // s, and attempt 7 waits 64 s instead of 128.
    const std::pair<int, float> delays[] = {{1, 2}, {2, 4}, {3, 8}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempt, seconds] : delays)
        EXPECT_EQ(MaxLoadState::RetryDelay(attempt), seconds) << attempt;

    Modules::Max::NxMaxManager::Install();
    // Only this unit stops filling; units without a scenario of their own follow the default one.
    Sdk().scenarios["interstitial-unit"].fill = false;
    MaxAdvertisingServiceImplementor service;
    auto interstitial =
        std::dynamic_pointer_cast<MaxInterstitialModuleImplementor>(service.SupportedAdsModules()[1]);
    std::vector<std::string> answers;
    // Each load result is kept as "result:error", so a success, having no error text, reads
    // "Success:".
    interstitial->OnAdRespond().Add(
        [&](auto*, AdModule, int, AdActionResultType r, std::string e, std::string, std::string) {
            answers.push_back(std::string(ToString(r)) + ":" + e);
        });
    interstitial->LoadInterstitial();
    // 0.6 s is past the 0.1 s load delay, so the first failure is in and the next try is due 2 s
    // after it.
    Step(0.2, 3);
    EXPECT_EQ(interstitial->LoadState().retryAttempt, 1);
    Step(0.25, 10); // the retry after 2 s fails again
    EXPECT_EQ(interstitial->LoadState().retryAttempt, 2);
    // Filling again changes nothing until the next try. The clock stands at 3.1 s and the second
    // failure came after 2 s, so the 4 s wait cannot end before 6 s. The six steps below reach
    // only 4.6 s; the twelve after them reach 7.6 s, past the latest possible end at 7.1 s plus
    // the load delay.
    Sdk().scenarios["interstitial-unit"].fill = true;
    Step(0.25, 6);
    EXPECT_EQ(interstitial->LoadState().retryAttempt, 2) << "not before 4 s";
    Step(0.25, 12); // after 4 s it loads
    EXPECT_EQ(interstitial->LoadState().retryAttempt, 0);
    EXPECT_TRUE(interstitial->IsInterstitialAvailable());
    // Two failures and one success; a try that came too early would have added an entry.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "Error:No fill Info: waterfall empty");
    EXPECT_EQ(answers[2], "Success:");
}

TEST_F(MaxMediationTest, RevenueRecordUsesAPointWhateverTheLocale) {
    AdMediationStandIn::AdInfo info;
    // The amount has to appear as a quoted string in plain decimals, neither rounded to fewer
    // digits nor written with an exponent.
    info.revenue = 0.000321;
    info.adUnitId = "interstitial-unit";
    const std::string json = MaxUtils::GetRevenueInfo(AdModule::Interstitial, info);
    EXPECT_NE(json.find("\"ad_format\":\"Interstitial\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"revenue\":\"0.000321\""), std::string::npos) << json;
    EXPECT_LT(json.find("ad_format"), json.find("waterfall_info_test_name"));
}

// The queue's road: consent first, then the manager over the mediation network; a rewarded video and an
// interstitial are shown, with their analytics.
TEST_F(MaxMediationTest, RewardedVideoAndInterstitialThroughConsentAndTheManager) {
    // Held adverts stay open until the test calls Close, so the moment between the reward and the
    // close can be examined.
    Sdk().holdFullScreenAdverts = true;
    Sdk().configuration.geography = AdMediationStandIn::ConsentFlowUserGeography::Other;
    MaxPrivacyService privacy;
    ASSERT_TRUE(RunPrivacy(privacy));
    auto max = std::make_shared<MaxAdvertisingServiceImplementor>();
    manager->Initialize({max}, info, {inGame}, {}, {});
    ASSERT_TRUE(StepUntil([&] {
        return manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default") &&
               manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default");
    }));

    std::vector<AdActionResultType> results;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop",
                               [&](AdActionResultType r) { results.push_back(r); });
    Step();
    ASSERT_TRUE(Sdk().IsShowing("rewarded-unit"));
    // The reward is only remembered here. The answer and the unmuting wait for Close, which
    // delivers both before it returns.
    Sdk().Reward("rewarded-unit");
    EXPECT_EQ(sound, std::vector<std::string>{"mute"}) << "still muted after the reward, until the close";
    EXPECT_TRUE(results.empty());
    Sdk().Close("rewarded-unit");
    EXPECT_EQ(results, std::vector{AdActionResultType::Success});
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));

    // The gap between the two adverts is made by moving the manager's own clock, not by stepping
    // frames.
    manager->now += 100;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default",
                               [&](AdActionResultType r) { results.push_back(r); });
    Step();
    Sdk().Close("interstitial-unit");
    // An interstitial earns no reward, and closing it is answered with Skip.
    EXPECT_EQ(results.back(), AdActionResultType::Skip);

    for (const char* name :
         {"max_video_request", "max_video_answer", "max_video_show", "max_interstitial_show"})
        EXPECT_NE(analytics->Parameter(name, "session_id"), "<none>") << name;
    EXPECT_EQ(analytics->Parameter("max_video_show", "placement"), "Shop");
    EXPECT_FALSE(analytics->impressions.empty()) << "revenue reported";
}

} // namespace

namespace {

// Every full-screen advert of the stand-in ends by itself: at once headless, after its countdown in a window
// (on real time, so a game paused by a popup still gets its answer), or early by its Close control.
TEST_F(MaxMediationTest, FullScreenAdvertsAlwaysCloseAndReloadWhileTheGameIsPaused) {
    Sdk().configuration.geography = AdMediationStandIn::ConsentFlowUserGeography::Other;
    // Used only by the countdown in a window; the headless video below does not wait for it.
    Sdk().defaultScenario.showDuration = 2.0f;
    MaxPrivacyService privacy;
    ASSERT_TRUE(RunPrivacy(privacy));
    auto max = std::make_shared<MaxAdvertisingServiceImplementor>();
    manager->Initialize({max}, info, {inGame}, {}, {});
    auto videoReady = [&] {
        return manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default");
    };
    ASSERT_TRUE(StepUntil(videoReady));
    std::vector<AdActionResultType> results;
    auto record = [&](AdActionResultType r) { results.push_back(r); };

    // Headless: watched to the end at once.
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop", record);
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector{AdActionResultType::Success});
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));

    // In a window, with the game paused: loads and the countdown keep real time.
    Sdk().SetAdvertWindowEngine(&engine);
    // The scale stays 0 for the rest of the test, so a load or countdown that used scaled time
    // would never finish and the waits below would fail.
    Orvo::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(StepUntil(videoReady)) << "the reload does not wait for the game's clock";
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop", record);
    Step();
    ASSERT_TRUE(Sdk().IsAdvertWindowOpen());
    // The control is found by its object name in the scene, and its handler is called directly,
    // without simulated input.
    Orvo::SceneObject* close = engine.FindObject("Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Orvo::UiButton>()->onClick();
    Step();
    EXPECT_FALSE(Sdk().IsAdvertWindowOpen());
    EXPECT_EQ(results.back(), AdActionResultType::Skip) << "closed before the end: no reward";

    ASSERT_TRUE(StepUntil(videoReady));
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop", record);
    // Four steps of 0.25 s take 1 s off the 2 s countdown and leave 1 s. Five more add 1.25 s and
    // carry it past the end, so the window closes by itself and the video counts as watched.
    Step(0.25, 4);
    EXPECT_TRUE(Sdk().IsAdvertWindowOpen());
    EXPECT_NEAR(Sdk().AdvertWindowRemaining(), 1.0f, 0.01f);
    Step(0.25, 5);
    EXPECT_FALSE(Sdk().IsAdvertWindowOpen());
    EXPECT_EQ(results, (std::vector{AdActionResultType::Success, AdActionResultType::Skip,
                                    AdActionResultType::Success}));
    EXPECT_EQ(sound.back(), "unmute");
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    Sdk().SetAdvertWindowEngine(nullptr);
}

// The consent window as the player meets it: a modal over the game that waits for a button.
TEST_F(MaxMediationTest, TheInteractiveConsentWindowWaitsForThePlayer) {
    // Given an engine, the window is drawn there and stays open for an answer. Without one, as in
    // the tests above, the prepared consentAnswer is used and nobody has to press a button.
    Sdk().consentWindowEngine = &engine;
    MaxPrivacyService privacy;
    bool completed = false;
    privacy.InitializeService(container, [&] { completed = true; }, {});
    // 0.2 s pass without an answer, and neither the completion nor a decision may arrive in that
    // time.
    Step(0.02, 10);
    ASSERT_TRUE(Sdk().IsConsentWindowOpen());
    EXPECT_FALSE(completed) << "start-up waits for the window";
    EXPECT_TRUE(firebase->decisions.empty());
    Sdk().AnswerConsentWindow(false);
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_FALSE(Sdk().IsConsentWindowOpen());
    EXPECT_EQ(firebase->decisions, std::vector<bool>{false});
    // A refusal is an answer too: unlike a window that closes with an error, it sets the flag and
    // the player is not asked again.
    EXPECT_TRUE(MaxPrivacyService::IsFirstCmpPopupShown());
}

} // namespace

// Without recorders in their slots, the consent decision goes to the analytics facades themselves (their
// vendor ids tell them apart).
TEST(ConsentReceiversTest, InstallPutsTheAnalyticsFacadesUnderTheirClassNames) {
    // The slots are emptied first, so whatever Find returns below was put there by Install.
    ConsentReceivers::Unregister("Modules.Firebase.FirebaseManager");
    ConsentReceivers::Unregister("Modules.Adjust.NxAdjustManager");
    NxMaxManager::Install();

    auto firebase = ConsentReceivers::Find("Modules.Firebase.FirebaseManager");
    auto attribution = ConsentReceivers::Find("Modules.Adjust.NxAdjustManager");
    ASSERT_TRUE(firebase && attribution);
    EXPECT_EQ(firebase->GetVendorId(), "229");
    EXPECT_EQ(attribution->GetVendorId(), "2822");

    // The registry outlives this test, so the facades are taken out again and cannot receive
    // decisions made in later tests.
    ConsentReceivers::Unregister("Modules.Firebase.FirebaseManager");
    ConsentReceivers::Unregister("Modules.Adjust.NxAdjustManager");
}
