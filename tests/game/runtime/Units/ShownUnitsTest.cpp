/*
 * Checks which of the listed units ShownUnits treats as the head, the one that answers for all.
 * Normally that is the earliest added one still listed; a unit marked as stepping aside is passed
 * over while something added after it is listed. The list and the marks are static, so they are
 * shared by all units and a mark outlives a unit's removal from the list.
 */
#include "game/runtime/Units/ShownUnits.h"

#include "tests/game/runtime/RuntimeFixture.h"

namespace {

using Core::ShownUnits;

// An empty component is enough, since the list cares only about identity and order.
struct Probe : Orvo::Behaviour {};

struct ShownUnitsTest : Core::Testing::RuntimeFixture {
    Probe& a = engine.CreateObject("A").AddComponent<Probe>();
    Probe& b = engine.CreateObject("B").AddComponent<Probe>();
    Probe& c = engine.CreateObject("C").AddComponent<Probe>();
};

TEST_F(ShownUnitsTest, TheHeadIsTheEarliestAddedStillListed) {
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(a)) << "empty list";
    ShownUnits::Add(a);
    ShownUnits::Add(b);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(a));
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(b));
    ShownUnits::Remove(b);
    ShownUnits::Remove(b); // not listed: nothing
    ShownUnits::Remove(a);
    EXPECT_TRUE(ShownUnits::Units().empty());
}

TEST_F(ShownUnitsTest, ADestroyedHeadStaysListedAndKeepsItsPlace) {
    ShownUnits::Add(a);
    ShownUnits::Add(b);
    // The entry is not cleared with its object, so b still stands second and is not the head. The
    // reference a must not be used after this line.
    Orvo::DestroyImmediate(a.sceneObject());
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(b));
    EXPECT_EQ(ShownUnits::Units().size(), 2u);
}

// A unit that lies under its scene's popups (the level's HUD, its tutorial overlay) steps aside while
// anything shown after it is listed; every other unit keeps the earliest-shown rule.
TEST_F(ShownUnitsTest, AUnitThatStepsAsideIsPassedOverOnlyWhileCovered) {
    ShownUnits::SetStepsAsideWhenCovered(a, true);
    ShownUnits::Add(a);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(a)) << "alone, the HUD is the head";
    ShownUnits::Add(b);
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(a));
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(b)) << "the popup over it answers";
    ShownUnits::Add(c);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(b)) << "among the popups the earliest still answers";
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(c));
    ShownUnits::Remove(b);
    ShownUnits::Remove(c);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(a)) << "uncovered, it is the head again";

    ShownUnits::SetStepsAsideWhenCovered(b, true); // the tutorial overlay over the HUD, then the pause
    ShownUnits::Add(b);
    ShownUnits::Add(c);
    // With a, b and c listed, a and b both step aside for what follows them, which leaves c as the
    // head.
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(c));
    ShownUnits::Remove(c);
    ShownUnits::Remove(b);
    ShownUnits::SetStepsAsideWhenCovered(a, false);
    ShownUnits::Add(b);
    // Now a is unmarked and keeps the head although b covers it.
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(a)) << "unmarked, the earliest shown is the head again";
    // The mark on b has survived its removal and its second Add.
    EXPECT_TRUE(ShownUnits::StepsAsideWhenCovered(b));
    EXPECT_FALSE(ShownUnits::StepsAsideWhenCovered(a));
}

} // namespace
