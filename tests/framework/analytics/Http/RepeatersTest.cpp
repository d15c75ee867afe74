/*
 * Runs the retry and network-waiting wrappers around a scripted operation, on a manual clock
 * instead of real time. Scripted stamps the clock at every send, Run pumps frames until the
 * wrapped send completes, and the gaps between the stamps are compared with the expected schedule.
 * Nothing moves unless frames are pumped, so each test starts a send first and then advances time.
 * Network reachability is process-wide state, so the test that changes it also puts it back.
 */
#include "framework/analytics/Http/Repeaters.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/NetworkAvailability.h"
#include "tests/support/MainThreadPump.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Modules::Http;

namespace {

// Carries a status code with empty headers, no ETag and no body, so a retry decision made on it
// can rest on the code alone.
struct Answer final : IHttpGetResponse {
    int code;
    TextTable headers;
    std::optional<std::string> body;
    explicit Answer(int code) : code(code) {}
    int ResponseCode() const override { return code; }
    const TextTable& Headers() const override { return headers; }
    std::optional<std::string> ETag() const override { return std::nullopt; }
    const std::optional<std::string>& Body() const override { return body; }
};

// Answers from a script (the last code repeating) and notes the scheduler time of every send.
struct Scripted final : IHttpOperation<GetResponsePtr> {
    std::vector<int> codes;
    std::vector<double> sentAt;
    // Not owned. The clock belongs to the fixture's pump, which outlives the operations made
    // inside a test.
    Orvo::ManualClock* clock;
    Scripted(std::vector<int> codes, Orvo::ManualClock& clock) : codes(std::move(codes)), clock(&clock) {}
    Async<GetResponsePtr> SendAsync(CancellationToken) override {
        // The stamp goes in first, so sentAt.size() - 1 is the index of this send. With codes
        // {503}, the first send reads codes[0]; the second finds 1 > 1 false and falls back to
        // codes.back(). The script therefore must not be empty.
        sentAt.push_back(clock->Now());
        int code = codes.size() > sentAt.size() - 1 ? codes[sentAt.size() - 1] : codes.back();
        return Async<GetResponsePtr>::FromResult(std::make_shared<Answer>(code));
    }
    // Gives the gaps between neighbouring sends in milliseconds, so n sends yield n - 1 waits and
    // a single send yields none. Rounding keeps a gap stored as slightly under 1.05 s from being
    // cut to 1049.
    std::vector<int> Waits() const {
        std::vector<int> waits;
        for (size_t i = 1; i < sentAt.size(); ++i)
            waits.push_back(static_cast<int>(std::lround((sentAt[i] - sentAt[i - 1]) * 1000)));
        return waits;
    }
};

struct RepeatersTest : ::testing::Test {
    TestSupport::MainThreadPump main;
    // 400 frames of 0.05 s allow 20 s of clock time, well above the longest schedule here (1000 +
    // 3 * 1500 = 5500 ms). A failed result becomes -999, which cannot be mistaken for a status
    // code in the table.
    int Run(const std::shared_ptr<IHttpOperation<GetResponsePtr>>& operation, CancellationToken token = {}) {
        auto sent = operation->SendAsync(token);
        EXPECT_TRUE(main.Pump([&] { return sent.IsCompleted(); }, 400, 0.05));
        return sent.Result().Failed() ? -999 : (*sent.Result().value)->ResponseCode();
    }
};

} // namespace

