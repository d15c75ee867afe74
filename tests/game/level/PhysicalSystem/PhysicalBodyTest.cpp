/*
 * Checks what a body keeps about its contacts, tags, mass and velocity, and the impulse it
 * estimates for a collision. Most tests script contacts, step, then compare the body's own lists
 * with the events raised; the impulse tests call the estimate directly, with masses and velocities
 * set by hand and no step that could replace them. One scene runs the real physics instead, to
 * check the same path with a falling box. A body keeps one entry per partner, holding the
 * notifiers that still touch it, and the pair ends when the last of them goes.
 */
#include "game/level/PhysicalSystem/PhysicalBody.h"

#include "engine/physics/PhysicsSystem.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <cmath>

using namespace Tumblix::Testing;

namespace {

struct PhysicalBodyTest : ScriptedFixture {
    // Fills in just the partner and the contact normal, so an estimate can be checked without a
    // contact being reported.
    CollisionNotifier::CollisionStartInfo InfoAbout(const BodyRig& other, Orvo::Vector3 normal = {0, 1, 0}) {
        CollisionNotifier::CollisionStartInfo info;
        info.collidedBody = other.body;
        info.contact.normal = normal;
        return info;
    }
};

TEST_F(PhysicalBodyTest, SeveralCollidersOfOneBodyOnAnotherGiveOneStartAndOneEnd) {
    BodyRig a = MakeBody("a", {}, 2);
    BodyRig b = MakeBody("b");
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    // The second collider joins the entry opened by the first: still one collision, now with two
    // notifiers, and no new start.
    contacts.Begin(*a.colliders[1], *b.colliders[0]);
    Step();
    EXPECT_EQ(events.started.size(), 1u);
    ASSERT_EQ(a.body->Collisions().size(), 1u);
    EXPECT_EQ(a.body->Collisions()[0].notifiers.size(), 2u);

    contacts.End(*a.colliders[1], *b.colliders[0]);
    Step();
    EXPECT_TRUE(events.finished.empty()) << "the first collider still touches";
    contacts.End(*a.colliders[0], *b.colliders[0]);
    Step();
    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_TRUE(events.finished[0].pair.IsMember(a.body) && events.finished[0].pair.IsMember(b.body));
    EXPECT_TRUE(a.body->Collisions().empty());
    EXPECT_TRUE(b.body->Collisions().empty());
}

TEST_F(PhysicalBodyTest, AgainstAStaticBodyOnlyTheInPlaneVelocityAlongTheNormalCounts) {
    BodyRig a = MakeBody("a", {}, 1, true);
    BodyRig floor = MakeBody("floor", {}, 1, true);
    // A kinematic rigid body makes the floor count as static although it has one, which selects
    // the formula for static partners.
    floor.rigidbody->SetIsKinematic(true);
    ASSERT_TRUE(floor.body->IsStatic());
    a.body->SetMass(2);
    // The large z speed and the normal's z of 1 would swamp the result if they were used. What
    // counts is (1.8, -3.2), of length about 3.67, times mass 2: about 7.34.
    a.body->SetVelocity({3, -4, 100});
    // 2 * |(3 * 0.6, -4 * 0.8)|: z never counts.
    EXPECT_NEAR(a.body->GetCollisionImpulse(InfoAbout(floor, {0.6f, 0.8f, 1})), 2 * std::hypot(1.8f, 3.2f),
                1e-4f);

    // The kinematic floor sees a moving body and uses the moving formula with the roles swapped.
    a.root->transform().SetPosition({0, 1, 0});
    floor.body->SetMass(2);
    a.body->SetVelocity({0, -4, 0});
    EXPECT_NEAR(floor.body->GetCollisionImpulse(InfoAbout(a)), 2 * 4, 1e-4f);
}

TEST_F(PhysicalBodyTest, MovingBodiesUseTheOneDimensionalElasticExchange) {
    // The new speed is a' = ((m1 - m2) * a + 2 * m2 * u) / (m1 + m2), and the impulse is m1 * |a -
    // a'|. For masses 1 and 3 with a = 4 and u = 0, a' = -8 / 4 = -2, so the impulse is 6.
    struct Case {
        float m1, m2;
        Orvo::Vector3 v, u;
        float expectedA, expectedB;
    };
    // A sits at x = -1, B at the origin; d points from the partner to the estimating body.
    const Case cases[] = {
        {1, 1, {4, 0, 0}, {0, 0, 0}, 4, 4}, // equal masses, B at rest: both 4·m
        {3, 3, {4, 0, 0}, {0, 0, 0}, 12, 12},
        {1, 3, {4, 0, 0}, {0, 0, 0}, 6, 6},  // A: a' = -2, 1·|4 + 2|; B: a' = 2, 3·|0 - 2|
        {2, 2, {4, 0, 0}, {-4, 0, 0}, 0, 0}, // equal speeds exchange lengths: |a - a'| = 0
    };
    for (const Case& c : cases) {
        BodyRig a = MakeBody("a", {}, 1, true, {-1, 0, 0});
        BodyRig b = MakeBody("b", {}, 1, true, {0, 0, 0});
        a.body->SetMass(c.m1);
        b.body->SetMass(c.m2);
        a.body->SetVelocity(c.v);
        b.body->SetVelocity(c.u);
        EXPECT_NEAR(a.body->GetCollisionImpulse(InfoAbout(b)), c.expectedA, 1e-4f) << c.m1 << "/" << c.m2;
        EXPECT_NEAR(b.body->GetCollisionImpulse(InfoAbout(a)), c.expectedB, 1e-4f) << c.m1 << "/" << c.m2;
    }
}

TEST_F(PhysicalBodyTest, AMasslessBodyAlwaysEstimatesZero) {
    BodyRig a = MakeBody("a", {}, 1, true, {-1, 0, 0});
    BodyRig b = MakeBody("b", {}, 1, true);
    a.body->SetVelocity({4, 0, 0});
    // With both masses zero the exchange would divide by zero. Giving b a mass of 5 below removes
    // that, and the result is still zero because a's own mass scales it.
    a.body->SetMass(0);
    b.body->SetMass(0);
    EXPECT_EQ(a.body->GetCollisionImpulse(InfoAbout(b)), 0.0f) << "not NaN from 0/0";
    b.body->SetMass(5);
    EXPECT_EQ(a.body->GetCollisionImpulse(InfoAbout(b)), 0.0f);
    // Coincident centres give no direction, so nothing is exchanged.
    a.root->transform().SetPosition({0, 0, 0});
    a.body->SetMass(1);
    EXPECT_EQ(a.body->GetCollisionImpulse(InfoAbout(b)), 0.0f);
}

TEST_F(PhysicalBodyTest, MassIsTheNotifiersRigidBodiesTakenOnceAndVelocityIsSampledEachStep) {
    // With 0 parts the notifier sits on the root, next to the rigid body, so that body's 2.5 is
    // counted.
    BodyRig plank = MakeBody("plank", {}, 0, true, {}, 2.5f);
    BodyRig limbs = MakeBody("figure", {}, 2);
    // These rigid bodies sit on the notifiers' own objects, and the body adds them up: 1.5 + 0.5 =
    // 2.
    limbs.colliders[0]->sceneObject().AddComponent<Orvo::Rigidbody>().SetMass(1.5f);
    limbs.colliders[1]->sceneObject().AddComponent<Orvo::Rigidbody>().SetMass(0.5f);
    Step();
    EXPECT_FLOAT_EQ(plank.body->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(limbs.body->Mass(), 2.0f) << "the root has no rigid body; its notifiers' count";
    // Off and on again is what a reused object goes through; adding the mass a second time would
    // give 5.
    plank.root->SetActive(false);
    plank.root->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(plank.body->Mass(), 2.5f) << "not again on reuse";
    // A value set by hand lasts until the next step, which samples the velocity again.
    limbs.body->SetVelocity({1, 1, 1});
    Step();
    EXPECT_EQ(limbs.body->Velocity(), Orvo::Vector3()) << "no rigid body on the root: zero each step";
}

TEST_F(PhysicalBodyTest, DefaultTagsFillTheSetAndRunTimeTagsStay) {
    BodyRig t = MakeBody("t", {Tag::Wood, Tag::Teleportable});
    EXPECT_TRUE(t.body->HasTag(Tag::Wood));
    EXPECT_TRUE(t.body->HasAnyTag({Tag::Metal, Tag::Teleportable}));
    EXPECT_FALSE(t.body->HasAnyTag({}));
    t.body->AddTag(Tag::NonExplodable);
    t.body->RemoveTag(Tag::Wood);
    // If switching on filled the set from the defaults again, Wood would be back afterwards.
    t.root->SetActive(false);
    t.root->SetActive(true);
    EXPECT_TRUE(t.body->HasTag(Tag::NonExplodable));
    EXPECT_FALSE(t.body->HasTag(Tag::Wood));
}

TEST_F(PhysicalBodyTest, TriggerOverlapReportedByBothBodiesRaisesOneStartAndOneFinish) {
    BodyRig zone = MakeBody("zone", {Tag::Trigger});
    BodyRig hero = MakeBody("hero", {Tag::Zubbo}, 2);
    contacts.TriggerBegin(*zone.colliders[0], *hero.colliders[0]);
    // Two of the hero's colliders overlap the same zone collider, so the overlap must last until
    // both have left.
    contacts.TriggerBegin(*zone.colliders[0], *hero.colliders[1]);
    Step();
    ASSERT_EQ(events.triggerStarted.size(), 1u);
    EXPECT_EQ(events.triggerStarted[0].pair.body.Get(), zone.body) << "whichever side reported first";
    contacts.TriggerEnd(*zone.colliders[0], *hero.colliders[0]);
    Step();
    EXPECT_TRUE(events.triggerFinished.empty());
    contacts.TriggerEnd(*zone.colliders[0], *hero.colliders[1]);
    Step();
    EXPECT_EQ(events.triggerFinished.size(), 1u);
}

TEST_F(PhysicalBodyTest, SwitchingABodyOffEndsEveryPairAndItsPartnersForgetIt) {
    BodyRig a = MakeBody("a");
    BodyRig others[] = {MakeBody("b"), MakeBody("c"), MakeBody("d")};
    // Several partners, because ending one pair shrinks the list and must not cause the next one
    // to be skipped.
    for (BodyRig& o : others)
        contacts.Begin(*a.colliders[0], *o.colliders[0]);
    BodyRig zone = MakeBody("zone");
    contacts.TriggerBegin(*zone.colliders[0], *a.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 3u);
    // No end is scripted, so the finishes below come from the switch-off alone, and the partners'
    // lists must be emptied with it.
    a.root->SetActive(false);
    Step();
    EXPECT_EQ(events.finished.size(), 3u);
    EXPECT_EQ(events.triggerFinished.size(), 1u);
    EXPECT_TRUE(a.body->Collisions().empty());
    EXPECT_TRUE(a.body->Triggers().empty());
    for (BodyRig& o : others)
        EXPECT_TRUE(o.body->Collisions().empty()) << o.root->name();
    EXPECT_TRUE(zone.body->Triggers().empty());
}

TEST_F(PhysicalBodyTest, InactiveBodiesKeepTheirTagsAndMayStartAgainWhenActive) {
    BodyRig a = MakeBody("a", {Tag::Wood});
    BodyRig b = MakeBody("b");
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    // This switches off the body's part in contacts while its scene object stays on, so the
    // colliders' reports keep arriving.
    a.body->SetIsActive(false);
    Step();
    EXPECT_EQ(events.finished.size(), 1u);
    EXPECT_TRUE(a.body->HasTag(Tag::Wood));
    contacts.End(*a.colliders[0], *b.colliders[0]);
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    EXPECT_EQ(events.started.size(), 1u) << "refused while inactive";
    a.body->SetIsActive(true);
    // Reports are delivered in the order scripted, so the old contact ends before the new one
    // begins within the same step.
    contacts.End(*a.colliders[0], *b.colliders[0]);
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    EXPECT_EQ(events.started.size(), 2u);
}

TEST_F(PhysicalBodyTest, AnIgnoredNotifiersReportsAreDropped) {
    BodyRig a = MakeBody("a");
    BodyRig b = MakeBody("b");
    // Set after the body was built and switched on, so the flag has to be honoured when a report
    // comes in.
    a.notifiers[0]->shouldBeIgnored = true;
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    contacts.TriggerBegin(*a.colliders[0], *b.colliders[0]);
    Step();
    EXPECT_TRUE(a.body->Collisions().empty());
    EXPECT_TRUE(a.body->Triggers().empty());
    EXPECT_EQ(b.body->Collisions().size(), 1u) << "the other side still counts its own";
    EXPECT_TRUE(events.started.empty()) << "only one body reported";
    // A trigger start needs a report from one side only, whereas the collision start above is held
    // for both.
    EXPECT_EQ(events.triggerStarted.size(), 1u);
}

} // namespace

namespace {

// Steps the real physics in place of the scripted contacts, so reports come from actual overlap.
struct PhysicalBodySceneTest : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
};

TEST_F(PhysicalBodySceneTest, AFallingBoxAndTheFloorRaiseOneStartWithTheImpactEstimateAndOneEnd) {
    // The floor is 1 high and centred at -0.5, so its top lies at y = 0. The box's centre starts
    // at 3 and its underside at 2.5, which is the fall height used below.
    BodyRig floor = MakeBody("floor", {Tag::Floor}, 0, false, {0, -0.5f, 0});
    // The cast holds because MakeBody gives each part a BoxCollider.
    static_cast<Orvo::BoxCollider*>(floor.colliders[0])->SetSize({20, 1, 20});
    BodyRig box = MakeBody("box", {Tag::Wood}, 0, true, {0, 3, 0}, 2.0f);
    // The step limit makes a missing contact fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 100 && events.started.empty(); ++i)
        Step();
    ASSERT_EQ(events.started.size(), 1u);
    const CollisionStartInfo& info = events.started[0];
    ASSERT_TRUE(info.pair.IsMember(floor.body) && info.pair.IsMember(box.body));
    // sqrt(2 * 9.81 * 2.5) is about 7.0, so the box of mass 2 should report an impulse near 14.
    // The tolerances allow for motion in discrete steps, and the impulse's is twice the speed's
    // because of the mass.
    const float fallSpeed = std::sqrt(2 * 9.81f * 2.5f);
    EXPECT_NEAR(info.velocityMagnitude, fallSpeed, 0.3f);
    EXPECT_NEAR(info.pair.GetInfo(box.body)->normal.y, 1, 1e-3f) << "from the floor toward the box";
    EXPECT_NEAR(info.pair.GetInfo(floor.body)->normal.y, -1, 1e-3f);
    EXPECT_NEAR(info.pair.GetInfo(box.body)->impulse, 2 * fallSpeed, 0.6f);
    EXPECT_EQ(info.pair.GetInfo(floor.body)->impulse, 0) << "the floor has no mass";
    EXPECT_NEAR(info.contactPosition.y, 0, 0.15f) << "one step of fall at most";

    Step(0.02, 30);
    EXPECT_EQ(events.started.size(), 1u) << "resting on the floor is one contact";
    box.root->SetActive(false);
    Step(0.02, 2);
    EXPECT_EQ(events.finished.size(), 1u);
    EXPECT_TRUE(floor.body->Collisions().empty());
}

} // namespace

