/*
 * Moves its own transform and raises OnScaled even when no move was needed.
 */
#include "game/play/Camera/CameraScaler.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>

namespace Tumblix {

void CameraScaler::Scale(const Orvo::Camera& camera) {
    const float aspect = camera.aspect();
    if (aspect > 0.0f && aspect < DefaultAspect) {
        Orvo::Vector3 p = transform().position();
        const float d = p.z - levelNearPlaneZ;
        const float t = std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
        // At 4:3 with d = -30, s is -10: the distance grows to 40 and y rises by 10 * t, which
        // cancels the extra drop of the bottom edge.
        const float s = d * DefaultAspect / aspect - d;
        transform().SetPosition({p.x, p.y - s * t, p.z + s});
    }
    OnScaled.Invoke();
}

void CameraScaler::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<CameraScaler>("CameraScaler").ORVO_FIELD(CameraScaler, levelNearPlaneZ);
}

} // namespace Tumblix
