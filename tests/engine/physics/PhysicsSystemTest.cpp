/*
 * Plays small scenes frame by frame and checks what passes between scene objects and the physics
 * world. Transforms changed by game code go into the world at the next step, moved bodies write
 * their transforms back, and contacts come out as callbacks on the objects concerned. The later
 * tests build their engines by hand to show which world a component's handle belongs to, what
 * happens when a system goes away, and that a run repeats bit for bit.
 */
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <cstring>
#include <memory>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// Writes the order of events into a list owned by the test. Its enter callbacks replace the
// recorder's and do not call them, so notes gets no enter lines here. The journal pointer must be
// set before the first Step, since the callbacks use it unchecked.
struct StepJournal : ContactRecorder {
    std::vector<std::string>* journal = nullptr;
    // Waits for one physics step and then ends, so it adds a single line however many steps
    // follow.
    Routine AfterStep() {
        co_await AwaitPhysicsStep{};
        journal->push_back("after step");
    }
    void Start() override { StartRoutine(AfterStep()); }
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void OnCollisionEnter(const Collision&) override { journal->push_back("collision"); }
    void OnTriggerEnter(Collider&) override { journal->push_back("trigger"); }
};

struct PhysicsSystemTest : PhysicsFixture {};

} // namespace

TEST_F(PhysicsSystemTest, InsideAStepFixedUpdateThenWorldThenTriggersThenContactsThenRoutines) {
    Floor();
    SceneObject& zone = scene.CreateObject("zone");
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    zone.transform().SetPosition({0, 0.5f, 0});
    // At y 0.5 the ball touches the floor and overlaps the zone from the start, so one step yields
    // both a contact and a trigger.
    SceneObject& ball = Ball("ball", {0, 0.5f, 0});
    ball.AddComponent<StepJournal>().journal = &journal;
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "trigger", "collision", "after step"}));
}

TEST_F(PhysicsSystemTest, ContactsReachBothObjectsEachNamingTheOther) {
    SceneObject& floor = Floor();
    auto& floorNotes = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball("ball", {0, 1.5f, 0});
    auto& ballNotes = ball.AddComponent<ContactRecorder>();
    ball.GetComponent<Rigidbody>()->SetVelocity({0, -4, 0});
    // The ball's underside has 1 m to fall at 4 m/s or more, about 12 steps; the cap of 30 ends
    // the loop if no contact comes.
    for (int i = 0; i < 30 && ballNotes.notes.empty(); ++i)
        Step();
    // Comparing the whole list also proves that the contact was reported once and without an exit.
    ASSERT_EQ(ballNotes.notes, std::vector<std::string>{"enter floor"});
    ASSERT_EQ(floorNotes.notes, std::vector<std::string>{"enter ball"});
    EXPECT_EQ(ballNotes.lastOther, floor.GetComponent<Collider>());
    EXPECT_EQ(ballNotes.lastThis, ball.GetComponent<Collider>());
    EXPECT_EQ(ballNotes.lastBody, nullptr) << "the floor has no body";
    EXPECT_EQ(floorNotes.lastBody, ball.GetComponent<Rigidbody>());
    // The normal points towards the receiver: up for the ball, down for the floor.
    EXPECT_NEAR(ballNotes.lastNormal.y, 1, 1e-3f);
    EXPECT_NEAR(floorNotes.lastNormal.y, -1, 1e-3f);
    // The velocity is the other object's relative to the receiver: zero minus a fall of over 4 m/s
    // is positive for the ball and negative for the floor. Gravity adds to the starting 4, hence
    // the strict comparison.
    EXPECT_GT(ballNotes.lastRelativeVelocity.y, 4);
    EXPECT_LT(floorNotes.lastRelativeVelocity.y, -4);
    EXPECT_GT(ballNotes.contactsSeen, 0);
    EXPECT_GT(ballNotes.lastImpulse.y, 0);
}

TEST_F(PhysicsSystemTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    Floor();
    SceneObject& figure = scene.CreateObject("figure");
    figure.transform().SetPosition({0, 1.0f, 0});
    figure.AddComponent<Rigidbody>();
    auto& figureNotes = figure.AddComponent<ContactRecorder>();
    SceneObject& foot = scene.CreateObject("foot", &figure.transform());
    // The foot's lowest point is 1 - 0.7 - 0.3 = 0, right at the floor's top.
    foot.transform().SetLocalPosition({0, -0.7f, 0});
    auto& footCollider = foot.AddComponent<SphereCollider>();
    footCollider.SetRadius(0.3f);
    auto& footNotes = foot.AddComponent<ContactRecorder>();
    SceneObject& head = scene.CreateObject("head", &figure.transform());
    head.transform().SetLocalPosition({0, 0.7f, 0});
    head.AddComponent<SphereCollider>().SetRadius(0.3f);
    // The foot has no body of its own, so it belongs to the figure's, and its contact is reported
    // on both objects.
    EXPECT_EQ(footCollider.attachedRigidbody(), figure.GetComponent<Rigidbody>());
    for (int i = 0; i < 40 && footNotes.notes.empty(); ++i)
        Step();
    EXPECT_EQ(footNotes.notes, std::vector<std::string>{"enter floor"});
    EXPECT_EQ(figureNotes.notes, std::vector<std::string>{"enter floor"});
    EXPECT_EQ(figureNotes.lastThis, &footCollider)
        << "the body's object learns which of its colliders touched";
    EXPECT_NEAR(head.transform().position().y - foot.transform().position().y, 1.4f, 1e-3f)
        << "children ride with the body";
}

