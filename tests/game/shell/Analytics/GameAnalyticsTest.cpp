/*
 * Pins down the analytics the game sends: event names, parameter order, number formats, stored
 * totals and user properties. The fixture seeds the saved counters, a test calls a send function,
 * and the events caught by the fake Firebase are turned into text and compared exactly. Match
 * milestones are read from a separate analytics recorder instead. The later tests cover the
 * counters that feed these parameters: matches, minutes, sessions and days.
 */
#include "game/shell/Analytics/GameAnalytics.h"

#include "engine/platform/NetworkAvailability.h"
#include "game/shell/Analytics/Days.h"
#include "game/shell/Analytics/MatchCounter.h"
#include "game/shell/Analytics/Sessions.h"
#include "game/shell/Records/RateUsShows.h"
#include "tests/game/shell/ShellFixture.h"

#include <functional>

namespace {

using Modules::General::CustomPrefstore;
using Tumblix::GameAnalytics;
using Tumblix::GameMode;
using Tumblix::Testing::Describe;
using Video = Tumblix::CustomAdvertisingManager::VideoResult;
using Interstitial = Tumblix::CustomAdvertisingManager::InterstitialResult;

// Saves known counters before each test. As parameter values they are 3 sessions, 5 matches, 2
// days, 2.5 minutes and 4 rate-us shows, all different, so a parameter filled from the wrong
// counter shows up in the text.
struct GameAnalyticsTest : Tumblix::Testing::ShellFixture {
    GameAnalyticsTest() {
        CustomPrefstore::SetInt(Tumblix::Sessions::SessionsCountKey, 3);
        CustomPrefstore::SetInt(Tumblix::MatchCounter::MatchesKey, 5);
        CustomPrefstore::SetInt(Tumblix::Days::EnteredDaysKey, 2);
        CustomPrefstore::SetFloat(Tumblix::Sessions::TimeInGameKey, 150.0f); // 2.5 minutes
        CustomPrefstore::SetInt(Tumblix::RateUsShows::Key, 4);
    }
    // Renders the caught events in sending order. Because the parameters become part of one
    // string, a changed order fails the comparison just as a changed value does.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const auto& e : firebase->events)
            texts.push_back(Describe(e));
        return texts;
    }
};

