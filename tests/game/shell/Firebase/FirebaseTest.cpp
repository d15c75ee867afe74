/*
 * Checks remote settings and analytics on their way through the static Firebase facade. Settings
 * come from the fixture's backend or, where it has no value, from the defaults asset; with a null
 * backend the calls go to the manager and its modules instead. Events are followed to the recorder
 * at the far end, where their names, order and value types are compared. The defaults are also
 * pinned value by value, because game rules read them by key.
 */
#include "game/shell/Firebase/Firebase.h"

#include "framework/analytics/Firebase/FirebaseManager.h"
#include "game/shell/Analytics/OrvoAnalytics.h"
#include "game/shell/Firebase/RemoteDefaults.h"
#include "platform/desktop/sdk/EngineAnalyticsStandIn.h"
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
    // Leading spaces are skipped, and empty or non-numeric text gives 0. The last case is 2^32 +
    // 3, so keeping the low 32 bits leaves 3.
    for (Case c : {Case{"3", 3}, Case{" 42", 42}, Case{"-7", -7}, Case{"", 0}, Case{"many", 0},
                   Case{"4294967299", 3}}) // 64-bit, cut to 32 bits
        EXPECT_EQ(RemoteDefaults::ParseInt(c.text), c.value) << c.text;
}

TEST_F(FirebaseTest, TheSettingsAssetHoldsADefaultForEveryKeyTheGameReads) {
    RemoteDefaults defaults;
    // The fallback word is not valid JSON, so an absent key makes the parse throw and fails the
    // test just as a malformed value does.
    for (const char* key :
         {RemoteKeys::Modes, RemoteKeys::Skins, RemoteKeys::DailyBonus, RemoteKeys::LuckySpin})
        EXPECT_NO_THROW(Orvo::ParseJson(defaults.Find(key).value_or("missing"))) << key;
    // An absent key and unreadable text both read as 0, so the key is looked up first and its
    // number must then be above 0.
    for (const char* key : {RemoteKeys::MatchesBetweenInterstitials, RemoteKeys::MinLevelForInterstitial,
                            RemoteKeys::InterstitialCooldown, RemoteKeys::InterstitialDelayAfterVideo,
                            RemoteKeys::SuperZubboCost, RemoteKeys::SuperZubboDailyVideoCount,
                            RemoteKeys::FreeSkinsLevelUnlock, RemoteKeys::RateUsLevelUnlock}) {
        ASSERT_TRUE(defaults.Find(key)) << key;
        EXPECT_GT(defaults.GetRemoteSettingsInt(key), 0) << key;
    }
    // An unknown key cannot be told from a stored 0 by this call alone; Find makes the difference
    // visible.
    EXPECT_EQ(defaults.GetRemoteSettingsInt("no_such_key"), 0);
}

