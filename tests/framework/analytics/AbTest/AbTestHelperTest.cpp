#include "framework/analytics/AbTest/AbTestHelper.h"

#include "framework/analytics/AbTest/Demo/AnalyticsService.h"
#include "framework/analytics/AbTest/Demo/GameTestData.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

using Modules::AbTest::AbTestHelper;
using Modules::General::CustomPrefstore;
using Modules::General::NetworkStatus;
using Modules::General::ReachabilityHandler;

namespace {

// A concrete single test: each group's configuration is a text.
class ColourTest : public AbTestHelper<ColourTest, std::string> {
public:
    std::optional<std::string> LoadDefaultConfigs(const std::string& text) override {
        if (text.empty())
            return std::nullopt;
        return text;
    }
    std::optional<std::vector<std::string>> LoadPlayerGroupsConfigs(const std::string& text) override {
        try {
            return Orvo::ParseJson(text).get<std::vector<std::string>>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    std::string SerializeDefaultConfigs(const std::string& configs) override { return configs; }
    std::string SerializeGroupConfigs(const std::vector<std::string>& configs) override {
        return Orvo::Json(configs).dump();
    }
    using AbTestHelper::LoadDefaultConfigs;
};

std::string Description(const std::string& weights, bool enabled = true) {
    Orvo::Json json = {{"IsTestEnabled", enabled},
                       {"GroupWeights", Orvo::ParseJson(weights)},
                       {"DefaultPlayerConfigs", "grey"},
                       {"PlayerGroupsConfigs", R"(["red","blue"])"}};
    return json.dump();
}

struct AbTestHelperTest : Modules::Analytics::Testing::AnalyticsFixture {
    Orvo::NxToolsetDesktop library{java};
    int loads = 0;
    Orvo::Delegate<void()> onLoad{[this] { ++loads; }};
    std::vector<Orvo::SceneObject*> made;

    AbTestHelperTest() { ColourTest::OnDataLoad() += onLoad; }
    ~AbTestHelperTest() override {
        // While the native library and the reachability holder still live: the helpers unsubscribe.
        for (Orvo::SceneObject* object : made)
            Orvo::DestroyImmediate(*object);
        ColourTest::OnDataLoad() -= onLoad;
    }
    // As the scene makes it: authored data first, then the object wakes.
    ColourTest& Make(const std::function<void(ColourTest&)>& author = nullptr) {
        ReachabilityHandler::Instance().SetNetworkStatus(NetworkStatus::NotReachable);
        Orvo::SceneObject& object = engine.CreateObject("ColourTest");
        made.push_back(&object);
        object.SetActive(false);
        ColourTest& test = object.AddComponent<ColourTest>();
        if (author)
            author(test);
        object.SetActive(true);
        return test;
    }
};

} // namespace

TEST(AbTestHelperDraw, TheDrawFallsIntoTheFirstGroupWhoseWeightCoversIt) {
    struct Case {
        std::vector<int> weights;
        float r;
        int group;
    };
    for (const Case& c : {Case{{50, 50}, 50.0f, 0}, Case{{50, 50}, 50.5f, 1}, Case{{0, 0}, 0.0f, 0},
                          Case{{10, 20, 70}, 100.0f, 2}, Case{{10, 20, 70}, 30.5f, 2}, Case{{}, 0.0f, 0}}) {
        SCOPED_TRACE(testing::PrintToString(c.weights) + " " + std::to_string(c.r));
        EXPECT_EQ(Modules::AbTest::Detail::GroupOfDraw(c.weights, c.r), c.group);
    }
}

TEST_F(AbTestHelperTest, TheBuiltInDescriptionDrawsAGroupOnceAndTheStoredGroupSurvivesANewDescription) {
    Make(); // created offline with no built-in description: nothing to load
    EXPECT_TRUE(log.Contains("File not found for defaultConfigsAsset"));

    ColourTest& test = Make([](ColourTest& t) {
        t.abTestName = "colour";
        t.defaultConfigsAsset = Description("[0, 100]");
    });
    EXPECT_EQ(test.AbTestKey(), "ab_test_colour_group");
    EXPECT_EQ(CustomPrefstore::GetInt("ab_test_colour_group", -1), 1);
    EXPECT_EQ(test.CurrentPlayerConfigs(), "blue");

    test.SetSavedData(Description("[100, 0]"));
    test.Initialize(true);
    EXPECT_EQ(test.CurrentPlayerGroup(), 1); // drawn once per installation
    test.SetSavedData(Description("[100, 0]", false));
    test.Initialize(true);
    EXPECT_EQ(test.CurrentPlayerConfigs(), "grey"); // test off: the default configuration

    test.SetSavedData("not a description");
    test.Initialize(true);
    EXPECT_TRUE(log.Contains("Incorrect format of json"));
    EXPECT_EQ(test.CurrentPlayerConfigs(), "grey");
    EXPECT_GE(loads, 4);
}

TEST_F(AbTestHelperTest, ADownloadedDescriptionIsKeptAndAFailedOneFallsBackToTheSavedOne) {
    TestSupport::TestHttpServer server;
    server.Script("/ab/colour.json",
                  {TestSupport::TestHttpServer::Reply{200, Description("[0, 100]"), "application/json", {}}});
    ColourTest& test = Make([&](ColourTest& t) {
        t.abTestName = "colour";
        t.abTestLink = server.Url("/ab/colour.json");
    });
    ReachabilityHandler::Instance().SetNetworkStatus(NetworkStatus::ReachableViaWiFi);
    loads = 0;
    test.Initialize(false);
    ASSERT_TRUE(StepUntil([&] { return loads > 0; }));
    EXPECT_EQ(test.SavedData(), Description("[0, 100]"));
    EXPECT_EQ(test.CurrentPlayerConfigs(), "blue");

    server.Script("/ab/colour.json", {TestSupport::TestHttpServer::Reply{500, "down", "text/plain", {}}});
    loads = 0;
    test.Initialize(false);
    // The saved description may load before the failed download answers: wait for both.
    ASSERT_TRUE(
        StepUntil([&] { return loads > 0 && log.Contains("Fail to download ab test info with error: "); }));
    EXPECT_EQ(test.SavedData(), Description("[0, 100]"));
}

TEST(AbTestDemos, TheSampleRecordReadsItsJsonNamesAndListsItsMembers) {
    AbTest::Demo::V2::GameTestData data =
        Orvo::ParseJson(R"({"MinLevelForInterstitialShowing": 6, "isNeedShowInactivityInterstitial": true})")
            .get<AbTest::Demo::V2::GameTestData>();
    EXPECT_EQ(data.ToString(),
              "MinLevelForInterstitialShowing = 6\nMatchesBetweenInterstitials = 3\n"
              "DelayBetweenInterstitials = 60\nMinLevelForBannerShowing = 2\n"
              "AllowsInterstitialAfterResult = False\nAllowsInterstitialAfterBackground = False\n"
              "AllowsInactivityInterstitial = True");
    Orvo::LogCapture log;
    AbTest::Demo::AnalyticsService().SendEvent("level_start", {{"level", "2"}});
    EXPECT_TRUE(log.Contains("level_start level=2"));
}
