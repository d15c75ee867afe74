/*
 * Tests explosions at two levels. ExplosionSystemTest arms spheres and scripts their overlaps,
 * which isolates the rules for damage, exemption and lifetime. ExplosionSceneTest runs the real
 * physics, so a request has to make a sphere from the template, find the planks by itself, push
 * them and pass damage on to the destruction system. In both, DamageRequests records what an
 * explosion asks for, whether or not anything breaks.
 */
#include "game/level/PhysicalSystem/ExplosionSystem.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

// Keeps every damage request.
struct DamageRequests {
    std::vector<std::pair<PhysicalBody*, float>> seen;
    DestructionSystem::EventRequest::Action action{
        [this](Orvo::Ref<PhysicalBody> b, float impulse) { seen.emplace_back(b.Get(), impulse); }};
    DamageRequests() { DestructionSystem::EventRequest::Subscribe(action); }
    ~DamageRequests() { DestructionSystem::EventRequest::Unsubscribe(action); }
    // Gives the first impulse requested for the body, or -1 if there was none. The two must differ
    // from 0, because a body at the centre does get a request, with an impulse of 0.
    float For(const PhysicalBody* body) const {
        for (const auto& [b, impulse] : seen)
            if (b == body)
                return impulse;
        return -1.0f;
    }
};

// The sphere template as authored: trigger sphere, notifier, part and body on one object, kept off.
Explosion& MakeSphere(Orvo::Scene& scene, const std::string& name) {
    // Stays switched off on return: Armed switches its sphere on, while a template is left as it
    // is. The references between collider, notifier, part and body are set by hand here, and an
    // overlap can only be traced back to the explosion's body through them.
    Orvo::SceneObject& sphere = scene.CreateObject(name);
    sphere.SetActive(false);
    auto& collider = sphere.AddComponent<Orvo::SphereCollider>();
    collider.SetIsTrigger(true);
    auto& body = sphere.AddComponent<PhysicalBody>();
    auto& notifier = sphere.AddComponent<CollisionNotifier>();
    notifier.parentBody = &body;
    sphere.AddComponent<PhysicalBodyPart>().parentBody = &body;
    body.notifiers = {&notifier};
    auto& explosion = sphere.AddComponent<Explosion>();
    explosion.sphereCollider = &collider;
    explosion.body = &body;
    return explosion;
}

struct ExplosionSystemTest : ScriptedFixture {
    Orvo::SceneObject& systems = scene.CreateObject("systems");
    ExplosionSystem& explosions = systems.AddComponent<ExplosionSystem>();
    DamageRequests damage;

    // A live sphere at the origin, armed as a request would arm it.
    Explosion& Armed(bool destructive, float power = 20000, float radius = 5) {
        Explosion& e = MakeSphere(scene, "sphere");
        // Switched on before Init, so the sphere is live when its power, radius and tag are
        // applied.
        e.sceneObject().SetActive(true);
        ExplosionSystem::ExplosionParameters p;
        p.power = power;
        p.radius = radius;
        p.isDestructive = destructive;
        e.Init({}, p);
        return e;
    }
    // Scripts the overlap instead of computing it, so a body beyond the radius can be reported as
    // touched too.
    void Overlap(Explosion& e, const BodyRig& rig) {
        contacts.TriggerBegin(*e.sphereCollider, *rig.colliders[0]);
    }
};

