/*
 * Checks how a pair of colliding bodies picks its results from a table. An entry has two lists of
 * tag conditions; it applies when one body meets a condition of the first list and the other body
 * one of the second, whichever way round they come. A table returns the matching entries in their
 * own order, and a table with a default returns that when nothing matches. The named entry type
 * makes the chosen results easy to compare.
 */
#include "game/level/InteractionResults/CollisionResultContainer.h"

#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <string>

using namespace Tumblix::Testing;
using Tumblix::Level::CollisionResultContainer;
using Tumblix::Level::CollisionResultContainerWithDefaultValue;
using Tumblix::Level::InteractionResultBase;

namespace {

struct NamedResult : InteractionResultBase {
    std::string name;
    // The inherited tag lists are named along with the new field, so that all three are read from
    // JSON.
    ORVO_JSON_FIELDS(NamedResult, bodyTags, otherBodyTags, name)
};

// The outer vectors are alternatives, of which one is enough; the tags inside one alternative are
// needed together.
NamedResult Entry(std::string name, std::vector<std::vector<Tag>> body, std::vector<std::vector<Tag>> other) {
    NamedResult r;
    r.name = std::move(name);
    for (auto& tags : body)
        r.bodyTags.push_back({tags});
    for (auto& tags : other)
        r.otherBodyTags.push_back({tags});
    return r;
}

std::vector<std::string> Names(const std::vector<NamedResult>& results) {
    std::vector<std::string> names;
    for (const auto& r : results)
        names.push_back(r.name);
    return names;
}

struct CollisionResultContainerTest : PhysicalSystemFixture {
    BodyRig hero = MakeBody("hero", {Tag::Zubbo});
    BodyRig wood = MakeBody("wood", {Tag::Wood, Tag::Destructible});
    BodyRig metal = MakeBody("metal", {Tag::Metal});
};

TEST_F(CollisionResultContainerTest, AnEntryAppliesInEitherOrderWithItsListsMetByDifferentBodies) {
    NamedResult e = Entry("hit", {{Tag::Zubbo}}, {{Tag::Wood}, {Tag::Metal}});
    EXPECT_TRUE(e.DoesPairMeetConditions(hero.body, wood.body));
    EXPECT_TRUE(e.DoesPairMeetConditions(metal.body, hero.body));
    EXPECT_TRUE(e.DoesPairMeetConditions(hero.body, metal.body));
    // Wood and metal both belong to the second list, so no body is left to meet the Zubbo
    // condition.
    EXPECT_FALSE(e.DoesPairMeetConditions(wood.body, metal.body));
    EXPECT_FALSE(e.DoesPairMeetConditions(hero.body, hero.body)) << "no Wood or Metal on either side";
}

TEST_F(CollisionResultContainerTest, ConditionsNeedEveryTagAndAnEmptyOneIsMetByAll) {
    using Condition = InteractionResultBase::Condition;
    // The hero has Zubbo but not Destructible: one tag out of two is not enough.
    EXPECT_FALSE((Condition{{Tag::Zubbo, Tag::Destructible}}.IsMet(hero.body)));
    EXPECT_TRUE((Condition{{Tag::Wood, Tag::Destructible}}.IsMet(wood.body)));
    EXPECT_TRUE(Condition{}.IsMet(metal.body));
    // A list holding one empty condition accepts any body, while a list with no conditions, as in
    // the next check, accepts none.
    EXPECT_TRUE(Entry("any", {{}}, {{}}).DoesPairMeetConditions(wood.body, metal.body));
    EXPECT_FALSE(Entry("none", {}, {{}}).DoesPairMeetConditions(wood.body, metal.body))
        << "an empty list can never be met";
}

TEST_F(CollisionResultContainerTest, TablesReturnEveryMatchInOrderAndTheDefaultOnlyAlone) {
    CollisionResultContainerWithDefaultValue<NamedResult> table;
    table.info = {Entry("heroWood", {{Tag::Zubbo}}, {{Tag::Wood}}), Entry("metal", {{Tag::Metal}}, {{}}),
                  Entry("heroAny", {{Tag::Zubbo}}, {{}})};
    table.defaultInfo = Entry("default", {{Tag::Ice}}, {{Tag::Ice}});
    // Both hero entries match and keep the table's order; the metal entry between them is skipped
    // and the default is not added.
    EXPECT_EQ(Names(table.Get(wood.body, hero.body)), (std::vector<std::string>{"heroWood", "heroAny"}));
    // Two wood bodies match none of the three entries. The default comes back although it asks for
    // Ice on both sides.
    EXPECT_EQ(Names(table.Get(wood.body, wood.body)), std::vector<std::string>{"default"})
        << "the default's own conditions are not tested";

    const CollisionResultContainer<NamedResult>& plain = table;
    EXPECT_EQ(Names(plain.Get(metal.body, hero.body)), (std::vector<std::string>{"metal", "heroAny"}))
        << "Get is virtual";
    CollisionResultContainer<NamedResult> noDefault;
    noDefault.info = table.info;
    // Without a default, a pair that matches nothing gives an empty list, so callers have to allow
    // for that.
    EXPECT_TRUE(noDefault.Get(wood.body, wood.body).empty());

    CollisionResultContainerWithDefaultValue<NamedResult> empty;
    empty.defaultInfo.name = "fallback";
    EXPECT_EQ(Names(empty.Get(hero.body, metal.body)), std::vector<std::string>{"fallback"});
}

TEST_F(CollisionResultContainerTest, TablesReadFromTheirAuthoredFormWithTagNumbers) {
    auto table = Orvo::FromJsonText<CollisionResultContainerWithDefaultValue<NamedResult>>(R"({
        "info": [{"bodyTags": [{"tags": [100]}], "otherBodyTags": [{"tags": [1]}, {"tags": [3]}], "name": "hit"}],
        "defaultInfo": {"name": "fallback"}})");
    ASSERT_EQ(table.info.size(), 1u);
    EXPECT_EQ(table.info[0].otherBodyTags[1].tags, std::vector<Tag>{Tag::Metal});
    // Zubbo is written as 100, Wood as 1 and Metal as 3. The pair matches through the second
    // alternative, with the hero given second.
    EXPECT_EQ(Names(table.Get(metal.body, hero.body)), std::vector<std::string>{"hit"});
    // The default was authored without tag lists, so both may be left out.
    EXPECT_EQ(Names(table.Get(metal.body, wood.body)), std::vector<std::string>{"fallback"});
    // A number where the list belongs is reported as an error and not read as an empty table.
    EXPECT_THROW(Orvo::FromJsonText<CollisionResultContainer<NamedResult>>(R"({"info": 5})"),
                 Orvo::JsonError);
}

} // namespace
