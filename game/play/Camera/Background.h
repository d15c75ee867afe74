#pragma once

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Levels/GameMode.h"

#include <memory>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The flat backdrop at the far end of the level camera's view, sized to fill it on the widest supported
// screen; its material is chosen per mode and level from the backgrounds catalogue.
class Background : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* MainColor = "_Color";
    static constexpr float BackgroundTargetAspect = 2.1653333f;
    // The mesh is a plane of 10 units a side.
    static constexpr float MeshSize = 10.0f;
    static constexpr float FarPlaneOffset = 0.01f;

    // Plain material for the developer colour.
    std::shared_ptr<Orvo::Material> white = std::make_shared<Orvo::Material>("Orvo/Unlit");

    void Init(Orvo::Camera* camera);
    void UpdatePosition();
    void Set(GameMode gameMode, int levelIndex);

    GameMode CurrentBackgroundType() const { return currentBackgroundType; }
    int CurrentBackgroundIndex() const { return currentBackgroundIndex; }
    // The material instance on the backdrop; the backdrop holds the only reference it keeps.
    const std::shared_ptr<Orvo::Material>& AppliedMaterial() const { return applied; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyMaterial(std::shared_ptr<Orvo::Material> instance);
    void OnBackgroundColorChanged(Orvo::Color color);

    GameMode currentBackgroundType = GameMode::None;
    int currentBackgroundIndex = 0;
    std::shared_ptr<Orvo::Material> material;
    std::shared_ptr<Orvo::Material> applied;
    Orvo::Ref<Orvo::Renderer> meshRenderer;
    Orvo::Ref<Orvo::Camera> gameCamera;
    TumblixDevContent::EventBackgroundColorChanged::Action onColor{
        [this](Orvo::Color c) { OnBackgroundColorChanged(c); }};
};

} // namespace Tumblix
