/*
 * Pins UiRect's geometry to worked numbers: how anchors, pivot, size and position resolve against
 * a parent, how a canvas scales to the screen, and how screen points map back into an element. The
 * canvas figures rest on a 1280x720 screen. Where a test changes canvas settings it calls
 * UpdateGeometry itself, since no frame is stepped to apply them.
 */
#include "engine/ui/UiRect.h"

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiRectTest : UiFixture {};

// One setup and what it must give. The offsets follow from the inputs: offsetMin is
// anchoredPosition - pivot * sizeDelta and offsetMax is offsetMin + sizeDelta, as in the first
// case, (10, 20) - (50, 25) = (-40, -5) and then (60, 45).
struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedRect;     // in the element's own space
    Vector2 expectedLocal; // the Transform's local position in the 400x200 parent (pivot centre)
    Vector2 offsetMin, offsetMax;
};

TEST_F(UiRectTest, AnchorsPivotAndSizeGiveRectPositionAndOffsets) {
    // A size is the anchors' span of the parent plus sizeDelta. The top strip is 400 * 1 + 0 wide
    // and 200 * 0 + 60 high, and its pivot lands at x = 0 and y = 100 - 10 = 90 from the parent's
    // centre.
    const AnchorCase cases[] = {
        // centred point anchors
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        // stretched over the parent with a 10-unit margin
        {{0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {-190, -90, 380, 180},
         {0, 0},
         {10, 10},
         {-10, -10}},
        // lower-left corner anchor, pivot at the corner
        {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {5, 5}, {0, 0, 30, 40}, {-195, -95}, {5, 5}, {35, 45}},
        // a top strip: stretched in x, anchored to the top, pivot on top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -10}, {-200, -60, 400, 60}, {0, 90}, {0, -70}, {0, -10}},
        // upper-right corner anchor, pivot upper-right
        {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {-50, -50, 50, 50}, {190, 90}, {-60, -60}, {-10, -10}},
    };
    UiRect& parent = MakeRect("Parent", nullptr, {}, {400, 200});
    for (const AnchorCase& c : cases) {
        UiRect& r = MakeRect("Child", &parent.transform());
        r.SetAnchorMin(c.anchorMin);
        r.SetAnchorMax(c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(r.rect(), c.expectedRect) << c.expectedRect.x << "," << c.expectedRect.y;
        Vector3 local = r.transform().localPosition();
        EXPECT_EQ(Vector2(local.x, local.y), c.expectedLocal);
        EXPECT_EQ(r.anchoredPosition(), c.anchoredPosition);
        EXPECT_EQ(r.offsetMin(), c.offsetMin);
        EXPECT_EQ(r.offsetMax(), c.offsetMax);
        DestroyImmediate(r.sceneObject());
    }
}

TEST_F(UiRectTest, SettingOffsetsMovesOneEdgeOnly) {
    UiRect& parent = MakeRect("Parent", nullptr, {}, {400, 200});
    UiRect& r = MakeRect("Child", &parent.transform(), {0, 0}, {100, 100});
    // The edges start at -50 and 50 about the centre. Moving the lower-left corner must change
    // both size and anchored position to hold the other still, giving 150 by 100 here and 180 by
    // 110 at the end.
    r.SetOffsetMin({-100, -50});
    EXPECT_EQ(r.offsetMin(), Vector2(-100, -50));
    EXPECT_EQ(r.offsetMax(), Vector2(50, 50));
    r.SetOffsetMax({80, 60});
    EXPECT_EQ(r.offsetMin(), Vector2(-100, -50));
    EXPECT_EQ(r.offsetMax(), Vector2(80, 60));
    EXPECT_EQ(r.sizeDelta(), Vector2(180, 110));
}

TEST_F(UiRectTest, ResizingAParentKeepsChildrenAnchoredPositions) {
    UiRect& parent = MakeRect("Parent", nullptr, {}, {400, 200});
    UiRect& corner = MakeRect("Corner", &parent.transform());
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-20, -20});
    parent.SetSizeDelta({800, 400});
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-20, -20));
    // From the centre pivot the upper-right corner is at (400, 200), less 20 each way. With the
    // pivot at the lower left it is at (800, 400), which gives (780, 380) below.
    EXPECT_EQ(corner.transform().localPosition(), Vector3(380, 180, 0));
    parent.SetPivot({0, 0});
    EXPECT_EQ(corner.transform().localPosition(), Vector3(780, 380, 0));
}

TEST_F(UiRectTest, OverlayCanvasCoversTheScreenInPixels) {
    UiRect& r = canvas->rectTransform();
    EXPECT_EQ(r.size(), Vector2(1280, 720));
    auto corners = r.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(1280, 720, 0));
}

TEST_F(UiRectTest, ScaleWithScreenSizeMatchesTheReferenceResolution) {
    canvas->scaleMode = UiScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1920, 1080};
    canvas->UpdateGeometry();
    // Width and height both give 2/3 here, so the blend has no say.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1280.0f / 1920.0f);
    EXPECT_EQ(canvas->rectTransform().size(), Vector2(1920, 1080));
    // A wider screen: the width-height blend keeps a size between the two.
    Screen::SetSize(2560, 720);
    // A match of 1 goes by height alone: 720 / 1080, though the width would give 2560 / 1920.
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateGeometry();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
    // The screen size is shared static state, so it is put back.
    Screen::SetSize(1280, 720);
}

TEST_F(UiRectTest, ScreenPointsConvertToLocalPointsOnOverlayAndCameraCanvases) {
    // The box spans 0 to 200 by 0 to 100 from the screen's centre, so the centre itself is its
    // lower-left corner, local (-100, -50).
    UiRect& r = MakeRect("Box", nullptr, {100, 50}, {200, 100});
    Vector2 local;
    ASSERT_TRUE(r.ScreenPointToLocalPoint(AtCentre({100, 50}), nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0));
    ASSERT_TRUE(r.ScreenPointToLocalPoint(AtCentre({0, 0}), nullptr, local));
    EXPECT_EQ(local, Vector2(-100, -50));
    EXPECT_TRUE(r.ContainsScreenPoint(AtCentre({10, 10}), nullptr));
    EXPECT_FALSE(r.ContainsScreenPoint(AtCentre({-10, 10}), nullptr));

    SceneObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    canvas->renderMode = UiRenderMode::Camera;
    canvas->worldCamera = &camera;
    canvas->planeDistance = 5;
    canvas->UpdateGeometry();
    // The canvas fills the camera's view: its corners land on the screen's corners.
    auto corners = canvas->rectTransform().GetWorldCorners();
    Vector3 lowerLeft = camera.WorldToScreenPoint(corners[0]);
    Vector3 upperRight = camera.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 0.01f);
    EXPECT_NEAR(lowerLeft.y, 0, 0.01f);
    EXPECT_NEAR(upperRight.x, 1280, 0.01f);
    EXPECT_NEAR(upperRight.y, 720, 0.01f);
    // The same screen point as on the overlay: the canvas still fills the screen, so the box's
    // centre stays under it, now within a rounding tolerance.
    ASSERT_TRUE(r.ScreenPointToLocalPoint(AtCentre({100, 50}), &camera, local));
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
}

} // namespace