// A table of send calls with the full text each must produce. Level arguments are zero-based while
// the lvl parameter starts at one: a match start with level 2 reports lvl=3. Video events build up
// with the result: no internet gives the time event alone, no advert adds request and popup, and a
// skipped or viewed video has request and show instead.
TEST_F(GameAnalyticsTest, EveryEventCarriesItsParametersInOrder) {
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> events;
    };
    // The reward text gemsх2 contains a non-ASCII х in both the calls and the expected strings.
    // Retyping it with a Latin x on one side breaks the match. The calendar's gems_x2 further down
    // is a different string.
    const std::vector<Case> cases = {
        {"a video without internet",
         [] { GameAnalytics::SendVideoEvents(Video::NoInternet, "daily", "gemsх2"); },
         {R"(video_time{placement="daily", session_number=3})"}},
        {"a video with no advert",
         [] { GameAnalytics::SendVideoEvents(Video::NoAds, "lucky_spin", ""); },
         {R"(video_time{placement="lucky_spin", session_number=3})",
          R"(video_request{placement="lucky_spin", session_number=3})",
          R"(video_popup{placement="lucky_spin", session_number=3})"}},
        {"a skipped video",
         [] { GameAnalytics::SendVideoEvents(Video::Skipped, "super_zubbo", "super_zubbo"); },
         {R"(video_time{placement="super_zubbo", session_number=3})",
          R"(video_request{placement="super_zubbo", session_number=3})",
          R"(video_show{placement="super_zubbo", session_number=3, reward="super_zubbo", show_type="skip"})"}},
        {"a viewed video",
         [] { GameAnalytics::SendVideoEvents(Video::Viewed, "daily", "gemsх2"); },
         {R"(video_time{placement="daily", session_number=3})",
          R"(video_request{placement="daily", session_number=3})",
          R"(video_show{placement="daily", session_number=3, reward="gemsх2", show_type="complete"})"}},
        {"a video click",
         [] { GameAnalytics::SendVideoClick("daily"); },
         {R"(video_click{placement="daily", session_number=3})"}},
        {"an interstitial without internet",
         [] { GameAnalytics::SendInterstitialEvents(Interstitial::NoInternet, "replay"); },
         {R"(interstitial_time{placement="replay"})"}},
        {"an interstitial with no advert",
         [] { GameAnalytics::SendInterstitialEvents(Interstitial::NoAds, "replay"); },
         {R"(interstitial_time{placement="replay"})", R"(interstitial_request{placement="replay"})"}},
        {"a shown interstitial",
         [] { GameAnalytics::SendInterstitialEvents(Interstitial::Showed, "next_level"); },
         {R"(interstitial_time{placement="next_level"})", R"(interstitial_request{placement="next_level"})",
          R"(interstitial_show{placement="next_level"})"}},
        {"an interstitial click",
         [] { GameAnalytics::SendInterstitialClick("next_level"); },
         {R"(interstitial_click{placement="next_level"})"}},
        {"the settings switches",
         [] {
             // The four switches share one event and differ in the settings value; the vibration
             // switch is reported as taptic. The flag becomes on or off.
             GameAnalytics::VibrationButtonClick(true);
             GameAnalytics::SoundButtonClick(false);
             GameAnalytics::MusicButtonClick(true);
             GameAnalytics::NotificationsButtonClick(false);
         },
         {R"(settings_switch{minutes_in_game=2.5f, settings="taptic", settings_type="on", match_number=5, session_number=3})",
          R"(settings_switch{minutes_in_game=2.5f, settings="sound", settings_type="off", match_number=5, session_number=3})",
          R"(settings_switch{minutes_in_game=2.5f, settings="music", settings_type="on", match_number=5, session_number=3})",
          R"(settings_switch{minutes_in_game=2.5f, settings="notifications", settings_type="off", match_number=5, session_number=3})"}},
        {"calendar claim, show and skip",
         [] {
             // Both indices go out increased by one and joined, so 1 and 4 become "2_5". The final
             // true turns the reward type from gems into gems_x2.
             GameAnalytics::SendCalendarRewardClaimEvent(1, 4, Tumblix::Reward::Type::Gems, true);
             // Show and skip have no claim to describe, but they still carry the claim and reward
             // parameters as empty strings, so the event keeps the same shape for all three
             // actions.
             GameAnalytics::SendCalendarShowEvent();
             GameAnalytics::SendCalendarSkipEvent();
         },
         {R"(dailygift{match_number=5, day_number=2, minutes_in_game=2.5f, session_number=3, day_number_claim="2_5", action="claim", reward_type="gems_x2"})",
          R"(dailygift{match_number=5, day_number=2, minutes_in_game=2.5f, session_number=3, day_number_claim="", action="show", reward_type=""})",
          R"(dailygift{match_number=5, day_number=2, minutes_in_game=2.5f, session_number=3, day_number_claim="", action="skip", reward_type=""})"}},
        {"customization",
         [] {
             // Show and skip leave both content parameters empty; a selection fills in the name
             // and the skin category.
             GameAnalytics::SendCustomizationShowEvent();
             GameAnalytics::SendCustomizationSelectEvent("ninja");
             GameAnalytics::SendCustomizationSkipEvent();
         },
         {R"(customization{match_number=5, minutes_in_game=2.5f, session_number=3, action="show", content_name="", content_category=""})",
          R"(customization{match_number=5, minutes_in_game=2.5f, session_number=3, action="select", content_name="ninja", content_category="skin"})",
          R"(customization{match_number=5, minutes_in_game=2.5f, session_number=3, action="skip", content_name="", content_category=""})"}},
        {"match start",
         [] { GameAnalytics::SendMatchStartEvent(GameMode::MultiCannon, 2, 4); },
         {R"(match_start{bullet_total=4, lvl=3, match_type="multicannon", minutes_in_game=2.5f, session_number=3})"}},
        {"match finish",
         [] { GameAnalytics::SendMatchFinishEvent(GameMode::Ricochet, 0, true, 5, 2, 12.5f, 3, false, 1); },
         {R"(match_finish{bullet_total=5, gems_earned=1, lvl=1, match_type="ricochet", minutes_in_game=2.5f, super_zubbo_used=false, result_type="win", session_number=3, shots_fired=2, stars=3, win_time=12.5f})"}},
        {"super figure offer",
         [] { GameAnalytics::SendSuperZubboEvent(GameMode::Classic, 9, 2, 50, true); },
         {R"(super_zubbo{gems_spent=50, lvl=10, match_number=5, match_type="classic", session_number=3, use=true, tries=2})"}},
        {"replay",
         [] { GameAnalytics::SendReplayClick(GameMode::BonusBig, 0); },
         {R"(replay_click{minutes_in_game=2.5f, lvl=1, session_number=3, match_type="bonusbig"})"}},
        {"unlock",
         [] {
             // The enum arguments are sent as fixed text, skin and daily_reward, so the wording is
             // part of what the test protects.
             GameAnalytics::SendUnlockContentEvent(GameAnalytics::CustomizationContentType::Skin, "robot",
                                                   GameAnalytics::ItemGetType::DailyReward);
         },
         {R"(unlock_content{content_category="skin", content_name="robot", match_number=5, minutes_in_game=2.5f, session_number=3, unlock_type="daily_reward"})"}},
        {"lucky spin from the menu and after a level",
         [] {
             // With GameMode::None the event has no lvl or match_type at all, rather than empty
             // ones. The second call has a mode, so both are appended at the end, with level 4
             // sent as lvl=5.
             GameAnalytics::SendLuckySpinEvent(GameMode::None, 0, 3, "menu", 1, 7, "10_gems");
             GameAnalytics::SendLuckySpinEvent(GameMode::Classic, 4, 3, "level", 2, 8, "big_bonus_level");
         },
         {R"(lucky_spin{match_number=5, minutes_in_game=2.5f, max_spins_available=3, placement="menu", session_number=3, spins_daily_number=1, spins_count=7, reward="10_gems"})",
          R"(lucky_spin{match_number=5, minutes_in_game=2.5f, max_spins_available=3, placement="level", session_number=3, spins_daily_number=2, spins_count=8, reward="big_bonus_level", lvl=5, match_type="classic"})"}},
        {"rate us",
         [] { GameAnalytics::SendRateUsEvent(GameAnalytics::RateUsResult::Rate, GameMode::Classic, 6); },
         {R"(rate_us_popup{match_type="classic", lvl=7, match_number=5, minutes_in_game=2.5f, session_number=3, action="rate", show_count=4})"}},
        {"gems earned in a level",
         [] {
             // Earned in a level, so match_type and lvl=2 follow the source, which is sent as lvl.
             GameAnalytics::SendGemsEarnedEvent(GameMode::Classic, 1, 3,
                                                GameAnalytics::GemsEarningSource::Level);
         },
         {R"(gems_earned{match_number=5, minutes_in_game=2.5f, quantity=3, session_number=3, source="lvl", match_type="classic", lvl=2})"}},
        {"gems spent",
         [] { GameAnalytics::SendGemsSpentEvent(50, GameAnalytics::SpentGemsTarget::SuperZubbo); },
         {R"(gems_spent{match_number=5, minutes_in_game=2.5f, quantity=50, session_number=3, target="super_zubbo"})"}},
    };
    // All cases run in one fixture, so the events are cleared before each send. The seeded
    // counters stay as they are, which lets every case expect the same session and match numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        firebase->events.clear();
        c.send();
        EXPECT_EQ(Sent(), c.events);
    }
}

