#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Orvo {
class RenderTarget;
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::App {

// Shows, on its object's mesh, what another camera sees, through both passes of the blur material; the
// boot scene authors one so the window's first picture exercises render targets and the blur. The capture
// camera is held by handle: once it goes, the panel keeps its last picture.
class BlurredCameraPanel : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::Camera> captureCamera;
    int resolution = 64;

    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Orvo::RenderTarget> capture, temporary, blurred;
    Orvo::Material blur{"Orvo/Blur"};
};

} // namespace Tumblix::App
