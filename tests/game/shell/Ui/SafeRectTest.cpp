/*
 * Checks that SafeRect turns the screen's safe area into anchors, taking half of each inset as a
 * fraction of the screen size.
 */
#include "game/shell/Ui/SafeRect.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiRect.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace {

struct SafeRectTest : Core::Testing::RuntimeFixture {
    // The safe area is global screen state and would otherwise carry over into later tests.
    ~SafeRectTest() override { Orvo::Screen::ResetSafeArea(); }
};

TEST_F(SafeRectTest, TheFrameMovesInByHalfOfEachInset) {
    struct Case {
        Orvo::Rect safe;
        Orvo::Vector2 min, max;
    };
    const float w = static_cast<float>(Orvo::Screen::width()), h = static_cast<float>(Orvo::Screen::height());
    // In the second case the insets are 0.1 of the width on the left, 1 - 0.1 - 0.8 = 0.1 on the
    // right and 0.1 of the height at the top. Half of each gives anchors from (0.05, 0) to (0.95,
    // 0.95).
    for (const Case& c : {Case{{0, 0, w, h}, {0, 0}, {1, 1}},
                          Case{{0.1f * w, 0, 0.8f * w, 0.9f * h}, {0.05f, 0}, {0.95f, 0.95f}}}) {
        SCOPED_TRACE(testing::Message()
                     << c.safe.x << "," << c.safe.y << " " << c.safe.width << "x" << c.safe.height);
        Orvo::Screen::SetSafeArea(c.safe);
        Orvo::SceneObject& object = engine.CreateObject("Safe");
        auto& rect = object.AddComponent<Orvo::UiRect>();
        object.AddComponent<Tumblix::Ui::SafeRect>();
        Step();
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-5);
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-5);
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-5);
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-5);
    }
}

} // namespace
