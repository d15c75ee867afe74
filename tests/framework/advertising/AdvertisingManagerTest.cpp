/*
 * Drives the advertising manager through whole advert lifecycles and checks the answers, sounds,
 * analytics and forwarded events. A typical test calls Start, marks a fake implementor ready,
 * requests a show with Record() as the callback, and then raises the network's events by hand. The
 * state checked is mostly shared: answers collects each callback result, the A/B records are read
 * while the manager runs, and the inactivity timer is one global instance that tests must leave
 * without their conditions. The last tests cover start-up through the service queue and the lookup
 * of services by class name.
 */
#include "tests/framework/advertising/AdvertisingFixture.h"

#include "framework/advertising/AdsNecessaryInfo.h"
#include "framework/advertising/AdvertisingQueueServices.h"
#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Modules::Advertising;
using namespace Modules::Advertising::Testing;
using Modules::General::Abstraction::AdPlacementType;

namespace {

struct AdvertisingManagerTest : AdvertisingFixture {
    std::vector<AdActionResultType> answers;
    // Appends each result instead of keeping the last one, so comparing the whole vector also
    // catches a request that is answered twice or not at all. The callback holds this, so it must
    // not be called after the fixture is gone.
    AdResultCallback Record() {
        return [this](AdActionResultType r) { answers.push_back(r); };
    }
    // Loads and shows an interstitial, then closes it.
    void ShowAndCloseInterstitial() {
        service->interstitial->ready = true;
        manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
        service->interstitial->Invoke_OnAdShow(AdActionResultType::Success, 0, "", "id");
        // The cache is emptied before the close is reported. A test that wants another
        // interstitial after this helper has to set ready again.
        service->interstitial->ready = false;
        service->interstitial->Invoke_OnAdHide(AdActionResultType::Success, "", "id");
    }
};

TEST_F(AdvertisingManagerTest, InterstitialShowMutesUntilItClosesAndStartsTheDelay) {
    Start();
    ShowAndCloseInterstitial();
    EXPECT_EQ(service->interstitial->shows, std::vector<std::string>{"Default"})
        << "the first is never held back";
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));
    EXPECT_EQ(manager->InterstitialTimesShown(), 1);

    service->interstitial->ready = true;
    // Ten seconds is less than the 30 s default delay. Being offline as well shows the precedence:
    // the answer is NotAvailable from the delay, not NoInternet.
    manager->now += 10;
    SetOnline(false);
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(answers.back(), AdActionResultType::NotAvailable) << "held back by the delay, offline too";
    EXPECT_EQ(service->interstitial->shows.size(), 1u);

    SetOnline(true);
    // The clock is not moved again: the same 10 s that were too short for the default delay are
    // enough for 5.5 s. The manager isn't restarted either, so it must read the shared record at
    // request time.
    inGame->delayBetweenInterstitials = 5.5f; // read at each request
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(service->interstitial->shows.size(), 2u);
}

TEST_F(AdvertisingManagerTest, RefusedRequestsAnswerOnceWithTheReasonOfTheRefusal) {
    Start();
    struct Case {
        bool online;
        AdActionResultType expected;
    };
    // Nothing is loaded in either case, so the connection alone decides the reason. The online
    // case comes last and leaves the network up for the lock check that follows.
    for (const Case& c :
         {Case{false, AdActionResultType::NoInternet}, Case{true, AdActionResultType::NotAvailable}}) {
        answers.clear();
        SetOnline(c.online);
        manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
        EXPECT_EQ(answers, std::vector{c.expected}) << "online " << c.online;
    }
    answers.clear();
    // The video is ready and the network is up, so the lock is the one thing left to refuse the
    // request. The request must not reach the implementor.
    manager->LockAd(AdModule::RewardedVideo, "tutorial");
    service->rewarded->ready = true;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    EXPECT_EQ(answers, std::vector{AdActionResultType::NotAvailable});
    EXPECT_TRUE(service->rewarded->shows.empty());
}

// The reason is reported whatever the answer: a cached video still shows offline, and is counted as blocked.
TEST_F(AdvertisingManagerTest, ACachedVideoShownOfflineIsStillReportedBlockedByNoInternet) {
    Start();
    service->rewarded->ready = true;
    SetOnline(false);
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    EXPECT_EQ(service->rewarded->shows.size(), 1u);
    std::vector<std::string> checks;
    for (const auto& e : analytics->events)
        if (e.name == "fake_video_availability_check")
            for (const auto& [key, value] : e.parameters)
                if (key == "error_description" || key == "ad_availability_status")
                    checks.push_back(key + "=" + value);
    // One request produces two check events, the blocked one first and then the available one with
    // an empty description. Collecting both keys in order checks the pairs and their sequence
    // together.
    EXPECT_EQ(checks, (std::vector<std::string>{"ad_availability_status=False",
                                                "error_description=BlockedBy_NoInternet",
                                                "ad_availability_status=True", "error_description="}));
    EXPECT_EQ(manager->AnalyticsTracker().WatchedRewardVideoCounter, 2);
}

