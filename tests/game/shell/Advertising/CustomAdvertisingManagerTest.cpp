/*
 * Checks how the game's advert manager turns network answers into results, events, banner locks
 * and limiter resets. Each test sets availability on the fake network, makes a static call,
 * answers the request and compares the caller's results with the recorded events. Results and
 * events are checked separately because they can arrive at different moments: a video result comes
 * inside the answer, while an interstitial result needs further steps.
 */
#include "game/shell/Advertising/CustomAdvertisingManager.h"

#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "game/level/Levels/LevelEvents.h"
#include "tests/game/shell/Advertising/AdvertisingFakes.h"

namespace {

using Tumblix::AdLimiter;
using Tumblix::CustomAdvertisingManager;
using Tumblix::GameMode;
using VideoResult = CustomAdvertisingManager::VideoResult;
using InterstitialResult = CustomAdvertisingManager::InterstitialResult;

struct CustomAdvertisingManagerTest : Tumblix::Testing::AdvertisingShellFixture {};

// Each row plays a full cycle of request, click, answer and second click. The second click still
// raises the click event, but the caller's click callback no longer runs.
TEST_F(CustomAdvertisingManagerTest, VideoAnswersMapToResultsOnceAndClicksCountOnlyWhileOpen) {
    struct Row {
        Answer answer;
        VideoResult expected;
    };
    const Row rows[] = {{Answer::Success, VideoResult::Viewed},
                        {Answer::Skip, VideoResult::Skipped},
                        {Answer::NoInternet, VideoResult::NoInternet},
                        {Answer::Error, VideoResult::NoAds},
                        {Answer::NotAvailable, VideoResult::NoAds}};
    ads->available[AdModule::RewardedVideo] = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.answer));
        // All rows share one fixture, so events from the previous row have to go first.
        adEvents.clear();
        std::vector<VideoResult> results;
        int clicks = 0;
        CustomAdvertisingManager::ShowVideo([&](VideoResult r) { results.push_back(r); }, [&] { ++clicks; });
        ASSERT_EQ(ads->shows.size(), 1u);
        EXPECT_EQ(ads->shows.front().first, AdModule::RewardedVideo);
        ads->OnAdClick(AdModule::RewardedVideo);
        EXPECT_EQ(clicks, 1);
        ads->Answer(row.answer);
        ASSERT_EQ(results.size(), 1u) << "the video result comes in the same call as the answer";
        EXPECT_EQ(results[0], row.expected);
        ads->OnAdClick(AdModule::RewardedVideo);
        EXPECT_EQ(clicks, 1) << "a click after the answer reaches no caller";
        Deliver();
        // The hide comes before the second click because a video closes within the answer itself.
        EXPECT_EQ(adEvents,
                  (std::vector<std::string>{"show video", "click video", "hide video", "click video"}));
    }
}

// Here the answer arrives before the show request has even returned, which is where a hide could
// overtake its show.
TEST_F(CustomAdvertisingManagerTest, ARefusalInsideTheRequestStillRaisesShowBeforeHide) {
    ads->available[AdModule::RewardedVideo] = true;
    ads->answerAtOnce = Answer::Error;
    std::vector<VideoResult> results;
    CustomAdvertisingManager::ShowVideo([&](VideoResult r) { results.push_back(r); });
    // Checked before Deliver, so the result cannot depend on event delivery.
    EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::NoAds});
    Deliver();
    EXPECT_EQ(adEvents, (std::vector<std::string>{"show video", "hide video"}));
}

TEST_F(CustomAdvertisingManagerTest, OfflineOrNoAdvertAnswersAtOnceWithoutEventsOrRequest) {
    std::vector<VideoResult> videos;
    std::vector<InterstitialResult> interstitials;
    // Both adverts are available while offline, which proves that the missing connection decides
    // the result. The second round is online with no adverts, so the same calls give NoAds
    // instead.
    SetOnline(false);
    ads->available[AdModule::RewardedVideo] = true;
    ads->available[AdModule::Interstitial] = true;
    CustomAdvertisingManager::ShowVideo([&](VideoResult r) { videos.push_back(r); });
    CustomAdvertisingManager::ShowInterstitial([&](InterstitialResult r) { interstitials.push_back(r); });
    SetOnline(true);
    ads->available.clear();
    CustomAdvertisingManager::ShowVideo([&](VideoResult r) { videos.push_back(r); });
    CustomAdvertisingManager::ShowInterstitial([&](InterstitialResult r) { interstitials.push_back(r); });
    EXPECT_EQ(videos, (std::vector<VideoResult>{VideoResult::NoInternet, VideoResult::NoAds}));
    EXPECT_EQ(interstitials,
              (std::vector<InterstitialResult>{InterstitialResult::NoInternet, InterstitialResult::NoAds}));
    EXPECT_TRUE(ads->shows.empty());
    Deliver();
    EXPECT_TRUE(adEvents.empty());
}