// Earned gems add up across sources, 20 + 5 = 25, and spent gems are kept apart as 7. The viewed
// video counts as an impression and the one without an advert does not, so two video calls leave
// the count at 1.
TEST_F(GameAnalyticsTest, RunningTotalsAreStoredAndMirroredAsUserProperties) {
    GameAnalytics::SendGemsEarnedEvent(GameMode::None, 0, 20, GameAnalytics::GemsEarningSource::StartingGift);
    GameAnalytics::SendGemsEarnedEvent(GameMode::None, 0, 5, GameAnalytics::GemsEarningSource::DailyReward);
    GameAnalytics::SendGemsSpentEvent(7, GameAnalytics::SpentGemsTarget::Skin);
    GameAnalytics::SendVideoEvents(Video::Viewed, "daily", "");
    GameAnalytics::SendVideoEvents(Video::NoAds, "daily", "");
    GameAnalytics::SendInterstitialEvents(Interstitial::Showed, "replay");
    // The total is checked in storage as a number and then as a user property, where it is text.
    EXPECT_EQ(CustomPrefstore::GetInt(GameAnalytics::EarnedGemsKey), 25);
    EXPECT_EQ(firebase->Property("total_earned_gems"), "25");
    EXPECT_EQ(firebase->Property("total_spend_gems"), "7");
    EXPECT_EQ(firebase->Property("video_impressions_count"), "1");
    EXPECT_EQ(firebase->Property("interstitial_watch_count"), "1");
}

