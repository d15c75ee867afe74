#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// Pulls the camera back on screens narrower than 16:9 so the level's horizontal extent stays in view,
// keeping the bottom edge of the view on the level's front plane where it was.
class CameraScaler : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float DefaultAspect = 1.7777778f;

    // The depth of the level's front plane.
    float levelNearPlaneZ = 0.0f;

    Orvo::MulticastDelegate<> OnScaled;

    void Scale(const Orvo::Camera& camera);
};

} // namespace Tumblix