TEST_F(ExplosionSystemTest, DamageGrowsFromNothingAtTheCentreToOneStepOfPowerAtTheRim) {
    // Damage is power times the fixed step, so the step is pinned to keep the expected numbers
    // exact.
    Orvo::Time::SetFixedDeltaTime(0.02f);
    Explosion& e = Armed(true);
    EXPECT_TRUE(e.body->HasTag(Tag::DestructiveExplosion));
    EXPECT_FLOAT_EQ(e.Radius(), 5);
    struct Case {
        float distance, damage;
    };
    // Damage is 0.02 * 20000 * distance / 5, with the distance capped at the radius. At 2.5 this
    // gives 400 * 0.5 = 200, at 5 the full 400, and at 7 still 400.
    const Case cases[] = {{0, 0}, {2.5f, 200}, {5, 400}, {7, 400}};
    std::vector<BodyRig> rigs;
    for (const Case& c : cases) {
        rigs.push_back(MakeBody("plank", {}, 0, true, {c.distance, 0, 0}));
        Overlap(e, rigs.back());
    }
    Step();
    // All four bodies get a request, including the one at the centre whose impulse is 0.
    ASSERT_EQ(damage.seen.size(), 4u);
    for (size_t i = 0; i < rigs.size(); ++i)
        EXPECT_NEAR(damage.For(rigs[i].body), cases[i].damage, 1e-2f) << cases[i].distance;
}

TEST_F(ExplosionSystemTest, SafeExplosionsAndShieldedBodiesAreNeverDamaged) {
    Explosion& safe = Armed(false);
    EXPECT_TRUE(safe.body->HasTag(Tag::SafeExplosion));
    BodyRig plank = MakeBody("plank", {}, 0, true, {1, 0, 0});
    Overlap(safe, plank);
    Explosion& destructive = Armed(true);
    BodyRig riding = MakeBody("riding", {Tag::NonExplodable}, 0, true, {1, 0, 0});
    BodyRig zone = MakeBody("zone", {Tag::Trigger}, 0, true, {1, 0, 0});
    BodyRig floor = MakeBody("floor", {}, 0, false, {1, 0, 0});
    // Each of the three is spared for a different reason: the NonExplodable tag, the Trigger tag
    // and the absence of a rigid body.
    for (const BodyRig* rig : {&riding, &zone, &floor})
        Overlap(destructive, *rig);
    Step();
    // One overlap with the safe sphere and three with the destructive one. The count proves that
    // the events did arrive, so the empty damage list comes from the rules and not from missed
    // contacts.
    EXPECT_EQ(events.triggerStarted.size(), 4u);
    EXPECT_TRUE(damage.seen.empty());
}

TEST_F(ExplosionSystemTest, TheSphereLivesOneStepThenGoesOffAndIsDestroyedAFrameLater) {
    Explosion& e = Armed(true);
    // The Ref compares equal to null once the object is destroyed, which a plain reference could
    // not show. After the last steps e refers to a destroyed component and must not be used.
    Orvo::Ref<Orvo::SceneObject> sphere(e.sceneObject());
    BodyRig plank = MakeBody("plank", {}, 0, true, {1, 0, 0});
    Overlap(e, plank);
    Step();
    EXPECT_FALSE(sphere->activeSelf()) << "off at the end of its step";
    EXPECT_EQ(events.triggerStarted.size(), 1u);
    EXPECT_EQ(events.triggerFinished.size(), 1u) << "switching off ends its overlaps";
    Step(0.02, 2);
    EXPECT_EQ(sphere, nullptr);
}

