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

// Until the game's own boot scene exists: a camera at (0, 0, -10), an orange unlit quad 3 units wide at
// (2, 1, 0), a lit red sphere at (-3, -1, 0) and a 1.5-unit panel at (-4, 2, 0) showing the blurred green
// target, over the clear colour. The screenshot test checks these pixels.
void BuildTestScene(Orvo::Engine& engine, Orvo::RenderSystem& renderer) {
    auto object = [&](const char* name, Orvo::Vector3 at, Orvo::Vector3 scale) -> Orvo::SceneObject& {
        Orvo::SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        return o;
    };
    auto coloured = [](Orvo::MeshRenderer& r, Orvo::PrimitiveType type, const char* shader, Orvo::Color c) {
        r.mesh = Orvo::Primitives::Get(type);
        auto m = std::make_shared<Orvo::Material>(shader);
        m->SetColor(c);
        r.SetSharedMaterial(m);
        return m;
    };

    Orvo::SceneObject& main = object("Main Camera", {0, 0, -10}, Orvo::Vector3::one());
    main.SetTag("MainCamera");
    main.AddComponent<Orvo::Camera>().backgroundColor = {0.16f, 0.45f, 0.72f, 1.0f};

    coloured(object("Quad", {2, 1, 0}, {3, 3, 1}).AddComponent<Orvo::MeshRenderer>(),
             Orvo::PrimitiveType::Quad, "Orvo/Unlit", {1.0f, 0.6f, 0.0f, 1.0f});
    coloured(object("Sphere", {-3, -1, 0}, {2, 2, 2}).AddComponent<Orvo::MeshRenderer>(),
             Orvo::PrimitiveType::Sphere, "Orvo/Lit", {0.9f, 0.2f, 0.2f, 1.0f});

    Orvo::SceneObject& captureObject = object("Capture Camera", {0, 0, -10}, Orvo::Vector3::one());
    Orvo::Camera& capture = captureObject.AddComponent<Orvo::Camera>();
    capture.SetEnabled(false); // draws only when asked
    capture.cullingMask = 0;
    capture.backgroundColor = {0.1f, 0.8f, 0.3f, 1.0f};

    Orvo::SceneObject& panel = object("Panel", {-4, 2, 0}, {1.5f, 1.5f, 1});
    auto& blur = panel.AddComponent<BlurredPanel>();
    blur.captureCamera = &capture;
    blur.capture = renderer.CreateRenderTarget(64, 64, 16);
    blur.temporary = renderer.CreateRenderTarget(64, 64, 16);
    blur.blurred = renderer.CreateRenderTarget(64, 64, 16);
    blur.blur.SetFloatArray("_GaussCoeffs", std::vector<float>(29, 1.0f / 29.0f));
    coloured(panel.AddComponent<Orvo::MeshRenderer>(), Orvo::PrimitiveType::Quad, "Orvo/Unlit",
             Orvo::Color::white())
        ->SetMainTexture(blur.blurred);
}

} // namespace Tumblix::App
