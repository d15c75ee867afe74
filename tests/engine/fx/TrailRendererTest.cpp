/*
 * Drives a trail by hand: SetHeadPosition may lay a point at the trail's current clock, while
 * Simulate or Step moves that clock on and drops points that have outlived the trail time. The
 * tests then read the points left, so each result follows from the order of these calls.
 */
#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(TrailRendererTest, PointsExpireAfterTheTrailTime) {
    TrailRenderer trail;
    trail.time = 0.3f;
    trail.minVertexDistance = 0.5f;
    for (int i = 0; i < 4; ++i) {
        trail.SetHeadPosition(Vector3(static_cast<float>(i), 0, 0));
        trail.Simulate(0.1f);
    }
    // Laid at clock 0, 0.1, 0.2, 0.3; at 0.4 the first two have lived 0.3 s or more.
    EXPECT_EQ(trail.positionCount(), 2);
    // Points run oldest first, so the front is the older of the two survivors.
    EXPECT_EQ(trail.points().front().position, Vector3(2, 0, 0));
    trail.Simulate(1.0f);
    EXPECT_FALSE(trail.isVisible());
}

TEST(TrailRendererTest, ShortMovesLayNoPoint) {
    TrailRenderer trail;
    trail.minVertexDistance = 0.5f;
    trail.SetHeadPosition(Vector3(0, 0, 0));
    trail.SetHeadPosition(Vector3(0.2f, 0, 0));
    // Spacing is measured from the last laid point, not the last head: 0.6 from x = 0 passes 0.5,
    // though the head itself moved only 0.4.
    trail.SetHeadPosition(Vector3(0.6f, 0, 0));
    EXPECT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.headPosition(), Vector3(0.6f, 0, 0));
}

TEST(TrailRendererTest, NotEmittingLaysNothingAndClearForgetsAll) {
    TrailRenderer trail;
    trail.SetHeadPosition(Vector3(0, 0, 0));
    trail.emitting = false;
    trail.SetHeadPosition(Vector3(5, 0, 0));
    EXPECT_EQ(trail.positionCount(), 1);
    trail.Clear();
    EXPECT_FALSE(trail.isVisible());
    trail.emitting = true;
    trail.SetHeadPosition(Vector3(6, 0, 0));
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST(TrailRendererTest, UnscaledTrailsAgeWhileTheGameIsPaused) {
    TrailRenderer trail;
    trail.time = 0.5f;
    trail.SetHeadPosition(Vector3());
    // Step takes scaled time, then unscaled; only the second passes the 0.5 lifetime here.
    trail.Step(0.0f, 1.0f);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.useUnscaledTime = true;
    trail.Step(0.0f, 1.0f);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(TrailRendererTest, WidthRunsFromHeadToTail) {
    TrailRenderer trail;
    trail.startWidth = 2.0f;
    trail.endWidth = 0.0f;
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 1.5f);
    // A set curve replaces both widths, which gave 2 - 2 * 0.25 = 1.5.
    trail.widthCurve = AnimationCurve::Linear(0, 1, 1, 1);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 1.0f);
}
