/*
 * Checks VfxPlayer, which takes copies of an effect from a pool, places them in the world, and
 * gets them back when their particles have died, their target is lost or they are stopped.
 * Followers need a second step: Play yields the copy and Init then ties it to a target, which the
 * Follow helper does in that order. Step counts are matched to the lifetimes that Make sets, and
 * the inherited Parked and ParkedCount tell whether a copy is back in its pool.
 */
#include "game/runtime/Effects/VfxPlayer.h"

#include "framework/core/Pools/ObjectCloner.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/Effects/VfxParticle.h"
#include "tests/game/runtime/Effects/EffectFixture.h"

#include <set>

using namespace Core;

namespace {

struct VfxPlayerTest : Testing::EffectFixture {
    // Builds an inactive template with the effect component T and points its root at the particle
    // system on the same object. Particles live 0.2 s; emission lasts 0.1 s, or repeats in cycles
    // of 1 s when looping.
    template <class T>
    T& Make(const std::string& name, bool looping) {
        Orvo::SceneObject& o = Template(name, looping, looping ? 1.0f : 0.1f, 0.2f);
        auto& v = o.AddComponent<T>();
        v.root = Orvo::Ref<Orvo::ParticleSystem>(o.GetComponent<Orvo::ParticleSystem>());
        return v;
    }
    // Plays the effect at the target's position and then attaches it with an offset of one unit
    // up. kill chooses between parking at once and letting the particles finish when the target is
    // lost; check makes an inactive target count as lost.
    VfxFollowerParticle* Follow(VfxFollowerParticle& vfx, Orvo::SceneObject& target, bool kill, bool check) {
        VfxFollowerParticle* copy = VfxPlayer::Play(&vfx, target.transform().position(), {}, nullptr);
        copy->Init(&target.transform(), {0, 1, 0}, kill, check);
        return copy;
    }
};

TEST_F(VfxPlayerTest, PlaysUnderTheParentAtTheWorldPlacementGiven) {
    VfxParticle& burst = Make<VfxParticle>("Burst", false);
    Orvo::SceneObject& parent = engine.CreateObject("Panel");
    parent.transform().SetPosition({10, 0, 0});
    VfxParticle* inside =
        VfxPlayer::Play(&burst, {1, 2, 3}, Orvo::Quaternion::Euler({0, 0, 45}), &parent.transform());
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->transform().parent(), &parent.transform());
    // The position given is in world space although the copy has a parent: under a panel at (10,
    // 0, 0) the copy still ends up at (1, 2, 3), not at (11, 2, 3).
    EXPECT_EQ(inside->transform().position(), Orvo::Vector3(1, 2, 3));
    EXPECT_NEAR(inside->transform().eulerAngles().z, 45.0f, 1e-3f);
    VfxParticle* top = VfxPlayer::Play(&burst, {0, 0, 0}, {}, nullptr);
    EXPECT_EQ(top->transform().parent(), nullptr);
    EXPECT_TRUE(top->root->isPlaying());
    EXPECT_EQ(VfxPlayer::Play<VfxParticle>(nullptr, {}, {}, nullptr), nullptr);
}

TEST_F(VfxPlayerTest, OneShotGoesBackWhenItsParticlesHaveDied) {
    VfxParticle& burst = Make<VfxParticle>("Burst", false);
    VfxParticle* copy = VfxPlayer::Play(&burst, {}, {}, nullptr);
    Step(0.05, 2);
    EXPECT_FALSE(Parked(*copy));
    // Emission and the last particle's life take about 0.3 s together, and this step brings the
    // total to 0.5 s.
    Step(0.05, 8);
    EXPECT_TRUE(Parked(*copy));

    // Nothing alive at the first check: back at once.
    Orvo::SceneObject& empty = engine.CreateObject("Empty");
    empty.SetActive(false);
    auto& bare = empty.AddComponent<VfxParticle>();
    VfxParticle* none = VfxPlayer::Play(&bare, {}, {}, nullptr);
    // No Step comes before this check, so the copy has to be parked by the time Play returns. The
    // pointer stays usable because a parked copy is kept, not destroyed.
    EXPECT_TRUE(Parked(*none));
}

TEST_F(VfxPlayerTest, FollowerOfADestroyedTargetGoesBackAtOnceOrAfterItsParticles) {
    VfxFollowerParticle& trail = Make<VfxFollowerParticle>("Follower", true);
    Orvo::SceneObject& a = engine.CreateObject("A");
    Orvo::SceneObject& b = engine.CreateObject("B");
    VfxFollowerParticle* killed = Follow(trail, a, true, false);
    VfxFollowerParticle* fading = Follow(trail, b, false, false);
    // Moving the target to (3, 0, 0) must bring the follower to (3, 1, 0), the offset included.
    b.transform().SetPosition({3, 0, 0});
    Step(0.05, 3);
    EXPECT_EQ(fading->transform().position(), Orvo::Vector3(3, 1, 0));
    Orvo::DestroyImmediate(a);
    Orvo::DestroyImmediate(b);
    Step(0.05);
    EXPECT_TRUE(Parked(*killed)) << "in the frame it noticed";
    EXPECT_FALSE(Parked(*fading));
    EXPECT_FALSE(fading->root->isEmitting());
    // The reference reads as null once the target is lost, so the fading copy has nothing to
    // follow while its last particles die.
    EXPECT_EQ(fading->targetTransform.Get(), nullptr);
    Step(0.05, 8);
    EXPECT_TRUE(Parked(*fading));
}

