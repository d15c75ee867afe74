/*
 * Drives the game tracker through simulated time and checks the retention, session and playtime
 * events it sends. Two clocks are involved: retention reads a date that the test sets by hand,
 * while session lengths and playtime follow the stepped frames. Initialize stands for an
 * application start and can be repeated within a test, since the first launch date and the marks
 * of events already sent are kept between calls.
 */
#include "framework/analytics/CommonGameAnalyticsTracker.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/PlaytimeTimer.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/framework/analytics/RecordingAnalyticsManager.h"

#include <gtest/gtest.h>

using namespace Modules::Analytics;
using Modules::General::CustomPrefstore;
using Modules::General::NxApplicationStateRegister;
using Orvo::DateTime;
using Orvo::DateTimeKind;
using Testing::RecordingAnalyticsManager;

namespace {

using Names = std::vector<std::string>;

// The clock callback reads the fixture's date at each call, so assigning a new value to it is
// enough to move the tracker's time.
struct TrackerTest : Testing::AnalyticsFixture {
    std::shared_ptr<RecordingAnalyticsManager> manager = std::make_shared<RecordingAnalyticsManager>();
    DateTime now = DateTime(2026, 12, 1, 22, 0, 0, DateTimeKind::Local);

    TrackerTest() {
        AnalyticsManager::SetInstance(manager);
        CommonGameAnalyticsTracker::SetClock([this] { return now; });
    }

    // Initialize also sends events that have nothing to do with retention, such as session_start;
    // the filter keeps them out of the comparison.
    std::vector<std::string> Retention() const {
        std::vector<std::string> found;
        for (const auto& name : manager->Names())
            if (name.rfind("retention_", 0) == 0)
                found.push_back(name);
        return found;
    }
};

} // namespace

TEST_F(TrackerTest, RetentionIsSentOnceOnListedDaysCountedFromTheFirstLaunchsMidnight) {
    CommonGameAnalyticsTracker::Initialize();
    EXPECT_TRUE(Retention().empty());
    EXPECT_EQ(CommonGameAnalyticsTracker::FirstLaunchDate(), now);
    const DateTime first = now;

    struct Case {
        double hoursAfterFirst;
        Names sent; // retention events of this start
    };
    // The first launch is at 22:00, so day 1 begins two hours later. Three hours on it is 01:00 of
    // day 1, too soon after the launch. The case of 7 * 24 - 1 hours is 21:00 of day 7: not yet
    // seven full days, but seven midnights have passed, so retention_7 is due.
    const Case cases[] = {
        {3, {}},              // next calendar day, yet under four hours
        {5, {"retention_1"}}, // 03:00 of day 1
        {12, {}},             // day 1 again: once only
        {4 * 24, {}},         // day 4 is not listed
        {5 * 24, {"retention_5"}},
        {7 * 24 - 1, {"retention_7"}},
        {30 * 24, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursAfterFirst);
        manager->events.clear();
        // Each offset is taken from the first launch and not from the previous case.
        now = first.AddHours(c.hoursAfterFirst);
        CommonGameAnalyticsTracker::Initialize();
        EXPECT_EQ(Retention(), c.sent);
        EXPECT_EQ(CommonGameAnalyticsTracker::FirstLaunchDate(), first);
    }
    EXPECT_TRUE(CustomPrefstore::GetBool("retention_5"));
}

TEST_F(TrackerTest, SessionsFollowTheBackgroundAndTheFirstFinishCountsFromApplicationStart) {
    Step(1.0, 10);
    CommonGameAnalyticsTracker::Initialize();
    EXPECT_EQ(manager->Names(), (Names{"session_start"}));
    const std::string firstSession = manager->Parameter("session_start", "session_id");

    Step(1.0, 5);
    NxApplicationStateRegister::ApplicationChangedState(false); // into the background
    // The text is turned into a number to allow a second of tolerance, since the length counts
    // from application start.
    const int firstLength = std::stoi(manager->Parameter("session_finish", "time"));
    EXPECT_GE(firstLength, 15); // from application start, not from the session start at 10 s
    EXPECT_LE(firstLength, 16);

    NxApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_NE(manager->Parameter("session_start", "session_id"), firstSession);
    Step(1.0, 7);
    NxApplicationStateRegister::ApplicationChangedState(false);
    // The second session is measured from its own start on return to the foreground, so the
    // seconds before it do not count.
    EXPECT_EQ(manager->Parameter("session_finish", "time"), "7");
    EXPECT_EQ(manager->Names(),
              (Names{"session_start", "session_finish", "session_start", "session_finish"}));
}

TEST_F(TrackerTest, PlaytimeIsCountedInThirtySecondStepsAndReportedEveryFiveMinutes) {
    CommonGameAnalyticsTracker::Initialize();
    PlaytimeTimer* timer = CommonGameAnalyticsTracker::Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->sceneObject().name(), "PlaytimeTimer");
    // Drops the events Initialize sent, so that only playtime reports remain.
    manager->events.clear();

    // 1200 frames of half a second make 600 seconds, which passes the five-minute mark twice; the
    // events carry whole minutes, while the store keeps seconds.
    Step(0.5, 20 * 60); // ten minutes of unscaled play
    EXPECT_EQ(manager->Names(), (Names{"playtime", "playtime"}));
    EXPECT_EQ(manager->events[0].parameters, (EventParameters{{"count", "5"}}));
    EXPECT_EQ(manager->events[1].parameters, (EventParameters{{"count", "10"}}));
    EXPECT_EQ(CustomPrefstore::GetInt(PlaytimeTimer::PlaytimeSecondsKey), 600);

    // A part of a step is not written to the store, so the value stays at 600 until a full 30
    // seconds have gone by.
    Step(0.5, 58); // 29 seconds past the last step: nothing counted
    EXPECT_EQ(CustomPrefstore::GetInt(PlaytimeTimer::PlaytimeSecondsKey), 600);
}