// The shipped defaults the advert policy, the gates and the rewards read, value for value: changing one is
// a decision made here too, not an accident of an edited asset.
TEST_F(FirebaseTest, TheShippedDefaultsAreTheseValues) {
    // Values are kept as text, the form in which the asset returns them. The plain numbers are
    // valid JSON too, so one comparison serves both the numbers and the lists.
    const std::pair<const char*, const char*> pinned[] = {
        {RemoteKeys::MatchesBetweenInterstitials, "3"},
        {RemoteKeys::MinLevelForInterstitial, "5"},
        {RemoteKeys::InterstitialCooldown, "60"},
        {RemoteKeys::InterstitialDelayAfterVideo, "30"},
        {RemoteKeys::SuperZubboCost, "50"},
        {RemoteKeys::SuperZubboDailyVideoCount, "2"},
        {RemoteKeys::FreeSkinsLevelUnlock, "10"},
        {RemoteKeys::RateUsLevelUnlock, "8"},
        {RemoteKeys::Modes, R"([{"mode":"Classic","enable":true,"need_stars":0},)"
                            R"({"mode":"MultiCannon","enable":true,"need_stars":30},)"
                            R"({"mode":"Ricochet","enable":true,"need_stars":45}])"},
        {RemoteKeys::Skins, R"([{"id":"classic","enable":true,"cost":0,"need_stars":0},)"
                            R"({"id":"ninja","enable":true,"cost":150,"need_stars":0},)"
                            R"({"id":"pirate","enable":true,"cost":300,"need_stars":15},)"
                            R"({"id":"robot","enable":true,"cost":0,"need_stars":0},)"
                            R"({"id":"astronaut","enable":true,"cost":500,"need_stars":30},)"
                            R"({"id":"knight","enable":true,"cost":0,"need_stars":0}])"},
        {RemoteKeys::DailyBonus,
         R"([[{"type":"gems","count":20},{"type":"gems","count":30},{"type":"gems","count":40},)"
         R"({"type":"gems","count":50},{"type":"gems","count":60},{"type":"gems","count":80},{"type":"robot"}],)"
         R"([{"type":"gems","count":30},{"type":"gems","count":40},{"type":"gems","count":50},)"
         R"({"type":"gems","count":60},{"type":"gems","count":80},{"type":"gems","count":100},{"type":"knight"}],)"
         R"([{"type":"gems","count":40},{"type":"gems","count":50},{"type":"gems","count":60},)"
         R"({"type":"gems","count":70},{"type":"gems","count":80},{"type":"gems","count":100},)"
         R"({"type":"gems","count":150}]])"},
        {RemoteKeys::LuckySpin,
         R"({"min_level":3,"spins_for_day":3,"rewards":[{"type":"Gems","count":10,"weight":5},)"
         R"({"type":"Gems","count":25,"weight":4},{"type":"BigBonusLevel","count":0,"weight":1},)"
         R"({"type":"Gems","count":50,"weight":2},{"type":"MediumBonusLevel","count":0,"weight":2},)"
         R"({"type":"Gems","count":100,"weight":1}]})"},
    };
    RemoteDefaults defaults;
    for (const auto& [key, value] : pinned) {
        SCOPED_TRACE(key);
        // Find returns an optional that is dereferenced below, so a missing key has to end the
        // test here.
        ASSERT_TRUE(defaults.Find(key));
        // Compared as parsed JSON, so only a changed value fails, not a reformatted one.
        EXPECT_EQ(Orvo::ParseJson(*defaults.Find(key)), Orvo::ParseJson(value));
    }
}

TEST_F(FirebaseTest, IntegerKeysAreReadAtEveryUse) {
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboCost), 50);
    // Changes the stored text between two reads with no reload in between. A value cached at the
    // first read would still give 50 instead of 75.
    firebase->remote[RemoteKeys::SuperZubboCost] = "75";
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboCost), 75);
}

TEST_F(FirebaseTest, TheManagersRoadAnswersTheAssetDefaultsBeforeItsModuleStarts) {
    // Takes away the fixture's backend, so the calls below go through the manager, where no module
    // has been started.
    Firebase::SetBackend(nullptr);
    EXPECT_EQ(Firebase::GetRemoteSettingsInt(RemoteKeys::RateUsLevelUnlock), 8);
    // Looks for one field name rather than the whole text, since the exact value is pinned by the
    // test above.
    EXPECT_NE(Firebase::GetRemoteSettingsString(RemoteKeys::LuckySpin).find("spins_for_day"),
              std::string::npos);
    Firebase::LogEvent("session"); // dropped by a manager that has not started, without failing
}

