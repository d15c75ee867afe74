#include "game/runtime/Units/ShownUnits.h"

#include "tests/game/runtime/RuntimeFixture.h"

namespace {

using Core::ShownUnits;

struct Probe : Orvo::Behaviour {};

struct ShownUnitsTest : Core::Testing::RuntimeFixture {
    Probe& a = engine.CreateObject("A").AddComponent<Probe>();
    Probe& b = engine.CreateObject("B").AddComponent<Probe>();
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
    Orvo::DestroyImmediate(a.sceneObject());
    EXPECT_FALSE(ShownUnits::IsLastShownUnit(b));
    EXPECT_EQ(ShownUnits::Units().size(), 2u);
}

} // namespace
