/*
 * Checks what level objects share: applying a data record, activity with its looped sound, physics
 * and cage switches, ricochet marks and colour variants, and also the linker and the fan and
 * trampoline targets. Most tests build an object through MakeObject, call it directly and read the
 * effect back from its rigidbody, colliders, renderer or the audio manager's ambient counts.
 * FinishGame is treated as the return to a pool, so several tests look at what it resets and what
 * it keeps. Only the tests that apply forces step the simulation.
 */
#include "game/level/Objects/LevelObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "game/level/Objects/GenericTargets.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Projectiles/RicochetCollider.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Tumblix::Testing {
namespace {

using Level::LevelObject;
using Level::MessageType;

// Remembers the lists handed to it.
struct LinkRecorder : LevelObject {
    // One entry per call, so two short lists can be told apart from one long one.
    std::vector<std::vector<LevelObject*>> received;
    void SetLinks(const std::vector<LevelObject*>& linked) override { received.push_back(linked); }
};

struct LevelObjectTest : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
    // A short stretch of silence is enough, because the tests count how often the clip is playing.
    // All objects of a test share it, so AmbientCount covers them together.
    Core::AudioManager::Clip hum =
        Orvo::AudioClip::FromSamples("Hum", std::vector<float>(64, 0.0f), 1, 44100);

    // A level object on a dynamic body with `enabled` + `disabled` child colliders.
    LevelObject& MakeObject(bool staticByDefault = false, int enabled = 0, int disabled = 0) {
        Orvo::SceneObject& o = scene.CreateObject("Object");
        // Components and fields are put together while the object is inactive, and it is switched
        // on once complete.
        o.SetActive(false);
        o.AddComponent<Orvo::Rigidbody>();
        o.AddComponent<PhysicalBody>();
        for (int i = 0; i < enabled + disabled; ++i) {
            auto& collider = scene.CreateObject("Part", &o.transform()).AddComponent<Orvo::BoxCollider>();
            // The first parts are the enabled ones: with 3 enabled and 1 disabled, parts 0 to 2
            // are on and part 3 is off.
            collider.SetEnabled(i < enabled);
        }
        auto& object = o.AddComponent<LevelObject>();
        object.isStaticByDefault = staticByDefault;
        object.activitySound = hum;
        o.SetActive(true);
        return object;
    }
    int AmbientCount() {
        auto& ambients = Core::AudioManager::Instance()->ambients;
        auto it = ambients.find(hum);
        // A missing entry and a count of zero mean the same here, so it does not matter whether
        // stopping a sound erases its entry.
        return it == ambients.end() ? 0 : it->second;
    }
    static int EnabledColliders(const LevelObject& object) {
        int count = 0;
        for (auto* c : object.sceneObject().GetComponentsInChildren<Orvo::Collider>())
            count += c->enabled() ? 1 : 0;
        return count;
    }
};

TEST_F(LevelObjectTest, SetDataPlacesTheObjectAndAppliesTheRecord) {
    LevelObject& object = MakeObject(true);
    LevelObject::Data data;
    data.position = {1, 2, 3};
    data.rotation = {0, 0, 90};
    data.IsLockZ = true;
    data.isActive = true;
    data.tutorialType = TutorialType::SphereTutorial;
    object.SetData(data);
    EXPECT_EQ(object.transform().position(), Orvo::Vector3(1, 2, 3));
    EXPECT_NEAR(object.transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(object.Rigidbody()->isKinematic());
    EXPECT_EQ(object.Rigidbody()->constraints(), static_cast<std::uint32_t>(Orvo::FreezePositionZ));
    EXPECT_EQ(object.TutorialType(), TutorialType::SphereTutorial);
    // The record's isActive is only remembered by SetData; it takes effect in StartGame.
    EXPECT_FALSE(object.IsActive());
    object.StartGame();
    EXPECT_TRUE(object.IsActive());

    data.IsLockZ = false;
    // Dropping the Z lock must clear that one bit and leave the other constraints alone, so
    // FreezeRotationX has to survive.
    object.Rigidbody()->SetConstraints(Orvo::FreezeRotationX | Orvo::FreezePositionZ);
    object.SetData(data);
    EXPECT_EQ(object.Rigidbody()->constraints(), static_cast<std::uint32_t>(Orvo::FreezeRotationX));
}

TEST_F(LevelObjectTest, MessagesChangeActivityAndItsLoopedSoundOnlyOnChange) {
    LevelObject& object = MakeObject();
    // Deactivating an object that has not been activated must not touch the sound count.
    object.ProcessMessage(MessageType::Deactivate);
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(AmbientCount(), 0);

    object.ProcessMessage(MessageType::SwitchActivity);
    EXPECT_TRUE(object.IsActive());
    EXPECT_EQ(AmbientCount(), 1);
    object.ProcessMessage(MessageType::Activate); // already active: no second play
    EXPECT_EQ(AmbientCount(), 1);
    object.ProcessMessage(MessageType::SwitchActivity);
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(AmbientCount(), 0);

    // None and a value outside the enumeration must both be refused with an exception rather than
    // ignored.
    for (MessageType broken : {MessageType::None, static_cast<MessageType>(9)}) {
        try {
            object.ProcessMessage(broken);
            ADD_FAILURE() << "no failure";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("Can't process message "));
        }
    }
}

