#include "game/level/PhysicalSystem/InteractionsSolver.h"

#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

struct InteractionsSolverTest : ScriptedFixture {
    BodyRig a = MakeBody("a", {}, 2, true, {-1, 0, 0});
    BodyRig b = MakeBody("b", {}, 1, true, {0, 0, 0});

    InteractionsSolverTest() {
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

TEST_F(InteractionsSolverTest, EventsWaitForTheEndOfFrameDelivery) {
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    contacts.DeliverNow();
    EXPECT_TRUE(events.started.empty());
    Step();
    EXPECT_EQ(events.started.size(), 1u);
}

TEST_F(InteractionsSolverTest, AStartWhosePartnerNeverReportsIsDroppedAtTheEndOfTheStep) {
    contacts.BeginOneSided(*a.colliders[0], *b.colliders[0]);
    Step();
    EXPECT_TRUE(events.started.empty());
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u) << "no record outlives its step";
    EXPECT_TRUE(InteractionsSolver::IsColliding({a.body, b.body})) << "the pair is still in contact";

    // Later b hears a contact of the same pair: it must not complete a's stale start.
    contacts.BeginOneSided(*b.colliders[0], *a.colliders[1]);
    Step();
    EXPECT_TRUE(events.started.empty());

    // The reporting side's end is still raised, once.
    contacts.End(*a.colliders[0], *b.colliders[0]);
    Step();
    EXPECT_EQ(events.finished.size(), 1u);
}

TEST_F(InteractionsSolverTest, PendingStartsNeverPileUpOverManySteps) {
    for (int i = 0; i < 50; ++i) {
        contacts.BeginOneSided(*a.colliders[0], *b.colliders[0]);
        Step();
        contacts.End(*a.colliders[0], *b.colliders[0]);
        Step();
    }
    EXPECT_EQ(InteractionsSolver::PendingCount(), 0u);
    EXPECT_TRUE(events.started.empty());
    EXPECT_EQ(events.finished.size(), 50u);
}

TEST_F(InteractionsSolverTest, AFinishedPairStartsAfreshOnItsNextContact) {
    contacts.Begin(*a.colliders[0], *b.colliders[0]);
    Step();
    contacts.End(*a.colliders[0], *b.colliders[0]);
    Step();
    contacts.Begin(*b.colliders[0], *a.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 2u);
    EXPECT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.started[1].pair.body.Get(), b.body);
}

TEST_F(InteractionsSolverTest, FinishingAPairThatIsNotInContactRaisesNothing) {
    InteractionsSolver::FinishCollision(*a.body, b.body);
    InteractionsSolver::FinishTrigger(*a.body, b.body);
    Step();
    EXPECT_TRUE(events.finished.empty());
    EXPECT_TRUE(events.triggerFinished.empty());
}

} // namespace
