/*
 * Turns level, cannon, gem and developer events into counters, a crosshair, a drawn path and panel
 * punches. OnCreated makes the subscriptions and OnDestroyed undoes them with the same object and
 * method pairs, so the two lists must stay in step. The shot counter has two sources: the level's
 * event replaces the number, while AddProjectiles adds to it. Each panel punch closes its own flag
 * and a scheduled task reopens it, and those tasks are cancelled on destruction because they
 * capture this.
 */
#include "game/play/Hud/UiLevel.h"

#include "engine/anim/TransformTweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Objects/Gem.h"
#include "game/play/Levels/Level.h"
#include "game/runtime/Units/UnitTypes.h"

#include <string>

namespace Tumblix {

namespace {

using Projectiles = Level::Level::EventChangeProjectilesCount;

// Accepts null, so a reference left unset in the template is simply skipped.
void SetObjectActive(Orvo::Component* component, bool active) {
    if (component)
        component->sceneObject().SetActive(active);
}

} // namespace

void UiLevel::OnCreated() {
    UiUnit::OnCreated();
    // Cached for Cannon_Aiming, which converts touch points into this rectangle's local space.
    if (Orvo::UiCanvas* root = canvas.Get())
        canvasTransform = root->sceneObject().GetComponent<Orvo::UiRect>();
    if (Orvo::UiButton* button = buttonPause.Get())
        button->onClick.Add(Orvo::Delegate<void()>(this, &UiLevel::PausePressed));
    FollowProjectilesCount(true);
    Level::Level::EventLoaded::Subscribe({this, &UiLevel::Level_Loaded});
    Level::Objects::CannonBase::EventAiming::Subscribe({this, &UiLevel::Cannon_Aiming});
    Level::Objects::CannonBase::EventAimingEnd::Subscribe({this, &UiLevel::Cannon_AimingEnd});
    Level::Objects::Gem::EventFlightEnd::Subscribe({this, &UiLevel::Gem_Collected});
    TumblixDevContent::EventHud::Subscribe({this, &UiLevel::TumblixDevContent_Hud});

    // Gems fly to the counter while the HUD is on screen; otherwise they take their own way out.
    Orvo::Ref<UiLevel> self(this);
    Level::Objects::Gem::GemIconScreenPosition = [self]() -> std::optional<Orvo::Vector2> {
        const UiLevel* hud = self.Get();
        if (!hud || !hud->sceneObject().activeInHierarchy())
            return std::nullopt;
        return hud->GemIconScreenPosition();
    };
}

void UiLevel::OnDestroyed() {
    UiUnit::OnDestroyed();
    FollowProjectilesCount(false);
    Level::Level::EventLoaded::Unsubscribe({this, &UiLevel::Level_Loaded});
    Level::Objects::CannonBase::EventAiming::Unsubscribe({this, &UiLevel::Cannon_Aiming});
    Level::Objects::CannonBase::EventAimingEnd::Unsubscribe({this, &UiLevel::Cannon_AimingEnd});
    Level::Objects::Gem::EventFlightEnd::Unsubscribe({this, &UiLevel::Gem_Collected});
    TumblixDevContent::EventHud::Unsubscribe({this, &UiLevel::TumblixDevContent_Hud});
    // Cleared so that gems no longer ask a destroyed HUD for a target.
    Level::Objects::Gem::GemIconScreenPosition = nullptr;
    StopPunchCooldowns();
}

void UiLevel::Show(Callback onHided) {
    UiUnit::Show(std::move(onHided));
    if (Orvo::UiCanvas* root = canvas.Get())
        root->UpdateGeometry(); // placed for the camera it was just bound to, before the next aim or gem
    // Only the number is reset here; which source feeds the counter is left as it was.
    currentProjectilesCount = 0;
    ShowProjectilesCount();
    isTrajectoryEnabled = true;
    Showed();
}

void UiLevel::Hide(std::any result) {
    UiUnit::Hide(std::move(result));
    Hided(std::any{});
}

Orvo::Vector2 UiLevel::GemIconScreenPosition() const {
    const Orvo::Transform* icon = gemsIcon.Get();
    // Without an icon the result is the default vector, not an empty optional as in the hook set
    // by OnCreated.
    if (!icon)
        return {};
    const Orvo::UiCanvas* root = canvas.Get();
    return Orvo::UiRect::WorldToScreenPoint(root ? root->eventCamera() : nullptr, icon->position());
}

// The number changes on every call and only the punch is limited. With the default cool-down of
// 0.3 seconds and a counter at 3, two calls with 1 in quick succession show 4 and then 5 but punch
// once.
void UiLevel::AddProjectiles(int value) {
    currentProjectilesCount += value;
    ShowProjectilesCount();
    if (!isProjectilesPunchAllow)
        return;
    isProjectilesPunchAllow = false;
    // The final true asks for unscaled time, so the cool-down still runs out while the level's
    // time stands still.
    projectilesPunchTask = Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this, Orvo::Delegate<void()>([this] { isProjectilesPunchAllow = true; }), projectilesPunchCooldown,
        true);
    if (Orvo::Transform* panel = projectilesPanel.Get()) {
        Orvo::Ref<Orvo::Transform> punched(panel);
        Orvo::TweenPunchScale(*panel, punchScale, panelsPunchDuration, 10, 1.0f)
            .SetUnscaled(true)
            .OnComplete([punched] {
                // Puts the panel back at exactly unit scale; the reference covers a panel
                // destroyed during the punch.
                if (Orvo::Transform* t = punched.Get())
                    t->SetLocalScale({1.0f, 1.0f, 1.0f});
            });
    }
}