// What reaches the Firebase analytics module from the game's facade.
struct AnalyticsModule : Modules::Firebase::IFirebaseAnalytics {
    // Kept in order of arrival with their parameters, so a test can check sequence and value types
    // as well as names.
    std::vector<std::pair<std::string, Modules::Firebase::FirebaseParameters>> events;
    std::vector<std::pair<std::string, std::string>> properties;
    int InitializationPriority() const override { return 0; }
    // Reports completion at once, so nothing has to wait for this module to start.
    Modules::General::Task Initialize(const Modules::Firebase::NxFirebaseSettings*) override {
        return Modules::General::Task::CompletedTask();
    }
    // Consent, screen name and user id are required by the interface but are not recorded, so a
    // test cannot draw conclusions about them from this module.
    void SetUserConsent(bool) override {}
    void LogEvent(const std::string& name, const Modules::Firebase::FirebaseParameters& parameters) override {
        events.emplace_back(name, parameters);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
};

TEST_F(FirebaseTest, GameEventsReachTheFirebaseAnalyticsModuleWithTheirValueKinds) {
    // The test keeps its own shared pointer, so it can read the records after handing the module
    // to the manager.
    auto module = std::make_shared<AnalyticsModule>();
    // Set before the first event is sent, so that the events below have a module to arrive at.
    Modules::Firebase::FirebaseManager::SetModule<Modules::Firebase::IFirebaseAnalytics>(module);
    Firebase::SetBackend(nullptr);
    Firebase::LogEvent("match_finish", Tumblix::AnalyticsParameters{{"lvl", 3},
                                                                    {"win_time", 0.1f},
                                                                    {"super_zubbo_used", true},
                                                                    {"result_type", std::string("win")}});
    Firebase::SendBannerShowEvent();
    Firebase::SetUserProperty("matches_count", "4");
    // Two events, not three: the user property goes to its own list. The assertion also guards the
    // indexing below.
    ASSERT_EQ(module->events.size(), 2u);
    const auto& parameters = module->events[0].second;
    ASSERT_EQ(parameters.size(), 4u);
    // Asking a variant for a type it does not hold throws, so these reads check the kind of each
    // value along with the value. The int 3 arrives as a 64-bit integer.
    EXPECT_EQ(std::get<int64_t>(parameters[0].second), 3);
    // Widening 0.1f directly would give about 0.10000000149, which is not equal to the double 0.1.
    // The exact comparison therefore fails if the conversion stops going through the decimal text.
    EXPECT_EQ(std::get<double>(parameters[1].second), 0.1) << "a float as its shortest decimal";
    EXPECT_TRUE(std::get<bool>(parameters[2].second));
    EXPECT_EQ(std::get<std::string>(parameters[3].second), "win");
    EXPECT_EQ(module->events[1].first, "ironsource_banner_show");
    EXPECT_TRUE(module->events[1].second.empty());
    EXPECT_EQ(module->properties, (std::vector<std::pair<std::string, std::string>>{{"matches_count", "4"}}));
}

TEST_F(FirebaseTest, AdvertEventsHaveTheirFixedNames) {
    using AdType = Tumblix::CustomAdvertisingManager::AdType;
    Firebase::SendAdEvent(AdType::Interstitial);
    Firebase::SendAdEvent(AdType::Video);
    Firebase::SendAdEvent(AdType::Banner);
    Firebase::SendBannerLoadedEvents(true); // no banner showing: nothing
    // Comparing the whole list also proves that the banner-loaded call added no fourth name.
    EXPECT_EQ(firebase->Names(),
              (std::vector<std::string>{"ironsource_interstitial_show", "ironsource_video_show",
                                        "ironsource_banner_show"}));
    EXPECT_FALSE(firebase->events[0].hasParameters);

    auto& engineAnalytics = Orvo::EngineAnalyticsStandIn::Default();
    engineAnalytics.Clear();
    // Has to come before the two events are registered, so that they find the analytics listening.
    Tumblix::OrvoAnalytics::Initialize();
    Tumblix::CustomAdvertisingManager::EventAdShow::Register(AdType::Video);
    Tumblix::CustomAdvertisingManager::EventBannerLoaded::Register(true);
    // Registered events are handed out by this call, so the records are read after it.
    Deliver();
    // Two events were raised but one name is expected: a loaded banner that is not on screen is
    // not reported here either.
    EXPECT_EQ(engineAnalytics.Events(), std::vector<std::string>{"ironsource_video_show"});
}

} // namespace