TEST_F(RepeatersTest, SchedulesFollowTheDefaultsAndTheCaps) {
    struct Case {
        const char* label;
        std::vector<int> codes;
        // A function rather than a ready wrapper, so each row wraps its own new Scripted with an
        // empty send history.
        std::function<std::shared_ptr<IHttpOperation<GetResponsePtr>>(std::shared_ptr<Scripted>)> wrap;
        int result;
        // Also fixes the number of sends: an empty list means one send and no retry.
        std::vector<int> waits;
    };
    // The 304 and 399 rows have a 200 waiting behind them, so a wrong retry would change both the
    // result and the wait count. By default the uniform repeater stops after two sends and the
    // incremental one after three. In the last row MakeInfinity allows five sends, and the cap
    // turns the second wait from 2000 into 1500.
    std::vector<Case> cases = {
        {"200 at once", {200}, [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); }, 200, {}},
        {"304 at once", {304, 200}, [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); }, 304, {}},
        {"399 at once", {399, 200}, [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); }, 399, {}},
        {"400 retried",
         {400, 200},
         [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); },
         200,
         {1000}},
        {"499 retried",
         {499, 200},
         [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); },
         200,
         {1000}},
        {"500 retried",
         {500, 200},
         [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); },
         200,
         {1000}},
        {"uniform 503 twice",
         {503},
         [](auto op) { return AddUniformRepeater<GetResponsePtr>(op); },
         503,
         {1000}},
        {"incremental 500",
         {500},
         [](auto op) { return AddIncrementalRepeater<GetResponsePtr>(op); },
         500,
         {1000, 2000}},
        {"capped until success",
         {500, 500, 500, 500, 200},
         [](auto op) { return MakeInfinity(SetMaxDelay(AddIncrementalRepeater<GetResponsePtr>(op), 1500)); },
         200,
         {1000, 1500, 1500, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto operation = std::make_shared<Scripted>(c.codes, main.clock);
        EXPECT_EQ(Run(c.wrap(operation)), c.result);
        // Frame steps are 50 ms, so a wait shows up to one step late.
        ASSERT_EQ(operation->Waits().size(), c.waits.size());
        // The tolerance of 60 is one 50 ms step plus a little slack, still far too small to
        // confuse 1500 with 2000.
        for (size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_NEAR(operation->Waits()[i], c.waits[i], 60);
    }
}

TEST_F(RepeatersTest, ARetryIsLoggedAndACancelDuringTheWaitEndsTheSend) {
    Orvo::LogCapture log;
    CancellationTokenSource source;
    auto operation = std::make_shared<Scripted>(std::vector<int>{503}, main.clock);
    // The script holds nothing but 503 and the retries have no limit, so the cancel is what can
    // end this send. The test keeps no reference to the wrapper while the send is pending.
    auto sent = MakeInfinity(AddUniformRepeater<GetResponsePtr>(operation))->SendAsync(source.Token());
    main.Frames(3);
    source.Cancel();
    ASSERT_TRUE(main.Pump([&] { return sent.IsCompleted(); }, 10));
    // A cancelled wait ends as a failure and does not hand back the last 503 as a result.
    EXPECT_TRUE(sent.Result().Failed());
    EXPECT_TRUE(log.Contains("[BaseRepeater] Retry to perform operation in 1000 milliseconds."));
}

TEST_F(RepeatersTest, TheWaiterHoldsTheSendUntilANetworkAppears) {
    // Must be set before SendAsync, or the waiter would find a network and send at once.
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    auto operation = std::make_shared<Scripted>(std::vector<int>{200}, main.clock);
    auto sent =
        AddInternetReachabilityWaiter<GetResponsePtr>(operation)->SendAsync(CancellationToken::None());
    main.Frames(40);
    EXPECT_TRUE(operation->sentAt.empty());
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(main.Pump([&] { return sent.IsCompleted(); }, 40));
    EXPECT_EQ(operation->sentAt.size(), 1u);
    // Restores the shared reachability for the tests that run afterwards.
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);

    CancellationTokenSource already;
    already.Cancel();
    // No frame is pumped between the call and the check, so a token cancelled beforehand must
    // complete the delay inside the call itself.
    bool completedAtOnce = TaskExtensions::DelayWithoutException(5000, already.Token()).IsCompleted();
    EXPECT_TRUE(completedAtOnce);
}

TEST(TaskExtensions, PostingWithoutAMainThreadSchedulerFailsWithItsText) {
    // Precondition of the whole test: a scheduler left alive by something else would let the post
    // succeed.
    ASSERT_EQ(Modules::General::Scheduler::InstanceIfExist(), nullptr);
    Orvo::LogCapture log;
    std::function<void(int)> action = [](int) {};
    try {
        TaskExtensions::PostToOnOrvoThread(action, 1);
        FAIL() << "posting without a scheduler succeeded";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Current SynchronizationContext is null.");
    }
    EXPECT_TRUE(log.Contains("Current SynchronizationContext is null."));
    // There is still no scheduler at this point, so returning without an exception shows that the
    // empty function is handled before the scheduler is looked for.
    TaskExtensions::PostToOnOrvoThread(std::function<void(int)>(), 1); // a null action does nothing
}
