#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "framework/core/Scheduling/SchedulerTask.h"
#include "game/level/Input/Aiming.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>
#include <memory>
#include <optional>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The head-up display of both level scenes: pause button, gem and shot counters, the crosshair under the
// finger when the player touches the point to hit, and the predicted path. The shot counter follows the
// level's count, except while an animation adds shots one by one (StartAnimatedProjectilesAdding to
// FinishAnimatedProjectilesAdding), when only AddProjectiles moves it. Main thread only.
class UiLevel : public Core::UiUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct EventPause : Core::GlobalEvent<EventPause> {};

    Orvo::Ref<Level::TrajectoryDrawer> trajectory;
    Orvo::Ref<Orvo::UiButton> buttonPause;
    Orvo::Ref<Orvo::Transform> gemsPanel;
    Orvo::Ref<Orvo::Transform> gemsIcon;
    Orvo::Ref<Orvo::Transform> projectilesPanel;
    Orvo::Ref<Orvo::UiRect> projectilesIcon;
    Orvo::Ref<Orvo::UiLabel> projectilesText;
    Orvo::Ref<Orvo::UiRect> crosshair;
    Orvo::Vector3 punchScale{0.2f, 0.2f, 0.0f};
    float panelsPunchDuration = 0.3f;
    float projectilesPunchCooldown = 0.3f;
    float gemsPunchCooldown = 0.3f;

    static inline ResourceScenePiece<UiLevel> Protoform{"UiLevel"};

    // Shown at once, without an animation: the counter reads 0 and the path is drawn again.
    void Show(Callback onHided) override;
    // Hidden at once; the callback gets no result.
    void Hide(std::any result) override;

    // The gem icon's screen position through the canvas camera: where collected gems fly.
    Orvo::Vector2 GemIconScreenPosition() const;
    Orvo::UiRect* ProjectilesIcon() const { return projectilesIcon.Get(); }

    // The counter grows by `value`; the shot panel punches unless it punched within its cool-down.
    void AddProjectiles(int value);
    void StartAnimatedProjectilesAdding();
    void FinishAnimatedProjectilesAdding();
    void EnableTrajectory();
    // Also hides the crosshair and clears the drawn path.
    void DisableTrajectory();

    // What the level tells the HUD (subscribed while the HUD lives).
    void Level_ChangeProjectilesCount(int projectilesCount);
    void Level_Loaded(GameMode mode, int levelIndex);
    void Cannon_Aiming(Level::Objects::CannonBase::Trajectory info, Orvo::Vector2 touchPosition);
    // A shot ends the aiming: the dots would otherwise cover the figure in flight.
    void Cannon_AimingEnd(bool isShot);
    void Gem_Collected();
    void TumblixDevContent_Hud(bool isShowed);

    int CurrentProjectilesCount() const { return currentProjectilesCount; }
    bool IsProjectilesPunchAllow() const { return isProjectilesPunchAllow; }
    bool IsGemsPunchAllow() const { return isGemsPunchAllow; }
    bool IsTrajectoryEnabled() const { return isTrajectoryEnabled; }
    bool IsFollowingProjectilesCount() const { return followsProjectilesCount; }
    Level::Aiming::Type AimingType() const { return aimingType; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowProjectilesCount();
    void SetCrosshairShown(bool shown);
    void PausePressed() { EventPause::Register(); }
    void FollowProjectilesCount(bool follow);
    void StopPunchCooldowns();

    int currentProjectilesCount = 0;
    bool isProjectilesPunchAllow = true;
    bool isGemsPunchAllow = true;
    Orvo::Ref<Orvo::UiRect> canvasTransform;
    Level::Aiming::Type aimingType = Level::Aiming::Type::SL1;
    bool isTrajectoryEnabled = true;
    bool followsProjectilesCount = false;
    std::shared_ptr<Modules::General::SchedulerTask> projectilesPunchTask;
    std::shared_ptr<Modules::General::SchedulerTask> gemsPunchTask;
};

} // namespace Tumblix
