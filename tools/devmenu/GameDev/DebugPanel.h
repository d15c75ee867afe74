#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Levels/GameMode.h"

namespace Orvo {
class TypeRegistry;
class UiButton;
class UiLabel;
} // namespace Orvo

namespace Tumblix::Level {

// The developers' overlay in the level scene: frame rate, the level's number and title, and jumps to the
// previous or next level (the level scene performs them when it hears the events this holder declares).
class DebugPanel : public Orvo::Behaviour, public Tumblix::DebugPanel {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float FpsCalculationTime = 0.2f;
    static constexpr const char* IdFormat = "# {0}";
    static constexpr const char* NameFormat = "Id: {0}";

    Orvo::Ref<Orvo::UiLabel> fpsValueLabel, idLabel, nameLabel;
    Orvo::Ref<Orvo::UiButton> prevsButton, nextButton;

    float framesDuration = 0.0f;
    float framesCount = 0.0f;

    void Level_Loaded(GameMode mode, int index);
    void TumblixDevContent_EnableFps(bool isShowed);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHud(bool isShowed);
};

// Development builds: when a level starts in a scene without the panel, the panel's template
// ("DevMenu/DebugPanel") is placed in that scene and shown for the level. Called once at start-up.
void PlaceDebugPanelInLevelScenes();

} // namespace Tumblix::Level
