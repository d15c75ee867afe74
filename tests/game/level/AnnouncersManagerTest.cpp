// The level's announcers: which plays when, the greeting and encouragement timings, the collision cool-down.
#include "game/level/AnnouncersManager.h"
#include "engine/EngineRegistration.h"
#include "engine/scene/Template.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <map>

namespace Tumblix::Testing {
namespace {

using Level::AnnouncersManager;
using Level::AnnouncerType;

struct AnnouncersManagerTest : PhysicalSystemFixture {
    AnnouncersManager* manager = nullptr;
    // Gives the tests direct access to each player by type; the manager itself looks them up in
    // announcerPlayers.
    std::map<AnnouncerType, Core::AnnouncerPlayer*> players;
    Orvo::SceneObject& hero = scene.CreateObject("heroInCannon");
    BodyRig figure = MakeBody("figure", {Tag::Zubbo});
    BodyRig otherFigure = MakeBody("otherFigure", {Tag::Zubbo});
    BodyRig plank = MakeBody("plank", {Tag::Wood});
    BodyRig target = MakeBody("target", {Tag::Target});

    AnnouncersManagerTest() {
        // The announcers' pooled template is copied with its sprite renderer.
        Orvo::RegisterEngineTypes();
        Orvo::SceneObject& root = scene.CreateObject("Announcers");
        // The root stays inactive while the players are added, so the manager first becomes active
        // with its list complete.
        root.SetActive(false);
        manager = &root.AddComponent<AnnouncersManager>();
        for (AnnouncerType type : {AnnouncerType::Hello, AnnouncerType::Aiming, AnnouncerType::Fly,
                                   AnnouncerType::Collision, AnnouncerType::Target}) {
            Orvo::SceneObject& o = scene.CreateObject(Level::ToString(type), &root.transform());
            auto& player = o.AddComponent<Core::AnnouncerPlayer>();
            // Tests that step 30 times at 0.02 s wait 0.6 s, just long enough for an announcer of
            // 0.5 s to end.
            player.lifeTime = 0.5f;
            players[type] = &player;
            manager->announcerPlayers.push_back({type, Orvo::Ref<Core::AnnouncerPlayer>(&player)});
        }
        root.SetActive(true);
        // The greeting's position is worked out from this point, so it is kept away from the
        // origin, where a missing hero position would go unnoticed.
        hero.transform().SetPosition({-10, 1, 0});
    }

