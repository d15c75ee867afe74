/*
 * Steps a manual clock and compares the time each stopwatch has gathered from the scheduler's
 * update event, for scaled and unscaled time, for switching on and off, and for destruction.
 */
#include "game/runtime/Input/Timer.h"

#include "tests/game/runtime/RuntimeFixture.h"

#include <memory>

using Core::Timer;

namespace {

using TimerTest = Core::Testing::RuntimeFixture;

TEST_F(TimerTest, UnscaledStopwatchCountsThroughAPauseAndScaledOneDoesNot) {
    Timer real(true, true);
    Timer game(false, true);
    Step(0.1, 2);
    Orvo::Time::SetTimeScale(0.0f);
    Step(0.1, 3);
    // The unscaled one gathers all five steps, 0.5, the scaled one only the two before the pause,
    // 0.2.
    EXPECT_NEAR(real.Time, 0.5f, 1e-4f);
    EXPECT_NEAR(game.Time, 0.2f, 1e-4f);
}

TEST_F(TimerTest, DisabledStopwatchKeepsItsValueAndEnablingTwiceCountsOnce) {
    Timer timer(true, false);
    Step(0.1);
    EXPECT_EQ(timer.Time, 0.0f);
    timer.Enable(true);
    timer.Enable(true);
    Step(0.1);
    EXPECT_NEAR(timer.Time, 0.1f, 1e-4f);
    timer.Enable(false);
    Step(0.1);
    EXPECT_NEAR(timer.Time, 0.1f, 1e-4f);
}

TEST_F(TimerTest, DestroyedStopwatchIsNoLongerStepped) {
    auto timer = std::make_unique<Timer>(true, true);
    // Only the difference is checked, so other subscribers of the event don't matter.
    size_t before = Core::Scheduler::EventUpdate.Count();
    timer.reset();
    EXPECT_EQ(Core::Scheduler::EventUpdate.Count(), before - 1);
    Step(0.1);
}

} // namespace
