// Planks on their paths, wheels, fans, tubes and trampolines from their catalogue templates.
#include "game/level/Objects/Moving/DynamicPlank.h"
#include "game/level/Objects/Moving/PushingObjects.h"
#include "tests/game/level/Objects/ObjectsFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <cmath>

namespace Tumblix::Testing {
namespace {

using Level::Objects::DynamicPlank;
using Level::Objects::Fan;
using Level::Objects::Trampoline;
using Level::Objects::Tube;
using Level::Objects::Wheel;
using Orvo::Vector3;

constexpr int PlankIndex = 22, WheelIndex = 23, FanIndex = 24, TubeIndex = 25, TrampolineIndex = 26;

// Without a physics world a moved body goes exactly where it is sent, so paths read exactly.
struct PlankTest : CatalogueObjects<PhysicalSystemFixture> {
    DynamicPlank& Plank(const std::string& cycle, const std::string& points, float speed = 5) {
        return Place<DynamicPlank>(PlankIndex, {0, 0, 0},
                                   "{\"cycleType\": " + cycle + ", \"speed\": " + std::to_string(speed) +
                                       ", \"path\": [" + points + "]}",
                                   false);
    }
    static std::string Point(float x, float y, float rz = 0) {
        return "{\"position\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
               ", \"z\": 0}, \"rotation\": {\"x\": 0, \"y\": 0, \"z\": " + std::to_string(rz) + "}}";
    }
    static int Gears(const DynamicPlank& plank, const std::string& size) {
        int n = 0;
        for (const auto& gear : plank.CreatedGears())
            n += gear->name().find("Gear" + size) != std::string::npos;
        return n;
    }
};

TEST_F(PlankTest, PathOrdersRepeatByTheirCycle) {
    struct Case {
        const char* cycle;
        std::vector<int> visits; // -1: stopped
    };
    const Case cases[] = {
        {"1", {1, 2, 1, 0, 1, 2}},
        {"2", {1, 2, 0, 1, 2, 0}},
        {"0", {1, 2, -1}},
    };
    for (const Case& c : cases) {
        DynamicPlank& plank = Plank(c.cycle, Point(2, 0) + "," + Point(4, 0));
        plank.StartGame();
        plank.ProcessMessage(Level::MessageType::Activate);
        std::vector<int> visits{plank.NextPathPointIndex()};
        while (visits.size() < c.visits.size()) {
            plank.MoveToNextPoint();
            visits.push_back(plank.IsActive() ? plank.NextPathPointIndex() : -1);
        }
        EXPECT_EQ(visits, c.visits) << c.cycle;
        plank.FinishGame();
    }
}

TEST_F(PlankTest, TravelsAtItsSpeedAndTurnsAtTheEnd) {
    DynamicPlank& plank = Plank("1", Point(1, 0, 90));
    plank.StartGame();
    plank.ProcessMessage(Level::MessageType::Activate);
    Orvo::Transform& body = plank.body->transform();
    Step(0.02, 5); // 5 steps at 5 units/s
    EXPECT_NEAR(body.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body.eulerAngles().z, 45.0f, 0.1f); // halfway through the leg's turn
    Step(0.02, 6);
    EXPECT_FALSE(plank.IsMovingForward());
    Step(0.02, 10);
    EXPECT_NEAR(body.position().x, 0.0f, 0.11f);
    EXPECT_TRUE(plank.IsActive());
}

TEST_F(PlankTest, ABlockedPlankTurnsOrStopsAfterASecond) {
    // Held in place after each step, as by a wedged body: 0.005 units a step is the line at speed 5.
    struct Case {
        const char* cycle;
        bool staysActive;
    };
    for (const Case& c : {Case{"1", true}, Case{"2", false}, Case{"0", false}}) {
        DynamicPlank& plank = Plank(c.cycle, Point(2, 0) + "," + Point(4, 0));
        plank.StartGame();
        plank.ProcessMessage(Level::MessageType::Activate);
        Orvo::Transform& body = plank.body->transform();
        for (int i = 0; i < 45; ++i) {
            Step();
            body.SetPosition({1.0f + 0.004f * static_cast<float>(i % 2), 0, 0});
        }
        EXPECT_TRUE(plank.IsActive()) << c.cycle;
        EXPECT_TRUE(plank.IsMovingForward()) << c.cycle;
        // Still blocked past the second: a YoYo plank turns at every step, the others stop.
        int turns = 0;
        for (int i = 0; i < 15; ++i) {
            bool forward = plank.IsMovingForward();
            Step();
            body.SetPosition({1, 0, 0});
            turns += plank.IsMovingForward() != forward;
        }
        EXPECT_EQ(plank.IsActive(), c.staysActive) << c.cycle;
        EXPECT_GE(turns, c.staysActive ? 3 : 0) << c.cycle;
        plank.FinishGame();
    }
}

TEST_F(PlankTest, WayLinesAndGearsFollowThePathAndGoAtTheEnd) {
    struct Case {
        const char* cycle;
        int legs, endGears, middleGears;
    };
    for (const Case& c : {Case{"1", 3, 2, 2}, Case{"2", 4, 0, 4}}) {
        DynamicPlank& plank = Plank(c.cycle, Point(2, 0) + "," + Point(4, 0) + "," + Point(4, 2));
        EXPECT_EQ(plank.WayRenderers().size(), static_cast<size_t>(c.legs)) << c.cycle;
        EXPECT_EQ(Gears(plank, "M"), c.endGears) << c.cycle;
        EXPECT_EQ(Gears(plank, "S"), c.middleGears) << c.cycle;
        // One rotation for every point: the body does not turn and shows no gears.
        EXPECT_FALSE(plank.bodyGears->sceneObject().activeSelf());
        plank.FinishGame();
        EXPECT_TRUE(plank.WayRenderers().empty());
        EXPECT_TRUE(plank.CreatedGears().empty());
    }
    DynamicPlank& turning = Plank("1", Point(2, 0, 30));
    EXPECT_TRUE(turning.bodyGears->sceneObject().activeSelf());
    turning.SetLinkColor(LinkColor::Red);
    auto line = turning.WayRenderers()[0]->sharedMaterial();
    ASSERT_TRUE(line);
    EXPECT_GT(line->color().r, 0.9f);
    EXPECT_LT(line->color().g, 0.3f);
}

TEST_F(PlankTest, LinkedObjectsRideUnexplodableUntilTheGameEnds) {
    DynamicPlank& plank = Plank("1", Point(2, 0));
    auto& crate = Place<Level::LevelObject>(20, {0, 1, 0});
    PhysicalBody* crateBody = crate.PhysicalBody();
    ASSERT_NE(crateBody, nullptr);
    plank.SetLinks({&crate});
    EXPECT_TRUE(crateBody->HasTag(Tag::NonExplodable));
    EXPECT_NE(crate.sceneObject().GetComponent<Orvo::FixedJoint>(), nullptr);
    plank.FinishGame();
    Step();
    EXPECT_FALSE(crateBody->HasTag(Tag::NonExplodable));
    EXPECT_EQ(crate.sceneObject().GetComponent<Orvo::FixedJoint>(), nullptr);
}

TEST_F(PlankTest, WheelTurnsActiveOrNot) {
    Wheel& wheel = Place<Wheel>(WheelIndex, {0, 0, 0}, "{\"rotationSpeed\": 90}", false);
    wheel.StartGame();
    Step(0.02, 10);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 360.0f - 18.0f, 0.1f); // negative about depth
}

// On the real physics, each body just outside the pipe so only the events the test sends reach the tube.
struct TubeTest : CatalogueObjects<ProjectileFixture> {
    BodyRig crate = MakeBody("Crate", {Tag::Wood}, 0, true, {-3, 0, 0});
    Tube& MakeTube(int location = 1) {
        Tube& tube = Place<Tube>(TubeIndex, {0, 0, 0}, "{\"location\": " + std::to_string(location) + "}");
        tube.StartGame();
        return tube;
    }
    void Enter(Tube& tube, PhysicalBody* body) {
        TriggerStarted::Register(TriggerInfo{
            InteractionPair(Orvo::Ref<PhysicalBody>(tube.PhysicalBody()), Orvo::Ref<PhysicalBody>(body))});
        Step();
    }
};

TEST_F(TubeTest, CarriesABodyInSpeedStepsUpToItsLimit) {
    Tube& tube = MakeTube();
    crate.root->transform().SetPosition({-12, 0, 0});
    crate.rigidbody->SetUseGravity(false);
    crate.rigidbody->SetVelocity({0, -3, 0});
    Enter(tube, crate.body);
    ASSERT_EQ(tube.AffectedBodies().size(), 1u);
    EXPECT_TRUE(tube.IsPushing());
    tube.StopAllRoutines(); // passes driven by the test from here
    // Stopped on entry, then 13 units/s more towards the path at every pass until it is over the limit.
    tube.maxVelocity = 30;
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        tube.PushOnce();
        Step();
        speeds.push_back(crate.rigidbody->velocity().x);
    }
    EXPECT_NEAR(speeds[0], 26.0f, 0.01f); // with the routine's first pass on entry
    EXPECT_NEAR(speeds[1], 39.0f, 0.01f);
    EXPECT_NEAR(speeds[2], 39.0f, 0.01f);
    EXPECT_NEAR(speeds[3], speeds[2], 1e-3f) << "over the limit: left alone";
    TriggerFinished::Register(TriggerInfo{
        InteractionPair(Orvo::Ref<PhysicalBody>(tube.PhysicalBody()), Orvo::Ref<PhysicalBody>(crate.body))});
    Step();
    EXPECT_TRUE(tube.AffectedBodies().empty());
}

