/*
 * Drives a cannon through aiming, firing and collision reporting, with a running physics system
 * and scripted drags in place of a player. The fixture assembles the cannon while its object is
 * inactive, activates it and then hands it data and input. Drags and taps go in through the input
 * object or the cannon itself, a step lets the simulation react, and the outcome returns through
 * static events that handlers store in plain vectors. Those events outlive a test, so handlers are
 * unsubscribed before the data they capture goes away. Firing tests call AllowShoot before they
 * aim.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Template.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/Target.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <stdexcept>

namespace Tumblix::Testing {
namespace {

using Level::Objects::CannonBase;
using Level::Objects::ClassicCannon;
using Level::Objects::Target;

// A hero stand-in: a sphere tagged as the hero that flies where it is launched.
struct TestProjectile : Orvo::Behaviour, Level::Objects::ICannonProjectile {
    void Init(Orvo::Vector3 position, Orvo::Rect, SkinConfig*) override { transform().SetPosition(position); }
    // Sets the velocity directly, so mass plays no part: direction {0.6, 0.8, 0} at speed 10 gives
    // {6, 8, 0}. The Rigidbody must sit on the same object, and the Hero template in MakeCannon
    // supplies it.
    void FlyFromCannon(Orvo::Vector3 direction, float speed) override {
        auto* body = sceneObject().GetComponent<Orvo::Rigidbody>();
        body->SetVelocity(direction * speed);
    }
    bool IsActive() const override { return true; }
};

struct CannonTest : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
    Tumblix::CannonInputBase input;
    ClassicCannon* cannon = nullptr;
    // One entry per finished aiming, in order: true when it led to a shot, false when the release
    // was cancelled or refused.
    std::vector<bool> aimingEnds;
    std::vector<Level::Objects::ICannonProjectile*> shots;
    // Both handlers capture the fixture by pointer, so they may stay subscribed only as long as it
    // lives.
    CannonBase::EventAimingEnd::Action onAimingEnd{[this](bool started) { aimingEnds.push_back(started); }};
    CannonBase::EventShotEnd::Action onShotEnd{
        [this](Level::Objects::ICannonProjectile* p, CannonBase::Trajectory) { shots.push_back(p); }};

    CannonTest() {
        Orvo::Physics::SetGravity({0, -9.81f, 0});
        // The projectile template refers to this type by its name, so the registry has to know the
        // name before a hero is built from it.
        Orvo::TypeRegistry::Global().Register<TestProjectile>("TestProjectile");
        CannonBase::EventAimingEnd::Subscribe(onAimingEnd);
        CannonBase::EventShotEnd::Subscribe(onShotEnd);
        cannon = &MakeCannon();
    }
    // Declared below the constructor but still initialised before its body runs, so the MakeCannon
    // call in there can already append to it.
    std::vector<ClassicCannon*> made;

    // The body runs while the fixture's members are still alive, so the cannons can finish against
    // a valid input. Unsubscribing here keeps the static events from calling into a fixture that
    // is gone.
    ~CannonTest() override {
        // The input goes before the scene: the cannons let go of it first.
        for (ClassicCannon* c : made)
            c->FinishGame();
        CannonBase::EventAimingEnd::Unsubscribe(onAimingEnd);
        CannonBase::EventShotEnd::Unsubscribe(onShotEnd);
    }

    // Builds the chain Cannon, Base, Barrel, Spawn and returns a cannon that is ready to aim. The
    // settings JSON travels as the record's additionalInfo, which is how a test picks isFirst,
    // isFlipped or a camera position. Each cannon is also noted in the made list, so the
    // destructor finishes it.
    ClassicCannon& MakeCannon(std::string settings = R"({"isFirst": true})") {
        Orvo::SceneObject& root = scene.CreateObject("Cannon");
        // The object stays inactive until the transforms, limits and template are all assigned, so
        // activation finds them in place.
        root.SetActive(false);
        root.AddComponent<PhysicalBody>().defaultTags = {Tag::Cannon};
        auto& basis = scene.CreateObject("Base", &root.transform());
        auto& barrel = scene.CreateObject("Barrel", &basis.transform());
        auto& spawn = scene.CreateObject("Spawn", &barrel.transform());
        // The offset is local to the barrel, so the spawn point turns with it: with the barrel at
        // 90 degrees it sits one unit above the pivot instead of to the right.
        spawn.transform().SetLocalPosition({1, 0, 0});
        auto& c = root.AddComponent<ClassicCannon>();
        c.basis = &basis.transform();
        c.barrel = &barrel.transform();
        c.projectileSpawnTransform = &spawn.transform();
        // The angle tests depend on these three values: requests clamp to 0 and 180, and the
        // resting angle 30 is what the flipped cannon mirrors.
        c.defaultMinAngle = 0;
        c.defaultMaxAngle = 180;
        c.defaultActiveAngle = 30;
        c.shotDelay = 0.05f;
        c.dragAimingInfo = {{1, 1}, 2, 20, 5};
        c.autoAimingInfo.minProjectileSpeed = 1.0f;
        std::string error;
        // Every ref to the id hero leads back to this same object, so it acts as its own body,
        // body part and collision notifier. A failed parse shows up as a null template, with the
        // reason in error.
        c.projectileProtoform = Orvo::Template::Parse(R"({"name": "Hero", "id": "hero", "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.3}},
            {"type": "CollisionNotifier", "fields": {"parentBody": {"ref": "hero"}}},
            {"type": "PhysicalBodyPart", "fields": {"parentBody": {"ref": "hero"}}},
            {"type": "PhysicalBody", "fields": {"defaultTags": [100], "notifiers": [{"ref": "hero"}]}},
            {"type": "TestProjectile"}]})",
                                                      "Hero", error);
        EXPECT_TRUE(c.projectileProtoform) << error;
        root.SetActive(true);
        Level::LevelObject::Data data;
        data.additionalInfo = settings;
        c.SetData(data);
        c.Init(nullptr, Orvo::Rect(-100, -100, 200, 200), &input, Level::Aiming::Type::SL3);
        made.push_back(&c);
        return c;
    }
    float BarrelLocal() const { return cannon->barrel->localEulerAngles().z; }
    // A slingshot gesture in world units (no camera: screen points are world points).
    void Gesture(Orvo::Vector2 from, Orvo::Vector2 to, bool success = true) {
        // Start, move and release are all issued before the single step, so the cannon has had one
        // step to react when this returns.
        input.StartDrag(from);
        input.Drag(to);
        input.FinishDrag(success, to);
        Step();
    }
};

TEST_F(CannonTest, BarrelAngleFoldsIntoItsRangeAndLatchesAtALimit) {
    struct Case {
        float requested, barrel;
    };
    // From inside the limits each time: 300 folds to -60 and clamps to 0; -120 folds to 240 and clamps to
    // 180.
    for (Case c : {Case{300, 0}, Case{-120, 180}, Case{90, 90}, Case{180, 180}}) {
        // Each case starts from 45 because a barrel resting at a limit ignores further requests
        // outside the range. Without the reset, -120 would arrive with the barrel already held at
        // 0 by the case before.
        cannon->SetBarrelAngle(45);
        cannon->SetBarrelAngle(c.requested);
        EXPECT_NEAR(BarrelLocal(), c.barrel, 1e-3f) << c.requested;
    }
    cannon->SetBarrelAngle(45);
    cannon->SetBarrelAngle(200); // to the upper limit once
    // Taken alone, -60 would clamp to 0. Staying at 180 shows that the barrel does not jump from
    // one limit to the other while requests remain out of range; the 60 that follows releases it.
    cannon->SetBarrelAngle(-60); // still outside: the barrel stays
    EXPECT_NEAR(BarrelLocal(), 180.0f, 1e-3f);
    cannon->SetBarrelAngle(60);
    EXPECT_NEAR(BarrelLocal(), 60.0f, 1e-3f);
}

TEST_F(CannonTest, FlippedCannonMirrorsItsAngles) {
    ClassicCannon& flipped =
        MakeCannon(R"({"isFirst": true, "isFlipped": true, "cameraPosition": {"x": 1, "y": 2, "z": -10}})");
    // Mirroring takes the resting angle from 180: 180 - 30 = 150.
    EXPECT_NEAR(flipped.BarrelRotation().z, 150.0f, 1e-3f);
    EXPECT_EQ(flipped.ConnectedCameraPosition(), Orvo::Vector3(1, 2, -10));
    EXPECT_TRUE(flipped.IsFirst());
}

TEST_F(CannonTest, ReleaseInTheCancelZoneOrOffTheForcedTargetDoesNotFire) {
    cannon->AllowShoot();
    // The pull is only about 0.22 long, which counts as a cancel: aiming ends with false, the
    // cannon waits for input again and no trajectory is left behind.
    Gesture({0, 0}, {0.2f, 0.1f});
    EXPECT_EQ(aimingEnds, (std::vector<bool>{false}));
    EXPECT_EQ(cannon->CurrentState(), CannonBase::State::AwaitingInput);
    EXPECT_FALSE(cannon->LastCalculatedTrajectory());

    auto& far = scene.CreateObject("Elsewhere").AddComponent<Level::LevelObject>();
    // With a hit target set, a pull long enough to fire is still refused when its path misses that
    // target. This object is given no collider, so the pull of about 2.83 ends as a second false.
    cannon->SetHitTarget(&far);
    Gesture({0, 0}, {-2, -2});
    EXPECT_EQ(aimingEnds, (std::vector<bool>{false, false}));
    EXPECT_TRUE(shots.empty());
}

TEST_F(CannonTest, AStateOutsideTheFourIsRefusedNamingTheCurrentOne) {
    struct Probe : ClassicCannon {
        void Switch(State s) { SwitchTo(s); }
    };
    auto& probe = scene.CreateObject("probe").AddComponent<Probe>();
    probe.Init(nullptr, {}, &input, Level::Aiming::Type::SL3);
    // This cannon does not come from MakeCannon, so it has to be listed by hand for the destructor
    // to finish it before the input goes.
    made.push_back(&probe);
    try {
        // AllowShoot was not called, so the probe is still in its initial state, and that is the
        // name the message must carry rather than the rejected one.
        probe.Switch(CannonBase::State::None);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid cannon state: Inactive");
    }
}

TEST_F(CannonTest, FiredFigureDestroysTheTargetOnItsPath) {
    // A target on the arc of a full pull at 45 degrees.
    BodyRig rig = MakeBody("Target", {Tag::Target}, 0, false, {6, 2.5f, 0});
    // The box is tall, reaching from -0.5 to 5.5 around its centre at 2.5, so the test does not
    // hinge on the exact height of the arc at x = 6.
    static_cast<Orvo::BoxCollider*>(rig.colliders[0])->SetSize({1, 6, 2});
    rig.root->SetActive(false);
    auto& target = rig.root->AddComponent<Target>();
    rig.root->SetActive(true);
    Step();
    target.StartGame();
    std::vector<Target*> hit;
    Target::EventCollidedWithProjectile::Action onHit{[&](Target* t) { hit.push_back(t); }};
    Target::EventCollidedWithProjectile::Subscribe(onHit);

    cannon->SetHitTarget(&target);
    cannon->AllowShoot();
    // A slingshot pull down and to the left launches up and to the right, towards the target.
    Gesture({0, 0}, {-5, -5});
    ASSERT_EQ(aimingEnds, (std::vector<bool>{true}));
    ASSERT_TRUE(cannon->LastCalculatedTrajectory());
    EXPECT_TRUE(cannon->LastCalculatedTrajectory()->wasTargetHit);
    // The shot leaves after shotDelay and then needs time to fly, so the loop steps until the
    // first hit, with 200 steps as the bound that turns a miss into a failure.
    for (int i = 0; i < 200 && hit.empty(); ++i)
        Step();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(hit, (std::vector<Target*>{&target}));
    // The collision event only reports the hit; it is this call that switches the target's object
    // off.
    target.Explode(true);
    EXPECT_FALSE(rig.root->activeSelf());
    Target::EventCollidedWithProjectile::Unsubscribe(onHit);
}

TEST_F(CannonTest, SuperFigureFiresAtTheTappedPointEvenWithASlingshot) {
    // Both kinds of figure share one template here, so the test recognises the shot by comparing
    // the callback's pointer with the one from the event.
    cannon->superZubboProtoform = cannon->projectileProtoform;
    cannon->AllowShoot();
    cannon->SetSuperZubbo();
    Level::Objects::ICannonProjectile* given = nullptr;
    cannon->ShootSuperZubbo({8, 1}, [&](Level::Objects::ICannonProjectile* p) { given = p; });
    // Ten steps of 0.02 make 0.2 seconds, enough to outlast the shotDelay of 0.05.
    Step(0.02, 10);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(given, shots[0]);
    EXPECT_EQ(aimingEnds, (std::vector<bool>{true}));
    // The cannon's own scheme is kept for the player.
    EXPECT_NE(dynamic_cast<Level::CannonAiming::CannonDragAiming*>(cannon->AimingStrategy()), nullptr);
}

TEST_F(CannonTest, AHeroTouchingAnInactiveCannonIsReported) {
    ClassicCannon& other = MakeCannon(R"({"isFirst": false})");
    BodyRig hero = MakeBody("Hero", {Tag::Zubbo});
    int reported = 0;
    CannonBase::EventCollisionWithProjectile::Action onLanding{[&](CannonBase* c, PhysicalBody*) {
        EXPECT_EQ(c, &other);
        ++reported;
    }};
    CannonBase::EventCollisionWithProjectile::Subscribe(onLanding);
    // The same contact is registered for both cannons, yet only the one made with isFirst false
    // may report it.
    for (CannonBase* c : {static_cast<CannonBase*>(cannon), static_cast<CannonBase*>(&other)}) {
        CollisionStartInfo info;
        info.pair =
            CollisionPair(Orvo::Ref<PhysicalBody>(c->PhysicalBody()), Orvo::Ref<PhysicalBody>(hero.body));
        CollisionStarted::Register(info);
    }
    Step();
    // The second step gives a repeated report the chance to show up in the count.
    Step();
    EXPECT_EQ(reported, 1);
    CannonBase::EventCollisionWithProjectile::Unsubscribe(onLanding);
}

} // namespace
} // namespace Tumblix::Testing
