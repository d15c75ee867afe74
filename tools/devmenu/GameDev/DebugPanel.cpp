/*
 * Measures the frame rate, shows the current level's number and title, and turns two button
 * presses into level-jump events. Level data arrives through Level::EventLoaded, which the panel
 * hears from Awake until OnDestroy, while Update works out the frame rate by itself. A free
 * handler on the same event creates the panel from its template when the level's scene has none,
 * then passes it the level directly.
 */
#include "tools/devmenu/GameDev/DebugPanel.h"

#include "engine/base/Format.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "framework/core/Debug/BuildInfo.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/play/Levels/Level.h"
#include "game/runtime/Scenes/Scene.h"
#include "game/runtime/Scenes/SwitcherScenes.h"

#include <cmath>

namespace Tumblix::Level {

void DebugPanel::Awake() {
    // Authored into the level scene of every build, shown only in development builds.
    if (!Modules::General::BuildInfo::IsDebugBuild()) {
        sceneObject().SetActive(false);
        return;
    }
    if (Orvo::UiButton* b = prevsButton.Get())
        b->onClick.Add([] { EventToPrevsLevel::Register(); });
    if (Orvo::UiButton* b = nextButton.Get())
        b->onClick.Add([] { EventToNextLevel::Register(); });
    Level::EventLoaded::Subscribe({this, &DebugPanel::Level_Loaded});
}

void DebugPanel::OnDestroy() {
    Level::EventLoaded::Unsubscribe({this, &DebugPanel::Level_Loaded});
}

void DebugPanel::OnEnable() {
    TumblixDevContent::EventHud::Subscribe({this, &DebugPanel::OnHud});
    TumblixDevContent::EventEnableFps::Subscribe({this, &DebugPanel::TumblixDevContent_EnableFps});
}

void DebugPanel::OnDisable() {
    TumblixDevContent::EventHud::Unsubscribe({this, &DebugPanel::OnHud});
    TumblixDevContent::EventEnableFps::Unsubscribe({this, &DebugPanel::TumblixDevContent_EnableFps});
}

void DebugPanel::OnHud(bool isShowed) {
    sceneObject().SetActive(isShowed);
}

void DebugPanel::TumblixDevContent_EnableFps(bool isShowed) {
    if (Orvo::UiLabel* label = fpsValueLabel.Get())
        label->sceneObject().SetActive(isShowed);
}

// Averages over a window instead of showing each frame's own rate, and uses unscaled time so the
// game's speed does not change the figure. With frames of 0.03 s the sum first passes 0.2 at the
// seventh, 0.21, so the label shows 7 / 0.21, rounded to 33, and a new window starts. The early
// return also keeps the divisor above zero.
void DebugPanel::Update() {
    framesDuration += Orvo::Time::unscaledDeltaTime();
    framesCount += 1;
    if (framesDuration <= FpsCalculationTime)
        return;
    // Halves go to the even neighbour.
    const long fps = std::lrint(framesCount / framesDuration);
    if (Orvo::UiLabel* label = fpsValueLabel.Get())
        label->SetText(std::to_string(fps));
    framesDuration = 0;
    framesCount = 0;
}

// The index counts from zero and the label from one, so index 0 reads "# 1". A null header gives
// an empty title, which clears the previous level's.
void DebugPanel::Level_Loaded(GameMode mode, int index) {
    if (Orvo::UiLabel* label = idLabel.Get())
        label->SetText(Orvo::Format(IdFormat, index + 1));
    LevelsRepository::LevelsContainer::HeaderPtr header =
        LevelsRepository::LevelsContainer::GetEnabledHeader(mode, index);
    if (Orvo::UiLabel* label = nameLabel.Get())
        label->SetText(Orvo::Format(NameFormat, header ? header->title : std::string()));
}

namespace {

constexpr const char* PanelTemplatePath = "DevMenu/DebugPanel";

// The panel lives with the scene of the level it describes, so a scene switch takes it away.
void OnLevelLoaded(GameMode mode, int index) {
    if (!Modules::General::BuildInfo::IsDebugBuild())
        return;
    Core::Scene* controller = Core::SwitcherScenes::Current();
    if (!controller)
        return;
    Orvo::Scene& scene = controller->sceneObject().scene();
    // Another level can start in the same scene, so a panel found there is kept; without this
    // check each start would add one more.
    for (Orvo::SceneObject* root : scene.GetRootObjects())
        if (root->GetComponentInChildren<DebugPanel>(true))
            return;
    std::shared_ptr<const Orvo::Template> source = Orvo::Template::Load(PanelTemplatePath);
    Orvo::SceneObject* object = source ? Orvo::Instantiate(*source, scene) : nullptr;
    // A panel made while the event is being handled may subscribe too late to hear it, so the
    // level is passed by hand. A template that fails to load ends here as a null panel.
    if (DebugPanel* panel = object ? object->GetComponent<DebugPanel>() : nullptr)
        panel->Level_Loaded(mode, index);
}

} // namespace

void PlaceDebugPanelInLevelScenes() {
    static bool done = false;
    // The event's handlers go with the process state, and so does this.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { done = false; });
    // A second subscription would run OnLevelLoaded twice for each level.
    if (done)
        return;
    done = true;
    Level::EventLoaded::Subscribe(+[](GameMode mode, int index) { OnLevelLoaded(mode, index); });
}

void DebugPanel::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DebugPanel>("DebugPanel")
        .ORVO_FIELD(DebugPanel, fpsValueLabel)
        .ORVO_FIELD(DebugPanel, idLabel)
        .ORVO_FIELD(DebugPanel, nameLabel)
        .ORVO_FIELD(DebugPanel, prevsButton)
        .ORVO_FIELD(DebugPanel, nextButton);
}

} // namespace Tumblix::Level
