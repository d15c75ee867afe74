/*
 * Plays effect templates through EffectPlayer and follows each pooled copy until it is parked
 * again. A copy may stand at a point or follow a target, and it ends when its particles or trails
 * have died, when its target goes away, or when it is stopped hard or softly. Step counts are
 * chosen against the durations and lifetimes set on the templates, so changing one means checking
 * the other. Comparing copy pointers shows whether the pool reused an object.
 */
#include "game/runtime/Effects/EffectPlayer.h"

#include "game/runtime/Effects/ComplexLoopingEffect.h"
#include "game/runtime/Effects/LoopingParticleEffect.h"
#include "game/runtime/Effects/ParticleEffect.h"
#include "game/runtime/Effects/TrailEffect.h"
#include "tests/game/runtime/Effects/EffectFixture.h"

using namespace Core;

namespace {

struct EffectPlayerTest : Testing::EffectFixture {
    // EffectPlayer's record of played effects is static and carries over between tests, so it is
    // emptied on both sides. The derived destructor runs before the base one, while the fixture's
    // objects still exist.
    EffectPlayerTest() { EffectPlayer::StopAll(); }
    ~EffectPlayerTest() override { EffectPlayer::StopAll(); }

    // Uses the template defaults: emission for 0.1 s and particles living 0.2 s, so the effect is
    // over after about 0.3 s.
    ParticleEffect& OneShot() {
        Orvo::SceneObject& o = Template("Spark", false);
        auto& e = o.AddComponent<ParticleEffect>();
        e.root = Orvo::Ref<Orvo::ParticleSystem>(o.GetComponent<Orvo::ParticleSystem>());
        return e;
    }
    // Loops until stopped; its particles live 0.3 s, which is how long a soft stop needs before
    // the copy can be parked.
    LoopingParticleEffect& Looping() {
        Orvo::SceneObject& o = Template("Shine", true, 1.0f, 0.3f);
        auto& e = o.AddComponent<LoopingParticleEffect>();
        e.root = Orvo::Ref<Orvo::ParticleSystem>(o.GetComponent<Orvo::ParticleSystem>());
        return e;
    }
    Orvo::SceneObject& Target(Orvo::Vector3 at) {
        Orvo::SceneObject& t = engine.CreateObject("Target");
        t.transform().SetPosition(at);
        return t;
    }
};

TEST_F(EffectPlayerTest, OneShotAtAPointGoesBackToItsPoolWhenItsParticlesHaveDied) {
    ParticleEffect& spark = OneShot();
    Orvo::SceneObject& holder = engine.CreateObject("Holder");
    // Gives the template a parent so that the null parent of the copy below means something.
    spark.sceneObject().transform().SetParent(holder.transform());
    ParticleEffect* copy = EffectPlayer::Play(&spark, Orvo::Vector3(4, 5, 0), Orvo::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &spark);
    EXPECT_EQ(copy->transform().parent(), nullptr) << "spawned at the top level";
    EXPECT_EQ(copy->transform().position(), Orvo::Vector3(4, 5, 0));
    EXPECT_FALSE(copy->hasTarget);
    Step(0.05, 2);
    EXPECT_TRUE(copy->root->IsAlive());
    EXPECT_EQ(copy->transform().position(), Orvo::Vector3(4, 5, 0)) << "an effect without target stays put";
    // Brings the total to 0.5 s, well past the 0.3 s or so the spark lasts.
    Step(0.05, 8);
    EXPECT_TRUE(Parked(*copy));
    EXPECT_EQ(copy->root->particleCount(), 0);
    EXPECT_EQ(EffectPlayer::Play(&spark, {}, Orvo::Quaternion::identity()), copy) << "reused";
}

TEST_F(EffectPlayerTest, EffectFollowsItsTargetWithTheOffsetAndItsRotation) {
    LoopingParticleEffect& shine = Looping();
    Orvo::SceneObject& target = Target({1, 1, 0});
    // The last two arguments are whether to follow the target's rotation and whether to stop hard
    // when the target goes away.
    LoopingParticleEffect* copy = EffectPlayer::Play(&shine, target.transform(), {0, 2, 0}, true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), Orvo::Vector3(1, 3, 0));
    target.transform().SetPosition({5, 0, 0});
    target.transform().SetEulerAngles({0, 0, 90});
    Step();
    // The offset is added along world axes: (5, 0) plus (0, 2) gives (5, 2). Had it turned with
    // the target's 90 degrees, the copy would be at (3, 0).
    EXPECT_EQ(copy->transform().position(), Orvo::Vector3(5, 2, 0));
    EXPECT_NEAR(copy->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(EffectPlayerTest, DeactivatedTargetStopsTheEffectAtOnceOrSoftly) {
    LoopingParticleEffect& shine = Looping();
    Orvo::SceneObject& a = Target({});
    Orvo::SceneObject& b = Target({});
    // The two copies differ just in the last argument: true parks the copy in the frame that
    // notices the inactive target, false stops emission and lets live particles finish.
    LoopingParticleEffect* hard = EffectPlayer::Play(&shine, a.transform(), {}, false, true);
    LoopingParticleEffect* soft = EffectPlayer::Play(&shine, b.transform(), {}, false, false);
    Step(0.05, 3);
    a.SetActive(false);
    b.SetActive(false);
    Step();
    EXPECT_TRUE(Parked(*hard));
    EXPECT_FALSE(Parked(*soft));
    EXPECT_FALSE(soft->hasTarget);
    EXPECT_FALSE(soft->root->isEmitting());
    EXPECT_GT(soft->root->particleCount(), 0) << "its last particles finish";
    // Another 0.4 s outlasts the 0.3 s lifetime of the last particles emitted.
    Step(0.05, 8);
    EXPECT_TRUE(Parked(*soft));
}

TEST_F(EffectPlayerTest, SoftStopOfALoopingEffectKeepsItsParticlesUntilTheyDie) {
    LoopingParticleEffect& shine = Looping();
    LoopingParticleEffect* copy = EffectPlayer::Play(&shine, {}, Orvo::Quaternion::identity());
    Step(0.05, 3);
    // False asks for the soft stop: the particles already emitted live on, and the copy stays out
    // of the pool until the last one is gone.
    copy->Stop(false);
    Step(0.05);
    EXPECT_GT(copy->root->particleCount(), 0);
    EXPECT_FALSE(Parked(*copy));
    Step(0.05, 8);
    EXPECT_TRUE(Parked(*copy));
    EXPECT_EQ(copy->root->particleCount(), 0);
}

TEST_F(EffectPlayerTest, NoTemplateGivesNothingAndRecordsNothing) {
    // The effect type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(EffectPlayer::Play<ParticleEffect>(nullptr, {}, Orvo::Quaternion::identity()), nullptr);
    Orvo::SceneObject& target = Target({});
    EXPECT_EQ(EffectPlayer::Play<ParticleEffect>(nullptr, target.transform(), {}, false, false), nullptr);
    EXPECT_EQ(EffectPlayer::RecordedCount(), 0u);
}

TEST_F(EffectPlayerTest, StopAllStopsEffectsInUseAndLeavesRecycledOnesAlone) {
    ParticleEffect& spark = OneShot();
    LoopingParticleEffect& shine = Looping();
    ParticleEffect* first = EffectPlayer::Play(&spark, {}, Orvo::Quaternion::identity());
    // After 0.5 s the spark has gone back to its pool by itself, but its entry in the record
    // remains.
    Step(0.05, 10);
    ASSERT_TRUE(Parked(*first));
    ParticleEffect* again = EffectPlayer::Play(&spark, {}, Orvo::Quaternion::identity());
    ASSERT_EQ(again, first);
    LoopingParticleEffect* loop = EffectPlayer::Play(&shine, {}, Orvo::Quaternion::identity());
    // Three plays make three entries, although the first two name the same copy. StopAll must
    // therefore cope with a duplicate and not push that copy into the pool twice.
    EXPECT_EQ(EffectPlayer::RecordedCount(), 3u);
    EffectPlayer::StopAll();
    EXPECT_TRUE(Parked(*loop));
    EXPECT_TRUE(Parked(*again));
    EXPECT_EQ(ParkedCount(spark.sceneObject()), 1) << "parked once, though it was recorded twice";
    EXPECT_EQ(EffectPlayer::RecordedCount(), 0u);
}

// Particles live 0.2 s and the trail 0.5 s, so after a soft stop the trail is the last thing to
// finish and decides when the copy is parked.
TEST_F(EffectPlayerTest, ComplexEffectSoftStopWaitsForParticlesThenTrails) {
    Orvo::SceneObject& o = Template("Comet", true, 1.0f, 0.2f);
    // Created as a child of the template so that it is copied along with it.
    Orvo::SceneObject& tail = engine.activeScene().CreateObject("Tail", &o.transform());
    auto& trail = tail.AddComponent<Orvo::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.01f;
    auto& comet = o.AddComponent<ComplexLoopingEffect>();
    comet.particles = {Orvo::Ref<Orvo::ParticleSystem>(o.GetComponent<Orvo::ParticleSystem>())};
    comet.trails = {Orvo::Ref<Orvo::TrailRenderer>(&trail)};

    ComplexLoopingEffect* copy = EffectPlayer::Play(&comet, {}, Orvo::Quaternion::identity());
    Orvo::TrailRenderer* copyTrail = copy->trails[0].Get();
    // The copy's reference must lead to its own trail; with the template's, the checks below would
    // watch the wrong object.
    ASSERT_NE(copyTrail, &trail);
    for (int i = 0; i < 5; ++i) {
        // A trail gains points by moving. One unit per frame is far above the minimum vertex
        // distance of 0.01.
        copy->transform().SetPosition({static_cast<float>(i), 0, 0});
        Step(0.05);
    }
    ASSERT_TRUE(copyTrail->isVisible());
    copy->Stop(false);
    EXPECT_FALSE(copyTrail->emitting);
    // 0.25 s after the stop the particles are dead but the trail is not; a further 0.5 s takes it
    // past its own limit.
    Step(0.05, 5);
    EXPECT_FALSE(copy->particles[0]->IsAlive());
    EXPECT_FALSE(Parked(*copy)) << "the trail still shows";
    Step(0.05, 10);
    EXPECT_TRUE(Parked(*copy));
    EXPECT_FALSE(copyTrail->isVisible());

    EXPECT_EQ(EffectPlayer::Play(&comet, {}, Orvo::Quaternion::identity()), copy);
    EXPECT_TRUE(copyTrail->emitting) << "a reused copy draws its trail again";
}

TEST_F(EffectPlayerTest, TrailEffectSoftStopFadesItsTrailBeforeGoingBack) {
    Orvo::SceneObject& o = engine.CreateObject("Streak");
    o.SetActive(false);
    auto& trail = o.AddComponent<Orvo::TrailRenderer>();
    trail.time = 0.2f;
    trail.minVertexDistance = 0.01f;
    auto& streak = o.AddComponent<TrailEffect>();
    streak.trails = {Orvo::Ref<Orvo::TrailRenderer>(&trail)};
    Orvo::SceneObject& target = Target({});
    TrailEffect* copy = EffectPlayer::Play(&streak, target.transform(), {}, false, false);
    for (int i = 1; i < 4; ++i) {
        target.transform().SetPosition({static_cast<float>(i), 0, 0});
        Step(0.05);
    }
    ASSERT_TRUE(copy->trails[0]->isVisible());
    // The target is destroyed here, not switched off. The last argument of Play was false, so the
    // copy still stops softly.
    Orvo::DestroyImmediate(target);
    Step(0.05);
    EXPECT_FALSE(Parked(*copy));
    // Together with the frame above this makes 0.35 s, longer than the 0.2 s the trail's points
    // last.
    Step(0.05, 6);
    EXPECT_TRUE(Parked(*copy));
    EXPECT_EQ(copy->trails[0]->positionCount(), 0);
}

} // namespace
