/*
 * Drives particle systems directly, without a scene or engine, so time moves just when a test
 * calls Simulate or Step. Play starts emission by rate and bursts, while Emit adds particles at
 * once, even on a system that is not playing. A system counts as alive while it plays or still has
 * particles, and its children can be included in that question. Settings go in through the
 * constructor, and a fixed seed makes random draws repeat.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Orvo;

namespace {

// A looping one-second system that emits one particle per 0.1 s, each living 0.5 s, with a fixed
// seed so runs repeat. Tests adjust the copy they get back.
ParticleSystemSettings Fountain() {
    ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.startLifetime = 0.5f;
    s.startSpeed = FloatRange(1.0f, 2.0f);
    s.rateOverTime = 10.0f;
    s.randomSeed = 42;
    return s;
}

// Advances the system itself, so a second call goes on where the first ended. The count is taken
// after each step.
std::vector<int> CountsOver(ParticleSystem& system, int frames, float step) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
        system.Simulate(step);
        counts.push_back(system.particleCount());
    }
    return counts;
}

} // namespace

TEST(ParticleSystemTest, RateFillsUpToLifetimeTimesRate) {
    ParticleSystemSettings s = Fountain();
    // 8 per second and steps of 1/8 s are exact in binary, so births and deaths fall on step ends
    // without rounding.
    s.rateOverTime = 8.0f;
    ParticleSystem system(s);
    system.Play();
    // 8 per second living 0.5 s: one more each 1/8 s, settling at 4 as the oldest die.
    std::vector<int> counts = CountsOver(system, 8, 0.125f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4}));
}

TEST(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
    ParticleSystemSettings s = Fountain();
    s.shape = ParticleShape::Sphere;
    ParticleSystem a(s), b(s);
    a.Play();
    b.Play();
    CountsOver(a, 7, 0.05f);
    CountsOver(b, 7, 0.05f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    // A stopped system played again starts over from its seed.
    std::vector<Particle> before = a.particles();
    // Clearing as well as stopping leaves the second run nothing but its own particles to compare.
    a.Stop(true, ParticleStopAction::StopEmittingAndClear);
    a.Play();
    CountsOver(a, 7, 0.05f);
    ASSERT_EQ(a.particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, before[i].velocity);
}

TEST(ParticleSystemTest, BurstsFireOncePerCycleAndOneShotEnds) {
    ParticleSystemSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.startLifetime = 0.375f;
    s.bursts = {{0.0f, 8, 1, 0.0f}, {0.25f, 2, 2, 0.0625f}};
    ParticleSystem system(s);
    system.Play();
    // The 8 from time 0 are gone by the fourth step. The second burst fires 2 at 0.25 s and 2 at
    // 0.3125 s; both fall in the third step, giving 12, and those 4 are gone by the sixth.
    EXPECT_EQ(CountsOver(system, 6, 0.125f), (std::vector<int>{8, 8, 12, 4, 4, 0}));
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.isPlaying());
    // A looping copy bursts again at the start of each cycle.
    s.looping = true;
    ParticleSystem looping(s);
    looping.Play();
    CountsOver(looping, 5, 0.125f);
    // Reaches 0.75 s, a quarter second into the second cycle: the first cycle's particles are
    // dead, 8 new ones live, and the burst due at 0.25 s of the cycle has not fired yet.
    looping.Simulate(0.125f);
    EXPECT_EQ(looping.particleCount(), 8);
    EXPECT_TRUE(looping.IsAlive());
}

TEST(ParticleSystemTest, StopEmittingKeepsLiveParticlesUntilTheyDie) {
    ParticleSystem system(Fountain());
    system.Play();
    CountsOver(system, 5, 0.1f);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.IsAlive());
    // Five particles were born one step apart, so they die one per step after the stop.
    EXPECT_EQ(CountsOver(system, 6, 0.1f), (std::vector<int>{4, 3, 2, 1, 0, 0}));
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, ClearRemovesParticlesButEmissionGoesOn) {
    ParticleSystem system(Fountain());
    system.Play();
    CountsOver(system, 3, 0.1f);
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    // With no particles left the system is alive because it is still playing.
    EXPECT_TRUE(system.IsAlive());
    system.Simulate(0.1f);
    EXPECT_EQ(system.particleCount(), 1);
}

TEST(ParticleSystemTest, WithChildrenReachesTheChildSystems) {
    ParticleSystem parent(Fountain()), child(Fountain());
    // Supplies the systems that calls reach when they include children. Play includes them by
    // default; Play(false) below does not.
    parent.SetChildrenSource([&] { return std::vector<ParticleSystem*>{&child}; });
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    child.Simulate(0.1f);
    parent.Stop(true);
    EXPECT_FALSE(child.isEmitting());
    // The parent was never simulated, so it has no particles of its own; the child's step of 0.1 s
    // made one.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive(true)); // the child's particle still lives
    parent.Clear(false);
    EXPECT_EQ(child.particleCount(), 1);
    parent.Clear(true);
    EXPECT_FALSE(parent.IsAlive(true));
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
}

TEST(ParticleSystemTest, SimulationSpeedAndTimeSourceScaleTheStep) {
    ParticleSystemSettings s = Fountain();
    s.simulationSpeed = 2.0f;
    ParticleSystem scaled(s);
    scaled.Play();
    // The arguments are game time and real time; useUnscaledTime picks the one that counts.
    scaled.Step(0.0f, 0.1f); // paused game: nothing moves
    EXPECT_EQ(scaled.particleCount(), 0);
    scaled.Step(0.1f, 0.1f);
    // 0.1 s at double speed is 0.2 s, which at 10 per second makes 2.
    EXPECT_EQ(scaled.particleCount(), 2);
    s.useUnscaledTime = true;
    ParticleSystem ui(s);
    ui.Play();
    ui.Step(0.0f, 0.1f);
    EXPECT_EQ(ui.particleCount(), 2);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    ParticleSystemSettings s = Fountain();
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    s.simulationSpace = ParticleSimulationSpace::Local;
    ParticleSystem local(s);
    s.simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem world(s);
    // The particle is born at the origin before the system moves, so the two spaces give different
    // world positions.
    for (ParticleSystem* p : {&local, &world}) {
        p->Play();
        p->Emit(1);
        p->SetPlacement(Vector3(5, 0, 0), Quaternion::identity());
    }
    EXPECT_EQ(local.WorldPosition(local.particles()[0]), Vector3(5, 0, 0));
    EXPECT_EQ(world.WorldPosition(world.particles()[0]), Vector3(0, 0, 0));
}

TEST(ParticleSystemTest, GravityAndLifetimeCurvesShapeEachParticle) {
    ParticleSystemSettings s = Fountain();
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    s.gravityModifier = 1.0f;
    s.rateOverTime = 0.0f;
    s.startLifetime = 1.0f;
    s.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    s.colorOverLifetime = Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ParticleSystem system(s);
    system.Play();
    system.Emit(1);
    system.Simulate(0.5f);
    const Particle& p = system.particles()[0];
    // 9.81 * 0.5 s downwards; size and alpha are halfway from 1 to 0 at half the lifetime.
    EXPECT_NEAR(p.velocity.y, -4.905f, 1e-4f);
    EXPECT_NEAR(p.size, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST(ParticleSystemTest, ReadsAuthoredSettings) {
    auto s = nlohmann::json::parse(R"({"duration": 2, "looping": false, "startLifetime": [0.5, 1],
        "startColor": [1, 0, 0], "simulationSpace": "World", "shape": "Circle",
        "bursts": [{"time": 0, "count": 30}], "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}]}})")
                 .get<ParticleSystemSettings>();
    EXPECT_FLOAT_EQ(s.duration, 2.0f);
    EXPECT_FALSE(s.looping);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 1.0f);
    EXPECT_EQ(s.startColor, Color::red());
    EXPECT_EQ(s.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(s.shape, ParticleShape::Circle);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 30);
    EXPECT_TRUE(s.sizeOverLifetime);
    EXPECT_FLOAT_EQ(s.rateOverTime, 10.0f); // absent: default
    EXPECT_THROW(nlohmann::json::parse(R"({"shape": "Torus"})").get<ParticleSystemSettings>(),
                 nlohmann::json::exception);
}

TEST(ParticleSystemTest, StartDelayHoldsTheFirstEmissionOncePerPlay) {
    ParticleSystemSettings s = Fountain();
    s.rateOverTime = 0.0f;
    s.duration = 0.5f;
    // Shorter than a cycle, so particles of the first burst cannot be mistaken for those of the
    // second.
    s.startLifetime = 0.1f;
    s.startDelay = 0.3f;
    s.bursts = {{0.0f, 5}};
    ParticleSystem system(s);
    system.Play();
    system.Simulate(0.2f);
    EXPECT_EQ(system.particleCount(), 0) << "still waiting";
    EXPECT_TRUE(system.isEmitting());
    system.Simulate(0.15f);
    EXPECT_EQ(system.particleCount(), 5) << "the burst at 0 s fires once the delay is over";
    // The next cycle starts at once: the delay is not waited again.
    system.Simulate(0.5f);
    // 0.85 s have passed in total. The second cycle began at 0.8 s and fired its burst; waiting
    // the delay again would put it at 1.1 s and leave a count of 0.
    EXPECT_EQ(system.particleCount(), 5);
}

TEST(ParticleSystemTest, VelocityAndRotationOverLifetimeMoveAndTurnEachParticle) {
    ParticleSystemSettings s = Fountain();
    s.rateOverTime = 0.0f;
    s.shapeRadius = 0.0f;
    s.shapeAngle = 0.0f;
    s.startSpeed = 2.0f; // straight up along the emitter's y
    s.startLifetime = 1.0f;
    s.startRotation = 30.0f;
    ParticleVelocityOverLifetime added;
    added.x = AnimationCurve::Constant(0, 1, 3.0f);
    added.speedModifier = AnimationCurve::Constant(0, 1, 0.5f);
    added.space = ParticleSimulationSpace::World;
    s.velocityOverLifetime = added;
    s.rotationOverLifetime = AnimationCurve::Constant(0, 1, 90.0f);
    ParticleSystem system(s);
    // Turned a quarter about z: local up is world -x, and the added world x must not turn with it.
    system.SetPlacement({}, Quaternion::Euler(0, 0, 90));
    system.Emit(1);
    system.Simulate(0.5f);
    const Particle& p = system.particles()[0];
    Vector3 world = system.WorldPosition(p);
    // The particle's own motion is 2 * 0.5 * 0.5 = 0.5 towards -x, and the added 3 over 0.5 s
    // gives +1.5, so x ends at 1. The speed modifier does not scale the added part.
    EXPECT_NEAR(world.x, -2.0f * 0.5f * 0.5f + 3.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(world.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 2.0f, 1e-5f) << "the modifier scales the motion, not the stored velocity";
    EXPECT_NEAR(p.rotation, 30.0f + 45.0f, 1e-3f);
}

TEST(ParticleSystemTest, TextureSheetFramesRunOverTheLifeFromTheStartFrame) {
    ParticleSystemSettings s = Fountain();
    s.rateOverTime = 0.0f;
    s.startLifetime = 1.0f;
    ParticleTextureSheet sheet;
    sheet.tilesX = 2;
    sheet.tilesY = 2;
    s.textureSheet = sheet;
    struct Case {
        float cycles;
        float startFrame;
        std::vector<int> frames; // at ages 0, 0.3, 0.6, 0.9
    };
    // The expected frame is startFrame plus age * cycles * 4, rounded down and wrapped at 4: at
    // age 0.6 with 2 cycles, 4.8 becomes 4 and wraps to 0.
    const Case cases[] = {
        {1.0f, 0.0f, {0, 1, 2, 3}},
        {2.0f, 0.0f, {0, 2, 0, 3}},
        {1.0f, 3.0f, {3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        s.textureSheet->cycles = c.cycles;
        s.textureSheet->startFrame = c.startFrame;
        ParticleSystem system(s);
        system.Emit(1);
        std::vector<int> seen = {system.particles()[0].frame};
        for (int i = 0; i < 3; ++i) {
            system.Simulate(0.3f);
            seen.push_back(system.particles()[0].frame);
        }
        EXPECT_EQ(seen, c.frames) << "cycles " << c.cycles << ", start frame " << c.startFrame;
    }
    // A constant curve holds each particle on the frame it was born with, drawn per particle.
    s.textureSheet->cycles = 1.0f;
    s.textureSheet->frameOverTime = AnimationCurve::Constant(0, 1, 0.0f);
    s.textureSheet->startFrame = FloatRange(0.0f, 4.0f);
    ParticleSystem held(s);
    // Forty draws from 0 to 4 with a fixed seed, enough for the check at the end to find all four
    // frames.
    held.Emit(40);
    std::vector<int> born;
    for (const Particle& p : held.particles())
        born.push_back(p.frame);
    held.Simulate(0.7f);
    std::set<int> kinds;
    for (size_t i = 0; i < born.size(); ++i) {
        EXPECT_EQ(held.particles()[i].frame, born[i]);
        kinds.insert(born[i]);
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST(ParticleSystemTest, SubEmittersBurstWhereParticlesDieAndAreNotPlayedWithTheParent) {
    ParticleSystemSettings s = Fountain();
    s.rateOverTime = 0.0f;
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    s.startLifetime = 0.2f;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.startColor = Color(1, 0.5f, 0, 1);
    ParticleSystemSettings sparks = s;
    sparks.startLifetime = 1.0f;
    sparks.startColor = Color(0.5f, 1, 1, 1);
    // Would add 7 particles if the child were played, so the counts below also show that it was
    // not.
    sparks.bursts = {{0.0f, 7}};
    ParticleSystem parent(s), child(sparks);
    parent.SetChildrenSource([&] { return std::vector<ParticleSystem*>{&child}; });
    parent.subEmitters = {{Ref<ParticleSystem>(child), 3, true}};
    parent.SetPlacement({4, 2, 0}, Quaternion::identity());
    // Far from the parent, so particles born at the child's own place would fail the position
    // check.
    child.SetPlacement({-9, -9, 0}, Quaternion::identity());

    parent.Play();
    EXPECT_FALSE(child.isPlaying()) << "a sub-emitter waits for deaths";
    parent.Emit(2);
    parent.Simulate(0.1f);
    EXPECT_EQ(child.particleCount(), 0);
    // At 0.25 s they are past the 0.2 s lifetime, so both particles die in this step.
    parent.Simulate(0.15f);
    EXPECT_EQ(parent.particleCount(), 0);
    ASSERT_EQ(child.particleCount(), 6) << "three for each of the two deaths";
    EXPECT_TRUE(child.IsAlive(false));
    for (const Particle& p : child.particles()) {
        EXPECT_EQ(child.WorldPosition(p), Vector3(4, 2, 0)) << "born where the parent's particle died";
        // The product of both start colours: 0.5 * 1, 1 * 0.5 and 1 * 0.
        EXPECT_EQ(p.startColor, Color(0.5f, 0.5f, 0, 1)) << "tinted by the dying particle";
    }
    // Cleared particles did not die: no burst.
    child.Clear(false);
    parent.Emit(1);
    parent.Clear(false);
    // Long enough for the particle to have died had it not been cleared.
    parent.Simulate(0.5f);
    EXPECT_EQ(child.particleCount(), 0);
}
