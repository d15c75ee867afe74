/*
 * Checks the limits on time settings and the split between game time and real time, using a clock
 * that the test advances by hand.
 */
#include "engine/time/Time.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(Time, SettersRefuseValuesThatWouldStallTheLoop) {
    ManualClock clock;
    Engine engine(clock); // starts from the defaults
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // A negative scale becomes 0, while the zero and negative deltas below are ignored and the
    // earlier value stays.
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetFixedDeltaTime(0);
    Time::SetFixedDeltaTime(-1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetMaximumDeltaTime(0);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
}

TEST(Time, AFixedFrameDeltaIgnoresTheClockButRealTimeDoesNot) {
    ManualClock clock;
    Engine engine(clock);
    engine.SetFixedFrameDelta(1.0 / 60.0);
    for (int i = 0; i < 60; ++i) {
        clock.Advance(0.5);
        engine.RunFrame();
    }
    // 60 frames of 1/60 s make 1 s, though the clock moved 60 x 0.5 = 30 s.
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 30.0f);
    EXPECT_EQ(Time::frameCount(), 60);
}
