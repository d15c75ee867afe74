#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvo {

class RenderTarget;

enum class CameraClear { SolidColor, Depth, Nothing };

// A view into the world: projection settings, a pose and the conversions between world, screen and viewport
// points. The Camera component is one whose pose is its object's transform. The camera looks along its own +z
// with +y up (left-handed, as the world is). Screen points are pixels of the camera's target (origin
// bottom-left) with z the distance in front of the camera along its forward axis; viewport points are the
// same in 0..1 of the camera's rectangle.
class CameraView {
public:
    // How the render journal names this view (the Camera component uses its object's name).
    std::string label = "Camera";

    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Normalised part of the target this camera draws into.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.0f;
    // Bit per layer: a renderer on layer n is drawn when bit n is set.
    unsigned int cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Null: the active render target, or the screen.
    std::shared_ptr<RenderTarget> targetTexture;

    CameraView() = default;
    virtual ~CameraView() = default;

    virtual std::string viewName() const { return label; }
    virtual Vector3 position() const { return pose.position; }
    virtual Quaternion rotation() const { return pose.rotation; }
    void SetPose(Vector3 position, Quaternion rotation);
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Width over height; the pixel rectangle's unless set.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride.reset(); }

    // Pixel size of what the camera draws into: its target, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    // The pixel rectangle and the projection this camera would have in a target of another size.
    Rect PixelRectIn(int width, int height) const;
    Mat4 ProjectionIn(int width, int height) const;
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 cameraToWorldMatrix() const;
    Mat4 worldToCameraMatrix() const;
    // Maps camera space (z forward) to the clip space of the renderer (depth -1 at near, +1 at far).
    Mat4 projectionMatrix() const;
    static Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    struct Pose {
        Vector3 position{0.0f, 0.0f, -10.0f};
        Quaternion rotation;
    } pose;
    std::optional<float> aspectOverride;
};

} // namespace Orvo