TEST_F(AdvertisingManagerTest, BlockedShowsCarryTheLastLoadErrorAndAdvanceTheCounter) {
    Start();
    // The error text of a failed load is remembered and appended to the reason of the next
    // refusal, giving "BlockedBy_NoAdAvailable_" followed by "no fill".
    service->interstitial->Invoke_OnAdRespond(3, AdActionResultType::Error, "no fill", "", "net");
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(answers, std::vector{AdActionResultType::NotAvailable});
    EXPECT_EQ(analytics->Parameter("fake_interstitial_availability_check", "error_description"),
              "BlockedBy_NoAdAvailable_no fill");
    EXPECT_EQ(analytics->Parameter("fake_interstitial_availability_check", "ad_availability_status"),
              "False");
    // The counter starts at 1, and the refused request moves it to 2 although nothing was shown.
    EXPECT_EQ(manager->AnalyticsTracker().WatchedInterstitialCounter, 2);
}

TEST_F(AdvertisingManagerTest, RewardedVideoEventsReachTheGameInOrder) {
    Start();
    std::vector<std::string> seen;
    manager->OnAdShow.Add(
        [&](AdModule, AdActionResultType r) { seen.push_back(std::string("show ") + ToString(r)); });
    manager->OnAdClick.Add([&](AdModule) { seen.push_back("click"); });
    manager->OnAdHide.Add(
        [&](AdModule, AdActionResultType r) { seen.push_back(std::string("hide ") + ToString(r)); });
    service->rewarded->ready = true;
    // The placement name given here must survive until the network reports the show, since the
    // show event is expected to carry "Shop".
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop", Record());
    service->rewarded->Invoke_OnAdShow(AdActionResultType::Success, 0, "", "id");
    // The full-screen state begins with the reported show, not with the request. A click leaves
    // the request unanswered, and the hide event delivers the one result.
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    service->rewarded->Invoke_OnAdClick("id");
    EXPECT_TRUE(answers.empty()) << "answered when the video closes";
    service->rewarded->Invoke_OnAdHide(AdActionResultType::Success, "", "id");
    EXPECT_EQ(seen, (std::vector<std::string>{"show Success", "click", "hide Success"}));
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));
    EXPECT_EQ(analytics->Parameter("fake_video_show", "placement"), "Shop");
}

TEST_F(AdvertisingManagerTest, ARequestWhileAnAdvertShowsIsRefusedAndCounted) {
    Start();
    service->interstitial->ready = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    service->interstitial->Invoke_OnAdShow(AdActionResultType::Success, 0, "", "id");
    EXPECT_EQ(analytics->Parameter("fake_interstitial_show", "ad_counter"), "1");
    // Moves well past the 30 s default delay, so the delay can't be what refuses the following
    // calls.
    manager->now += 100;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "Default", Record());
    // The open interstitial has not answered yet, so the single entry belongs to the rewarded
    // video request.
    EXPECT_EQ(answers, std::vector{AdActionResultType::NotAvailable});
    // The interstitial is still marked ready, yet it is unavailable as long as an advert is on
    // screen.
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
}

TEST_F(AdvertisingManagerTest, AShowReportedAsErrorAnswersErrorAndFreesTheModule) {
    Start();
    service->interstitial->ready = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    // A failed show gets no hide event, so the manager has to answer and clear its full-screen
    // state right here. Otherwise later requests would stay blocked.
    service->interstitial->Invoke_OnAdShow(AdActionResultType::Error, 0, "broken", "id");
    EXPECT_EQ(answers, std::vector{AdActionResultType::Error});
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    EXPECT_EQ(analytics->Parameter("fake_interstitial_show", "status"), "Error");
}