TEST_F(PhysicsSystemTest, TransformsFollowBodiesAndAMovedTransformTeleports) {
    SceneObject& ball = Ball("ball", {0, 10, 0});
    Step(0.02, 10);
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    EXPECT_LT(ball.transform().position().y, 10);
    // Exact equality, as the transform is written from the body's own position.
    EXPECT_EQ(ball.transform().position(), rb.position());
    ball.transform().SetPosition({5, 20, 0});
    // Read before the step, since the step adds gravity to it. That addition moves the ball by at
    // most 9.81 * 0.02 * 0.02, about 0.004 m, which is the tolerance below.
    Vector3 v = rb.velocity();
    Step();
    EXPECT_NEAR(ball.transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 20 + v.y * 0.02f, 9.81f * 0.02f * 0.02f)
        << "teleported, keeping its velocity";
}

// Only the bodies a step moved write back: a sleeping one is left alone, and one the step woke (hit by
// another) follows its body from that step on.
TEST_F(PhysicsSystemTest, SleepingBodiesWriteNothingAndWokenOnesFollowTheirBodies) {
    Floor();
    SceneObject& resting = Ball("resting", {0, 0.5f, 0});
    Step(0.02, 5);
    Rigidbody& rb = *resting.GetComponent<Rigidbody>();
    // Put to sleep by hand, so the test does not depend on how long settling takes.
    rb.Sleep();
    Step();
    ASSERT_TRUE(rb.IsSleeping());
    EXPECT_TRUE(physics.world().MovedBodyOwners().empty()) << "nothing moved in that step";
    const Vector3 before = resting.transform().position();

    SceneObject& thrown = Ball("thrown", {-3, 0.5f, 0});
    // The surfaces start 2 m apart, which 12 m/s covers in about 9 steps, well inside the limit of
    // 50.
    thrown.GetComponent<Rigidbody>()->SetVelocity({12, 0, 0});
    for (int i = 0; i < 50 && rb.IsSleeping(); ++i)
        Step();
    ASSERT_FALSE(rb.IsSleeping()) << "the thrown ball wakes it";
    Step(0.02, 5);
    EXPECT_GT(resting.transform().position().x, before.x + 0.01f) << "the woken ball's transform moves on";
    EXPECT_EQ(resting.transform().position(), rb.position());
}

TEST_F(PhysicsSystemTest, NestedBodiesKeepTheirOwnPoses) {
    SceneObject& parent = Ball("parent", {0, 10, 0});
    // Without gravity the parent moves in a straight line: 2 m/s for 0.5 s is 1 m.
    parent.GetComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject& child = Ball("child", {3, 10, 0}, 0.5f, &parent.transform());
    parent.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Step(0.02, 25);
    EXPECT_NEAR(parent.transform().position().x, 1, 1e-3f);
    // A child without a body would have been carried to x 4; this one has its own, so its world
    // pose comes from that body while it falls.
    EXPECT_NEAR(child.transform().position().x, 3, 1e-3f) << "not dragged along by its parent's moves";
    EXPECT_LT(child.transform().position().y, 9);
    EXPECT_EQ(child.transform().position(), child.GetComponent<Rigidbody>()->position());
}

// A level where only physics moved skips the per-step look at every body and collider, so whatever game
// code does to it between steps must still reach the world: a resting body teleported, the parent of a
// static collider moved, a body's layer changed.
TEST_F(PhysicsSystemTest, GameCodeStillReachesALevelAtRest) {
    Floor();
    SceneObject& ball = Ball("ball", {0, 0.5f, 0});
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject& wall = scene.CreateObject("wall", &holder.transform());
    wall.transform().SetLocalPosition({5, 2, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 4, 4});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    Step(0.02, 5);
    rb.Sleep();
    Step(0.02, 3);
    ASSERT_TRUE(rb.IsSleeping());

    // The body is asleep, so the step does not move it by itself; the new place has to come from
    // the transform.
    ball.transform().SetPosition({-4, 0.5f, 0});
    Step();
    EXPECT_NEAR(rb.position().x, -4, 1e-3f) << "the teleport reaches the body";

    Step(0.02, 3);
    // The wall's own transform is not touched, so the change has to be noticed through its parent.
    holder.transform().SetPosition({0, 0, 3});
    Step();
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 2, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    // The wall is 4 deep and now centred on z 3, so its near face is at 1; before the move it was
    // at -2.
    EXPECT_NEAR(hit.point.z, 1, 1e-3f) << "the static wall moved with its parent";

    Step(0.02, 3);
    ball.SetLayer(5);
    Step();
    // Asks the world and not the object, to show that the layer got through to the body.
    EXPECT_EQ(physics.world().GetBodyLayer(rb.bodyId()), 5);
}