TEST_F(VfxPlayerTest, FollowerChecksItsTargetsActivityOnlyWhenAsked) {
    VfxFollowerParticle& trail = Make<VfxFollowerParticle>("Follower", true);
    Orvo::SceneObject& a = engine.CreateObject("A");
    Orvo::SceneObject& b = engine.CreateObject("B");
    // Both followers would be parked at once on losing their target; the last argument alone
    // decides whether switching it off counts as that.
    VfxFollowerParticle* checking = Follow(trail, a, true, true);
    VfxFollowerParticle* blind = Follow(trail, b, true, false);
    a.SetActive(false);
    b.SetActive(false);
    // The move shows that the unchecked follower is still attached: (0, 5, 0) plus the offset
    // gives (0, 6, 0).
    b.transform().SetPosition({0, 5, 0});
    Step(0.05);
    EXPECT_TRUE(Parked(*checking));
    EXPECT_FALSE(Parked(*blind));
    EXPECT_EQ(blind->transform().position(), Orvo::Vector3(0, 6, 0))
        << "keeps following a switched-off target";
}

TEST_F(VfxPlayerTest, StopOfALoopingParticleParksItAsItIsAndTheNextPlayClears) {
    VfxLoopingParticle& loop = Make<VfxLoopingParticle>("Loop", true);
    VfxLoopingParticle* copy = VfxPlayer::Play(&loop, {}, {}, nullptr);
    Step(0.05, 3);
    EXPECT_TRUE(copy->IsPlaying());
    // Taken before Stop for comparison: parking leaves the particle count as it was, and clearing
    // falls to the next Play of the same copy.
    int live = copy->root->particleCount();
    ASSERT_GT(live, 0);
    copy->Stop();
    EXPECT_TRUE(Parked(*copy));
    EXPECT_EQ(copy->root->particleCount(), live) << "parked without stopping its particles";
    EXPECT_EQ(VfxPlayer::Play(&loop, {}, {}, nullptr), copy);
    EXPECT_EQ(copy->root->particleCount(), 0);
    // Pausing halts emission without giving the copy back, so Resume can carry on with it.
    copy->Pause();
    EXPECT_FALSE(copy->root->isEmitting());
    copy->Resume();
    EXPECT_TRUE(copy->root->isEmitting());
}

TEST_F(VfxPlayerTest, CopyWithoutTheKindAskedForGivesNothingAndIsParkedAgain) {
    VfxParticle& burst = Make<VfxParticle>("Burst", false);
    using Modules::General::Obsolete::ObjectCloner;
    // A host copy that drops the effect component.
    ObjectCloner::SetCloneFunction([this](const Orvo::SceneObject&) -> Orvo::SceneObject& {
        // The replacement has no VfxParticle, so Play finds no component of the type it was asked
        // for and has to return null.
        Orvo::SceneObject& bare = engine.CreateObject("Bare");
        bare.SetActive(false);
        return bare;
    });
    VfxParticle* copy = VfxPlayer::Play(&burst, {}, {}, nullptr);
    // The clone function captures this fixture, so it must not stay installed after the test.
    ObjectCloner::SetCloneFunction(nullptr);
    EXPECT_EQ(copy, nullptr);
    // The unusable object still went into the pool instead of being left loose in the scene.
    EXPECT_EQ(ParkedCount(burst.sceneObject()), 1);
}

TEST_F(VfxPlayerTest, RepeatedPlaysReuseTheCopiesThePoolAlreadyHolds) {
    VfxParticle& burst = Make<VfxParticle>("Burst", false);
    std::set<VfxParticle*> copies;
    for (int round = 0; round < 5; ++round) {
        // Two plays in the same round overlap, so the second cannot be given the copy the first is
        // using.
        copies.insert(VfxPlayer::Play(&burst, {}, {}, nullptr));
        copies.insert(VfxPlayer::Play(&burst, {}, {}, nullptr));
        // Each round lasts 0.5 s, longer than the burst, so both copies are parked before the next
        // round asks for them. Ten plays thus yield two distinct pointers.
        Step(0.05, 10);
    }
    EXPECT_EQ(copies.size(), 2u) << "two at a time need two copies, however often they play";
    EXPECT_EQ(ParkedCount(burst.sceneObject()), 2);
}

} // namespace