TEST_F(LevelObjectTest, PhysicsSwitchKeepsStaticObjectsKinematic) {
    struct Case {
        bool staticByDefault;
        bool physics;
        bool kinematic;
    };
    // The body is kinematic when it is static by default or when physics is off, so only the
    // non-static object with physics on is free to move. PhysicalBody activity follows the physics
    // switch alone.
    for (Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, true, true},
                   Case{true, false, true}}) {
        LevelObject& object = MakeObject(c.staticByDefault);
        object.SetData({});
        object.SetIsPhysicsEnabled(c.physics);
        EXPECT_EQ(object.Rigidbody()->isKinematic(), c.kinematic) << c.staticByDefault << c.physics;
        EXPECT_EQ(object.PhysicalBody()->IsActive(), c.physics);
    }
}

TEST_F(LevelObjectTest, CageDisablesOnlyTheEnabledCollidersAndFinishGameFreesThem) {
    LevelObject& object = MakeObject(false, 3, 1);
    ASSERT_EQ(EnabledColliders(object), 3);
    object.SetIsInCage(true);
    EXPECT_EQ(EnabledColliders(object), 0);
    EXPECT_FALSE(object.IsPhysicsEnabled());
    object.SetIsInCage(false);
    // Leaving the cage gives back 3 colliders, not 4: the one that was off before must not be
    // switched on by the release.
    EXPECT_EQ(EnabledColliders(object), 3);

    // The object is finished while still caged, so FinishGame itself has to open the cage and
    // restore both physics and colliders.
    object.SetIsInCage(true);
    object.Rigidbody()->SetVelocity({3, 0, 0});
    object.FinishGame();
    EXPECT_FALSE(object.IsInCage());
    EXPECT_TRUE(object.IsPhysicsEnabled());
    EXPECT_EQ(EnabledColliders(object), 3);
}

TEST_F(LevelObjectTest, RicochetMarksGoOnEveryColliderOnceSwitchedOffOnesIncluded) {
    LevelObject& object = MakeObject(false, 1, 1);
    // A child that is itself inactive is missed by a plain component search, so it shows whether
    // marking also looks into inactive objects. Together with the enabled and the disabled box it
    // makes the 3 expected marks.
    Orvo::SceneObject& hidden = scene.CreateObject("Hidden", &object.transform());
    hidden.AddComponent<Orvo::SphereCollider>();
    hidden.SetActive(false);
    auto marks = [&] {
        return object.sceneObject().GetComponentsInChildren<Level::RicochetCollider>(true).size();
    };
    object.AddRicochetColliders();
    ASSERT_EQ(marks(), 3u);
    for (auto* c : object.sceneObject().GetComponentsInChildren<Orvo::Collider>(true))
        EXPECT_NE(c->sceneObject().GetComponent<Level::RicochetCollider>(), nullptr)
            << c->sceneObject().name();
    // A pooled object back for its next ricochet level keeps its marks and gets no second set.
    object.FinishGame();
    object.AddRicochetColliders();
    EXPECT_EQ(marks(), 3u);
}

TEST_F(LevelObjectTest, FinishGameStopsTheSoundButKeepsActivity) {
    LevelObject& object = MakeObject();
    object.SetIsActive(true);
    ASSERT_EQ(AmbientCount(), 1);
    object.FinishGame();
    EXPECT_EQ(AmbientCount(), 0);
    // After FinishGame an active object can be silent, so the sound count cannot be used to tell
    // whether an object is active.
    EXPECT_TRUE(object.IsActive());
}

