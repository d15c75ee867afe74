/*
 * Checks the camera's conversions between world, viewport, screen and clip space against each
 * other and against values worked out by hand. Round trips catch a matrix and an inverse that
 * disagree, while the fixed pixel and depth values catch a pair that agree but are both wrong.
 * Screen and viewport points carry the distance in front of the camera in z, which is what makes
 * them reversible. The screen size is shared state that the aspect and pixel results depend on, so
 * the fixture sets it around each test.
 */
#include "engine/render/CameraView.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {
// The tolerance is absolute and applies to each component, so pixel values in the hundreds are
// compared with a looser 1e-2 than world positions.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Applies view, projection and the division by w by hand, without the camera's own point
// conversions. It suits only points in front of the camera, where w is positive; the check reports
// others but does not stop the division.
Vector3 ClipToNdc(const CameraView& c, Vector3 world) {
    Vector4 clip = c.projectionMatrix() * Vector4(c.worldToCameraMatrix().MultiplyPoint3x4(world), 1.0f);
    EXPECT_GT(clip.w, 0.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

class CameraViewTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    // The last test leaves the screen at 800x800, so the size is put back for tests outside this
    // fixture too.
    void TearDown() override { Screen::SetSize(1280, 720); }
};
} // namespace

TEST_F(CameraViewTest, WorldScreenWorldRoundTripsForPosesAndProjections) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        bool orthographic;
        Vector3 world;
    };
    const Case cases[] = {
        {"default pose, origin", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 0}},
        {"default pose, off axis", {0, 0, -10}, {0, 0, 0}, false, {3, -2, 5}},
        {"turned about y", {2, 1, -5}, {0, 30, 0}, false, {1, 2, 3}},
        {"tilted and rolled", {0, 4, -8}, {20, -15, 10}, false, {-2, 0.5f, 1}},
        {"orthographic", {0, 0, -10}, {0, 0, 0}, true, {4, -3, 2}},
        {"orthographic, turned", {1, 1, -10}, {10, 20, 0}, true, {-1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView cam;
        cam.orthographic = c.orthographic;
        cam.SetPose(c.position, Quaternion::Euler(c.euler));
        Vector3 screen = cam.WorldToScreenPoint(c.world);
        ExpectNear(cam.ScreenToWorldPoint(screen), c.world);
        Vector3 viewport = cam.WorldToViewportPoint(c.world);
        ExpectNear(cam.ViewportToWorldPoint(viewport), c.world);
        ExpectNear(cam.ViewportToScreenPoint(viewport), screen, 1e-2f);
        // z is the distance in front of the camera along its forward axis.
        EXPECT_NEAR(screen.z, Vector3::Dot(c.world - c.position, cam.forward()), 1e-3f);
    }
}

TEST_F(CameraViewTest, PointsMapToScreenPixelsFromTheBottomLeft) {
    CameraView cam; // at (0, 0, -10) looking toward +z
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Vertical half-extent at distance 10 with 60 degrees: 10 * tan(30) = 5.7735; horizontal: x 16/9.
    const float halfH = 10.0f * std::tan(30.0f * Maths::Deg2Rad);
    const float halfW = halfH * 1280.0f / 720.0f;
    // Half the width is 5.7735 * 16 / 9 = 10.264. A point at that x lands on the right edge, 1280,
    // and one at half of it on 640 + 320 = 960. The (0, 0, 20) row stays at the centre pixel and
    // differs only in its distance, 20 + 10 = 30.
    const Case cases[] = {
        {{0, 0, 0}, {640, 360, 10}},          {{0, 0, 20}, {640, 360, 30}},
        {{halfW, halfH, 0}, {1280, 720, 10}}, {{-halfW, -halfH, 0}, {0, 0, 10}},
        {{halfW / 2, 0, 0}, {960, 360, 10}},
    };
    for (const Case& c : cases)
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
}

