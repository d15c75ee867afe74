/*
 * Drives the contact tracker without a physics world, feeding it made-up pairs of collider slots
 * and reading back which pairs began and ended. A step is always clear, observe, finish: finishing
 * compares what was seen with the pairs already live, and asks the caller whether an unseen pair
 * is at rest. Live pairs therefore carry over between steps, while observations do not.
 */
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace Orvo;

namespace {

// Runs one step of observations and notes what began and ended, as "a-b" with the smaller slot first.
struct Tracked {
    ContactTracker tracker;
    std::vector<std::uint32_t> resting; // slots whose objects are asleep or static
    // Both lists cover the latest Step alone; beginTags runs parallel to begins, one list of tags
    // for each pair begun.
    std::vector<std::string> begins, ends;
    std::vector<std::vector<std::uint32_t>> beginTags;

    static std::string Name(const ContactTracker::Pair& p) {
        return std::to_string(p.a) + "-" + std::to_string(p.b);
    }
    bool Resting(std::uint32_t s) const {
        return std::find(resting.begin(), resting.end(), s) != resting.end();
    }

    void Step(std::vector<std::array<std::uint32_t, 3>> seen) { // a, b, tag
        begins.clear();
        ends.clear();
        beginTags.clear();
        // Drops the last step's observations but leaves the live pairs, which is why a pair seen
        // twice running does not begin again.
        tracker.Clear();
        for (auto [a, b, tag] : seen)
            tracker.Observe(a, b, false, tag);
        // An unseen pair survives just when both its sides rest; a single waking side is enough to
        // end it.
        tracker.Finish([&](const ContactTracker::Pair& p) { return Resting(p.a) && Resting(p.b); },
                       [&](const ContactTracker::Pair& p, const ContactTracker::Observation* first,
                           const ContactTracker::Observation* last) {
                           begins.push_back(Name(p));
                           std::vector<std::uint32_t> tags;
                           // The observations of a pair arrive as a half-open range, with last one
                           // past the end.
                           for (auto* o = first; o != last; ++o)
                               tags.push_back(o->tag);
                           beginTags.push_back(tags);
                       },
                       [&](const ContactTracker::Pair& p) { ends.push_back(Name(p)); });
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST(ContactTracker, PairsBeginOnceAndEndWhenNoLongerSeen) {
    Tracked t;
    // 7-3 and 3-7 fold into one pair named 3-7, which keeps both tags, 0 and 1.
    t.Step({{7, 3, 0}, {3, 7, 1}, {1, 2, 2}});
    EXPECT_EQ(t.begins, (Names{"1-2", "3-7"})) << "in key order, either side order one pair";
    EXPECT_EQ(t.beginTags[1], (std::vector<std::uint32_t>{0, 1}))
        << "every observation of the pair, in order";
    t.Step({{3, 7, 0}, {1, 2, 1}});
    EXPECT_TRUE(t.begins.empty());
    EXPECT_TRUE(t.ends.empty());
    t.Step({{1, 2, 0}, {4, 5, 1}});
    EXPECT_EQ(t.begins, (Names{"4-5"}));
    EXPECT_EQ(t.ends, (Names{"3-7"}));
    // Key takes the sides in either order, so 2, 1 finds the pair observed as 1, 2.
    EXPECT_TRUE(t.tracker.IsLive(ContactTracker::Key(2, 1)));
    EXPECT_FALSE(t.tracker.IsLive(ContactTracker::Key(3, 7)));
    // 1-2 and 4-5 are live, both observed with the flag false.
    EXPECT_EQ(t.tracker.Count(false), 2u);
}

TEST(ContactTracker, PairsAtRestCarryOnUnobservedUntilASideWakes) {
    Tracked t;
    t.Step({{1, 2, 0}, {2, 3, 0}});
    t.resting = {1, 2}; // 3 stays awake
    // Nothing is observed: 1-2 has both sides resting and stays, 2-3 has 3 awake and ends.
    t.Step({});
    EXPECT_EQ(t.ends, (Names{"2-3"})) << "an awake side must be seen to carry on";
    EXPECT_TRUE(t.tracker.IsLive(ContactTracker::Key(1, 2)));
    t.Step({});
    EXPECT_TRUE(t.ends.empty());
    t.resting = {2};
    t.Step({});
    EXPECT_EQ(t.ends, (Names{"1-2"})) << "woken and not touching";
}

TEST(ContactTracker, EndingPairsOfCollidersTakesThemOutAtOnce) {
    Tracked t;
    t.Step({{1, 2, 0}, {2, 3, 0}, {4, 5, 0}});
    // Slot 9 belongs to no pair and so ends nothing, while slot 2 ends both of its pairs.
    std::vector<std::uint32_t> gone = {2, 9};
    Names ended;
    t.tracker.EndPairsOf(gone, [&](const ContactTracker::Pair& p) { ended.push_back(Tracked::Name(p)); });
    EXPECT_EQ(ended, (Names{"1-2", "2-3"}));
    // 4-5 was untouched by the removal and stays live, so it does not begin a second time.
    t.Step({{1, 2, 0}, {4, 5, 0}});
    EXPECT_EQ(t.begins, (Names{"1-2"})) << "seen again later it begins afresh";
    ended.clear();
    t.tracker.EndPairsWhere([](const ContactTracker::Pair& p) { return p.a == 4; },
                            [&](const ContactTracker::Pair& p) { ended.push_back(Tracked::Name(p)); });
    EXPECT_EQ(ended, (Names{"4-5"}));
    // What is left is 1-2, begun again in the step above.
    EXPECT_EQ(t.tracker.Live().size(), 1u);
}
