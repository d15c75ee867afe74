/*
 * Checks how a pair of bodies compares, hashes and finds its members, and how CollisionPair keeps
 * contact data per side. The bodies come from the fixture and are rebuilt for each test: hero and
 * plank share one tag and differ in another, stranger has none, so lookups can hit, tie or miss.
 * Nothing here scripts a contact or runs a step.
 */
#include "game/level/PhysicalSystem/InteractionPair.h"

#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <unordered_set>

using namespace Tumblix::Testing;

namespace {

struct InteractionPairTest : PhysicalSystemFixture {
    BodyRig hero = MakeBody("hero", {Tag::Zubbo, Tag::Destructible});
    BodyRig plank = MakeBody("plank", {Tag::Wood, Tag::Destructible});
    BodyRig stranger = MakeBody("stranger");
};

TEST_F(InteractionPairTest, PairsAreEqualAndHashAlikeInEitherOrder) {
    InteractionPair ab(hero.body, plank.body), ba(plank.body, hero.body), ac(hero.body, stranger.body);
    EXPECT_EQ(ab, ba);
    EXPECT_EQ(ab.Hash(), ba.Hash());
    EXPECT_FALSE(ab == ac);
    // The set refuses ba just when hash and equality both ignore the order, so this covers the two
    // working together.
    std::unordered_set<InteractionPair, InteractionPair::Hasher> set{ab};
    EXPECT_FALSE(set.insert(ba).second);
}

TEST_F(InteractionPairTest, MembersAreFoundAndStrangersAreNot) {
    InteractionPair pair(hero.body, plank.body);
    EXPECT_TRUE(pair.IsMember(hero.body));
    EXPECT_TRUE(pair.IsMember(plank.body));
    EXPECT_FALSE(pair.IsMember(stranger.body));
    EXPECT_FALSE(pair.IsMember(nullptr));
    EXPECT_EQ(pair.GetTheOtherMember(hero.body), plank.body);
    EXPECT_EQ(pair.GetTheOtherMember(plank.body), hero.body);
    EXPECT_EQ(pair.GetTheOtherMember(stranger.body), nullptr);
}

TEST_F(InteractionPairTest, TaggedMemberLookupPrefersTheFirstBody) {
    InteractionPair pair(hero.body, plank.body);
    EXPECT_EQ(pair.GetBodyWithTag(Tag::Destructible), hero.body) << "both carry it";
    EXPECT_EQ(pair.GetBodyWithTag(Tag::Wood), plank.body);
    EXPECT_EQ(pair.GetBodyWithTag(Tag::Metal), nullptr);
    EXPECT_EQ(pair.GetBodyWithAnyTag({Tag::Metal, Tag::Wood}), plank.body);
    EXPECT_EQ(pair.GetBodyWithAnyTag({}), nullptr);
}

TEST_F(InteractionPairTest, CollisionPairGivesEachMemberItsOwnInfo) {
    CollisionPair pair(hero.body, plank.body);
    // Unequal values, 1 and 2, make a lookup that returned the wrong side show up.
    pair.bodyInfo.impulse = 1;
    pair.otherBodyInfo.impulse = 2;
    EXPECT_EQ(pair.GetInfo(hero.body)->impulse, 1);
    EXPECT_EQ(pair.GetInfo(plank.body)->impulse, 2);
    EXPECT_EQ(pair.GetInfo(stranger.body), nullptr);
}

TEST_F(InteractionPairTest, ADestroyedMemberReadsAsNone) {
    InteractionPair pair(hero.body, plank.body);
    // Destruction takes effect at once, so no step is needed. The rig's raw plank.body must not be
    // used from here on, whereas the pair reads its lost member as null.
    Orvo::DestroyImmediate(*plank.root);
    EXPECT_EQ(pair.GetTheOtherMember(hero.body), nullptr);
    EXPECT_EQ(pair.GetBodyWithTag(Tag::Destructible), hero.body);
}

} // namespace
