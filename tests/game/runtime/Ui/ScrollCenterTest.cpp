/*
 * Checks that ScrollCenter stretches content narrower than its view to the view's width and
 * switches its size fitter off, while wider content is left alone. The decision comes a frame
 * after the start, so the tests step past Run before judging it.
 */
#include "game/runtime/Ui/ScrollCenter.h"

#include "engine/ui/UiRect.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace {

struct ScrollCenterTest : Core::Testing::RuntimeFixture {
    Orvo::SceneObject& view = engine.CreateObject("View");
    Orvo::UiRect& viewRect = view.AddComponent<Orvo::UiRect>();
    Orvo::SceneObject& content = engine.CreateObject("Content", &view.transform());
    Orvo::UiRect& contentRect = content.AddComponent<Orvo::UiRect>();
    Orvo::UiSizeFitter& fitter = content.AddComponent<Orvo::UiSizeFitter>();

    void Run(float contentWidth) {
        viewRect.SetSizeDelta({500, 200});
        contentRect.SetAnchorMin({0, 0});
        contentRect.SetAnchorMax({1, 1});
        // With anchors at 0 and 1 the width is the view's 500 plus this delta: for 300 the delta
        // is -200.
        contentRect.SetSizeDelta({contentWidth - 500, 0});
        view.AddComponent<Core::ScrollCenter>().content = fitter;
        Step();
    }
};

TEST_F(ScrollCenterTest, ANarrowContentSpansTheViewAFrameAfterStart) {
    Run(300);
    EXPECT_TRUE(fitter.enabled()) << "waits one frame";
    Step();
    EXPECT_FALSE(fitter.enabled());
    EXPECT_FLOAT_EQ(contentRect.sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(contentRect.rect().width, 500);
}

TEST_F(ScrollCenterTest, AWideContentKeepsItsSizeFitter) {
    Run(800);
    Step(0.02, 3);
    EXPECT_TRUE(fitter.enabled());
    EXPECT_FLOAT_EQ(contentRect.rect().width, 800);
}

} // namespace