TEST_F(ExplosionSystemTest, ARequestMakesAFreshSphereAndPlaysTheEffectAndTheSoundAtItsCentre) {
    Explosion& protoform = MakeSphere(scene, "ExplosionSphere");
    explosions.explosionProtoform = &protoform;
    // isDestructive is left at its default, which is why the new sphere is expected to carry the
    // SafeExplosion tag.
    ExplosionSystem::ExplosionParameters p;
    p.power = 30;
    p.radius = 4;
    p.explosionEffect = &MakeEffect("Boom");
    p.explosionSound = Orvo::AudioClip::FromSamples("Bang", std::vector<float>(1000, 0.5f), 1, 1000);
    ExplosionSystem::EventRequest::Register({1, 2, 0}, p);
    Step();
    Explosion* made = nullptr;
    // The template is a root object with an Explosion as well, so it has to be skipped to find the
    // sphere made by the request.
    for (Orvo::SceneObject* root : scene.GetRootObjects())
        if (auto* e = root->GetComponent<Explosion>(); e && e != &protoform)
            made = e;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->sceneObject().activeSelf());
    EXPECT_EQ(made->transform().position(), Orvo::Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(made->Radius(), 4);
    EXPECT_FLOAT_EQ(made->Power(), 30);
    EXPECT_TRUE(made->body->HasTag(Tag::SafeExplosion));
    EXPECT_FALSE(protoform.body->HasTag(Tag::SafeExplosion)) << "the template stays as authored";
    ASSERT_EQ(effectsPlayed.size(), 1u);
    EXPECT_EQ(effectsPlayed[0], std::make_pair(std::string("Boom"), Orvo::Vector3(1, 2, 0)));
    int sounding = 0;
    for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
        sounding += v.clip == p.explosionSound;
    EXPECT_EQ(sounding, 1);

    // Without a template, effect and sound still play.
    explosions.explosionProtoform = nullptr;
    // The effect list grows from one to two, so playing the effect does not depend on a sphere
    // being made.
    ExplosionSystem::EventRequest::Register({5, 0, 0}, p);
    Step();
    EXPECT_EQ(effectsPlayed.size(), 2u);
}

TEST_F(ExplosionSystemTest, ABodyWithoutARigidBodyIsNeitherPushedNorDamaged) {
    Explosion& e = Armed(true);
    BodyRig wall = MakeBody("wall", {}, 0, false, {2, 0, 0});
    Overlap(e, wall);
    Step();
    EXPECT_EQ(events.triggerStarted.size(), 1u);
    EXPECT_TRUE(damage.seen.empty());
}

// The whole road on the real physics: a request makes a sphere from the template, the overlapped planks
// are pushed outward and damaged, a broken one sets off its own explosion.
struct ExplosionSceneTest : PhysicalSystemFixture {
    // Declared ahead of the systems and planks, so the real physics exists before they are created
    // and is destroyed after these members.
    Orvo::PhysicsSystem physics{engine};
    Orvo::SceneObject& systems = scene.CreateObject("systems");
    ExplosionSystem& explosions = systems.AddComponent<ExplosionSystem>();
    DestructionSystem& destruction = systems.AddComponent<DestructionSystem>();
    DamageRequests damage;
    std::vector<Orvo::Vector3> requests;
    // Hears every request, the test's own included. Index 0 is therefore the explosion the test
    // sets off, and a chained one follows at index 1.
    ExplosionSystem::EventRequest::Action onRequest{
        [this](Orvo::Vector3 p, ExplosionSystem::ExplosionParameters) { requests.push_back(p); }};

    ExplosionSceneTest() {
        explosions.explosionProtoform = &MakeSphere(scene, "ExplosionSphere");
        ExplosionSystem::EventRequest::Subscribe(onRequest);
    }
    ~ExplosionSceneTest() override { ExplosionSystem::EventRequest::Unsubscribe(onRequest); }

    BodyRig Plank(const std::string& name, Orvo::Vector3 at) {
        BodyRig rig = MakeBody(name, {Tag::Wood}, 0, true, at, 1.0f);
        // Without gravity a plank at rest moves only if an explosion pushes it, so the tests can
        // compare untouched velocities with exactly zero.
        rig.rigidbody->SetUseGravity(false);
        return rig;
    }
};