TEST_F(TubeTest, TakesOnlyMovingBodiesOtherThanTheHeroAtItsEntry) {
    Tube& tube = MakeTube();
    BodyRig hero = MakeBody("Hero", {Tag::Zubbo}, 0, true, {-3, 0, 0});
    hero.rigidbody->SetUseGravity(false);
    hero.rigidbody->SetVelocity({4, 0, 0});
    Enter(tube, hero.body);
    EXPECT_TRUE(tube.AffectedBodies().empty());
    EXPECT_NEAR(hero.rigidbody->velocity().Magnitude(), 0.0f, 1e-4f); // stopped and left to fall
    BodyRig atExit = MakeBody("AtExit", {Tag::Wood}, 0, true, {3, 0, 0});
    atExit.rigidbody->SetUseGravity(false);
    atExit.rigidbody->SetVelocity({-4, 0, 0});
    Enter(tube, atExit.body);
    EXPECT_TRUE(tube.AffectedBodies().empty());
    EXPECT_NEAR(atExit.rigidbody->velocity().x, -4.0f, 1e-3f);
    BodyRig still = MakeBody("Still", {Tag::Metal}, 0, false, {-3, 0, 0});
    Enter(tube, still.body);
    EXPECT_TRUE(tube.AffectedBodies().empty());
}

