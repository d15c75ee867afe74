#include "game/shell/Rules/Notifications.h"

#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "game/shell/Rules/LuckySpin.h"
#include "platform/desktop/sdk/LocalNotificationsStandIn.h"
#include "tests/game/shell/ShellFixture.h"

#include <thread>

namespace {

using Orvo::DateTime;
using Tumblix::Notifications;

struct NotificationsTest : Tumblix::Testing::ShellFixture {
    TestSupport::TempDir data{"notifications"};
    Orvo::LocalNotificationsStandIn& platform = Orvo::LocalNotificationsStandIn::Default();

    NotificationsTest() {
        Modules::General::ThreadDispatcher::Initialize();
        platform.Clear();
        platform.SetLogDirectory(data.path());
    }
    ~NotificationsTest() override {
        platform.Clear();
        platform.SetLogDirectory({});
    }
    static std::string At(const DateTime& t) { return t.ToString(); }
};

TEST_F(NotificationsTest, ThePlanForALateEveningWithASpinAvailable) {
    // 9 hours on is 08:10, too early, so the calendar entry moves to 09:10. The spin follows 12
    // hours later at 21:10, the first reminder 20 hours after that, and six more come a day apart,
    // which makes nine.
    std::vector<Notifications::Planned> plan = Notifications::MakePlan(DateTime(2026, 3, 10, 23, 10, 0));
    ASSERT_EQ(plan.size(), 9u);
    EXPECT_EQ(plan[0].Key, Notifications::CalendarKey);
    EXPECT_EQ(At(plan[0].Date), "2026-03-11 09:10:00") << "moved into the day";
    EXPECT_EQ(plan[1].Key, Notifications::LuckySpinKey);
    EXPECT_EQ(At(plan[1].Date), "2026-03-11 21:10:00") << "a gap of 4 counts as 12";
    EXPECT_EQ(plan[2].Key, Notifications::ReminderKey);
    EXPECT_EQ(At(plan[2].Date), "2026-03-12 17:10:00");
    for (size_t i = 3; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].Key, Notifications::ReminderKey);
        EXPECT_EQ(plan[i].Date - plan[i - 1].Date, Orvo::TimeSpan::FromHours(24));
    }
    EXPECT_EQ(plan[0].Text, "Hello, Zubbo has \xD0\xB0 🎁 for you! 🥳");
}

TEST_F(NotificationsTest, ASpinStillLockedIsAnnouncedWhenItUnlocks) {
    firebase->remote[Tumblix::RemoteKeys::LuckySpin] =
        R"({"min_level":0,"spins_for_day":1,"rewards":[{"type":"Gems","count":1,"weight":1}]})";
    // The single spin of the window is used at 10:00, so the wheel unlocks at 10:00 the next day,
    // 19.5 hours after the plan is made.
    SetNow(DateTime(2026, 3, 10, 10, 0, 0));
    Tumblix::LuckySpin::Spin();
    SetNow(DateTime(2026, 3, 10, 14, 30, 0));
    std::vector<Notifications::Planned> plan = Notifications::MakePlan(now);
    // Calendar in 9 h (23:30 -> 09:30), the spin 19.5 h after the lock (truncated to 19) as a gap of 10
    // -> 12.
    EXPECT_EQ(plan[0].Key, Notifications::CalendarKey);
    EXPECT_EQ(At(plan[0].Date), "2026-03-11 09:30:00");
    EXPECT_EQ(plan[1].Key, Notifications::LuckySpinKey);
    EXPECT_EQ(At(plan[1].Date), "2026-03-11 21:30:00");
}

TEST_F(NotificationsTest, TimesOutsideTheDayMoveToNineOClock) {
    struct Case {
        DateTime in;
        const char* out;
    };
    // The day runs from 09:00 up to, but not including, 22:00. A time outside it gets the hour 9
    // and keeps its minutes, so 08:30 becomes 09:30. From 22:00 on the date moves to the next day,
    // while after midnight it stays.
    for (Case c : {Case{DateTime(2026, 1, 1, 21, 59, 0), "2026-01-01 21:59:00"},
                   Case{DateTime(2026, 1, 1, 22, 0, 0), "2026-01-02 09:00:00"},
                   Case{DateTime(2026, 1, 1, 8, 30, 0), "2026-01-01 09:30:00"},
                   Case{DateTime(2026, 1, 1, 0, 5, 0), "2026-01-01 09:05:00"},
                   Case{DateTime(2026, 1, 1, 9, 0, 0), "2026-01-01 09:00:00"}})
        EXPECT_EQ(At(Notifications::VerifyDate(c.in)), c.out) << At(c.in);
}

TEST_F(NotificationsTest, TheBackgroundReportFromAnotherThreadPlansOnTheMainThread) {
    Notifications::Init(engine);
    std::thread java([] { Modules::General::NxApplicationStateRegister::ApplicationChangedState(false); });
    java.join();
    // The thread has been joined, so its report is complete; the planning still waits for a step
    // on this thread.
    EXPECT_TRUE(platform.Pending().empty()) << "not planned on the reporting thread";
    Step();
    EXPECT_EQ(platform.Pending().size(), 9u);
    std::ifstream logFile(data.path() / Orvo::LocalNotificationsStandIn::LogFileName);
    std::string first;
    std::getline(logFile, first);
    // A backward search from position 0 can match only at the start, so this tests the first word
    // of the line.
    EXPECT_EQ(first.rfind("withdraw", 0), 0u) << "Init withdraws what an earlier run planned";

    Modules::General::NxApplicationStateRegister::ApplicationChangedState(true);
    Step();
    EXPECT_TRUE(platform.Pending().empty()) << "coming back withdraws the plan";

    Notifications::SetEnabled(false);
    Modules::General::NxApplicationStateRegister::ApplicationChangedState(false);
    Step();
    EXPECT_TRUE(platform.Pending().empty()) << "switched off: nothing planned";
    EXPECT_FALSE(Notifications::RequestNotificationsRegistration());
}

} // namespace
