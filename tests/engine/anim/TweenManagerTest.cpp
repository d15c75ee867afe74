/*
 * Steps a TweenManager by hand with chosen frame lengths and checks the values its tweens write
 * and the order of their callbacks. Update takes the scaled frame time first and the real frame
 * time second; a tween follows the first unless SetUnscaled(true) moves it to the second. To,
 * Punch, Rotate and Start return a Tween handle that configures and ends the tween, while the
 * manager keeps the tween running even when the handle is dropped. Setters capture locals or
 * fixture members by reference, so a written value can be read straight after Update returns.
 */
#include "engine/anim/TweenManager.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvo;

namespace {

// value starts at -1, outside the 0 to 10 range of FloatTween, so a test can tell "never written"
// from "written with the start value 0".
struct TweenFixture : ::testing::Test {
    TweenManager tweens;
    float value = -1.0f;
    std::vector<std::string> log;

    // Linear ease makes the written value ten times the progress: 0.25 s into a 1 s tween gives
    // 2.5. The expected numbers in the tests rest on this.
    Tween FloatTween(float duration) {
        return tweens.To(0.0f, 10.0f, duration, [this](float v) { value = v; }).SetEase(Ease::Linear);
    }
};

} // namespace

TEST_F(TweenFixture, ScaledTweenStandsStillAtTimeScaleZeroWhileUnscaledRuns) {
    Tween scaled = FloatTween(1.0f);
    float other = 0.0f;
    Tween unscaled =
        tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetEase(Ease::Linear).SetUnscaled(true);
    tweens.Update(0.0f, 0.5f); // game paused: scaled time does not move
    // 0 and not -1: a frame with no scaled time still applies the start value.
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    tweens.Update(0.0f, 0.5f);
    EXPECT_FALSE(unscaled.IsPlaying());
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_TRUE(scaled.IsPlaying());
    // Switched while running: from now on it follows real time.
    scaled.SetUnscaled(true);
    // Real time that passed before the switch is not made up for. The tween had stood at 0, so
    // 0.25 s of real time gives 2.5.
    tweens.Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenFixture, TimeScaleAndDelayStretchTheTimeline) {
    // The time scale also speeds up the delay. A 0.2 s frame counts as 0.4 s, so the first one
    // leaves 0.1 s of the 0.5 s delay, and the second spends that 0.1 s and animates with the
    // other 0.3 s.
    Tween t = FloatTween(1.0f).SetTimeScale(2.0f).SetDelay(0.5f);
    tweens.Update(0.2f, 0.2f); // 0.4 s of the delay used
    EXPECT_FLOAT_EQ(value, -1.0f);
    tweens.Update(0.2f, 0.2f); // 0.1 s delay left, 0.3 s animated
    EXPECT_FLOAT_EQ(value, 3.0f);
    // Elapsed leaves the delay out: 0.8 s of tween time has passed, 0.3 s of it animated.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.3f);
    // Adds 1.0 s to the 0.3 s already run. The overshoot is cut off, so the value lands on 10
    // exactly.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, CompletionRunsUpdateThenCompleteThenKillOnce) {
    // The OnComplete lambda holds t by reference and runs inside Update, by which time the
    // finished chain has been assigned to t.
    Tween t = FloatTween(0.5f)
                  .OnUpdate([this] { log.push_back("update " + std::to_string(static_cast<int>(value))); })
                  .OnComplete([&] {
                      log.push_back("complete");
                      EXPECT_FALSE(t.IsPlaying()); // a waiter sees the end inside the callback
                  })
                  .OnKill([this] { log.push_back("kill"); });
    tweens.Update(0.25f, 0.25f);
    tweens.Update(0.25f, 0.25f);
    // The tween ended in the second update, so this one must add nothing to the log.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 5", "update 10", "complete", "kill"}));
}

