/*
 * Checks how a server answer becomes an offset on the device clock and a stored last server time.
 * The fixture replaces the device clock with a field, starts the service against the loopback
 * server and pumps frames until the answers have been handled. Start-up does not wait for the
 * answer, so a test must wait for requests before reading the time. The stored time is reached
 * through static methods and is shared by all service instances, while the offset belongs to one
 * instance.
 */
#include "framework/analytics/Platform/CheckServerTimeService.h"

#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/Platform/PlatformServicesFixture.h"

#include <gtest/gtest.h>

namespace Modules::General {
namespace {

using Orvo::DateTime;
using Orvo::DateTimeKind;
namespace Replies = TestSupport::PlatformServicesReplies;

struct CheckServerTimeServiceTest : Testing::PlatformServicesFixture {
    ServiceLocator::ServiceContainer container;
    std::shared_ptr<CheckServerTimeService> service = std::make_shared<CheckServerTimeService>();
    // Five minutes ahead of the noon most scripts answer with, so an applied answer is visible as
    // an offset of -5 minutes.
    DateTime deviceNow{2026, 12, 30, 12, 5, 0, DateTimeKind::Utc};

    CheckServerTimeServiceTest() {
        // Reads the field at each call, so a test moves the device clock just by assigning
        // deviceNow.
        service->deviceUtcNow = [this] { return deviceNow; };
    }
    int Requests() const { return server.Count(Replies::TimePath); }
    void Start() {
        bool completed = false;
        service->InitializeService(
            container, [&] { completed = true; },
            [](auto&, auto) { ADD_FAILURE() << "the service reported an error"; });
        // No frame is pumped before this check, so completion has to be reported within
        // InitializeService.
        EXPECT_TRUE(completed) << "start-up waited for the server";
    }
    void WaitForRequests(int count) {
        // Counts requests that reached the server, not answers the service has handled. A failed
        // ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(Pump([&] { return Requests() >= count; })) << "no request reached the server";
        // The condition never holds, so all 20 frames run, with at least 5 ms of real sleep in
        // each.
        Pump([] { return false; }, 20); // the answer's way back to the main thread
    }
};

TEST_F(CheckServerTimeServiceTest, TheServerTimeSetsTheOffsetAndTheStoredTime) {
    server.Script(Replies::TimePath, {Replies::Time("2026-12-30T12:00:00.000Z")});
    TargetSettings::Instance().androidSettings.applicationIdentifier = "p1.p2.p3.p4";
    TargetSettings::Instance().androidSettings.versionName = "1.2.3";
    Start();
    WaitForRequests(1);
    const auto seen = server.Requests().front();
    EXPECT_EQ(seen.method, "GET");
    // The build value is the last two parts of the identifier followed directly by the version:
    // "p3.p4" + "1.2.3" gives "p3.p41.2.3".
    EXPECT_EQ(seen.params.find("build")->second, "p3.p41.2.3");

    const DateTime noon(2026, 12, 30, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(service->RealUtcTime(), noon);
    EXPECT_EQ(CheckServerTimeService::LastRealUtcTime(), noon);
    // Shows that an offset is kept rather than a fixed time: the device moves from 12:05 to 12:06
    // and the real time from 12:00 to 12:01, with no further request.
    deviceNow = deviceNow + Orvo::TimeSpan(0, 1, 0);
    EXPECT_EQ(service->RealUtcTime(), noon + Orvo::TimeSpan(0, 1, 0));
}

TEST_F(CheckServerTimeServiceTest, TheCheckedDateNeverGoesBehindTheLastServerTime) {
    // Nothing stored: the checked date is the real time.
    EXPECT_EQ(service->CheckedDate(), service->RealUtcTime());

    // A new process whose device clock was set back an hour, before its first check.
    CheckServerTimeService::SetLastRealUtcTime(DateTime(2026, 12, 30, 12, 0, 0, DateTimeKind::Utc));
    // The checked date is the later of the stored time and the current one: at 11:00 the stored
    // 12:00 wins, at 13:00 the device clock does.
    deviceNow = DateTime(2026, 12, 30, 11, 0, 0, DateTimeKind::Utc);
    auto fresh = std::make_shared<CheckServerTimeService>();
    fresh->deviceUtcNow = [this] { return deviceNow; };
    EXPECT_EQ(fresh->CheckedDate(), DateTime(2026, 12, 30, 12, 0, 0, DateTimeKind::Utc));
    deviceNow = DateTime(2026, 12, 30, 13, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(fresh->CheckedDate(), deviceNow);
}

TEST_F(CheckServerTimeServiceTest, AnswersThatAreNotATimeChangeNothing) {
    // Several entries are one step from valid: a good time under status 500, a good time inside an
    // object, a date without the T and Z, and a month 13.
    const std::vector<TestSupport::TestHttpServer::Reply> answers = {
        Replies::Status(500, "\"2026-12-30T12:00:00.000Z\""),
        Replies::Json(""),
        Replies::Json("1767096000"),
        Replies::Json("{\"time\":\"2026-12-30T12:00:00.000Z\"}"),
        Replies::Json("\"2026-12-30 12:00:00\""),
        Replies::Json("\"2026-13-30T12:00:00.000Z\""),
        Replies::Json("not json"),
        Replies::Json("null"),
    };
    server.Script(Replies::TimePath, answers);
    Start();
    // Starts at 1 because Start has already sent the first request; eight answers need seven more
    // checks.
    for (std::size_t i = 1; i < answers.size(); ++i)
        service->TryCheckServerTime();
    WaitForRequests(static_cast<int>(answers.size()));
    // With no answer accepted the offset stays zero, so real time equals device time.
    EXPECT_EQ(service->RealUtcTime(), deviceNow);
    EXPECT_FALSE(CustomPrefstore::HasKey(CheckServerTimeService::LastRealUtcTimeKey));
}

TEST_F(CheckServerTimeServiceTest, ReturningToTheForegroundOrTheNetworkComingBackChecksAgain) {
    server.Script(Replies::TimePath, {Replies::Time("2026-12-30T12:00:00.000Z")});
    Start();
    WaitForRequests(1);

    NxApplicationStateRegister::ApplicationChangedState(false); // entered the background: no check
    library.SetNetworkStatus(Orvo::NxToolsetDesktop::NotReachable);
    // Gives an unwanted request time to arrive before the count is read.
    Pump([] { return false; }, 20);
    EXPECT_EQ(Requests(), 1);

    // Each new script names an earlier hour, which shows which answer was applied. It also shows
    // that RealUtcTime may go back, unlike the checked date.
    server.Script(Replies::TimePath, {Replies::Time("2026-12-30T11:00:00.000Z")});
    library.SetNetworkStatus(Orvo::NxToolsetDesktop::ReachableViaWiFi);
    WaitForRequests(2);
    EXPECT_EQ(service->RealUtcTime(), DateTime(2026, 12, 30, 11, 0, 0, DateTimeKind::Utc));

    server.Script(Replies::TimePath, {Replies::Time("2026-12-30T10:00:00.000Z", 200)});
    OnWorker([] { NxApplicationStateRegister::ApplicationChangedState(true); });
    WaitForRequests(3);
    // The request count can reach three before the answer is applied, so this pumps until the new
    // time shows.
    ASSERT_TRUE(
        Pump([&] { return service->RealUtcTime() == DateTime(2026, 12, 30, 10, 0, 0, DateTimeKind::Utc); }));
}

} // namespace
} // namespace Modules::General