TEST_F(GameAnalyticsTest, TheStartReportsTheSessionAndEmptiesTheAbProperties) {
    // Being offline during Initialize is what makes the session type nointernet.
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    GameAnalytics::Initialize();
    // Put back straight after the call because reachability outlives the test, and this fixture's
    // own class does nothing to restore it.
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Sent(), std::vector<std::string>{R"(session{session_type="nointernet"})"});
    // Compares the whole property list, so an additional property set during the start would fail
    // here too.
    EXPECT_EQ(firebase->userProperties, (std::vector<std::pair<std::string, std::string>>{
                                            {"ab_group", ""}, {"ab_test", ""}, {"ab_time", ""}}));
    // The minutes property is checked after a pause, since the start alone did not set it: the
    // comparison above lists just the three ab properties. The seeded 150 seconds are sent as
    // "2.5".
    Core::Scheduler::EventApplicationPause.Invoke();
    EXPECT_EQ(firebase->Property("total_minutes_in_game"), "2.5");
}

TEST_F(GameAnalyticsTest, MatchMilestonesGoToEveryBackEndThroughTheAnalyticsManager) {
    GameAnalytics::Initialize();
    Tumblix::MatchCounter::Init();
    // Set after Init so that the loop starts from exactly 5 whatever Init did to the stored count.
    CustomPrefstore::SetInt(Tumblix::MatchCounter::MatchesKey, 5);
    // Even values of i are lost levels and odd ones are victories, giving three losses and two
    // wins. The count goes from 5 to 10 and passes the milestones 7 and 10.
    for (int i = 0; i < 5; ++i) // matches 6 to 10
        Tumblix::Level::LevelEvents::EventFinish::Register(
            i % 2 ? Tumblix::Level::LevelEvents::FinishType::Victory
                  : Tumblix::Level::LevelEvents::FinishType::RunOutOfProjectiles);
    // The finish events have to be delivered before the count and the milestones are read.
    Deliver();
    EXPECT_EQ(Tumblix::MatchCounter::Value(), 10) << "lost levels count as finished matches";
    EXPECT_EQ(firebase->Property("matches_count"), "10");
    std::vector<std::string> milestones;
    for (const auto& e : Tumblix::Testing::AnalyticsRecorder().CachedEvents())
        milestones.push_back(e.eventName);
    EXPECT_EQ(milestones, (std::vector<std::string>{"matchcount7", "matchcount10"}));

    struct Case {
        int count;
        bool sent;
    };
    // Calls the sender directly with single counts. 20 and 200 are reported but 210 is not, so
    // being a multiple of ten is not enough at higher counts.
    for (Case c : {Case{1, true}, Case{8, false}, Case{20, true}, Case{200, true}, Case{210, false}}) {
        // Emptied for each count, so the size below is either 0 or 1 for this call alone.
        Tumblix::Testing::AnalyticsRecorder().ClearEventsCache();
        GameAnalytics::SendMatchesCountEvent(c.count);
        EXPECT_EQ(Tumblix::Testing::AnalyticsRecorder().CachedEvents().size(), c.sent ? 1u : 0u) << c.count;
    }
    EXPECT_TRUE(Logged("[MatchesCount] send count: 200 - matchcount200"));
}

