/*
 * Drives transform tweens through whole engine frames and checks where position, rotation and
 * scale end up. Tweens go into a shared default manager that the engine steps, so each test starts
 * them, advances the clock with Step and reads the transform back. Killing, target destruction,
 * time scale and a second engine are covered too.
 */
#include "engine/anim/TransformTweens.h"

#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using Orvo::Testing::SceneFixture;

namespace {

struct TransformTweensFixture : SceneFixture {
    Transform& t = engine.CreateObject("Target").transform();
    // This body runs before the base fixture is destroyed, so tweens left in the shared manager go
    // while their targets' engine still exists.
    ~TransformTweensFixture() override { TweenManager::DefaultWithoutRunner().KillAll(); }
};

} // namespace

TEST_F(TransformTweensFixture, EngineStepsTheDefaultManagerEachFrame) {
    TweenMove(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_NEAR(t.position().x, 2.5f, 1e-4f);
    Step(0.25, 3);
    EXPECT_EQ(t.position(), Vector3(10, 0, 0));
}

// The runner goes into the target's engine, not the one made last, and each engine gets one: tweens started
// in turn on both engines' objects still move once per frame.
TEST_F(TransformTweensFixture, ATweenRunsInItsTargetsEngineWhileAnotherIsCurrent) {
    ManualClock otherClock;
    Engine other(otherClock);
    // The rest of the test depends on this: the newer engine is current while t belongs to the
    // older one.
    ASSERT_EQ(Engine::Current(), &other);
    Transform& there = other.CreateObject("There").transform();
    TweenMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenMoveX(there, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenMoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25, 2);
    // Half of the one second has passed; tweens stepped twice a frame would already stand at 10.
    EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 5.0f, 1e-4f);
    EXPECT_TRUE(other.FindObject("TweenRunner"));
}

TEST_F(TransformTweensFixture, GameTimeTweensWaitAtTimeScaleZeroRealTimeOnesRun) {
    Transform& ui = engine.CreateObject("Panel").transform();
    TweenMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenScale(ui, 2.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(true);
    Time::SetTimeScale(0.0f);
    // One long frame will do here: the real-time tween takes the full half second, moving the
    // scale from 1 to 1.5.
    Step(0.5);
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    EXPECT_NEAR(ui.localScale().x, 1.5f, 1e-4f);
}

TEST_F(TransformTweensFixture, SeparateAxesWithTheirOwnEasesCompose) {
    TweenMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    TweenMoveY(t, 4.0f, 1.0f).SetEase(Ease::InQuad);
    Step(0.25, 2); // frames stay below the game clock's longest frame (1/3 s)
    // With half the time gone, x is 4 * 0.5 = 2 and y is 4 * 0.5² = 1, so neither tween overwrites
    // the other's axis.
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);
}

TEST_F(TransformTweensFixture, WheelTurnsThroughEveryWholeTurn) {
    Tween spin = TweenRotate(t, Vector3(0, 0, -(5 * 360.0f + 135.0f)), 2.0f, RotationPath::FastBeyond360)
                     .SetEase(Ease::Linear);
    float turned = 0.0f, last = t.eulerAngles().z;
    // Two seconds at 0.02 take 100 frames; the limit of 110 leaves room for rounding and still
    // ends the loop if the tween doesn't.
    for (int i = 0; i < 110 && spin.IsPlaying(); ++i) {
        Step(0.02);
        // Angles wrap at 360, so the whole turns are recovered by adding up small differences.
        // This works because a frame turns about 19.35 degrees, well under the 180 at which the
        // direction becomes ambiguous.
        turned += Maths::DeltaAngle(last, t.eulerAngles().z);
        last = t.eulerAngles().z;
    }
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_NEAR(turned, -1935.0f, 0.05f);
    // -1935 plus six whole turns (2160) is 225.
    EXPECT_NEAR(t.eulerAngles().z, 225.0f, 0.01f);
}

TEST_F(TransformTweensFixture, PunchScaleEndsWhereItStarted) {
    t.SetLocalScale(Vector3(2, 2, 2));
    bool done = false;
    TweenPunchScale(t, Vector3(0.3f, 0.3f, 0.3f), 0.5f, 10, 1.0f).OnComplete([&] { done = true; });
    Step(0.1);
    EXPECT_NE(t.localScale(), Vector3(2, 2, 2));
    // Runs to 0.6 s, past the 0.5 s length, so the exact starting scale must be back.
    Step(0.1, 5);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweensFixture, DestroyedTargetKillsItsTweensWithoutCompleting) {
    bool completed = false, killed = false;
    Tween move = TweenMove(t, Vector3(1, 1, 1), 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    Step(0.1);
    Destroy(t.sceneObject());
    Step(0.1); // gone at the end of this frame
    Step(0.1);
    // Only 0.3 s of the 1 s has been stepped, so the tween can't have ended by finishing.
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweensFixture, KillTweensEndsOnlyThatTransformsTweens) {
    Transform& other = engine.CreateObject("Other").transform();
    Tween a = TweenMove(t, Vector3(1, 0, 0), 1.0f);
    Tween b = TweenScale(t, 3.0f, 1.0f);
    Tween c = TweenMove(other, Vector3(1, 0, 0), 1.0f);
    // The count takes in both the move and the scale, as tweens are matched by target and not by
    // kind.
    EXPECT_EQ(KillTweens(t), 2);
    EXPECT_FALSE(a.IsActive() || b.IsActive());
    EXPECT_TRUE(c.IsActive());
}
