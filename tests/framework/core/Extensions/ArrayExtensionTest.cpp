/*
 * Exercises list and array helpers: adding without duplicates, comparing, resizing, filling,
 * iterating, random picking and removal by index. Some helpers change the given array and some
 * return a new one, and the tests check which. Out-of-range indexes, absent arrays and empty lists
 * mostly have a defined result instead of an exception. Random helpers accept a factory for their
 * draws, which makes exact results testable; without one they draw from the engine's generator.
 */
#include "framework/core/Extensions/ArrayExtension.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {
// Stands in for an engine handle: a destroyed one reads as null and equals only other null handles.
struct Handle {
    int id = 0; // 0: no object or destroyed
    friend bool operator==(const Handle& a, const Handle& b) { return a.id == b.id; }
    friend bool operator==(const Handle& h, std::nullptr_t) { return h.id == 0; }
};
} // namespace

TEST(ArrayExtension, ExclusiveAddsAndInsertsSkipPresentElements) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    EXPECT_TRUE(ArrayExtension::AddExclusive(list, 3));
    // Each element is checked against the list as it grows: 3 is present, the first 4 goes in, the
    // second 4 is then a duplicate, and 5 is added.
    ArrayExtension::AddRangeExclusive(list, std::vector<int>{3, 4, 4, 5});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    // Indexes outside the list are clamped: 99 appends the 6 and -3 puts the 0 in front. That
    // shifts the rest, so inserting 10 at index 2 places it after the 1. The last call finds 4
    // present and changes nothing.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 99, 6));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, -3, 0));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 2, 10));
    EXPECT_FALSE(ArrayExtension::InsertExclusive(list, 0, 4));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 10, 2, 3, 4, 5, 6}));
}

TEST(ArrayExtension, ContainsAndEqualUseEngineEquality) {
    std::vector<Handle> handles{{1}, {2}};
    const std::vector<Handle>* absent = nullptr;
    EXPECT_TRUE(ArrayExtension::ArrayContains(handles, Handle{2}));
    EXPECT_FALSE(ArrayExtension::ArrayContains(handles, Handle{3}));
    EXPECT_FALSE(ArrayExtension::ArrayContains(absent, Handle{1}));
    // An empty value is never contained, even in a list holding destroyed handles.
    std::vector<Handle> withDestroyed{{0}, {1}};
    EXPECT_FALSE(ArrayExtension::ArrayContains(withDestroyed, Handle{0}));
    std::vector<std::shared_ptr<int>> pointers{nullptr};
    EXPECT_FALSE(ArrayExtension::ArrayContains(pointers, std::shared_ptr<int>()));

    // A destroyed entry of the first array matches anything; a live one must be equal.
    EXPECT_TRUE(ArrayExtension::ArrayEqual(std::vector<Handle>{{0}, {2}}, std::vector<Handle>{{7}, {2}}));
    // The same arrays as above with the sides swapped. Only empty entries of the first array match
    // anything, so the order of the arguments matters.
    EXPECT_FALSE(ArrayExtension::ArrayEqual(std::vector<Handle>{{7}, {2}}, std::vector<Handle>{{0}, {2}}));
    EXPECT_FALSE(ArrayExtension::ArrayEqual(handles, std::vector<Handle>{{1}}));
    EXPECT_FALSE(ArrayExtension::ArrayEqual(absent, &handles));
    EXPECT_TRUE(ArrayExtension::ArrayEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    // A zero int is an ordinary value, not an empty one, and must not match everything as a
    // destroyed handle does.
    EXPECT_FALSE(ArrayExtension::ArrayEqual(std::vector<int>{0}, std::vector<int>{1}));
}

TEST(ArrayExtension, DiffKeepsEachSidesOrderAndDuplicates) {
    // Elements missing from the other side are kept, first from the left, then from the right: 1
    // and 3 occur in both and drop out, leaving 2, 2 and then 4, 4.
    EXPECT_EQ(ArrayExtension::Diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4, 4, 1}),
              (std::vector<int>{2, 2, 4, 4}));
    EXPECT_TRUE(ArrayExtension::Diff(std::vector<int>{1}, std::vector<int>{1}).empty());
}

// The last argument allows an array longer than asked for. With true, three elements satisfy a
// length of 2; with false the length must match exactly.
TEST(ArrayExtension, EnsureLengthKeepsOrReplacesTheArray) {
    std::vector<int> array{1, 2, 3};
    EXPECT_EQ(ArrayExtension::EnsureLength(array, 2, true), (std::vector<int>{1, 2, 3}));
    // An array that already fits is returned itself, not as a copy, hence the comparison of
    // addresses.
    EXPECT_EQ(&ArrayExtension::EnsureLength(array, 3, false), &array);
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3}));
    // A replacement starts from default values: the old 1, 2, 3 are not carried over. The next
    // call asks for more than there is, so the array is replaced even with true.
    EXPECT_EQ(ArrayExtension::EnsureLength(array, 2, false), (std::vector<int>{0, 0}));
    EXPECT_EQ(ArrayExtension::EnsureLength(array, 4, true), (std::vector<int>{0, 0, 0, 0}));
}

