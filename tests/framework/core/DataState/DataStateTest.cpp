/*
 * Exercises the tree that holds typed values under dotted paths and tells listeners about changes.
 * Each part of a path is a node, and a node may hold a value and a deeper node under the same
 * name. The tests set, read and remove values along such paths, then check which listeners hear a
 * Set, in what order they are removed, and how groups collect them.
 */
#include "framework/core/DataState/DataState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Modules::General;

namespace {

// Records each change as an old and new pair. The callback captures this, so the object must stay
// in place for as long as the state may call it. The casts throw for anything but int, so use it
// on int paths only.
struct Heard {
    std::vector<std::pair<int, int>> changes;
    DataState::UpdateCallback Callback() {
        return [this](const DataValue& oldValue, const DataValue& newValue) {
            changes.emplace_back(std::any_cast<int>(oldValue), std::any_cast<int>(newValue));
        };
    }
};

} // namespace

TEST(DataState, ANodeOnTheWayIsNoValue) {
    DataState state;
    state.Set("a.b", 1);
    int value = -1;
    EXPECT_TRUE(state.TryGet("a.b", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(state.TryGet("a", value));
    // A failed TryGet still writes its output: the -1 is replaced by the default 0.
    EXPECT_EQ(value, 0);
    EXPECT_NE(state.Root().GetLeaf("a"), nullptr);
    EXPECT_EQ(state.Root().GetLeaf("a")->Parent(), &state.Root());
}

TEST(DataState, AValueAndANodeOfOneNameCoexistAndGoTogether) {
    DataState state;
    state.Set("a", 5);
    state.Set("a.b", 6);
    EXPECT_EQ(state.Get<int>("a"), 5);
    EXPECT_EQ(state.Get<int>("a.b"), 6);

    // With a value present, Remove takes the value and the node of that name, so everything below
    // "a" is lost too.
    state.Remove("a");
    int value = 0;
    EXPECT_FALSE(state.TryGet("a", value));
    EXPECT_FALSE(state.TryGet("a.b", value));
    EXPECT_EQ(state.Root().GetLeaf("a"), nullptr);

    // Without a value of that name, the node stays.
    state.Set("a.b", 6);
    state.Remove("a");
    EXPECT_TRUE(state.TryGet("a.b", value));
    // Missing nodes end quietly.
    state.Remove("x.y.z");
}

TEST(DataState, EmptySegmentsAreNames) {
    DataState state;
    // Splits into "a", an empty name and "b", a different path from "a.b", which therefore still
    // reads as the default 0.
    state.Set("a..b", 3);
    EXPECT_EQ(state.Get<int>("a..b"), 3);
    EXPECT_EQ(state.Get<int>("a.b"), 0);
    ASSERT_NE(state.Root().GetLeaf("a"), nullptr);
    EXPECT_NE(state.Root().GetLeaf("a")->GetLeaf(""), nullptr);
}

// The first Set fixes the type of the path. Reading or writing a float afterwards throws, even
// though int and float convert in C++, and the listener count stays at the one valid Set.
TEST(DataState, AnotherTypeIsAnInvalidCastAndChangesNothing) {
    DataState state;
    Heard heard;
    state.AddListener("n", heard.Callback());
    state.Set("n", 4);
    float asFloat = 0;
    EXPECT_THROW(state.TryGet("n", asFloat), InvalidCastException);
    EXPECT_THROW(state.Set("n", 2.5f), InvalidCastException);
    EXPECT_EQ(state.Get<int>("n"), 4);
    EXPECT_EQ(heard.changes.size(), 1u);
}

TEST(DataState, ListenersHearEverySetOfTheirExactPathOnly) {
    DataState state;
    Heard x, xy;
    state.AddListener("x", x.Callback());
    state.AddListener("x.y", xy.Callback());
    state.Set("x", 1);
    // Setting an equal value still notifies, hence the pair {1, 1}. A Set on "x.y" does not reach
    // the listener of "x".
    state.Set("x", 1);
    state.Set("x.y", 2);
    EXPECT_EQ(x.changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(xy.changes, (std::vector<std::pair<int, int>>{{0, 2}}));

    state.Remove("x");
    EXPECT_EQ(x.changes.size(), 2u); // removal is silent
}

// RemoveListener takes only a path, so it cannot pick a certain callback: it drops one, the
// earliest added. A path without listeners is accepted.
TEST(DataState, RemovingAListenerRemovesTheOldestOfThatPath) {
    DataState state;
    std::vector<std::string> calls;
    state.AddListener("p", [&](const DataValue&, const DataValue&) { calls.push_back("first"); });
    state.AddListener("p", [&](const DataValue&, const DataValue&) { calls.push_back("second"); });
    state.RemoveListener("p");
    state.RemoveListener("nothing");
    state.Set("p", 1);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(DataState, AListenerAddedDuringASetHearsOnlyTheNextOne) {
    DataState state;
    int late = 0;
    // Every Set adds one more inner listener. The first Set adds one that stays silent; the second
    // runs it, giving 1, and adds another that is not yet called.
    state.AddListener("p", [&](const DataValue&, const DataValue&) {
        state.AddListener("p", [&](const DataValue&, const DataValue&) { ++late; });
    });
    state.Set("p", 1);
    EXPECT_EQ(late, 0);
    state.Set("p", 2);
    EXPECT_EQ(late, 1);
}

TEST(DataState, StoppingAGroupRemovesOnlyItsListeners) {
    DataState state;
    int inDefault = 0, inMenu = 0;
    state.AddListener("p", [&](const DataValue&, const DataValue&) { ++inDefault; });
    // Listeners added from here on belong to "menu"; the one added before keeps its earlier group
    // and survives the Stop.
    state.Listen("menu");
    state.AddListener("p", [&](const DataValue&, const DataValue&) { ++inMenu; });
    EXPECT_EQ(state.GetListeners("p").size(), 2u);
    EXPECT_EQ(state.GetListeners("p")[1].GroupName, "menu");
    state.Stop("menu");
    state.Set("p", 1);
    EXPECT_EQ(inDefault, 1);
    EXPECT_EQ(inMenu, 0);
}