TEST_F(AdvertisingManagerTest, BannerLocksWishAndRefreshes) {
    Start();
    service->banner->ready = true;
    manager->TryShowAdByModule(AdModule::Banner, "Menu", Record());
    ASSERT_EQ(service->banner->shows, std::vector<std::string>{"Menu"});
    service->banner->Invoke_OnAdShow(AdActionResultType::Success, 0, "", "id");
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success}) << "answered once, not twice";

    // Lock reasons are counted with duplicates: two locks under "x" need two unlocks. After the
    // first unlock one "x" remains and the banner stays hidden. The second lock found it hidden
    // already, hence a single HideBanner call.
    manager->LockAd(AdModule::Banner, "x");
    manager->LockAd(AdModule::Banner, "x");
    manager->UnlockAd(AdModule::Banner, "x");
    EXPECT_FALSE(manager->IsBannerShowing()) << "one reason is still listed";
    EXPECT_EQ(service->banner->hides, 1);
    manager->UnlockAd(AdModule::Banner, "x");
    // Releasing the last lock shows the banner again without a new request from the game.
    EXPECT_TRUE(manager->IsBannerShowing());

    manager->TryHideAdByModule(AdModule::Banner, Record());
    EXPECT_EQ(answers.back(), AdActionResultType::Success);
    EXPECT_FALSE(manager->IsBannerShowing());
    // Each loaded banner and each level change bring it back under "Default", also after the game hid it.
    service->banner->Invoke_OnAdRespond(0, AdActionResultType::Success, "", "id", "net");
    EXPECT_EQ(service->banner->shows.back(), "Default");
    EXPECT_TRUE(manager->IsBannerShowing());
    // Hidden once more, so that the level change below, and not the earlier load, must be what
    // brings the banner back.
    manager->TryHideAdByModule(AdModule::Banner, Record());
    info->levelUpdate(6);
    EXPECT_EQ(service->banner->shows.back(), "Default");
    EXPECT_TRUE(manager->IsBannerShowing());
}

TEST_F(AdvertisingManagerTest, BannerNeedsALevelAboveTheMinimum) {
    Start();
    service->banner->ready = true;
    // The level has to be greater than the minimum, not equal to it: 0 is refused and 1 is
    // accepted. The level is read at each query, so no level event is needed between the cases.
    for (auto [level, shows] : {std::pair{-1, false}, std::pair{0, false}, std::pair{1, true}}) {
        info->level = level;
        EXPECT_EQ(manager->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"), shows) << level;
    }
}

TEST_F(AdvertisingManagerTest, FullScreenHideAndUnknownModulesFailPlainly) {
    Start();
    // Only banners can be hidden by request. For a full-screen module the callback gets Error
    // before the exception leaves the call, so the caller hears of the failure both ways.
    EXPECT_THROW(manager->TryHideAdByModule(AdModule::Interstitial, Record()), std::logic_error);
    EXPECT_EQ(answers.front(), AdActionResultType::Error);

    bool called = false;
    // For a module no network serves, the query returns false and doesn't invoke the callback that
    // would carry a reason. A show request for it still has to answer its caller once.
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(
        AdModule::None, "Default", [&](AdModule, const std::string&, const std::string&) { called = true; }));
    EXPECT_FALSE(called);
    answers.clear();
    manager->TryShowAdByModule(AdModule::None, "Default", Record());
    EXPECT_EQ(answers.size(), 1u) << "answered exactly once";
}

// The A/B service fills the advertising records by their member names; what the data leaves out keeps its
// value, and a record filled after the start takes effect at the next request.
TEST_F(AdvertisingManagerTest, TheAdvertisingRecordsAreFilledByNameAndTakeEffectAtTheNextRequest) {
    Start();
    ShowAndCloseInterstitial();
    manager->now += 40;
    EXPECT_TRUE(manager->IsInterstitialDelayEnded()) << "40 s after the close, with the 30 s default";

    // The record wraps the same inGame object the manager holds, so populate changes the running
    // manager's settings in place.
    Modules::AbTest::AbTestRecord record = Modules::AbTest::AbTestRecord::Of(inGame);
    // populate returns the problems it met, so an empty result means that each member given was
    // read.
    EXPECT_TRUE(
        record
            .populate(Orvo::ParseJson(R"({"delayBetweenInterstitials": 45.5, "minLevelForBannerShowing": 3,
                        "advertisingAvailabilityEventInfo": {"Banner": 7},
                        "maxWaterfallKeywords": ["whales"]})"))
            .empty());
    EXPECT_EQ(inGame->delayBetweenInterstitials, 45.5f);
    EXPECT_EQ(inGame->minLevelForBannerShowing, 3);
    EXPECT_EQ(inGame->advertisingAvailabilityEventInfo,
              (std::map<AdModule, float>{{AdModule::Banner, 7.0f}}));
    EXPECT_EQ(inGame->maxWaterfallKeywords, std::vector<std::string>{"whales"});
    EXPECT_TRUE(inGame->isNeedShowInactivityInterstitial) << "absent members keep their values";
    // The clock has not moved since the earlier check. The same 40 s satisfied the 30 s default
    // but fall short of the new 45.5 s.
    EXPECT_FALSE(manager->IsInterstitialDelayEnded());
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    EXPECT_EQ(answers.back(), AdActionResultType::NotAvailable);

    // A module name the map does not know spoils that member only.
    EXPECT_FALSE(record
                     .populate(Orvo::ParseJson(R"({"advertisingAvailabilityEventInfo": {"Sky": 1},
                                                   "delayBetweenInterstitials": 20})"))
                     .empty());
    EXPECT_EQ(inGame->advertisingAvailabilityEventInfo,
              (std::map<AdModule, float>{{AdModule::Banner, 7.0f}}));
    EXPECT_EQ(inGame->delayBetweenInterstitials, 20.0f);

    auto gameState = std::make_shared<DefaultInterstitialForGameStateTestData>();
    Modules::AbTest::AbTestRecord::Of(gameState).populate(
        Orvo::ParseJson(R"({"isNeedShowInterstitialAfterResult": true})"));
    EXPECT_TRUE(gameState->isNeedShowInterstitialAfterResult);
    auto placements = std::make_shared<DefaultInterstitialForPlacementsTestData>();
    Modules::AbTest::AbTestRecord::Of(placements)
        .populate(Orvo::ParseJson(R"({"isNeedShow9ChestInterstitial": false})"));
    EXPECT_FALSE(placements->isNeedShow9ChestInterstitial);
}