// 61 seconds are 1.0167 minutes and give 1.02. The last two cases sit at halves: 60.3 seconds are
// 1.005 and go down to 1.00, while 60.9 seconds are 1.015 and go up to 1.02, each time to an even
// last digit.
TEST_F(GameAnalyticsTest, MinutesRoundToTwoDecimalsWithTiesToEven) {
    struct Case {
        float seconds;
        float minutes;
    };
    for (Case c :
         {Case{0.0f, 0.0f}, Case{90.0f, 1.5f}, Case{61.0f, 1.02f}, Case{60.3f, 1.0f}, Case{60.9f, 1.02f}}) {
        CustomPrefstore::SetFloat(Tumblix::Sessions::TimeInGameKey, c.seconds);
        EXPECT_FLOAT_EQ(GameAnalytics::TotalGameMinutes(), c.minutes) << c.seconds;
    }
    // The match type is the mode's name in lower case without a separator.
    EXPECT_EQ(GameAnalytics::MatchType(GameMode::BonusMedium), "bonusmedium");
}

TEST_F(GameAnalyticsTest, SessionsAndDaysCountStartsAndCalendarDays) {
    // Removes the counters seeded by the fixture, so that sessions and days count from nothing.
    CustomPrefstore::DeleteAll();
    Tumblix::Sessions::Init();
    Tumblix::Days::Init();
    // Stands for a second start on the same day: the session count rises to 2 while the day count
    // stays at 1.
    Tumblix::Sessions::Init();
    Tumblix::Days::Init();
    EXPECT_EQ(Tumblix::Sessions::Current(), 2);
    EXPECT_EQ(Tumblix::Days::Current(), 1) << "two starts on one day";
    EXPECT_EQ(firebase->Property("sessions_count"), "2");
    // Reaching midnight is enough for a new day, even though only 12 hours have passed. No pause
    // is reported, so these hours also count as play time.
    AdvanceHours(12); // 00:00 the next day
    Tumblix::Days::Init();
    EXPECT_EQ(Tumblix::Days::Current(), 2);

    // Play time survives a kill in the background: the pause stored the running total.
    AdvanceHours(0.5);
    Core::Scheduler::EventApplicationPause.Invoke();
    // The 12 hours before midnight plus the half hour after it make 12.5 hours, or 45000 seconds.
    EXPECT_FLOAT_EQ(CustomPrefstore::GetFloat(Tumblix::Sessions::TimeInGameKey), 12.5f * 3600);
    // These two hours lie between the pause and the resume and must not enter the total.
    AdvanceHours(2);                                 // in the background
    Core::Scheduler::EventApplicationPause.Invoke(); // a second report counts nothing twice
    Core::Scheduler::EventApplicationResume.Invoke();
    AdvanceHours(0.25);
    // Counting restarts at the resume, so 12.5 + 0.25 = 12.75 hours, or 45900 seconds. Had the
    // background time been counted, the result would be 14.75 hours, far outside the tolerance of
    // one second.
    EXPECT_NEAR(Tumblix::Sessions::Time(), 12.75f * 3600, 1.0);
}

} // namespace