TEST_F(PhysicsSystemTest, SwitchingAnObjectOffEndsItsContactsAndOnStartsThemAgain) {
    SceneObject& floor = Floor();
    auto& floorNotes = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball("ball", {0, 0.5f, 0});
    Step();
    ASSERT_EQ(floorNotes.Count("enter ball"), 1);
    // The contact is ended by the next step although the ball never moved away from the floor.
    ball.SetActive(false);
    Step();
    EXPECT_EQ(floorNotes.Count("exit ball"), 1);
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.sceneObject, &floor) << "the switched-off ball is out of the world";
    // Placed at touching height again, so that contact resumes in the first step after switching
    // on.
    ball.transform().SetPosition({0, 0.5f, 0});
    ball.SetActive(true);
    Step();
    EXPECT_EQ(floorNotes.Count("enter ball"), 2);

    // A disabled collider ends its contacts too; the other side still hears the exit.
    ball.GetComponent<Collider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(floorNotes.Count("exit ball"), 2);
}

TEST_F(PhysicsSystemTest, TriggersReportToBothSides) {
    SceneObject& zone = scene.CreateObject("zone");
    zone.transform().SetPosition({0, 5, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    auto& zoneNotes = zone.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball("ball", {0, 7, 0}, 0.3f);
    auto& ballNotes = ball.AddComponent<ContactRecorder>();
    // The zone spans y 4 to 6. The ball has left it once its centre is below 3.7, a fall of 3.3 m
    // that takes about 41 steps, so 60 leaves room.
    for (int i = 0; i < 60 && zoneNotes.Count("trigger exit ball") == 0; ++i)
        Step();
    EXPECT_EQ(zoneNotes.notes, (std::vector<std::string>{"trigger enter ball", "trigger exit ball"}));
    EXPECT_EQ(ballNotes.notes, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
}

// An engine without a physics system, to show that physics components can be added and used there.
struct NoPhysics : SceneFixture {};

TEST_F(NoPhysics, ComponentsWithoutAPhysicsSystemStayInert) {
    SceneObject& ball = scene.CreateObject("ball");
    auto& rb = ball.AddComponent<Rigidbody>();
    auto& collider = ball.AddComponent<SphereCollider>();
    // With no world to act on, these calls are accepted and leave nothing behind: the velocity
    // still reads zero below.
    rb.AddForce({0, 10, 0});
    rb.SetVelocity({1, 0, 0});
    Step();
    EXPECT_FALSE(rb.bodyId());
    EXPECT_FALSE(collider.colliderId());
    EXPECT_EQ(rb.velocity(), Vector3());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // With no system to ask, gravity reads as this default.
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

namespace {

// A pile of planks hit by a ball, played for `frames` frames in a fresh engine; a hash of every pose's bits.
std::uint64_t PlayPile(int frames) {
    ManualClock clock;
    Engine engine(clock);
    PhysicsSystem physics(engine);
    Scene& scene = engine.CreateScene("pile");
    engine.SetActiveScene(scene);
    SceneObject& floor = scene.CreateObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 10});
    std::vector<Transform*> moving;
    for (int i = 0; i < 24; ++i) {
        SceneObject& plank = scene.CreateObject("plank");
        // Three columns of eight rows: i = 7 gives column 1 and, by integer division, row 2, so x
        // 1.1 and y 0.5. Rows are one plank thickness apart and rest on each other; columns leave
        // a gap of 0.1.
        plank.transform().SetPosition({(i % 3) * 1.1f, 0.1f + (i / 3) * 0.2f, 0});
        plank.AddComponent<Rigidbody>();
        plank.AddComponent<BoxCollider>().SetSize({1, 0.2f, 0.6f});
        // Kept in creation order, which the hash depends on, so equal runs feed it equal
        // sequences.
        moving.push_back(&plank.transform());
    }
    SceneObject& ball = scene.CreateObject("ball");
    ball.transform().SetPosition({-6, 1, 0});
    ball.AddComponent<Rigidbody>().SetVelocity({14, 3, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.3f);
    moving.push_back(&ball.transform());
    for (int i = 0; i < frames; ++i) {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (Transform* t : moving) {
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            std::uint32_t bits;
            // Copies the float's bits, so even a difference in the last digit changes the hash; a
            // comparison with a tolerance would hide it.
            std::memcpy(&bits, &v, sizeof bits);
            // Unsigned multiplication wraps on overflow by definition, so the result is the same
            // each time.
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

} // namespace

// Two engines side by side: each object's components use their own engine's world, whichever system came
// last.
TEST(PhysicsSystemEngines, EachEnginesComponentsUseItsOwnWorld) {
    // Separate clocks let one engine run while the other stands still.
    ManualClock clockA, clockB;
    Engine a(clockA);
    PhysicsSystem physicsA(a);
    Engine b(clockB);
    PhysicsSystem physicsB(b);
    // Creating the second system must not take over the first engine's pointer.
    EXPECT_EQ(a.physics(), &physicsA);
    EXPECT_EQ(b.physics(), &physicsB);
    auto ball = [](Engine& engine) -> Rigidbody& {
        Scene& scene = engine.CreateScene("balls");
        SceneObject& object = scene.CreateObject("ball");
        object.transform().SetPosition({0, 5, 0});
        auto& body = object.AddComponent<Rigidbody>();
        object.AddComponent<SphereCollider>();
        return body;
    };
    Rigidbody& inA = ball(a);
    Rigidbody& inB = ball(b);
    EXPECT_TRUE(physicsA.world().IsValid(inA.bodyId()));
    // World B holds a ball made in the same way, yet it must not take A's id for one of its own.
    EXPECT_FALSE(physicsB.world().IsValid(inA.bodyId()));
    EXPECT_TRUE(physicsB.world().IsValid(inB.bodyId()));
    for (int i = 0; i < 10; ++i) {
        clockA.Advance(0.02);
        a.RunFrame();
    }
    // Ten steps are 0.2 s, a fall of about 0.2 m, which takes the ball to around 4.8.
    EXPECT_LT(inA.transform().position().y, 4.9f);
    EXPECT_FLOAT_EQ(inB.transform().position().y, 5.0f) << "the other engine's world did not step";
}

// A system that goes takes its world with it: the components' old handles are not used in the next one's.
TEST(PhysicsSystemEngines, ANewSystemRebuildsTheBodiesOfTheOneThatWent) {
    ManualClock clock;
    Engine engine(clock);
    Scene& scene = engine.CreateScene("balls");
    engine.SetActiveScene(scene);
    // Held by pointer so that it can be destroyed while the engine and its objects live on.
    auto first = std::make_unique<PhysicsSystem>(engine);
    SceneObject& object = scene.CreateObject("ball");
    auto& body = object.AddComponent<Rigidbody>();
    object.AddComponent<SphereCollider>();
    ASSERT_TRUE(body.bodyId());
    first.reset();
    // The departing system withdraws itself from the engine, so components find none instead of a
    // dangling pointer.
    EXPECT_EQ(engine.physics(), nullptr);
    EXPECT_FALSE(body.bodyId());
    PhysicsSystem second(engine);
    EXPECT_FALSE(body.bodyId()) << "an id of the old world reads as none in the new one";
    // Switching the object off and on makes its components register again, and this time they get
    // a body in the new world.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(second.world().IsValid(body.bodyId()));
}

TEST(PhysicsSystemDeterminism, TheSameScenePlayedTwiceEndsTheSame) {
    EXPECT_EQ(PlayPile(150), PlayPile(150));
    // One more frame must change the hash; this shows that it follows the motion, so the equality
    // above means something.
    EXPECT_NE(PlayPile(150), PlayPile(151));
}

TEST_F(PhysicsSystemTest, ABodyOfChildCollidersComesToRestLikeAnyOther) {
    // A box made of two child boxes, set down on the floor: nothing the scene layer does each step may
    // rebuild its shape or keep it awake.
    Floor();
    SceneObject& crate = scene.CreateObject("crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    // Halves 0.5 wide at -0.25 and 0.25 meet in the middle to form a 1 m cube, whose underside is
    // on the floor at y 0.
    for (float x : {-0.25f, 0.25f}) {
        SceneObject& half = scene.CreateObject("half", &crate.transform());
        half.transform().SetLocalPosition({x, 0, 0});
        half.AddComponent<BoxCollider>().SetSize({0.5f, 1, 1});
    }
    auto& notes = crate.AddComponent<ContactRecorder>();
    // 5 s, time enough to settle and fall asleep. If the shape were rebuilt on the way, the counts
    // below would show extra enters or exits.
    Step(0.02, 250);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(notes.Count("enter floor"), 2) << "one begin per half, never again";
    EXPECT_EQ(notes.Count("exit floor"), 0);
}