TEST_F(AdvertisingManagerTest, TheInactivityTimerTicksEachSecondWithoutATouch) {
    InactivityTimer& timer = InactivityTimer::Instance();
    std::vector<float> ticks;
    // Kept in a variable because Remove at the end has to be given the same handler that was
    // added.
    Orvo::MulticastDelegate<>::Handler record = [&] { ticks.push_back(timer.InactivityTime()); };
    timer.OnUpdateInactivityTimer.Add(record);
    // The sums are 0.4, 0.8, 1.2, and 1.2 is the first to pass one second, so the first tick comes
    // there. The next tick needs three more updates and arrives at 2.4, since the count towards a
    // second starts over at each tick.
    for (int i = 0; i < 6; ++i)
        timer.Update(0.4f, false);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 1.2f, 1e-4f);
    EXPECT_NEAR(ticks[1], 2.4f, 1e-4f);

    timer.Update(0.4f, true);
    EXPECT_EQ(timer.InactivityTime(), 0.0f) << "a held touch resets the time";
    bool counting = false;
    // The condition reads a local variable by reference. While counting is false, the two updates
    // add nothing, and once it is true, the next update adds its 0.4 s.
    timer.UpdateTimerCondition = [&] { return counting; };
    timer.Update(0.4f, false);
    timer.Update(0.4f, false);
    EXPECT_EQ(timer.InactivityTime(), 0.0f) << "a false condition freezes the time";
    counting = true;
    timer.Update(0.4f, false);
    EXPECT_NEAR(timer.InactivityTime(), 0.4f, 1e-4f);
    // The timer outlives this test, while the handler and the condition refer to its locals.
    // Leaving either in place would let a later Update reach variables that no longer exist.
    timer.OnUpdateInactivityTimer.Remove(record);
    timer.UpdateTimerCondition = nullptr;
}

// The game's idle player: once the inactivity delay of the in-game record has passed, an interstitial under
// "Inactivity", and the idle time starts again when it is answered.
TEST_F(AdvertisingManagerTest, AnIdlePlayerGetsTheInactivityInterstitialAndTheIdleTimeRestarts) {
    inGame->delayBetweenInactivityInterstitials = 5.0f;
    Start();
    service->interstitial->ready = true;
    manager->CreateInactivityTimer([] { return true; });
    InactivityTimer& timer = InactivityTimer::Instance();
    // Four updates of one second reach 4 s, below the 5 s set above. The fifth reaches the delay
    // exactly, and that is enough to request the advert.
    for (int i = 0; i < 4; ++i)
        timer.Update(1.0f, false);
    EXPECT_TRUE(service->interstitial->shows.empty()) << "4 s idle is below the delay";
    timer.Update(1.0f, false);
    ASSERT_EQ(service->interstitial->shows, std::vector<std::string>{AdPlacementType::Inactivity});
    EXPECT_NEAR(timer.InactivityTime(), 5.0f, 1e-4f) << "reset only when the advert answers";
    service->interstitial->Invoke_OnAdShow(AdActionResultType::Success, 0, "", "id");
    // Closing the advert answers the request the timer made, and that answer sets the idle time
    // back from 5 s to 0.
    service->interstitial->Invoke_OnAdHide(AdActionResultType::Success, "", "id");
    EXPECT_EQ(timer.InactivityTime(), 0.0f);

    inGame->isNeedShowInactivityInterstitial = false;
    for (int i = 0; i < 8; ++i)
        timer.Update(1.0f, false);
    EXPECT_EQ(service->interstitial->shows.size(), 1u) << "switched off by the A/B record";
    // Clears the condition on the shared timer, so it does not carry over into other tests.
    timer.UpdateTimerCondition = nullptr;
}