TEST_F(CameraViewTest, LeftHandedProjectionKeepsRightUpAndForward) {
    CameraView cam;
    // At the origin with no rotation, world and view coordinates are the same, so the check behind
    // the camera below can use the projection matrix alone.
    cam.SetPose({0, 0, 0}, Quaternion::identity());
    // In front (+z) is visible; +x is to the right, +y up; depth runs -1 at near to +1 at far.
    Vector3 ahead = ClipToNdc(cam, {0, 0, 5});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(ClipToNdc(cam, {1, 0, 5}).x, 0.0f);
    EXPECT_GT(ClipToNdc(cam, {0, 1, 5}).y, 0.0f);
    EXPECT_NEAR(ClipToNdc(cam, {0, 0, cam.nearClipPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ClipToNdc(cam, {0, 0, cam.farClipPlane}).z, 1.0f, 1e-3f);
    // Behind the camera clips: w is negative.
    Vector4 behind = cam.projectionMatrix() * Vector4(Vector3(0, 0, -5), 1.0f);
    EXPECT_LT(behind.w, 0.0f);

    cam.orthographic = true;
    EXPECT_NEAR(ClipToNdc(cam, {0, 0, cam.nearClipPlane}).z, -1.0f, 1e-4f);
    // orthographicSize is half the view's height, so that y reaches the top edge at any depth; the
    // 7 is arbitrary.
    EXPECT_NEAR(ClipToNdc(cam, {0, cam.orthographicSize, 7}).y, 1.0f, 1e-5f);
}

TEST_F(CameraViewTest, ScreenPointAtTheNearPlaneLiesOnIt) {
    CameraView cam;
    cam.SetPose({1, 2, -6}, Quaternion::Euler(10, 25, 0));
    for (Vector3 s : {Vector3(0, 0, 0), Vector3(640, 360, 0), Vector3(1280, 720, 0), Vector3(100, 600, 0)}) {
        // The zeros in the list are placeholders: z must be a distance from the camera, and here
        // it is the near plane's.
        s.z = cam.nearClipPlane;
        Vector3 w = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(Vector3::Dot(w - cam.position(), cam.forward()), cam.nearClipPlane, 1e-4f);
        EXPECT_NEAR(ClipToNdc(cam, w).z, -1.0f, 1e-3f);
        ExpectNear(cam.WorldToScreenPoint(w), s, 1e-2f);
    }
}

TEST_F(CameraViewTest, ScreenPointRayPassesThroughTheWorldPoint) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraView cam;
        cam.orthographic = ortho;
        cam.SetPose({0, 3, -12}, Quaternion::Euler(15, -10, 0));
        Vector3 world{2, 1, 4};
        Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(world));
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // This dot product is the distance along the ray only because the direction has length 1,
        // as checked just above.
        float along = Vector3::Dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world);
        // The ray starts on the near plane and not at the camera's position, in both projections.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam.position(), cam.forward()), cam.nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraViewTest, ViewportRectAndTargetSizeShapeTheConversions) {
    CameraView cam;
    cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The right half of the screen is 640x720.
    EXPECT_NEAR(cam.aspect(), 640.0f / 720.0f, 1e-5f);
    // The centre of the right half is 640 + 640 / 2 = 960. The viewport point stays at 0.5, 0.5
    // because it is measured within the rect, not the whole screen.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {960, 360, 10}, 1e-2f);
    ExpectNear(cam.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});

    cam.rect = {0, 0, 1, 1};
    // The target's size takes the place of the screen's: 200 / 100 gives aspect 2, and the centre
    // moves to (100, 50).
    cam.targetTexture = std::make_shared<RenderTarget>(200, 100, 16);
    EXPECT_NEAR(cam.aspect(), 2.0f, 1e-5f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {100, 50, 10}, 1e-2f);

    cam.SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    // Resetting returns to the aspect derived from the current target, 2, and not to that of the
    // screen.
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);

    // A resized window changes a camera that draws to the screen.
    cam.targetTexture.reset();
    Screen::SetSize(800, 800);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}
