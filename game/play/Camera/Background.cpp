/*
 * Keeps a plane just inside the far clip plane of the camera given to Init and chooses the
 * material it shows. Init stores the camera, places the plane and sizes it once; UpdatePosition
 * can then be called again whenever the camera moves. Set and the developer colour event both
 * build a fresh material instance and end in ApplyMaterial, so the latest of the two wins on the
 * renderer and under the shared name.
 */
#include "game/play/Camera/Background.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Singletons/SharedMaterials.h"
#include "game/shell/Config/Backgrounds.h"

#include <cmath>

namespace Tumblix {

void Background::Awake() {
    meshRenderer = GetComponent<Orvo::Renderer>();
}

void Background::OnEnable() {
    // The stored onColor goes to both Subscribe and Unsubscribe, so the two calls name the same
    // handler.
    TumblixDevContent::EventBackgroundColorChanged::Subscribe(onColor);
}

void Background::OnDisable() {
    TumblixDevContent::EventBackgroundColorChanged::Unsubscribe(onColor);
}

void Background::Init(Orvo::Camera* camera) {
    // Stored even when null: a null camera turns later UpdatePosition calls into no-ops.
    gameCamera = camera;
    if (!camera)
        return;
    UpdatePosition();
    const float distance = camera->farClipPlane - FarPlaneOffset;
    // The visible height at that distance, divided by the mesh size to get a scale. With a 90
    // degree field of view and a distance of 100, the view is 200 high, so h is 20 and the x scale
    // is 20 * 2.1653333, about 43.3.
    const float h = distance * std::tan(camera->fieldOfView * 0.5f * 0.017453292f) * 2.0f / MeshSize;
    transform().SetLocalScale({h * BackgroundTargetAspect, 1.0f, h});
}

void Background::UpdatePosition() {
    Orvo::Camera* camera = gameCamera.Get();
    if (!camera)
        return;
    Orvo::Transform& cameraTransform = camera->transform();
    const Orvo::Vector3 forward = cameraTransform.forward();
    transform().SetPosition(cameraTransform.position() + forward * (camera->farClipPlane - FarPlaneOffset));
    // Facing the camera; the plane lies in its own x-z plane, so it is stood up about its x axis.
    transform().LookAt(cameraTransform.position(), cameraTransform.up());
    transform().Rotate({90.0f, 0.0f, 0.0f});
}

void Background::Set(GameMode gameMode, int levelIndex) {
    currentBackgroundType = gameMode;
    currentBackgroundIndex = levelIndex;
    Modules::General::AssetResource* link = Backgrounds::Asset.Value().Get(gameMode, levelIndex);
    std::shared_ptr<Orvo::Material> instance;
    // A missing link, an empty path or a failed load leaves instance null, and ApplyMaterial then
    // clears the renderer's materials.
    if (link && !link->FullPath().empty()) {
        // The linked asset is a backdrop template: its renderer's material, copied as a new instance.
        if (auto source = Orvo::Template::Load(link->ResourcePath())) {
            if (Orvo::SceneObject* copy = Orvo::Instantiate(*source, sceneObject().engine().activeScene())) {
                // The copy serves only to read its material and is destroyed below.
                copy->SetActive(false);
                if (auto* renderer = copy->GetComponent<Orvo::Renderer>();
                    renderer && renderer->sharedMaterial())
                    instance = std::make_shared<Orvo::Material>(*renderer->sharedMaterial());
                Orvo::Destroy(*copy);
            }
        }
    }
    ApplyMaterial(std::move(instance));
}

void Background::ApplyMaterial(std::shared_ptr<Orvo::Material> instance) {
    // The previous instance is released here: nothing else holds it (the shared name holds it weakly).
    applied = std::move(instance);
    // The developer colour schemes recolour the backdrop through this name.
    Modules::General::SharedMaterials::Share(Modules::General::SharedMaterials::LevelBackground, applied);
    if (Orvo::Renderer* renderer = meshRenderer.Get())
        renderer->SetSharedMaterials(applied ? std::vector<std::shared_ptr<Orvo::Material>>{applied}
                                             : std::vector<std::shared_ptr<Orvo::Material>>{});
}

void Background::OnBackgroundColorChanged(Orvo::Color color) {
    // Copying white for each event keeps white itself uncoloured for the next one.
    material = std::make_shared<Orvo::Material>(white ? *white : Orvo::Material("Orvo/Unlit"));
    material->SetColor(MainColor, color);
    ApplyMaterial(material);
}

void Background::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Background>("Background");
}

} // namespace Tumblix