void UiLevel::StartAnimatedProjectilesAdding() {
    // From here the level's count events no longer reach the label, so they cannot jump ahead of
    // the icons still flying.
    FollowProjectilesCount(false);
}

void UiLevel::FinishAnimatedProjectilesAdding() {
    // Only subscribes again: the label keeps the sum reached by AddProjectiles until the level
    // next reports a count.
    FollowProjectilesCount(true);
}

void UiLevel::EnableTrajectory() {
    // Nothing is drawn here; the path returns with the next Cannon_Aiming event.
    isTrajectoryEnabled = true;
}

void UiLevel::DisableTrajectory() {
    isTrajectoryEnabled = false;
    SetCrosshairShown(false);
    if (Level::TrajectoryDrawer* drawer = trajectory.Get())
        drawer->Set(std::nullopt);
}

void UiLevel::Level_ChangeProjectilesCount(int projectilesCount) {
    currentProjectilesCount = projectilesCount;
    ShowProjectilesCount();
}

void UiLevel::Level_Loaded(GameMode mode, int levelIndex) {
    (void)mode;
    (void)levelIndex;
    currentProjectilesCount = 0;
    ShowProjectilesCount();
    // Read once per load, so Cannon_Aiming keeps to this mode until another level is loaded.
    aimingType = Level::Aiming::Current();
    SetCrosshairShown(false);
}

// Runs for each aiming event. An empty info hides the crosshair in SL1 mode and, in either case,
// is passed on to the drawer.
void UiLevel::Cannon_Aiming(Level::Objects::CannonBase::Trajectory info, Orvo::Vector2 touchPosition) {
    if (!isTrajectoryEnabled)
        return;
    if (aimingType == Level::Aiming::Type::SL1) {
        SetCrosshairShown(info.has_value());
        Orvo::UiRect* marker = crosshair.Get();
        Orvo::UiRect* root = canvasTransform.Get();
        if (info && marker && root) {
            Orvo::Vector2 local;
            const Orvo::UiCanvas* rootCanvas = canvas.Get();
            // If the touch point cannot be converted, the marker keeps its previous position.
            if (root->ScreenPointToLocalPoint(touchPosition, rootCanvas ? rootCanvas->eventCamera() : nullptr,
                                              local))
                marker->SetAnchoredPosition(local);
        }
    }
    if (Level::TrajectoryDrawer* drawer = trajectory.Get())
        drawer->Set(info);
}

void UiLevel::Cannon_AimingEnd(bool isShot) {
    // Aiming that ends without a shot leaves the crosshair and path untouched.
    if (!isShot)
        return;
    SetCrosshairShown(false);
    if (Level::TrajectoryDrawer* drawer = trajectory.Get())
        drawer->Set(std::nullopt);
}

void UiLevel::Gem_Collected() {
    // Gems that land within the cool-down of an earlier one start no further punch.
    if (!isGemsPunchAllow)
        return;
    isGemsPunchAllow = false;
    gemsPunchTask = Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this, Orvo::Delegate<void()>([this] { isGemsPunchAllow = true; }), gemsPunchCooldown, true);
    if (Orvo::Transform* panel = gemsPanel.Get())
        Orvo::TweenPunchScale(*panel, punchScale, panelsPunchDuration, 10, 1.0f).SetUnscaled(true);
}

void UiLevel::TumblixDevContent_Hud(bool isShowed) {
    // Covers the button and the two panels only; the crosshair and path are not switched by this
    // event.
    SetObjectActive(buttonPause.Get(), isShowed);
    SetObjectActive(gemsPanel.Get(), isShowed);
    SetObjectActive(projectilesPanel.Get(), isShowed);
}

void UiLevel::ShowProjectilesCount() {
    if (Orvo::UiLabel* label = projectilesText.Get())
        label->SetText(std::to_string(currentProjectilesCount));
}

void UiLevel::SetCrosshairShown(bool shown) {
    SetObjectActive(crosshair.Get(), shown);
}

// The event holds a handler once, so following twice keeps one subscription; the flag says which.
void UiLevel::FollowProjectilesCount(bool follow) {
    followsProjectilesCount = follow;
    if (follow)
        Projectiles::Subscribe({this, &UiLevel::Level_ChangeProjectilesCount});
    else
        Projectiles::Unsubscribe({this, &UiLevel::Level_ChangeProjectilesCount});
}

void UiLevel::StopPunchCooldowns() {
    Modules::General::Abstraction::IScheduler* scheduler = Modules::General::Scheduler::InstanceIfExist();
    // Iterates over the addresses of the two members so that reset clears the members themselves.
    // The handles are dropped even when no scheduler exists any more.
    for (std::shared_ptr<Modules::General::SchedulerTask>* task : {&projectilesPunchTask, &gemsPunchTask}) {
        if (*task && scheduler)
            scheduler->UnscheduleTask(*task);
        task->reset();
    }
}

void UiLevel::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiLevel>("UiLevel");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiLevel, trajectory)
        .ORVO_FIELD(UiLevel, buttonPause)
        .ORVO_FIELD(UiLevel, gemsPanel)
        .ORVO_FIELD(UiLevel, gemsIcon)
        .ORVO_FIELD(UiLevel, projectilesPanel)
        .ORVO_FIELD(UiLevel, projectilesIcon)
        .ORVO_FIELD(UiLevel, projectilesText)
        .ORVO_FIELD(UiLevel, crosshair)
        .ORVO_FIELD(UiLevel, punchScale)
        .ORVO_FIELD(UiLevel, panelsPunchDuration)
        .ORVO_FIELD(UiLevel, projectilesPunchCooldown)
        .ORVO_FIELD(UiLevel, gemsPunchCooldown);
}

} // namespace Tumblix
