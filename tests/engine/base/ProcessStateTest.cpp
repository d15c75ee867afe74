#include "engine/base/ProcessState.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvo::ProcessState;

// Other statics of the test program register too; every check looks only at what its own resets wrote.
TEST(ProcessState, ResetsRunNewestFirstAndStayRegisteredForTheNextReset) {
    std::vector<std::string> order;
    auto first = ProcessState::OnReset([&] { order.push_back("first"); });
    auto second = ProcessState::OnReset([&] { order.push_back("second"); });
    auto third = ProcessState::OnReset([&] { order.push_back("third"); });
    ProcessState::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
    order.clear();
    ProcessState::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(ProcessState, ARegistrationThatIsGoneOrMovedRunsOnceOrNotAtAll) {
    int kept = 0, dropped = 0, droppedByAnEarlierReset = 0;
    std::optional<ProcessState::Registration> late;
    auto early = ProcessState::OnReset([&] { ++droppedByAnEarlierReset; });
    std::optional<ProcessState::Registration> earlyHolder(std::move(early));
    {
        auto gone = ProcessState::OnReset([&] { ++dropped; });
    }
    ProcessState::Registration moved = ProcessState::OnReset([&] { ++kept; });
    ProcessState::Registration target;
    target = std::move(moved);
    // Registered last, so it runs first, and lets go of the early one before that one's turn.
    late.emplace(ProcessState::OnReset([&] { earlyHolder.reset(); }));
    ProcessState::ResetAll();
    EXPECT_EQ(kept, 1) << "a moved registration runs once";
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(droppedByAnEarlierReset, 0);
}

TEST(ProcessState, StateFirstMadeByAResetIsClearedInTheSameReset) {
    // `made` plays a lazily made static: the outer reset touches it for the first time, which registers it.
    std::optional<ProcessState::Registration> madeReset;
    int made = 0;
    auto touch = [&] {
        if (!madeReset)
            madeReset.emplace(ProcessState::OnReset([&] { made = 0; }));
        made = 7;
    };
    auto outer = ProcessState::OnReset(touch);
    ProcessState::ResetAll();
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(madeReset);
}

TEST(ProcessState, AResetAllFromInsideAResetDoesNothing) {
    int runs = 0;
    auto nested = ProcessState::OnReset([&] {
        ++runs;
        ProcessState::ResetAll();
    });
    ProcessState::ResetAll();
    EXPECT_EQ(runs, 1);
}

TEST(ProcessState, AFailingResetStopsTheRunAndTheNextRunStartsOver) {
    int after = 0;
    bool fail = true;
    auto quiet = ProcessState::OnReset([&] { ++after; });
    auto failing = ProcessState::OnReset([&] {
        if (fail)
            throw std::runtime_error("reset failed");
    });
    EXPECT_THROW(ProcessState::ResetAll(), std::runtime_error);
    EXPECT_EQ(after, 0);
    fail = false;
    ProcessState::ResetAll();
    EXPECT_EQ(after, 1);
}

} // namespace