// The filler may be a value, a function without arguments called once per element, or a function
// of the index. Which form applies depends on how the function can be called.
TEST(ArrayExtension, FillWithAndInitWithTheirThreeForms) {
    std::vector<int> array(3);
    EXPECT_EQ(ArrayExtension::FillWith(array, 7), (std::vector<int>{7, 7, 7}));
    int next = 0;
    EXPECT_EQ(ArrayExtension::FillWith(array, [&] { return ++next; }), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayExtension::FillWith(array, [](int i) { return i * 10; }), (std::vector<int>{0, 10, 20}));

    std::vector<std::vector<std::string>> grid(2, std::vector<std::string>(3));
    std::string visits;
    // The first index picks the inner vector and the second the position in it. The recorded
    // visits fix the call order, which matters to a filler that keeps state between calls.
    ArrayExtension::FillWith(grid, [&](int i, int j) {
        visits += std::to_string(i) + std::to_string(j) + " ";
        return std::to_string(i * 10 + j);
    });
    // The second index in the outer loop.
    EXPECT_EQ(visits, "00 10 01 11 02 12 ");
    EXPECT_EQ(grid[1][2], "12");
    ArrayExtension::FillWith(grid, std::string("x"));
    EXPECT_EQ(grid[0][1], "x");

    std::vector<int> list{9, 9};
    // Unlike FillWith, InitWith also sets the size: two elements become three here, then four, and
    // a count of 0 empties the list.
    EXPECT_EQ(ArrayExtension::InitWith(list, 5, 3), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(ArrayExtension::InitWith(
                  list, [](int i) { return i; }, 4),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ArrayExtension::InitWith(
                  list, [] { return 1; }, 0),
              std::vector<int>{});
}

TEST(ArrayExtension, ForEachStopsAfterTheFirstBreak) {
    std::vector<int> values{1, 2, 3, 4};
    std::vector<int> seen;
    // Returning true stops the loop, but only after that element has been handled, so 2 is still
    // recorded.
    ArrayExtension::ForEach(values, [&](int v) {
        seen.push_back(v);
        return v == 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // An empty std::function throws when called, so ForEach has to notice it and do nothing.
    std::function<bool(int)> none;
    ArrayExtension::ForEach(values, none);
    EXPECT_EQ(ArrayExtension::FirstObject(values), 1);
    EXPECT_EQ(ArrayExtension::LastObject(values), 4);
    EXPECT_EQ(ArrayExtension::LastObject(std::vector<int>{}), 0);
}

TEST(ArrayExtension, RandomPicksUseTheFactory) {
    std::vector<std::string> list{"a", "b", "c"};
    // The upper bound given to the factory is exclusive: for three elements max is 3, and max - 1
    // picks the last.
    EXPECT_EQ(ArrayExtension::RandomObject(list, [](int, int max) { return max - 1; }), "c");
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<std::string>{}), "");
    // A fixed seed makes the hundred draws repeatable, so the check that every element turns up
    // cannot fail by chance.
    Orvo::Random::InitState(3);
    std::set<std::string> picked;
    for (int i = 0; i < 100; ++i)
        picked.insert(ArrayExtension::RandomObject(list));
    EXPECT_EQ(picked.size(), 3u);

    // The factory's draws drive the swaps: always 0 moves the head to the back each step.
    std::vector<int> order{0, 1, 2, 3};
    // Swaps run from the last index down: 0 1 2 3 becomes 3 1 2 0, then 2 1 3 0, then 1 2 3 0.
    ArrayExtension::Shuffle(order, [](int, int) { return 0; });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    ArrayExtension::Shuffle(shuffled);
    // Comparing as multisets ignores the order but catches a lost or doubled element.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

// A count of 0 or less still picks one element, and a count above the size is cut to the size, so
// 9 gives 5. An empty source gives an empty result whatever the count.
TEST(ArrayExtension, RandomObjectsTakesOneForNonPositiveCountsAndAtMostAll) {
    std::vector<int> five{1, 2, 3, 4, 5};
    EXPECT_EQ(ArrayExtension::RandomObjects(five, 0).size(), 1u);
    EXPECT_EQ(ArrayExtension::RandomObjects(five, -2).size(), 1u);
    EXPECT_EQ(ArrayExtension::RandomObjects(five, 3).size(), 3u);
    auto all = ArrayExtension::RandomObjects(five, 9);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), std::set<int>(five.begin(), five.end()));
    // Together with the equal sets, a size of 5 means each element was taken exactly once.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_TRUE(ArrayExtension::RandomObjects(std::vector<int>{}, 3).empty());
    // Asking for all elements must still mix them; returning the source unchanged would leave a
    // single order in this set.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i)
        orders.insert(ArrayExtension::RandomObjects(five, 5));
    EXPECT_GT(orders.size(), 1u);
}

// The source is never changed. An index just past the end or below zero removes nothing and gives
// an equal copy.
TEST(ArrayExtension, RemoveAtGivesAShorterCopy) {
    std::vector<int> array{1, 2, 3};
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 3), array);
    EXPECT_EQ(ArrayExtension::RemoveAt(array, -1), array);
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3}));
}
