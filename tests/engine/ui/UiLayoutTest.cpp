/*
 * Checks where layout components put children and when a canvas lays itself out. The first tests
 * call UiLayout::Rebuild by hand and compare child edges, measured from the parent's upper-left
 * corner with y downwards, against exact numbers. The last one lets frames do the work through
 * Step and watches the canvas's count of layout passes, with a rebuild by hand to show that
 * nothing was left to move.
 */
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiLabel.h"

#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <utility>
#include <vector>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiLayoutTest : UiFixture {
    // Left edge from the parent's left and top edge from the parent's top, of each child.
    std::vector<Vector2> Edges(UiRect& parent) {
        // A local position is the child's pivot seen from the parent's, and each rect is relative
        // to its own pivot, so the two are added before the parent's edge is taken off. With
        // centred pivots, a 50x50 child at (-180, 60) in a 430x180 parent gives x = -180 - 25 +
        // 215 = 10 and y = 90 - (60 - 25 + 50) = 5.
        std::vector<Vector2> out;
        Rect p = parent.rect();
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            UiRect* c = parent.transform().GetChild(i).GetComponent<UiRect>();
            Vector3 local = c->transform().localPosition();
            Rect r = c->rect();
            out.emplace_back(local.x + r.x - p.x, (p.y + p.height) - (local.y + r.y + r.height));
        }
        return out;
    }
};

TEST_F(UiLayoutTest, LinearLayoutsPlaceChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        bool vertical;
        UiAlignment alignment;
        std::vector<Vector2> edges;
    };
    // Three 50-unit children and two 10-unit gaps take 170 units. Across the 430-unit row, 10
    // padding at each side leaves 410, so centring starts at 10 + (410 - 170) / 2 = 130 and right
    // alignment at 430 - 10 - 170 = 250. Down the column, 170 is exactly the height left by the
    // padding, so only x can differ between the vertical cases.
    const Case cases[] = {
        {false, UiAlignment::UpperLeft, {{10, 5}, {70, 5}, {130, 5}}},
        {false, UiAlignment::MiddleCenter, {{130, 65}, {190, 65}, {250, 65}}},
        {false, UiAlignment::LowerRight, {{250, 125}, {310, 125}, {370, 125}}},
        {true, UiAlignment::UpperLeft, {{10, 5}, {10, 65}, {10, 125}}},
        {true, UiAlignment::UpperRight, {{370, 5}, {370, 65}, {370, 125}}},
    };
    for (const Case& c : cases) {
        UiRect& parent = MakeRect("Row", nullptr, {}, {430, 180});
        // One branch is cast to the base because the conditional operator finds no common type for
        // pointers to two different derived classes.
        UiLinearLayout* layout =
            c.vertical ? static_cast<UiLinearLayout*>(&parent.sceneObject().AddComponent<UiVerticalLayout>())
                       : &parent.sceneObject().AddComponent<UiHorizontalLayout>();
        layout->padding = {10, 10, 5, 5};
        layout->spacing = 10;
        layout->childAlignment = c.alignment;
        for (int i = 0; i < 3; ++i)
            MakeRect("Child", &parent.transform(), {}, {50, 50});
        UiLayout::Rebuild(parent.transform());
        EXPECT_EQ(Edges(parent), c.edges) << static_cast<int>(c.alignment);
        DestroyImmediate(parent.sceneObject());
    }
}

TEST_F(UiLayoutTest, ControlledChildrenExpandToFillTheRow) {
    UiRect& parent = MakeRect("Row", nullptr, {}, {320, 100});
    auto& layout = parent.sceneObject().AddComponent<UiHorizontalLayout>();
    layout.childControlWidth = layout.childControlHeight = true;
    layout.childForceExpandWidth = layout.childForceExpandHeight = true;
    layout.spacing = 20;
    UiRect& a = MakeRect("A", &parent.transform());
    UiRect& b = MakeRect("B", &parent.transform());
    auto& element = b.sceneObject().AddComponent<UiLayoutElement>();
    element.preferredWidth = 160;
    // 300 to share: A prefers nothing, B 160; the 140 left over goes half to each, the same every frame.
    for (int frame = 0; frame < 3; ++frame) {
        // Sizes given by one pass must not feed the next as preferences, or the shares would drift
        // between rebuilds. B's left edge is A's 70 plus the 20 spacing.
        UiLayout::Rebuild(parent.transform());
        EXPECT_EQ(a.size(), Vector2(70, 100));
        EXPECT_EQ(b.size(), Vector2(230, 100));
        EXPECT_EQ(Edges(parent), (std::vector<Vector2>{{0, 0}, {90, 0}}));
    }
}

