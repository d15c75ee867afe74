/*
 * Sends a clip event to an object by method name and checks which component methods run, in what
 * order, and how many answered. The registered methods append to one shared list, which the tests
 * compare whole.
 */
#include "engine/anim/ClipEventMethods.h"

#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvo;

namespace {

std::vector<std::string> calls;

struct Figure : Behaviour {
    void Land() { calls.push_back("Figure.Land " + name()); }
};
struct Hero : Figure {
    void HeroLand(const ClipEvent& e) { calls.push_back("Hero.Land " + e.text); }
};
struct Bystander : Behaviour {};

struct ClipEventMethodsTest : Testing::SceneFixture {
    ClipEventMethodsTest() {
        // The list outlives the fixture, so entries left by one test would break the next one's
        // exact comparison.
        calls.clear();
        ClipEventMethods::Register<Figure>("Land", &Figure::Land);
        ClipEventMethods::Register<Hero>("Land", &Hero::HeroLand);
    }
};

} // namespace

TEST_F(ClipEventMethodsTest, EachEnabledBehaviourAnswersOnceWithItsOwnTypesMethodFirst) {
    SceneObject& o = engine.CreateObject("Zubbo");
    o.AddComponent<Figure>();
    o.AddComponent<Hero>();
    o.AddComponent<Bystander>();
    Figure& off = o.AddComponent<Figure>();
    // Of four components, this one is disabled and Bystander has no method registered, which
    // leaves 2 answers.
    off.SetEnabled(false);
    ClipEvent e;
    e.method = "Land";
    e.text = "hard";
    EXPECT_EQ(ClipEventMethods::Send(o, e), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Figure.Land Zubbo", "Hero.Land hard"}));

    e.method = "Unknown";
    EXPECT_EQ(ClipEventMethods::Send(o, e), 0);
    EXPECT_FALSE(ClipEventMethods::IsRegistered("Unknown"));
    EXPECT_TRUE(ClipEventMethods::IsRegistered("Land"));
}

TEST_F(ClipEventMethodsTest, AMethodRegisteredForABaseReachesItsDerivedTypes) {
    struct Villain : Figure {};
    SceneObject& o = engine.CreateObject("Villain");
    o.AddComponent<Villain>();
    ClipEvent e;
    e.method = "Land";
    // Villain has no entry of its own, so Figure's is used.
    EXPECT_EQ(ClipEventMethods::Send(o, e), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Figure.Land Villain"}));
}
