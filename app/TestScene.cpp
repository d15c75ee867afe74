#include "app/TestScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tumblix::App {

namespace {

// Each frame a camera that sees no layer clears a render target to green, and the picture goes through
// both blur passes into the target a panel shows.
class BlurredPanel : public Orvo::Behaviour {
public:
    Orvo::Camera* captureCamera = nullptr;
    std::shared_ptr<Orvo::RenderTarget> capture, temporary, blurred;
    Orvo::Material blur{"Orvo/Blur"};

    void LateUpdate() override {
        Orvo::RenderSystem* renderer = Orvo::RenderSystem::Current();
        captureCamera->targetTexture = capture;
        captureCamera->Render();
        captureCamera->targetTexture.reset();
        renderer->Copy(*capture, temporary.get(), &blur, 0);
        renderer->Copy(*temporary, blurred.get(), &blur, 1);
    }
};

} // namespace

// A 1.5-unit panel at (-4, 2, 0) showing a green picture that a second camera rendered into a target and that
// went through both blur passes: the screenshot test checks it beside the boot scene's quad and sphere.
void BuildRenderTargetPanel(Orvo::Engine& engine, Orvo::RenderSystem& renderer) {
    Orvo::SceneObject& captureObject = engine.CreateObject("Capture Camera");
    captureObject.transform().SetPosition({0, 0, -10});
    Orvo::Camera& capture = captureObject.AddComponent<Orvo::Camera>();
    capture.SetEnabled(false); // draws only when asked
    capture.cullingMask = 0;
    capture.backgroundColor = {0.1f, 0.8f, 0.3f, 1.0f};

    Orvo::SceneObject& panel = engine.CreateObject("Panel");
    panel.transform().SetPosition({-4, 2, 0});
    panel.transform().SetLocalScale({1.5f, 1.5f, 1});
    auto& blur = panel.AddComponent<BlurredPanel>();
    blur.captureCamera = &capture;
    blur.capture = renderer.CreateRenderTarget(64, 64, 16);
    blur.temporary = renderer.CreateRenderTarget(64, 64, 16);
    blur.blurred = renderer.CreateRenderTarget(64, 64, 16);
    blur.blur.SetFloatArray("_GaussCoeffs", std::vector<float>(29, 1.0f / 29.0f));
    auto& view = panel.AddComponent<Orvo::MeshRenderer>();
    view.mesh = Orvo::Primitives::Get(Orvo::PrimitiveType::Quad);
    auto material = std::make_shared<Orvo::Material>("Orvo/Unlit");
    material->SetMainTexture(blur.blurred);
    view.SetSharedMaterial(material);
}

} // namespace Tumblix::App