TEST_F(UiLayoutTest, GridFillsRowsFromTheUpperLeftAndFitterSizesTheContent) {
    UiRect& content = MakeRect("Content", nullptr, {}, {0, 0});
    auto& grid = content.sceneObject().AddComponent<UiGridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {5, 5, 5, 5};
    // The column count is fixed, since the content starts with no width from which one could be
    // worked out.
    grid.constraint = UiGridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& fitter = content.sceneObject().AddComponent<UiSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = UiFitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
        MakeRect("Cell", &content.transform());
    UiLayout::Rebuild(content.transform());
    // The content grows to 330 by 130, and the edges below are measured from that final size, so
    // the cells have to be placed to suit it. Columns step by 110 and rows by 70.
    EXPECT_EQ(content.size(), Vector2(5 + 3 * 100 + 2 * 10 + 5, 5 + 2 * 50 + 20 + 5));
    EXPECT_EQ(Edges(content), (std::vector<Vector2>{{5, 5}, {115, 5}, {225, 5}, {5, 75}, {115, 75}}));
    EXPECT_EQ(grid.ColumnCount(), 3);
}

// The frames lay a canvas out only when something its layout reads changed: after each change below the
// next frame has laid it out (a rebuild by hand then moves nothing), and frames with no change lay nothing
// out.
TEST_F(UiLayoutTest, FramesLayOutOnlyAfterSomethingChanged) {
    UiRect& row = MakeRect("Row", nullptr, {}, {600, 100});
    auto& layout = row.sceneObject().AddComponent<UiHorizontalLayout>();
    layout.childControlWidth = true;
    layout.spacing = 10;
    layout.childAlignment = UiAlignment::MiddleCenter;
    UiRect& a = MakeRect("A", &row.transform());
    auto& element = a.sceneObject().AddComponent<UiLayoutElement>();
    element.preferredWidth = 100;
    UiRect& b = MakeRect("B", &row.transform());
    auto& label = b.sceneObject().AddComponent<UiLabel>();
    label.SetText("Hi");
    UiRect& c = MakeRect("C", &row.transform());
    c.sceneObject().AddComponent<UiLayoutElement>().preferredWidth = 50;
    auto places = [&] {
        std::vector<std::pair<Vector3, Vector2>> out;
        for (int i = 0; i < row.transform().childCount(); ++i) {
            Transform& t = row.transform().GetChild(i);
            out.emplace_back(t.localPosition(), t.GetComponent<UiRect>()->size());
        }
        return out;
    };

    // Lets the first layout settle before the count is taken as the baseline.
    Step(0.02, 3);
    std::uint64_t passes = canvas->layoutPasses();
    EXPECT_GT(passes, 0u);
    Step(0.02, 5);
    EXPECT_EQ(canvas->layoutPasses(), passes) << "nothing changed, nothing laid out";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in order on the same row and add up. Each must leave something for the
    // layout to move, because the loop expects the places after the frame to differ from those
    // before it.
    const Change changes[] = {
        {"a layout element's field", [&] { element.preferredWidth = 150; }},
        {"a label's text", [&] { label.SetText("Hello there, player"); }},
        {"the row's rectangle",
         [&] {
             row.SetSizeDelta({800, 100});
         }},
        {"a layout group's field", [&] { layout.spacing = 30; }},
        {"a child moved by game code",
         [&] {
             c.transform().SetLocalPosition({999, 999, 0});
         }},
        {"a new child",
         [&] {
             MakeRect("D", &row.transform(), {}, {40, 40});
         }},
        {"a child switched off", [&] { a.sceneObject().SetActive(false); }},
        {"a layout element disabled", [&] { c.GetComponent<UiLayoutElement>()->SetEnabled(false); }},
        {"a child's sibling place", [&] { c.transform().SetAsFirstSibling(); }},
    };
    for (const Change& change : changes) {
        passes = canvas->layoutPasses();
        change.apply();
        // Taken after the change and before the frame, so a new child or a new sibling order is
        // already in it and any difference comes from the layout.
        const auto changed = places();
        Step();
        EXPECT_GT(canvas->layoutPasses(), passes) << change.what;
        EXPECT_NE(places(), changed) << "the frame laid out " << change.what;
        const auto laidOut = places();
        UiLayout::Rebuild(row.transform());
        EXPECT_EQ(places(), laidOut) << change.what << ": the frame's layout is up to date";
        Step(0.02, 2); // a pass that changed something is followed by one that finds it settled
        passes = canvas->layoutPasses();
        Step(0.02, 3);
        EXPECT_EQ(canvas->layoutPasses(), passes) << "settled after " << change.what;
    }
}

} // namespace