TEST_F(LevelObjectTest, EveryVariantOfTheColourIsAppliedInOrder) {
    LevelObject& object = MakeObject();
    auto& renderer = object.sceneObject().AddComponent<Orvo::MeshDrawer>();
    object.colorLinkRenderers = {Orvo::Ref<Orvo::Renderer>(&renderer)};
    auto first = std::make_shared<Orvo::Material>();
    auto second = std::make_shared<Orvo::Material>();
    auto other = std::make_shared<Orvo::Material>();
    // Green appears twice with Red between, so both Green entries are applied in turn and the
    // later material stays.
    object.colorLinkVariants = {
        {LinkColor::Green, first}, {LinkColor::Red, other}, {LinkColor::Green, second}};
    object.SetLinkColor(LinkColor::Green);
    EXPECT_EQ(renderer.sharedMaterial(), second);
    // No variant exists for Yellow, so the renderer keeps the material it had.
    object.SetLinkColor(LinkColor::Yellow);
    EXPECT_EQ(renderer.sharedMaterial(), second);
}

TEST_F(LevelObjectTest, LinkerHandsEachMainObjectItsListAndStopsAtABadNumber) {
    std::vector<LevelObject*> objects;
    std::vector<LinkRecorder*> recorders;
    for (int i = 0; i < 3; ++i) {
        auto& r = scene.CreateObject("o").AddComponent<LinkRecorder>();
        recorders.push_back(&r);
        objects.push_back(&r);
    }
    // Each entry pairs a main object's index with the indices to link. Index 7 does not exist
    // among three objects, so the third entry throws: the two before it have been delivered,
    // object 1 gets no partial list and the entry for object 2 is not reached.
    Level::Linker::Data data{{{0, {2, 1, 2}}, {0, {1}}, {1, {7}}, {2, {0}}}};
    EXPECT_THROW(Level::Linker::SetLinks(objects, data), std::out_of_range);
    ASSERT_EQ(recorders[0]->received.size(), 2u);
    // Order and repeats are kept as given, so {2, 1, 2} hands over object 2 twice.
    EXPECT_EQ(recorders[0]->received[0], (std::vector<LevelObject*>{objects[2], objects[1], objects[2]}));
    EXPECT_EQ(recorders[0]->received[1], (std::vector<LevelObject*>{objects[1]}));
    EXPECT_TRUE(recorders[1]->received.empty());
    EXPECT_TRUE(recorders[2]->received.empty());
}

TEST_F(LevelObjectTest, FanPushFallsWithTheSquareOfTheDistance) {
    // The strength is divided by the distance squared: 8 / 2² = 2 and 8 / 4² = 0.5.
    for (auto [distance, expected] : {std::pair{2.0f, 2.0f}, std::pair{4.0f, 0.5f}}) {
        BodyRig rig = MakeBody("Crate", {}, 0, true, {0, distance, 0});
        // Without gravity the fan is the only source of vertical speed, so velocity over the step
        // time gives its acceleration.
        rig.rigidbody->SetUseGravity(false);
        auto& fan = rig.root->AddComponent<Level::GenericFanTarget>();
        Step();
        fan.AddForce({0, 0, 0}, {0, 1, 0}, 8.0f);
        Step(0.02);
        // One step of the acceleration: v = a * dt.
        EXPECT_NEAR(rig.rigidbody->velocity().y / 0.02f, expected, 0.05f) << distance;
        // The crate is switched off so that it cannot disturb the one built in the next round.
        rig.root->SetActive(false);
    }
}

TEST_F(LevelObjectTest, TrampolineSpringsOnlyBodiesMovingIntoIt) {
    BodyRig rig = MakeBody("Crate", {}, 0, true);
    rig.rigidbody->SetUseGravity(false);
    auto& target = rig.root->AddComponent<Level::Objects::GenericTrampolineTarget>();
    // The physical body and the rigidbody each take a velocity, and the test keeps the two equal.
    rig.body->SetVelocity({0, 5, 0}); // away from the surface
    rig.rigidbody->SetVelocity({0, 5, 0});
    target.Spring({0, 1, 0}, 2.0f);
    EXPECT_EQ(rig.rigidbody->velocity(), Orvo::Vector3(0, 5, 0));

    rig.body->SetVelocity({0, -5, 0});
    rig.rigidbody->SetVelocity({0, -5, 0});
    target.Spring({0, 1, 0}, 2.0f);
    // The incoming speed is mirrored at once, from -5 to 5, before the added impulse has had any
    // effect.
    EXPECT_NEAR(rig.rigidbody->velocity().y, 5.0f, 1e-3f);
    Step(); // the impulse acts in the next step: 2 on a mass of 1
    EXPECT_NEAR(rig.rigidbody->velocity().y, 7.0f, 1e-3f);
}

} // namespace
} // namespace Tumblix::Testing