TEST_F(TweenFixture, KillWithoutCompletingLeavesTheValueAndSkipsOnComplete) {
    bool completed = false, killed = false;
    Tween t = FloatTween(1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    tweens.Update(0.5f, 0.5f);
    // A plain Kill keeps the half-way value 5 and still runs OnKill; only OnComplete is skipped.
    // The later one-second update would have reached 10 had the tween lived on.
    t.Kill();
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true); // a dead handle does nothing
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, KillCompletingJumpsToTheEnd) {
    bool completed = false;
    Tween t = FloatTween(1.0f).SetDelay(3.0f).OnComplete([&] { completed = true; });
    // No update has run and the 3 s delay is untouched, yet completing writes the end value and
    // calls OnComplete within this call.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, KillTargetEndsOnlyThatTargetsTweens) {
    Tween a = FloatTween(1.0f).SetTarget(7);
    Tween b = FloatTween(1.0f).SetTarget(7);
    Tween c = FloatTween(1.0f).SetTarget(8);
    // Returns how many tweens it ended: the two with target 7, not the one with target 8.
    EXPECT_EQ(tweens.KillTarget(7), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
}

TEST_F(TweenFixture, TweenStartedInACallbackStepsFromTheNextFrame) {
    float second = -1.0f;
    Tween next;
    // The callback adds a tween while the manager is in the middle of Update, so adding must not
    // disturb the pass that is running.
    FloatTween(0.1f).OnComplete(
        [&] { next = tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { second = v; }).SetEase(Ease::Linear); });
    tweens.Update(0.1f, 0.1f);
    EXPECT_TRUE(next.IsActive());
    // Still -1: the new tween has not even written its start value in the frame that created it.
    EXPECT_FLOAT_EQ(second, -1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    Vector3 position(1, 0, 0);
    // This overload takes a getter, which is called when the delay ends and not at creation. From
    // 2 to 3 the half-way point is 2.5; a start of 1 read at creation would give 2.
    tweens.To<Vector3>([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(3, 0, 0), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    position = Vector3(2, 0, 0); // moved before the tween begins
    // Uses up the delay exactly, so the next 0.5 s is half of the tween.
    tweens.Update(0.5f, 0.5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(position, Vector3(2.5f, 0, 0));
}

TEST_F(TweenFixture, CurveEaseIsReadOverTheCurvesOwnSpan) {
    // Progress 0.25 is stretched to time 0.5 on the two-second curve, which reads 0.25 there and
    // gives 2.5. Reading the curve at 0.25 directly would give 1.25.
    FloatTween(1.0f).SetEase(AnimationCurve::Linear(0, 0, 2, 1)); // authored over two seconds
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenFixture, ApplyReportingAGoneTargetKillsWithoutCompleting) {
    bool alive = true, completed = false;
    // The apply function returns whether its target still exists. A false return ends the tween
    // early, and OnComplete stays silent because the end was not reached.
    Tween t = tweens.Start(1.0f, nullptr, [&](float) { return alive; }).OnComplete([&] { completed = true; });
    tweens.Update(0.1f, 0.1f);
    alive = false;
    tweens.Update(0.1f, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, PunchSwingsAroundTheStartAndReturnsToIt) {
    Vector3 scale = Vector3::one();
    Tween t = tweens
                  .Punch([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3(0.5f, 0.5f, 0), 1.0f,
                         10, 1.0f)
                  .SetEase(Ease::Linear);
    float lowest = 1.0f, highest = 1.0f;
    // One step more than the 100 that make up a second, since adding 0.01 repeatedly as floats may
    // stop just short of 1.
    for (int i = 0; i < 101; ++i) {
        tweens.Update(0.01f, 0.01f);
        lowest = std::fmin(lowest, scale.x);
        highest = std::fmax(highest, scale.x);
    }
    EXPECT_FALSE(t.IsActive());
    // An exact comparison: the last step must restore the start value without a remainder from the
    // swing.
    EXPECT_EQ(scale, Vector3::one());
    EXPECT_GT(highest, 1.3f);
    EXPECT_LT(lowest, 0.8f);
    // Without elasticity it never swings past the start.
    EXPECT_GE(TweenManager::PunchOffset(Vector3(1, 0, 0), 0.15f, 10, 0.0f).x, 0.0f);
    // The same moment of the same punch with full elasticity lies on the far side of the start, so
    // the elasticity argument alone makes the difference.
    EXPECT_LT(TweenManager::PunchOffset(Vector3(1, 0, 0), 0.15f, 10, 1.0f).x, 0.0f);
}

TEST_F(TweenFixture, RotationGoesBeyond360OrTheShortWay) {
    Vector3 wheel(0, 0, 0), dial(0, 0, 350);
    // FastBeyond360 covers the whole distance: -1935 degrees is five full turns and 135 more, and
    // half-way is -967.5.
    tweens
        .Rotate([&] { return wheel; }, [&](Vector3 v) { wheel = v; }, Vector3(0, 0, -1935), 1.0f,
                RotationPath::FastBeyond360)
        .SetEase(Ease::Linear);
    // The default path takes the shorter arc. From 350 to 10 that is +20 degrees, so the angle
    // runs through 360 and ends at 370 without being wrapped back to 10.
    tweens.Rotate([&] { return dial; }, [&](Vector3 v) { dial = v; }, Vector3(0, 0, 10), 1.0f)
        .SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(wheel.z, -967.5f);
    EXPECT_FLOAT_EQ(dial.z, 360.0f); // through 0, not back through 180
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(wheel.z, -1935.0f);
    EXPECT_FLOAT_EQ(dial.z, 370.0f);
}

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    // A null setter is accepted. This tween is over within the first update, so its callback
    // throws while the other tween still needs its step.
    tweens.To(0.0f, 1.0f, 0.1f, nullptr).OnComplete([] { throw std::runtime_error("boom"); });
    FloatTween(1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(capture.Contains("boom"));
    // The tween whose callback threw is gone as well; the one left is the FloatTween, half done.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenHandleTest, HandleOutlivingItsManagerReadsInactive) {
    Tween t;
    {
        TweenManager tweens;
        // The handle is declared outside the block, so it is still there after the manager is
        // destroyed. It must then read as inactive and ignore Kill, as a default-made handle reads
        // inactive too.
        t = tweens.To(0.0f, 1.0f, 1.0f, nullptr);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(Tween().IsActive());
}
