#include "framework/core/Scheduling/SchedulerTask.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Modules::General;

namespace {

struct Case {
    const char* name;
    float interval;
    bool autoRemove;
    std::vector<float> steps;
    std::vector<int> firesAfterEachStep;
    float finalElapsed;
};

} // namespace

TEST(SchedulerTask, FiresAtMostOncePerTickAndCarriesTheRemainder) {
    const Case cases[] = {
        {"one-shot half second in frames of 0.2", 0.5f, true, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, 0.1f},
        {"one second behind by 2.5 fires once, then again", 1.0f, false, {2.5f, 0.0f}, {1, 2}, 0.5f},
        {"interval 0 fires on every tick, also on a zero step",
         0.0f,
         false,
         {0.0f, 0.1f, 0.0f},
         {1, 2, 3},
         0.1f},
        {"exactly due fires", 1.0f, false, {0.25f, 0.75f}, {0, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        int receiver = 0;
        SchedulerTask task(
            &receiver, [&] { ++fired; }, c.interval, false, c.autoRemove);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            task.CustomUpdate(c.steps[i]);
            EXPECT_EQ(fired, c.firesAfterEachStep[i]) << "after step " << i;
        }
        EXPECT_NEAR(task.Elapsed, c.finalElapsed, 1e-5f);
    }
}

TEST(SchedulerTask, APausedTaskOrOneWithoutTargetOrMethodCountsNothing) {
    int fired = 0;
    int receiver = 0;
    SchedulerTask paused(
        &receiver, [&] { ++fired; }, 1.0f, false);
    paused.CustomUpdate(0.4f);
    paused.Paused = true;
    paused.CustomUpdate(5.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(paused.Elapsed, 0.4f, 1e-6f);
    paused.Paused = false;
    paused.CustomUpdate(0.6f);
    EXPECT_EQ(fired, 1);

    SchedulerTask noTarget(
        nullptr, [&] { ++fired; }, 0.0f, false);
    SchedulerTask noMethod(&receiver, {}, 0.0f, false);
    noTarget.CustomUpdate(1.0f);
    noMethod.CustomUpdate(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(noTarget.Elapsed, 0.0f);
    EXPECT_EQ(noMethod.Elapsed, 0.0f);
}

TEST(SchedulerTask, RemainingTimeStaysWithinTheInterval) {
    int receiver = 0;
    SchedulerTask task(
        &receiver, [] {}, 2.0f, false);
    EXPECT_EQ(task.GetRemainingTime(), 2.0f);
    task.Elapsed = 0.5f;
    EXPECT_EQ(task.GetRemainingTime(), 1.5f);
    task.Elapsed = 3.0f;
    EXPECT_EQ(task.GetRemainingTime(), 0.0f);
    task.Elapsed = -1.0f;
    EXPECT_EQ(task.GetRemainingTime(), 2.0f);
}