    // Registers a made-up collision start with the chosen speed and contact point, then steps once
    // so that its effect can be checked. No bodies have to move.
    void Hit(BodyRig& a, BodyRig& b, float speed, Orvo::Vector3 at = {1, 2, 0}) {
        PhysicalSystem::CollisionStartInfo info;
        info.pair =
            PhysicalSystem::CollisionPair(Orvo::Ref<PhysicalBody>(a.body), Orvo::Ref<PhysicalBody>(b.body));
        info.velocityMagnitude = speed;
        info.contactPosition = at;
        PhysicalSystem::CollisionStarted::Register(info);
        Step();
    }
    bool Showing(AnnouncerType type) { return players[type]->IsShowing; }
    // Steps until `seconds` of game time have passed, noting when the announcer starts showing.
    std::vector<float> ShowStarts(AnnouncerType type, float seconds) {
        std::vector<float> starts;
        // An announcer that is already showing on entry is not counted as a start; it has to go
        // away and come back first.
        bool was = Showing(type);
        for (float t = 0; t < seconds; t += 0.02f) {
            Step();
            // A start is the change from hidden to showing, noted at the time after the step, so
            // one seen on the first step is recorded as 0.02.
            if (Showing(type) && !was)
                starts.push_back(t + 0.02f);
            was = Showing(type);
        }
        return starts;
    }
};

} // namespace

TEST_F(AnnouncersManagerTest, GreetsAfterItsDelayAndAgainAtItsIntervalUntilAimingStarts) {
    Level::AnimatorZubboInCannon::EventIdle::Register(Orvo::Ref<Orvo::Transform>(&hero.transform()));
    // With a delay of 1.3 s and an interval of 3 s the greetings fall at 1.3, 4.3 and 7.3 s, so a
    // window of 7.5 s holds three.
    const auto hello = ShowStarts(AnnouncerType::Hello, 7.5f);
    ASSERT_EQ(hello.size(), 3u);
    // Each wait ends on a frame: up to a frame late.
    EXPECT_NEAR(hello[0], 1.3f, 0.05f);
    // The tolerance is wider than for the first greeting because the lateness of each wait adds to
    // the next.
    EXPECT_NEAR(hello[1], 4.3f, 0.1f);
    EXPECT_NEAR(hello[2], 7.3f, 0.1f);
    // The hero stands at (-10, 1), so the offset (2, 4) puts the greeting at (-8, 5).
    EXPECT_NEAR(players[AnnouncerType::Hello]->startPosition.x, -8.0f, 1e-4f)
        << "offset (2, 4) from the hero";
    EXPECT_NEAR(players[AnnouncerType::Hello]->startPosition.y, 5.0f, 1e-4f);

    Level::AnimatorZubboInCannon::EventAiming::Register(Orvo::Ref<Orvo::Transform>(&hero.transform()));
    Step(0.02, 30); // the greeting ends; aiming started 0.5 s ago at most
    const auto aiming = ShowStarts(AnnouncerType::Aiming, 4.0f);
    EXPECT_EQ(ShowStarts(AnnouncerType::Hello, 0.0f).size(), 0u);
    ASSERT_GE(aiming.size(), 1u);
    EXPECT_FALSE(Showing(AnnouncerType::Hello)) << "the greeting stopped with aiming";

    // Hiding ends the encouragements and does not bring the greeting back: neither type starts
    // during the two 4 s windows that follow.
    Level::AnimatorZubboInCannon::EventHide::Register();
    Step(0.02, 30);
    EXPECT_TRUE(ShowStarts(AnnouncerType::Aiming, 4.0f).empty()) << "hidden: no more encouragements";
    EXPECT_TRUE(ShowStarts(AnnouncerType::Hello, 4.0f).empty());
}

// The exclusion works both ways: whichever of the two is showing keeps the other from appearing.
TEST_F(AnnouncersManagerTest, GreetingAndEncouragementNeverShowTogether) {
    manager->Play(AnnouncerType::Hello, 0, {0, 0});
    Step();
    manager->Play(AnnouncerType::Aiming, 0, {0, 0});
    Step();
    EXPECT_TRUE(Showing(AnnouncerType::Hello));
    EXPECT_FALSE(Showing(AnnouncerType::Aiming));
    // 0.6 s outlasts the greeting's 0.5 s, so the reversed order below starts with nothing on
    // screen.
    Step(0.02, 30);
    manager->Play(AnnouncerType::Aiming, 0, {0, 0});
    Step();
    manager->Play(AnnouncerType::Hello, 0, {0, 0});
    Step();
    EXPECT_TRUE(Showing(AnnouncerType::Aiming));
    EXPECT_FALSE(Showing(AnnouncerType::Hello));
}

// The refused cases come first because a hit that is accepted starts the cool-down, which would
// then refuse the following ones for the wrong reason.
TEST_F(AnnouncersManagerTest, OneCollisionAnnouncerPerCooldownAndOnlyForHardHitsOfTheHeroOnTheLevel) {
    struct Case {
        const char* what;
        BodyRig* a;
        BodyRig* b;
        float speed;
        bool shows;
    } const cases[] = {{"too soft", &figure, &plank, 5.9f, false},
                       {"hero on hero", &figure, &otherFigure, 20, false},
                       {"hero on target", &target, &figure, 20, false},
                       {"no hero", &plank, &target, 20, false},
                       {"hard hit", &plank, &figure, 6, true}};
    // The speed limit is inclusive: 5.9 is refused and 6 accepted. The hero is the second body in
    // the accepted hit and the first in the soft one, and the later hits have it first again, so
    // the order of the pair does not matter.
    for (const Case& c : cases) {
        Hit(*c.a, *c.b, c.speed);
        EXPECT_EQ(Showing(AnnouncerType::Collision), c.shows) << c.what;
    }
    EXPECT_FALSE(manager->CanShowCollisionAnnouncer());
    Step(0.02, 50); // 1 s: the first one is over
    ASSERT_FALSE(Showing(AnnouncerType::Collision));
    // About 1 s into the cool-down even a speed of 30 is refused, although the earlier announcer
    // is gone from the screen.
    Hit(figure, plank, 30);
    EXPECT_FALSE(Showing(AnnouncerType::Collision)) << "within 4 s of the last one";
    // 150 steps add 3 s to the 1 s above. The refused hit must not have restarted the cool-down,
    // or only 3 of its 4 s would have passed by now.
    Step(0.02, 150); // 4 s after the first
    EXPECT_TRUE(manager->CanShowCollisionAnnouncer());
    Hit(figure, plank, 30, {3, 4, 0});
    EXPECT_TRUE(Showing(AnnouncerType::Collision));
    // The announcer appears at the contact point, here x = 3, and not where the first hit was.
    EXPECT_NEAR(players[AnnouncerType::Collision]->startPosition.x, 3.0f, 1e-4f);
}

TEST_F(AnnouncersManagerTest, CelebratesTheLastTargetOverTheCollisionAndObeysTheDeveloperSwitch) {
    // The offset is fixed here so the expected height can be worked out: the target at y = 1 plus
    // 2 gives 3.
    manager->collisionWithTargetAnnouncerOffset = {0, 2};
    Level::LevelEvents::EventLastTargetDestruction::Register(Orvo::Vector3{5, 1, 0});
    Step();
    ASSERT_TRUE(Showing(AnnouncerType::Target));
    EXPECT_NEAR(players[AnnouncerType::Target]->startPosition.y, 3.0f, 1e-4f);
    // This hit is hard enough and no cool-down is running, so the celebration on screen is the one
    // thing that holds it back.
    Hit(figure, plank, 30);
    EXPECT_FALSE(Showing(AnnouncerType::Collision)) << "not over the celebration";
    EXPECT_FALSE(manager->CanShowCollisionAnnouncer()) << "the cool-down runs all the same";

    // 5 s is longer than the 4 s cool-down and the celebration, so the last check depends on the
    // switch alone.
    Step(0.02, 250);
    TumblixDevContent::EventAnnoncers::Register(false);
    Step();
    Hit(figure, plank, 30);
    EXPECT_FALSE(Showing(AnnouncerType::Collision)) << "announcers off";
}

TEST_F(AnnouncersManagerTest, ATypeWithoutAPlayerFailsByName) {
    // Target was added last in the constructor, so this removes its entry. The manager is already
    // active, which shows that the list is read after that point and not copied on activation.
    manager->announcerPlayers.pop_back();
    try {
        manager->Play(AnnouncerType::Target, 0, {0, 0});
        FAIL() << "no player for Target";
    } catch (const std::runtime_error& e) {
        // The text carries the type's name, so a wrongly authored level can be traced to the
        // missing entry.
        EXPECT_STREQ(e.what(), "AnnouncerPlayer: Target not found");
    }
}

// A level scene authors the manager and its players in its description.
TEST_F(AnnouncersManagerTest, AuthoredManagerFindsItsPlayersAndKeepsItsTimings) {
    // The description names components by text, so their types have to be registered before it is
    // parsed and instantiated.
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Level::RegisterLevelTypes();
    std::string error;
    auto authored = Orvo::Template::Parse(R"({"name": "Announcers", "id": "root", "components": [
        {"type": "AnnouncersManager", "fields": {
            "announcerPlayers": [{"type": 1, "player": {"ref": "hello"}}, {"type": 5, "player": {"ref": "cheer"}}],
            "collisionAnnouncerCooldown": 2.5, "announcersOffset": {"x": 1, "y": 3}, "canShow": false}}],
        "children": [
            {"name": "Hello", "id": "hello", "components": [{"type": "AnnouncerPlayer", "fields": {
                "lifeTime": 0.8, "finishPositionOffset": {"x": 0, "y": 2}, "xMin": 0.2,
                "alphaCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}}]},
            {"name": "Cheer", "id": "cheer", "components": [{"type": "AnnouncerPlayer"}]}]})",
                                          "Announcers", error);
    ASSERT_TRUE(authored) << error;
    Orvo::SceneObject* made = Orvo::Instantiate(*authored);
    ASSERT_NE(made, nullptr);
    auto* built = made->GetComponent<AnnouncersManager>();
    ASSERT_NE(built, nullptr);
    Core::AnnouncerPlayer& hello = built->GetPlayer(AnnouncerType::Hello);
    // The entries use numbers and ids: type 1 is Hello and 5 is Target. Comparing scene objects
    // proves that each reference was resolved to the child made for this instance.
    EXPECT_EQ(&hello.sceneObject(), &made->transform().GetChild(0).sceneObject());
    EXPECT_EQ(&built->GetPlayer(AnnouncerType::Target).sceneObject(),
              &made->transform().GetChild(1).sceneObject());
    EXPECT_FLOAT_EQ(hello.lifeTime, 0.8f);
    EXPECT_FLOAT_EQ(hello.xMin, 0.2f);
    // The two authored keys run from 1 at time 0 to 0 at time 1, so a value of 0 at the end shows
    // the curve was read.
    ASSERT_TRUE(hello.alphaCurve);
    EXPECT_FLOAT_EQ(hello.alphaCurve->Evaluate(1.0f), 0.0f);
    EXPECT_FALSE(hello.moveCurve) << "an unauthored curve keeps the player's default";
    EXPECT_FLOAT_EQ(built->collisionAnnouncerCooldown, 2.5f);
    EXPECT_EQ(built->announcersOffset, (Orvo::Vector2{1, 3}));
    EXPECT_FLOAT_EQ(built->helloAnnouncerDelay, 1.3f) << "unauthored fields keep their defaults";
    EXPECT_FALSE(built->canShow);
    // The description lists two types; asking for one of the others throws and does not return a
    // null player.
    EXPECT_THROW(built->GetPlayer(AnnouncerType::Collision), std::runtime_error);
}

} // namespace Tumblix::Testing
