/*
 * Init places the camera before scaling, because the scaler works from its transform's current
 * position.
 */
#include "game/play/Camera/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Tumblix {

void CameraController::Awake() {
    camera = GetComponent<Orvo::Camera>();
}

void CameraController::Init(Orvo::Vector3 position) {
    // Init fetches the camera itself, so it does not depend on Awake having run.
    if (!camera)
        camera = GetComponent<Orvo::Camera>();
    transform().SetPosition(position);
    if (CameraScaler* s = scaler.Get(); s && camera)
        s->Scale(*camera);
}

void CameraController::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<CameraController>("CameraController").ORVO_FIELD(CameraController, scaler);
}

} // namespace Tumblix
