// A slider of the developer menus inside the menu's scrolling list, under a real pointer: a drag up or down
// scrolls the list, a tap sets the value where it lands, a sideways drag moves the value.
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "tests/engine/ui/UiFixture.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvo;

// A 400x300 list over content 1200 high; a 300-wide slider row in the middle of the view.
struct SliderGestureTest : Testing::UiFixture {
    UiScrollView* scroll = nullptr;
    UiRect* content = nullptr;
    UiSlider* slider = nullptr;

    SliderGestureTest() {
        UiImage& view = MakeImage("View", nullptr, {}, {400, 300});
        view.sceneObject().AddComponent<UiClip>();
        scroll = &view.sceneObject().AddComponent<UiScrollView>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = UiMovementType::Clamped;
        content = &MakeRect("Content", &view.transform());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        UiRect& row = MakeRect("Row", &content->transform(), {0, 450}, {300, 40});
        slider = &Modules::UaMenu::UiKit::Slider(row.transform(), 300);
        slider->SetValue(0.5f);
        Step();
    }
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
};

TEST_F(SliderGestureTest, ADragUpOrDownScrollsTheListAndLeavesTheSlider) {
    int changes = 0;
    slider->onValueChanged += [&](float) { ++changes; };
    Drag(AtCentre({60, 0}), AtCentre({60, 120}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(changes, 0);
    EXPECT_GT(content->anchoredPosition().y, 50.0f) << "the list moved with the finger";
}

TEST_F(SliderGestureTest, ATapSetsTheValueAndASidewaysDragMovesIt) {
    Click(AtCentre({120, 0})); // 270 of 300 along the track
    EXPECT_NEAR(slider->value(), 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    Drag(AtCentre({0, 0}), AtCentre({-120, 4}));
    EXPECT_NEAR(slider->value(), 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

} // namespace
