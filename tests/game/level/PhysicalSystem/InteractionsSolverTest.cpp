/*
 * Checks how the solver joins the two bodies' separate reports of one contact into a single start
 * event. Scripted reports reach the colliders' objects during a step; a start is then held until
 * the partner has reported too, and the events land in the fixture's lists by the end of that
 * step. Pending starts are counted beside the events, because a held start raises nothing and
 * would otherwise go unnoticed.
 */
#include "game/level/PhysicalSystem/InteractionsSolver.h"

#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

struct InteractionsSolverTest : ScriptedFixture {
    // Two colliders on a let a test tell which part was recorded, and the gap along x gives the
    // impulse estimate a direction.
    BodyRig a = MakeBody("a", {}, 2, true, {-1, 0, 0});
    BodyRig b = MakeBody("b", {}, 1, true, {0, 0, 0});

    InteractionsSolverTest() {
        // This has to come before SetMass and before the hook is set: bodies take their rigid
        // bodies' mass once, during a step, so the masses set below then stay put.
        Step(); // masses taken
        a.body->SetMass(1);
        b.body->SetMass(1);
        // The velocities the step starts with, as a world step would leave them sampled.
        contacts.duringStep = [this] {
            a.body->SetVelocity({4, 0, 0});
            b.body->SetVelocity({});
        };
    }
};

TEST_F(InteractionsSolverTest, AStartWaitsForBothBodiesAndCarriesEachSide) {
    // With masses of 1, a at speed 4 and b at rest swap speeds, so each side gets 1 * |4 - 0| = 4.
    // The relative velocity (-4, 0, 0) has length 4 as well.
    contacts.Begin(*a.colliders[1], *b.colliders[0], {-0.5f, 0, 0}, {-1, 0, 0}, {-4, 0, 0});
    Step();
    ASSERT_EQ(events.started.size(), 1u);
    const CollisionStartInfo& info = events.started[0];
    EXPECT_EQ(info.pair.body.Get(), a.body) << "a reported first";
    EXPECT_EQ(info.pair.bodyInfo.normal, Orvo::Vector3(-1, 0, 0));
    EXPECT_EQ(info.pair.otherBodyInfo.normal, Orvo::Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(info.pair.bodyInfo.impulse, 4);
    EXPECT_FLOAT_EQ(info.pair.otherBodyInfo.impulse, 4);
    EXPECT_EQ(info.pair.bodyInfo.collidedPart.Get(), a.colliders[1]->GetComponent<PhysicalBodyPart>());
    EXPECT_EQ(info.pair.otherBodyInfo.collidedPart.Get(), b.colliders[0]->GetComponent<PhysicalBodyPart>());
    EXPECT_FLOAT_EQ(info.velocityMagnitude, 4);
    EXPECT_EQ(info.contactPosition, Orvo::Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(InteractionsSolver::IsColliding({b.body, a.body}));
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u);
}

TEST_F(InteractionsSolverTest, EventsWaitForTheLateUpdateDelivery) {
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    // Both sides have reported by now, so the list is empty because of delivery time, not because
    // a partner is awaited.
    contacts.DeliverNow();
    EXPECT_TRUE(events.started.empty());
    Step();
    EXPECT_EQ(events.started.size(), 1u);
}

TEST_F(InteractionsSolverTest, AStartWaitsAcrossStepsUntilItsPartnerReports) {
    contacts.BeginOneSided(*a.colliders[0], *b.colliders[0]);
    Step();
    Step();
    EXPECT_TRUE(events.started.empty());
    EXPECT_EQ(InteractionsSolver::PendingCount(), 1u);
    EXPECT_TRUE(InteractionsSolver::IsColliding({a.body, b.body}));

    // b reports the same pair some steps later: the start completes, with a's side as recorded.
    contacts.BeginOneSided(*b.colliders[0], *a.colliders[1]);
    Step();
    ASSERT_EQ(events.started.size(), 1u);
    EXPECT_EQ(events.started[0].pair.body.Get(), a.body);
    EXPECT_EQ(events.started[0].pair.bodyInfo.collidedPart.Get(),
              a.colliders[0]->GetComponent<PhysicalBodyPart>());
    EXPECT_EQ(events.started[0].pair.otherBodyInfo.collidedPart.Get(),
              b.colliders[0]->GetComponent<PhysicalBodyPart>());
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u);
}

// A held start goes with its contact or its body, so one-sided contacts never pile up and never complete
// late.
TEST_F(InteractionsSolverTest, AHeldStartGoesWhenItsContactEndsOrABodyGoesAway) {
    for (int i = 0; i < 50; ++i) {
        contacts.BeginOneSided(*a.colliders[0], *b.colliders[0]);
        Step();
        contacts.End(*a.colliders[0], *b.colliders[0]);
        Step();
    }
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u);
    EXPECT_TRUE(events.started.empty());
    EXPECT_EQ(events.finished.size(), 50u) << "the reporting side's end is still raised, once each";

    // After the end, b's later report is a new contact of its own, not the end of a's stale start.
    contacts.BeginOneSided(*a.colliders[0], *b.colliders[0]);
    Step();
    contacts.End(*a.colliders[0], *b.colliders[0]);
    Step();
    contacts.BeginOneSided(*b.colliders[0], *a.colliders[1]);
    // Had a's ended start survived, b's report would have completed it and raised an event.
    // Instead b's own start is held, hence a count of 1.
    Step();
    EXPECT_TRUE(events.started.empty());
    EXPECT_EQ(InteractionsSolver::PendingCount(), 1u);

    // The body going away takes its held start along.
    Orvo::DestroyImmediate(*b.root);
    // Read before any step, so the held start must be dropped by the destruction itself.
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u);
    contacts.duringStep = nullptr; // it set b's velocity
    Step();
    EXPECT_TRUE(events.started.empty());
    // 50 from the loop, one from the scripted end after it and one from b's destruction make 52.
    EXPECT_EQ(events.finished.size(), 52u);
}

TEST_F(InteractionsSolverTest, AFinishedPairStartsAfreshOnItsNextContact) {
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    contacts.End(*a.colliders[0], *b.colliders[0]);
    Step();
    // The sides are swapped this time, so b standing first in the second start shows that the pair
    // was recorded anew.
    contacts.Begin(*b.colliders[0], *a.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 2u);
    EXPECT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.started[1].pair.body.Get(), b.body);
}

TEST_F(InteractionsSolverTest, FinishingAPairThatIsNotInContactRaisesNothing) {
    InteractionsSolver::FinishCollision(*a.body, b.body);
    InteractionsSolver::FinishTrigger(*a.body, b.body);
    // Events are delivered in a step, so without this one the empty lists would prove nothing.
    Step();
    EXPECT_TRUE(events.finished.empty());
    EXPECT_TRUE(events.triggerFinished.empty());
}

} // namespace
