/*
 * Checks how an animation event finds the methods that answer it. Methods are registered by name
 * for a component type, and sending an event to an object calls them on its behaviours and returns
 * how many answered. The test behaviours write to one shared list, which shows who was called and
 * in what order.
 */
#include "engine/anim/AnimationEventMethods.h"

#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvo;

namespace {

// Shared by the tests in this file, so the fixture empties it before each one.
std::vector<std::string> calls;

struct Figure : Behaviour {
    void Land() { calls.push_back("Figure.Land " + name()); }
};
struct Hero : Figure {
    void HeroLand(const AnimationEvent& e) { calls.push_back("Hero.Land " + e.text); }
};
struct Bystander : Behaviour {};

struct AnimationEventMethodsTest : Testing::SceneFixture {
    AnimationEventMethodsTest() {
        calls.clear();
        AnimationEventMethods::Register<Figure>("Land", &Figure::Land);
        // Hero also inherits Figure's method under this name; its own registration must win, and
        // must not run in addition to the inherited one.
        AnimationEventMethods::Register<Hero>("Land", &Hero::HeroLand);
    }
};

} // namespace

TEST_F(AnimationEventMethodsTest, EachEnabledBehaviourAnswersOnceWithItsOwnTypesMethodFirst) {
    SceneObject& o = engine.CreateObject("Zubbo");
    o.AddComponent<Figure>();
    o.AddComponent<Hero>();
    o.AddComponent<Bystander>();
    Figure& off = o.AddComponent<Figure>();
    off.SetEnabled(false);
    AnimationEvent e;
    e.method = "Land";
    e.text = "hard";
    // Of the four behaviours, Bystander has no such method and the last Figure is disabled, which
    // leaves two.
    EXPECT_EQ(AnimationEventMethods::Send(o, e), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Figure.Land Zubbo", "Hero.Land hard"}));

    e.method = "Unknown";
    EXPECT_EQ(AnimationEventMethods::Send(o, e), 0);
    EXPECT_FALSE(AnimationEventMethods::IsRegistered("Unknown"));
    EXPECT_TRUE(AnimationEventMethods::IsRegistered("Land"));
}

TEST_F(AnimationEventMethodsTest, AMethodRegisteredForABaseReachesItsDerivedTypes) {
    struct Villain : Figure {};
    SceneObject& o = engine.CreateObject("Villain");
    o.AddComponent<Villain>();
    AnimationEvent e;
    e.method = "Land";
    // Villain is never registered itself, so the call can reach it only through its base Figure.
    EXPECT_EQ(AnimationEventMethods::Send(o, e), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Figure.Land Villain"}));
}