TEST_F(AdvertisingManagerTest, ReturningFromBackgroundTriesTheBackgroundPlacement) {
    // The game-state record is passed beside inGame, which must be listed explicitly because a
    // non-empty list replaces the default one.
    Start({inGame, std::make_shared<DefaultInterstitialForGameStateTestData>()});
    service->interstitial->ready = true;
    // False reports that the application went to the background and true that it came back. Both
    // are needed, as the advert belongs to the return, and a Step runs before the result is
    // checked.
    Modules::General::NxApplicationStateRegister::ApplicationChangedState(false);
    Modules::General::NxApplicationStateRegister::ApplicationChangedState(true);
    Step();
    EXPECT_EQ(service->interstitial->shows, std::vector<std::string>{"Background"});
}

TEST_F(AdvertisingManagerTest, RewardSettingsFollowThePlayerLevel) {
    struct Rewards : IAbTestRewardSettingsData {
        std::vector<Modules::General::Abstraction::RvPlacementAbTestData>
        GetRewardsSettings() const override {
            // "Skin" without settings of its own takes the default reward sequence, in which level
            // 2 is the free reward.
            return {{"Skin", {}}};
        }
    };
    Start({inGame, std::make_shared<Rewards>()});
    // Set after Start, so the expected FreeReward shows that the level is taken from the info
    // object when settings are requested, not when the manager starts.
    info->level = 2;
    EXPECT_EQ(manager->GetPlacementSettings("Skin").showAdsState,
              Modules::General::Abstraction::RewardedVideoShowingAdsState::FreeReward);
    EXPECT_THROW(manager->GetPlacementSettings("Gems"), std::invalid_argument);
}

TEST_F(AdvertisingManagerTest, StartUpThroughTheQueueContract) {
    Modules::General::ServiceLocator::ServiceContainer container;
    auto settings = std::make_shared<AdvertisingManagerSettings>();
    Modules::General::ServiceLocator::CreateService<AdvertisingManagerSettings>(container, settings)
        .template BindTo<Modules::General::Abstraction::IAdvertisingManagerSettings>()
        .AsSingleton();
    std::optional<Modules::General::Abstraction::InitializationStatus> failed;
    bool completed = false;
    // The settings hold no A/B records yet. The failure must be reported before this call returns,
    // because the check follows without a step in between.
    manager->InitializeService(
        container, [&] { completed = true; }, [&](auto&, auto status) { failed = status; });
    EXPECT_EQ(failed, Modules::General::Abstraction::InitializationStatus::Failed) << "no A/B records";

    failed.reset();
    // The container was given this same settings object, so filling it now is enough for the next
    // attempt and nothing has to be registered again.
    settings->AbTestData = {inGame};
    settings->AdServices = {service};
    settings->AdvertisingInfo = info;
    manager->InitializeService(
        container, [&] { completed = true; }, [&](auto&, auto status) { failed = status; });
    // A repeated call right after the first must not report a failure. Completion may arrive
    // later, so the test steps until it does.
    manager->InitializeService(
        container, [&] { completed = true; }, [&](auto&, auto status) { failed = status; });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    // Tests whether the optional holds a value, meaning that the failure callback was not called
    // since the reset.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(manager->GetService<FakeService>());
    // The lookup goes by type: FakeService is among the networks given in the settings, while
    // TestManager is not one of them, so the result is empty.
    EXPECT_FALSE(manager->GetService<TestManager>());
}

} // namespace

TEST(AdvertisingQueueServicesTest, TheConfiguredClassNamesResolve) {
    // Registration has to come before Resolve, which looks classes up by their dotted names. These
    // strings must match the registered ones exactly, and a name that doesn't resolve is printed
    // with the failure.
    Modules::Advertising::AdvertisingQueueServices::Register();
    for (const char* name :
         {"Modules.Max.MaxPrivacyService", "Modules.Max.AtTrackingManager",
          "Modules.Advertising.AdvertisingManager", "Modules.General.AdvertisingIdentifierService"})
        EXPECT_TRUE(Modules::General::InitQueueServiceRegistry::Resolve(name)) << name;
}