TEST_F(TubeTest, ASegmentPointingBackAdvancesAtOnce) {
    Tube& tube = MakeTube();
    // The middle point laid behind the entry in x: the projection's x is negative there.
    tube.path[1]->SetPosition({-3, 4, 0}); // -x and up from the entry at (-2, 0)
    crate.root->transform().SetPosition({-2, -3, 0});
    crate.rigidbody->SetUseGravity(false);
    // The routine's pass on entry, at point 0: the leg to point 1 points in -x, so it moves on unpushed.
    Enter(tube, crate.body);
    tube.StopAllRoutines();
    EXPECT_EQ(tube.AffectedBodies()[0].currentPathPoint, 1);
    EXPECT_NEAR(crate.rigidbody->velocity().Magnitude(), 0.0f, 1e-4f);
    tube.PushOnce(); // point 1 towards point 2 points in +x, but the body lies ahead in x: on again
    EXPECT_EQ(tube.AffectedBodies()[0].currentPathPoint, 2);
    tube.PushOnce(); // the last point: pulled towards it
    Step();
    Vector3 v = crate.rigidbody->velocity();
    EXPECT_NEAR(v.Magnitude(), 13.0f, 1e-3f);
    EXPECT_GT(v.x, 0.0f);
}

// The fired figure on the real physics.
struct FigureSceneTest : CatalogueObjects<ProjectileFixture> {};

TEST_F(FigureSceneTest, AnActiveFanLiftsTheFigureAndAnInactiveOneDoesNot) {
    for (bool active : {true, false}) {
        Fan& fan = Place<Fan>(FanIndex, {0, 0, 0}, "{\"activeZoneHeight\": 6, \"force\": 3000}", active);
        fan.StartGame();
        EXPECT_NEAR(fan.activeZoneTrigger->center().y, 3.0f, 1e-5f);
        EXPECT_NEAR(fan.activeZoneTrigger->size().y, 6.0f, 1e-5f);
        EXPECT_EQ(fan.particle->sceneObject().activeSelf(), active);
        Level::Projectile& hero = MakeHero({0, 2, 0});
        // The template's animator spins the blades of a running fan only.
        Orvo::Transform* blades = fan.transform().Find("Blades");
        ASSERT_NE(blades, nullptr);
        const Orvo::Quaternion still = blades->localRotation();
        Step(0.02, 5);
        EXPECT_EQ(Orvo::Quaternion::Angle(still, blades->localRotation()) > 30.0f, active);
        Step(0.02, 35);
        float height = hero.mainBody.Get()->position().y;
        if (active)
            EXPECT_GT(height, 2.5f) << "pushed up";
        else
            EXPECT_LT(height, 1.0f) << "falls through the idle zone";
        EXPECT_EQ(fan.AffectedBodies().empty(), !active);
        hero.sceneObject().SetActive(false);
        fan.sceneObject().SetActive(false);
        Step();
    }
}

TEST_F(FigureSceneTest, ATrampolineSpringsTheFigureBack) {
    auto& trampoline = Place<Trampoline>(TrampolineIndex, {0, 0, 0});
    trampoline.StartGame();
    Level::Projectile& hero = MakeHero({0, 4, 0});
    float lowest = 100, after = -100;
    for (int i = 0; i < 60; ++i) {
        Step();
        float y = hero.mainBody.Get()->position().y;
        lowest = std::min(lowest, y);
        if (y > lowest + 0.5f)
            after = y;
    }
    EXPECT_GT(after, lowest + 0.5f) << "it went back up";
}

} // namespace
} // namespace Tumblix::Testing
