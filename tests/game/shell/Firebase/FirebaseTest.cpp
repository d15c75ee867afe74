#include "game/shell/Firebase/Firebase.h"

#include "engine/sdk/EngineAnalyticsStandIn.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "game/shell/Analytics/OrvoAnalytics.h"
#include "game/shell/Firebase/RemoteDefaults.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Tumblix::Firebase;
using Tumblix::RemoteDefaults;
using Tumblix::RemoteKeys;

using FirebaseTest = Tumblix::Testing::ShellFixture;

TEST_F(FirebaseTest, IntegerTextsReadAsTheServiceReadsThem) {
    struct Case {
        const char* text;
        int value;
    };
    for (Case c : {Case{"3", 3}, Case{" 42", 42}, Case{"-7", -7}, Case{"", 0}, Case{"many", 0},
                   Case{"4294967299", 3}}) // 64-bit, cut to 32 bits
        EXPECT_EQ(RemoteDefaults::ParseInt(c.text), c.value) << c.text;
}

TEST_F(FirebaseTest, TheSettingsAssetHoldsADefaultForEveryKeyTheGameReads) {
    RemoteDefaults defaults;
    for (const char* key :
         {RemoteKeys::Modes, RemoteKeys::Skins, RemoteKeys::DailyBonus, RemoteKeys::LuckySpin})
        EXPECT_NO_THROW(Orvo::ParseJson(defaults.Find(key).value_or("missing"))) << key;
    for (const char* key : {RemoteKeys::MatchesBetweenInterstitials, RemoteKeys::MinLevelForInterstitial,
                            RemoteKeys::InterstitialCooldown, RemoteKeys::InterstitialDelayAfterVideo,
                            RemoteKeys::SuperZubboCost, RemoteKeys::SuperZubboDailyVideoCount,
                            RemoteKeys::FreeSkinsLevelUnlock, RemoteKeys::RateUsLevelUnlock}) {
        ASSERT_TRUE(defaults.Find(key)) << key;
        EXPECT_GT(defaults.GetRemoteSettingsInt(key), 0) << key;
    }
    EXPECT_EQ(defaults.GetRemoteSettingsInt("no_such_key"), 0);
}

TEST_F(FirebaseTest, IntegerKeysAreReadAtEveryUse) {
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboCost), 50);
    firebase->remote[RemoteKeys::SuperZubboCost] = "75";
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboCost), 75);
}

TEST_F(FirebaseTest, TheManagersRoadAnswersTheAssetDefaultsBeforeItsModuleStarts) {
    Firebase::SetBackend(nullptr);
    Modules::Firebase::FirebaseManager::ResetForTests();
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::RateUsLevelUnlock), 8);
    EXPECT_NE(Firebase::GetRemoteSettingsString(RemoteKeys::LuckySpin).find("spins_for_day"),
              std::string::npos);
    Firebase::LogEvent("session"); // dropped by a manager that has not started, without failing
}

TEST_F(FirebaseTest, AdvertEventsHaveTheirFixedNames) {
    using AdType = Tumblix::CustomAdvertisingManager::AdType;
    Firebase::SendAdEvent(AdType::Interstitial);
    Firebase::SendAdEvent(AdType::Video);
    Firebase::SendAdEvent(AdType::Banner);
    Firebase::SendBannerLoadedEvents(true); // no banner showing: nothing
    EXPECT_EQ(firebase->Names(),
              (std::vector<std::string>{"ironsource_interstitial_show", "ironsource_video_show",
                                        "ironsource_banner_show"}));
    EXPECT_FALSE(firebase->events[0].hasParameters);

    auto& engineAnalytics = Orvo::EngineAnalyticsStandIn::Default();
    engineAnalytics.Clear();
    Tumblix::OrvoAnalytics::Initialize();
    Tumblix::CustomAdvertisingManager::EventAdShow::Register(AdType::Video);
    Tumblix::CustomAdvertisingManager::EventBannerLoaded::Register(true);
    Deliver();
    EXPECT_EQ(engineAnalytics.Events(), std::vector<std::string>{"ironsource_video_show"});
}

} // namespace