// Unlike a video, a skipped interstitial counts as NoAds. The result is held back after the
// answer, so the test looks once before and once after stepping.
TEST_F(CustomAdvertisingManagerTest, InterstitialResultFollowsTheAnswerAHundredthOfASecondLater) {
    struct Row {
        Answer answer;
        InterstitialResult expected;
    };
    const Row rows[] = {{Answer::Success, InterstitialResult::Showed},
                        {Answer::NoInternet, InterstitialResult::NoInternet},
                        {Answer::Skip, InterstitialResult::NoAds},
                        {Answer::Error, InterstitialResult::NoAds}};
    ads->available[AdModule::Interstitial] = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.answer));
        adEvents.clear();
        std::vector<InterstitialResult> results;
        int clicks = 0;
        CustomAdvertisingManager::ShowInterstitial([&](InterstitialResult r) { results.push_back(r); },
                                                   [&] { ++clicks; });
        ads->OnAdClick(AdModule::Interstitial);
        ads->Answer(row.answer);
        // This click falls between the answer and the delayed result. It raises an event, yet
        // clicks stays at 1 because the caller's callback is already released.
        ads->OnAdClick(AdModule::Interstitial);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(results.empty()) << "not in the answer's own call";
        // Two steps of 0.02 carry the clock past the delay of a hundredth of a second.
        Step(0.02, 2);
        EXPECT_EQ(results, std::vector<InterstitialResult>{row.expected});
        // Both clicks precede the hide, since the hide waits for the delayed result; in the video
        // test the hide comes between them.
        EXPECT_EQ(adEvents, (std::vector<std::string>{"show interstitial", "click interstitial",
                                                      "click interstitial", "hide interstitial"}));
    }
}

TEST_F(CustomAdvertisingManagerTest, BannerWishIsKeptUntilItLoadsAndLocksFollowLevels) {
    // The fixture's constructor has already initialized the manager, so this lock was recorded
    // before the test body began.
    EXPECT_EQ(ads->locks, std::vector<std::string>{"lock banner_lock_level_finish"})
        << "locked from start-up";

    CustomAdvertisingManager::ShowBanner();
    EXPECT_TRUE(ads->shows.empty()) << "unavailable: only the wish is kept";
    ads->available[AdModule::Banner] = true;
    // A successful load report triggers the show request that ShowBanner could not make earlier.
    ads->OnAdRespond(AdModule::Banner, Answer::Success);
    ASSERT_EQ(ads->shows.size(), 1u) << "the load retries the wished banner";
    ads->Answer(Answer::Success);
    EXPECT_TRUE(CustomAdvertisingManager::IsBannerShowing());
    // A failed load after the banner is up raises its event but makes no new request, as the wish
    // was used by the first one.
    ads->OnAdRespond(AdModule::Banner, Answer::Error);
    EXPECT_TRUE(ads->shows.empty()) << "the wish was spent";
    CustomAdvertisingManager::HideBanner();
    EXPECT_FALSE(CustomAdvertisingManager::IsBannerShowing());
    EXPECT_EQ(ads->bannerHides, 1);
    Deliver();
    EXPECT_EQ(adEvents,
              (std::vector<std::string>{"loaded banner", "show banner", "failed banner", "hide banner"}));

    // Drops the start-up lock so that the list below holds just the changes caused by the level
    // events.
    ads->locks.clear();
    // Loading a level lifts the lock and finishing it sets the lock again, both with the same
    // reason string.
    Tumblix::Level::LevelEvents::EventLoaded::Register(GameMode::Classic, 0);
    Tumblix::Level::LevelEvents::EventFinish::Register(Tumblix::Level::LevelEvents::FinishType::Victory);
    Deliver();
    EXPECT_EQ(ads->locks,
              (std::vector<std::string>{"unlock banner_lock_level_finish", "lock banner_lock_level_finish"}));
}

TEST_F(CustomAdvertisingManagerTest, ARefusedInterstitialStillResetsTheLimiter) {
    // Completes levels 0 to 3, giving the limiter enough progress for the remote values set below.
    for (int i = 0; i < 4; ++i)
        Tumblix::Player::CompleteLevel(GameMode::Classic, i, 3);
    firebase->remote[Tumblix::RemoteKeys::MinLevelForInterstitial] = "0";
    firebase->remote[Tumblix::RemoteKeys::MatchesBetweenInterstitials] = "2";
    firebase->remote[Tumblix::RemoteKeys::InterstitialCooldown] = "60";
    // Without this check the final expectation could pass merely because the limiter had never
    // allowed an interstitial.
    ASSERT_TRUE(AdLimiter::IsInterstitialAvailable(GameMode::Classic));
    ads->available[AdModule::Interstitial] = true;
    ads->answerAtOnce = Answer::Error;
    // The result callback is empty, so the reset has to come from the manager and not from a
    // listening caller. The answer is an error, which shows that a displayed advert is not
    // required.
    CustomAdvertisingManager::ShowInterstitial({});
    Step(0.02, 2);
    Deliver();
    EXPECT_FALSE(AdLimiter::IsInterstitialAvailable(GameMode::Classic));
}

// The queue names the game's manager by its class name at the framework manager's order.
TEST_F(CustomAdvertisingManagerTest, IsAQueueClassInPlaceOfTheFrameworkManager) {
    // Looks the class up by its reflected type, the way a queue entry is resolved to a service.
    // The order and the name string are fixed here because a change to either would alter how the
    // queue places or finds the manager.
    auto entry = Modules::General::InitQueueServiceRegistry::Find(
        Modules::General::Reflection::Type::Of<CustomAdvertisingManager>());
    ASSERT_TRUE(entry) << "registered with the shell's types";
    EXPECT_EQ(CustomAdvertisingManager::QueueService::Attribute().Order(), 4);
    EXPECT_EQ(Modules::General::Reflection::TypeNameOf<CustomAdvertisingManager>(),
              "Tumblix.CustomAdvertisingManager");
}

} // namespace
