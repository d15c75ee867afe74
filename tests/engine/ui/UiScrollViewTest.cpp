/*
 * Drives a horizontal scroll view with simulated presses, moves and releases and checks where its
 * content ends up. The fixture builds the view, then the tests vary movement type, inertia or
 * velocity and read the content's anchored x. That x runs from 0, with the left edges together, to
 * 400 - 1200 = -800, with the right edges together, and the normalised position 0 to 1 covers the
 * same span.
 */
#include "engine/ui/UiScrollView.h"

#include "engine/ui/UiButton.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// A 400x200 view over content 1200 wide, left edges together.
struct UiScrollViewTest : UiFixture {
    UiScrollView* scroll = nullptr;
    UiRect* content = nullptr;

    UiScrollViewTest() {
        UiImage& view = MakeImage("View", nullptr, {}, {400, 200});
        view.sceneObject().AddComponent<UiClip>();
        scroll = &view.sceneObject().AddComponent<UiScrollView>();
        scroll->vertical = false;
        content = &MakeRect("Content", &view.transform());
        // Anchored to the view's left side over its full height, with the pivot on the left edge,
        // so the anchored x is simply the offset between the two left edges.
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1200, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
    }
    // Splits the way into equal moves, the last of which already lands on the release point.
    // Drag(100, -100) visits 50, 0, -50 and -100.
    void Drag(float from, float to, int steps = 4) {
        Press(AtCentre({from, 0}));
        for (int i = 1; i <= steps; ++i)
            MoveTo(AtCentre({from + (to - from) * i / steps, 0}));
        Release(AtCentre({to, 0}));
    }
};

TEST_F(UiScrollViewTest, DragMovesContentAndReportsTheNormalisedPosition) {
    scroll->inertia = false;
    std::vector<float> reported;
    scroll->onValueChanged += [&](Vector2 p) { reported.push_back(p.x); };
    // Scrolling begins at the first move, x = 50, so the content travels -100 - 50 = -150, which
    // is 0.1875 of the 800 it can scroll.
    Drag(100, -100);
    // The drag counts from where it began: the first step, past the threshold.
    EXPECT_NEAR(content->anchoredPosition().x, -150.0f, 0.01f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 150.0f / 800.0f, 1e-4f);
}

TEST_F(UiScrollViewTest, ElasticContentStretchesWithResistanceAndSpringsBack) {
    Press(AtCentre({-100, 0}));
    MoveTo(AtCentre({-50, 0}));
    MoveTo(AtCentre({100, 0})); // 150 past the left edge since the drag began
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 150.0f);
    // The overshoot goes in with the opposite sign to the content's offset, hence both minus
    // signs; 400 is the view's width.
    EXPECT_NEAR(pulled, -UiScrollView::RubberDelta(-150.0f, 400.0f), 0.01f);
    Release(AtCentre({100, 0}));
    Step(0.02, 60);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(UiScrollViewTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = UiMovementType::Clamped;
    // Pulls to the right while the content is already at its left limit, so x must not rise above
    // 0.
    Drag(-100, 150);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 0.01f);
    // Pushes further left from the right-hand limit; the speed must not carry the content past
    // -800.
    scroll->SetVelocity({-5000, 0});
    Step(0.02, 5);
    EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 0.01f);
}

TEST_F(UiScrollViewTest, InertiaGlidesAndSlowsDown) {
    // Halfway is x = -400, which leaves room on both sides so that no edge affects the glide.
    scroll->SetNormalizedPosition({0.5f, 0});
    float start = content->anchoredPosition().x;
    scroll->SetVelocity({-100, 0});
    Step(0.02);
    float first = content->anchoredPosition().x;
    EXPECT_LT(first, start);
    Step(0.02);
    EXPECT_LT(content->anchoredPosition().x - first, 0.0f);
    EXPECT_LT(std::fabs(scroll->velocity().x), 100.0f);
}

TEST_F(UiScrollViewTest, DraggingFromAButtonScrollsWithoutClicking) {
    UiImage& image = MakeImage("Button", &content->transform(), {}, {100, 100});
    UiRect& r = image.rectTransform();
    r.SetAnchorMin({0, 0.5f});
    r.SetAnchorMax({0, 0.5f});
    r.SetAnchoredPosition({200, 0}); // at the view's centre
    int clicks = 0;
    image.sceneObject().AddComponent<UiButton>().onClick += [&] { ++clicks; };
    // The press lands on the button, yet the moves become a scroll of the view above it in the
    // tree, and that takes the click away.
    Drag(0, -60);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(content->anchoredPosition().x, 0.0f);
    // Hits outside the clip rectangle pass the content by.
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_TRUE(ui.RaycastAll(AtCentre({-300, 0})).empty());
}

} // namespace
