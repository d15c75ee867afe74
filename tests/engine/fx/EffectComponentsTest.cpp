/*
 * Checks particle systems and trails as components on scene objects, driven by whole engine frames
 * rather than direct Simulate calls. The scene has a root object with one child, which lets tests
 * cover calls that reach down the hierarchy. With one particle per frame, particle counts can be
 * read as numbers of frames.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using Orvo::Testing::SceneFixture;

namespace {

constexpr double Frame = 1.0 / 64.0; // exact in binary, so counts do not hang on rounding

ParticleSystemSettings Steady() {
    ParticleSystemSettings s;
    s.rateOverTime = 64.0f; // one per frame of Frame seconds
    s.startLifetime = 1.0f;
    // Without speed or spread the particles stay exactly at the emitter, which allows exact
    // position checks.
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    return s;
}

struct EffectFixture : SceneFixture {
    SceneObject& root = engine.CreateObject("Effect");
    SceneObject& child = engine.CreateObject("Sparks", &root.transform());

    ParticleSystem& AddSystem(SceneObject& o, ParticleSystemSettings s) {
        o.SetActive(false); // settings go in before the system wakes and plays
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        p.settings = std::move(s);
        o.SetActive(true);
        return p;
    }
};

} // namespace

TEST_F(EffectFixture, SystemPlaysWhenEnabledAndFollowsItsObject) {
    ParticleSystem& p = AddSystem(root, Steady());
    EXPECT_TRUE(p.isPlaying());
    Step(Frame, 5);
    EXPECT_EQ(p.particleCount(), 5);
    root.transform().SetPosition(Vector3(3, 0, 0));
    // The system picks up the object's new position during a frame, so one has to run before the
    // check.
    Step(Frame);
    EXPECT_EQ(p.position(), Vector3(3, 0, 0));
    EXPECT_EQ(p.WorldPosition(p.particles().front()), Vector3(3, 0, 0)); // local space moves along
}

TEST_F(EffectFixture, WithChildrenReachesSystemsBelowInTheHierarchy) {
    ParticleSystemSettings quiet = Steady();
    quiet.playOnAwake = false;
    ParticleSystem& parent = AddSystem(root, quiet);
    ParticleSystem& sparks = AddSystem(child, quiet);
    parent.Play();
    EXPECT_TRUE(sparks.isPlaying());
    Step(Frame, 3);
    // Both systems stop emitting but keep their particles, which live 1 s, or 64 frames.
    parent.Stop(true);
    Step(Frame);
    parent.Clear(false);
    EXPECT_TRUE(parent.IsAlive(true)); // the sparks still live
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Clear(true);
    EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(EffectFixture, PausedGameFreezesParticlesUnlessTheyRunOnRealTime) {
    ParticleSystem& world = AddSystem(root, Steady());
    ParticleSystemSettings ui = Steady();
    ui.useUnscaledTime = true;
    ParticleSystem& popup = AddSystem(child, ui);
    Time::SetTimeScale(0.0f);
    Step(Frame, 4);
    // The scale is global state, so it goes back to 1 before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(world.particleCount(), 0);
    EXPECT_EQ(popup.particleCount(), 4);
}

TEST_F(EffectFixture, TrailFollowsItsObjectAndForgetsOldPoints) {
    TrailRenderer& trail = root.AddComponent<TrailRenderer>();
    trail.time = static_cast<float>(5 * Frame);
    // Each frame moves the object by 1, more than this distance, so each adds a point.
    trail.minVertexDistance = 0.5f;
    for (int i = 1; i <= 10; ++i) {
        root.transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        Step(Frame);
    }
    // Points live five frames: the last five frames' points remain.
    EXPECT_EQ(trail.positionCount(), 5);
    ASSERT_FALSE(trail.points().empty());
    EXPECT_EQ(trail.points().back().position, Vector3(10, 0, 0));
    trail.emitting = false;
    // Ten frames outlast the five-frame lifetime of the points.
    Step(Frame, 10);
    EXPECT_FALSE(trail.isVisible());
}
