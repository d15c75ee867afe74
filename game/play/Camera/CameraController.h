#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/play/Camera/CameraScaler.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The level camera: placed at a cannon's camera position and fitted to the screen.
class CameraController : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<CameraScaler> scaler;

    Orvo::Camera* Camera() const { return camera.Get(); }

    void Init(Orvo::Vector3 position);

    void Awake() override;

private:
    Orvo::Ref<Orvo::Camera> camera;
};

} // namespace Tumblix