namespace {

struct PhysicalBodyPartsTest : ScriptedFixture {};

TEST_F(PhysicalBodyPartsTest, ALimbSwitchedOffNoLongerCountsAndThePairCanStartAgain) {
    BodyRig hero = MakeBody("hero", {Tag::Zubbo}, 2);
    BodyRig plank = MakeBody("plank");
    contacts.Begin(*hero.colliders[0], *plank.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 1u);
    // The limb goes off alone: it hears no end of its own, the plank hears the exit.
    hero.colliders[0]->sceneObject().SetActive(false);
    contacts.End(*hero.colliders[0], *plank.colliders[0]);
    Step();
    EXPECT_EQ(events.finished.size(), 1u);
    EXPECT_TRUE(hero.body->Collisions().empty());
    EXPECT_TRUE(plank.body->Collisions().empty());

    // Had the hero kept the entry of the switched-off limb, this contact would join it as a
    // further notifier and raise no start.
    contacts.Begin(*hero.colliders[1], *plank.colliders[0]);
    Step();
    EXPECT_EQ(events.started.size(), 2u) << "the other limb's contact starts the pair afresh";
}

TEST_F(PhysicalBodyPartsTest, ALimbSwitchedOffWhileAnotherStillTouchesKeepsThePair) {
    BodyRig hero = MakeBody("hero", {Tag::Zubbo}, 2);
    BodyRig plank = MakeBody("plank");
    contacts.Begin(*hero.colliders[0], *plank.colliders[0]);
    contacts.Begin(*hero.colliders[1], *plank.colliders[0]);
    Step();
    // No end is scripted here: the limb's notifier must leave the entry by itself, taking the
    // count from 2 to 1 while the other limb holds the pair open.
    hero.colliders[0]->sceneObject().SetActive(false);
    Step();
    EXPECT_TRUE(events.finished.empty());
    ASSERT_EQ(hero.body->Collisions().size(), 1u);
    EXPECT_EQ(hero.body->Collisions()[0].notifiers.size(), 1u);
}

} // namespace
