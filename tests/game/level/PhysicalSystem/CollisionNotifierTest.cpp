/*
 * Checks which contacts a notifier accepts and what it passes on for them. The first test asks the
 * filter directly, while the others script contacts and step, so that the events travel through
 * the notifier to its listeners and to the body's own lists. Body a is the observer and b the
 * partner, whose parts are looked up through its colliders.
 */
#include "game/level/PhysicalSystem/CollisionNotifier.h"

#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

struct CollisionNotifierTest : ScriptedFixture {
    BodyRig a = MakeBody("a");
    BodyRig b = MakeBody("b", {}, 2);
    PhysicalBodyPart& PartOf(const BodyRig& t, int i = 0) {
        return *t.colliders[i]->GetComponent<PhysicalBodyPart>();
    }
};

TEST_F(CollisionNotifierTest, RegistersOnlyActiveOtherBodiesThroughPartsNotIgnored) {
    CollisionNotifier& n = *a.notifiers[0];
    EXPECT_TRUE(n.ShouldRegisterCollision(&PartOf(b)));
    EXPECT_FALSE(n.ShouldRegisterCollision(nullptr)) << "a collider without a part";
    EXPECT_FALSE(n.ShouldRegisterCollision(&PartOf(a))) << "its own body";

    // Each condition is undone before the next one is tried, so every refusal has a single cause.
    // The accepted part above is the baseline for all of them.
    PartOf(b).shouldBeIgnored = true;
    EXPECT_FALSE(n.ShouldRegisterCollision(&PartOf(b)));
    PartOf(b).shouldBeIgnored = false;

    b.body->SetIsActive(false);
    EXPECT_FALSE(n.ShouldRegisterCollision(&PartOf(b)));
    b.body->SetIsActive(true);
    a.body->SetIsActive(false);
    EXPECT_FALSE(n.ShouldRegisterCollision(&PartOf(b)));
    a.body->SetIsActive(true);

    PartOf(b).parentBody = nullptr;
    EXPECT_FALSE(n.ShouldRegisterCollision(&PartOf(b)));
}

TEST_F(CollisionNotifierTest, StartCarriesTheOtherBodySpeedAndContactPointZero) {
    std::vector<CollisionNotifier::CollisionStartInfo> seen;
    a.notifiers[0]->OnCollisionStart.Add(
        [&](CollisionNotifier&, const CollisionNotifier::CollisionStartInfo& i) { seen.push_back(i); });
    // The contact comes through collider 1 of b, yet the report must name the body itself. The
    // relative velocity (3, -4, 0) has length 5, the magnitude expected below.
    contacts.Begin(*a.colliders[0], *b.colliders[1], {1, 2, 0}, {0, 1, 0}, {3, -4, 0});
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].collidedBody.Get(), b.body);
    EXPECT_FLOAT_EQ(seen[0].velocityMagnitude, 5);
    EXPECT_EQ(seen[0].contact.point, Orvo::Vector3(1, 2, 0));
    EXPECT_EQ(seen[0].contact.normal, Orvo::Vector3(0, 1, 0));
    EXPECT_EQ(seen[0].contact.thisCollider, a.colliders[0]);
}

TEST_F(CollisionNotifierTest, AColliderWithoutAPartIsNeverReported) {
    Orvo::SceneObject& bare = scene.CreateObject("bare");
    auto& collider = bare.AddComponent<Orvo::BoxCollider>();
    // Tried as a solid contact and as a trigger, since a part is needed on both routes to find the
    // other body.
    contacts.Begin(*a.colliders[0], collider);
    contacts.TriggerBegin(*a.colliders[0], collider);
    Step();
    EXPECT_TRUE(a.body->Collisions().empty());
    EXPECT_TRUE(a.body->Triggers().empty());
}

} // namespace
