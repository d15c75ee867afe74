/*
 * Each LateUpdate renders the capture camera into one target, then copies the picture through the
 * blur material's pass 0 and pass 1 into the target that the mesh's material shows. Awake makes
 * the three targets; without a renderer it makes none, and LateUpdate then does nothing.
 */
#include "app/BlurredCameraPanel.h"

#include "engine/render/MeshDrawer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <vector>

namespace Tumblix::App {

void BlurredCameraPanel::Awake() {
    Orvo::RenderSystem* renderer = sceneObject().engine().render();
    if (!renderer)
        return;
    // Keeps an authored size usable: 0 becomes 1 and 10000 becomes 4096.
    const int size = std::clamp(resolution, 1, 4096);
    capture = renderer->CreateRenderTarget(size, size, 16);
    temporary = renderer->CreateRenderTarget(size, size, 16);
    blurred = renderer->CreateRenderTarget(size, size, 16);
    // 29 equal weights that add up to 1.
    blur.SetFloatArray("_GaussCoeffs", std::vector<float>(29, 1.0f / 29.0f));
    if (auto* view = GetComponent<Orvo::MeshDrawer>()) {
        auto material = std::make_shared<Orvo::Material>("Orvo/Unlit");
        // Set once: LateUpdate redraws this same target in place.
        material->SetMainTexture(blurred);
        view->SetSharedMaterial(material);
    }
}

void BlurredCameraPanel::LateUpdate() {
    Orvo::RenderSystem* renderer = sceneObject().engine().render();
    Orvo::Camera* camera = captureCamera.Get();
    if (!renderer || !camera || !capture)
        return;
    camera->targetTexture = capture;
    camera->Render();
    camera->targetTexture.reset();
    renderer->Copy(*capture, temporary.get(), &blur, 0);
    renderer->Copy(*temporary, blurred.get(), &blur, 1);
}

void BlurredCameraPanel::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<BlurredCameraPanel>("BlurredCameraPanel")
        .ORVO_FIELD(BlurredCameraPanel, captureCamera)
        .ORVO_FIELD(BlurredCameraPanel, resolution);
}

} // namespace Tumblix::App
