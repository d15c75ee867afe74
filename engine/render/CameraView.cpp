/*
 * Converts points between world, viewport and screen space, and builds the matrices for drawing.
 * World points pass through camera space to the viewport and then to pixels, and the reverse
 * functions undo those steps in opposite order. Pose is read through the virtual position() and
 * rotation(), so a derived class can supply its own. Matrices and rectangles are computed anew on
 * each call, so changed settings take effect at once.
 */
#include "engine/render/CameraView.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace Orvo {

void CameraView::SetPose(Vector3 position, Quaternion rotation) {
    pose.position = position;
    pose.rotation = rotation;
}

int CameraView::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int CameraView::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Rect CameraView::PixelRectIn(int width, int height) const {
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Rect CameraView::pixelRect() const {
    return PixelRectIn(targetWidth(), targetHeight());
}

int CameraView::pixelWidth() const {
    // lround takes halves away from zero: half of a 1001 pixel target is 500.5 and gives 501.
    return static_cast<int>(std::lround(pixelRect().width));
}
int CameraView::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

namespace {
float AspectOf(Rect r) {
    // A rectangle without height gives 1 instead of dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}
} // namespace

float CameraView::aspect() const {
    return aspectOverride ? *aspectOverride : AspectOf(pixelRect());
}

Mat4 CameraView::cameraToWorldMatrix() const {
    return Mat4::TRS(position(), rotation().Normalized(), Vector3::one());
}

Mat4 CameraView::worldToCameraMatrix() const {
    // The inverse of a rotation and translation, without a general inverse.
    Quaternion inverse = Quaternion::Inverse(rotation().Normalized());
    // The translation applies first, then the inverse rotation. An unrotated camera at z -10 sees
    // the world origin at z 10.
    return Mat4::Rotate(inverse) * Mat4::Translate(-position());
}

Mat4 CameraView::Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovDegrees * Maths::Deg2Rad * 0.5f);
    float range = farClip - nearClip;
    Mat4 p = Mat4::Zero();
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // After the divide by w these two terms map near to -1 and far to +1. With near 1 and far 3
    // they are 2 and -3: z 1 gives -1 / 1, z 3 gives 3 / 3.
    p(2, 2) = (farClip + nearClip) / range;
    p(2, 3) = -2.0f * farClip * nearClip / range;
    p(3, 2) = 1.0f; // w is the distance in front of the camera
    return p;
}

Mat4 CameraView::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    float range = farClip - nearClip;
    // The bottom row is not written below, so this mapping relies on the default matrix leaving w
    // at 1.
    Mat4 p;
    p(0, 0) = 1.0f / (halfHeight * aspect);
    p(1, 1) = 1.0f / halfHeight;
    p(2, 2) = 2.0f / range;
    p(2, 3) = -(farClip + nearClip) / range;
    return p;
}

Mat4 CameraView::ProjectionIn(int width, int height) const {
    float a = aspectOverride ? *aspectOverride : AspectOf(PixelRectIn(width, height));
    if (orthographic)
        return Orthographic(orthographicSize, a, nearClipPlane, farClipPlane);
    return Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Mat4 CameraView::projectionMatrix() const {
    return ProjectionIn(targetWidth(), targetHeight());
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    // In perspective the half height grows with distance: at 90 degrees and z 10 it is 10. Behind
    // the camera it turns negative and mirrors the point, so callers must check the returned z.
    float halfHeight =
        orthographic ? orthographicSize : view.z * std::tan(fieldOfView * Maths::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * aspect();
    // A point level with the camera in perspective has no projection; it reports the viewport
    // centre and keeps its z.
    if (halfHeight == 0.0f || halfWidth == 0.0f)
        return {0.5f, 0.5f, view.z};
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
    float z = viewport.z;
    float halfHeight = orthographic ? orthographicSize : z * std::tan(fieldOfView * Maths::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * aspect();
    // Undoes WorldToViewportPoint. With half width 10, viewport x 0.75 becomes 5, which maps back
    // to 0.5 + 0.5 * 5 / 10.
    Vector3 view{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float w = r.width != 0.0f ? r.width : 1.0f;
    float h = r.height != 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// z passes through as the distance ahead of the camera. In perspective, z 0 yields the camera's
// position for every pixel.
Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic)
        return {onNear, forward()};
    // Perspective rays fan out from the camera, so nearClipPlane must be above zero or this
    // direction has no length.
    return {onNear, onNear - position()};
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace Orvo