TEST_F(ExplosionSceneTest, ASafeExplosionPushesButSparesShieldedBodiesAndNeverDamages) {
    BodyRig plank = Plank("plank", {1, 0, 0});
    BodyRig riding = Plank("riding", {-1, 0, 0});
    riding.body->AddTag(Tag::NonExplodable);
    BodyRig zone = Plank("zone", {0, 1, 0});
    zone.body->AddTag(Tag::Trigger);
    Step();

    // All three bodies are 1 away from the centre, well inside the radius of 5, so only the tags
    // explain why two of them stay at rest.
    ExplosionSystem::ExplosionParameters p;
    p.power = 1000;
    p.radius = 5;
    ExplosionSystem::EventRequest::Register({0, 0, 0}, p);
    // Several steps are needed, because the request, the overlap of the new sphere and the
    // resulting push follow one another.
    Step(0.02, 4);

    EXPECT_GT(plank.rigidbody->velocity().x, 1.0f);
    EXPECT_EQ(riding.rigidbody->velocity(), Orvo::Vector3());
    EXPECT_EQ(zone.rigidbody->velocity(), Orvo::Vector3());
    EXPECT_TRUE(damage.seen.empty());
}

TEST_F(ExplosionSceneTest, AnExplosionPushesAndDamagesWhatItReachesAndChains) {
    BodyRig right = Plank("right", {1, 0, 0});
    BodyRig left = Plank("left", {-2, 0, 0});
    BodyRig outside = Plank("outside", {9, 0, 0});
    BodyRig breakable = Plank("breakable", {0, 3, 0});
    // Switched off while DestructionInfo is added, so the limit of 5 is set before the plank can
    // be damaged.
    breakable.root->SetActive(false);
    auto& info = breakable.root->AddComponent<DestructionInfo>();
    info.impulseToBreak = 5;
    info.explosionParameters.radius = 1; // safe and powerless: pushes nothing
    breakable.root->SetActive(true);
    Step();

    ExplosionSystem::ExplosionParameters p;
    p.power = 1000;
    p.radius = 5;
    p.isDestructive = true;
    ExplosionSystem::EventRequest::Register({0, 0, 0}, p);
    Step(0.02, 4);

    EXPECT_GT(right.rigidbody->velocity().x, 1.0f) << "pushed away from the centre";
    EXPECT_LT(left.rigidbody->velocity().x, -1.0f);
    // Push and damage run in opposite directions: the plank at 1 moves faster than the one at 2,
    // yet is asked to take 4 against 8.
    EXPECT_GT(right.rigidbody->velocity().x, -left.rigidbody->velocity().x) << "weaker farther out";
    EXPECT_EQ(outside.rigidbody->velocity(), Orvo::Vector3()) << "beyond the radius";
    // 0.02 * 1000 * d / 5 at the distances the planks were at when the sphere overlapped them.
    EXPECT_NEAR(damage.For(right.body), 4, 0.05f);
    EXPECT_NEAR(damage.For(left.body), 8, 0.05f);
    EXPECT_NEAR(damage.For(breakable.body), 12, 0.05f);
    // -1 means that no request was made at all, as the plank at 9 never overlapped the sphere.
    EXPECT_EQ(damage.For(outside.body), -1);
    EXPECT_TRUE(info.IsBroken()) << "12 is over its limit of 5";
    EXPECT_FALSE(breakable.root->activeSelf());
    ASSERT_EQ(requests.size(), 2u) << "the broken plank sets off its own explosion";
    // The second explosion starts where the broken plank stood, at height 3, and not at the centre
    // of the first one.
    EXPECT_NEAR(requests[1].y, 3, 0.05f);
    // Taken before the next steps, so that any push from the chained explosion would show as a
    // difference.
    const float rightSpeed = right.rigidbody->velocity().x;
    Step(0.02, 3);
    EXPECT_NEAR(right.rigidbody->velocity().x, rightSpeed, 1e-3f) << "the powerless explosion pushed nothing";
    // Two spheres were made in this test, one for each request. Both must be destroyed by now,
    // which leaves the switched-off template as the only root with an Explosion.
    int spheres = 0;
    for (Orvo::SceneObject* root : scene.GetRootObjects())
        spheres += root->GetComponent<Explosion>() != nullptr;
    EXPECT_EQ(spheres, 1) << "only the template is left";
}

} // namespace
