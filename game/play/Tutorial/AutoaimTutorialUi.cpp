/*
 * Points a finger at a marker and swaps it for a drawn shot path while the player aims. Showing
 * fixes the marker's screen point and builds the aiming for the cannon's kind; from then on the
 * cannon's events drive the swap. The aiming object also tells whether the overlay is up. Hiding
 * and closing drop it together with the subscriptions and whatever re-show is pending.
 */
#include "game/play/Tutorial/AutoaimTutorialUi.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"
#include "game/runtime/Units/UnitTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tumblix {

namespace {

// Pi / 180: an aim of 90 degrees becomes about 1.5708 radians.
constexpr float DegreesToRadians = 0.017453292f;

using Level::Objects::CannonBase;

} // namespace

void AutoaimTutorialUi::Show(CannonBase* activeCannon, Level::LevelObject* markerObject, Callback onHided) {
    if (!activeCannon || !markerObject) {
        // A tutorial level played by touch must hold a tutorial marker; without it there is nowhere to point.
        Orvo::Log::Error(
            "AutoaimTutorialUi: the level has no cannon or no tutorial marker to show the tutorial on");
        return;
    }
    UiUnit::Show(std::move(onHided));
    Subscribe(true);
    // Only the distance is kept, because ShowTrajectory lays it along a new angle. With the barrel
    // at (0, 0) and the spawn point at (3, 4) it is 5.
    spawnOffset = (activeCannon->ProjectileSpawnPosition() - activeCannon->BarrelPosition()).Magnitude();

    Orvo::UiCanvas* root = canvas.Get();
    if (root)
        root->UpdateGeometry(); // just bound to the camera: placed now, not at the next frame
    Orvo::Camera* camera = root ? root->worldCamera.Get() : nullptr;
    if (!camera)
        camera = Orvo::Camera::main();
    // Kept for the whole showing: it places the finger here and later serves as the touch point
    // given to the aiming.
    markerObjectScreenPosition =
        Orvo::UiRect::WorldToScreenPoint(camera, markerObject->transform().position());
    Orvo::UiRect* canvasRect = root ? root->sceneObject().GetComponent<Orvo::UiRect>() : nullptr;
    if (Orvo::UiRect* hand = finger.Get(); hand && canvasRect) {
        Orvo::Vector2 local;
        if (canvasRect->ScreenPointToLocalPoint(markerObjectScreenPosition, root->eventCamera(), local))
            hand->SetAnchoredPosition(local);
        KeepFingerInView(*hand, *canvasRect);
    }

    cannon = Orvo::Ref<CannonBase>(activeCannon);
    const Level::CannonAiming::CannonAimingBase::InitialData data{camera, activeCannon};
    // ShowTrajectory makes the same type test to pick its path calculation, so a new kind of
    // cannon needs a branch in both places.
    if (dynamic_cast<Level::Objects::RicochetCannon*>(activeCannon))
        aiming = std::make_unique<Level::CannonAiming::RicochetAutoAiming>(data, ricochetCannonAimingInfo);
    else
        aiming =
            std::make_unique<Level::CannonAiming::ClassicCannonAutoAiming>(data, classicCannonAimingInfo);

    ShowFinger();
    Showed();
}

// Measures the unturned hand first, since a turn left from an earlier showing would give the wrong
// lowest point. If the canvas bottom is at -960 and the lowest corner at -1010, the hand is turned
// by 180 degrees; at -900 it stays upright.
void AutoaimTutorialUi::KeepFingerInView(Orvo::UiRect& hand, Orvo::UiRect& canvasRect) {
    // The hand hangs below the marker; on a marker near the bottom of the screen it is turned about the
    // marker, to point down at it from above, so that all of it stays in view.
    hand.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    float lowest = 0.0f;
    bool any = false;
    std::vector<Orvo::Transform*> parts{&hand.transform()};
    while (!parts.empty()) {
        Orvo::Transform* part = parts.back();
        parts.pop_back();
        for (int i = 0; i < part->childCount(); ++i)
            parts.push_back(&part->GetChild(i));
        // The hand's own rect is left out; only the rects below it in the tree count. With none of
        // them, nothing is measured and the hand stays upright.
        if (Orvo::UiRect* rect = part->GetComponent<Orvo::UiRect>(); rect && part != &hand.transform())
            for (const Orvo::Vector3& corner : rect->GetWorldCorners()) {
                // Corners are brought into the canvas's local space so that they compare directly
                // with its yMin.
                const float y = canvasRect.transform().InverseTransformPoint(corner).y;
                lowest = any ? std::min(lowest, y) : y;
                any = true;
            }
    }
    if (any && lowest < canvasRect.rect().yMin())
        hand.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
}

void AutoaimTutorialUi::Hide(std::any result) {
    // Forget clears the aiming before Hided runs, so a callback that calls Hide again returns here
    // and the result is reported once per showing.
    if (!aiming)
        return; // not shown, or already hidden
    UiUnit::Hide(std::move(result));
    Forget();
    Hided(std::any{});
}

void AutoaimTutorialUi::Close() {
    Forget();
    UiUnit::Close();
}

// Clearing the scheduler matters as well as stopping the routine: a drag that ended without a shot
// may have left a ShowFinger call queued for this object.
void AutoaimTutorialUi::Forget() {
    aiming.reset();
    Subscribe(false);
    StopShotEndRoutine();
    if (Modules::General::Abstraction::IScheduler* scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

// The cannon events are static and outlive this object, so its handlers must be gone before it is.
// After a Hide or Close the flag makes this unsubscribe do nothing.
void AutoaimTutorialUi::OnDestroyed() {
    Subscribe(false);
    UiUnit::OnDestroyed();
}

void AutoaimTutorialUi::ShowFinger() {
    // An empty value clears the path, so the finger and an old path are not shown together.
    if (Level::TrajectoryDrawer* drawer = trajectory.Get())
        drawer->Set(std::nullopt);
    if (Orvo::UiRect* hand = finger.Get())
        hand->sceneObject().SetActive(true);
}

bool AutoaimTutorialUi::IsFingerShown() const {
    const Orvo::UiRect* hand = finger.Get();
    return hand && hand->sceneObject().activeSelf();
}

void AutoaimTutorialUi::ShowTrajectory() {
    // A delayed re-show from the previous shot would otherwise bring the finger back in the middle
    // of this aim.
    StopShotEndRoutine();
    if (Orvo::UiRect* hand = finger.Get())
        hand->sceneObject().SetActive(false);
    CannonBase* taught = cannon.Get();
    Level::TrajectoryDrawer* drawer = trajectory.Get();
    if (!aiming || !taught || !drawer)
        return;
    // The drag is always the stored marker point, not the player's touch, so the path shows the
    // shot to copy.
    const Level::CannonAiming::DragInfo aim = aiming->Drag(markerObjectScreenPosition);
    const float radians = aim.angle * DegreesToRadians;
    const Orvo::Vector3 barrel = taught->BarrelPosition();
    // The path starts at the spawn point for this aim, not at the barrel's current pose. With an
    // offset of 5 and an angle of 90 degrees it starts 5 units above the barrel.
    const Orvo::Vector3 start{barrel.x + std::cos(radians) * spawnOffset,
                              barrel.y + std::sin(radians) * spawnOffset, barrel.z};
    const Level::LevelObject* target = taught->hitTarget.Get();
    // A ricochet path needs the projectile's radius and takes no speed; the other cannons' path is
    // worked out from the aim's speed.
    if (auto* ricochet = dynamic_cast<Level::Objects::RicochetCannon*>(taught)) {
        auto path = Level::TrajectoryCalculator::CalculateRicochetTrajectory(
            start, radians, ricochet->projectileRadius, target);
        drawer->Set(path.second);
    } else {
        drawer->Set(
            Level::TrajectoryCalculator::CalculatePhysicalTrajectory(start, aim.speed, radians, target));
    }
}

Orvo::Routine AutoaimTutorialUi::ShowFingerWithDelay() {
    co_await Orvo::AwaitSeconds(showFingerDelay);
    // Emptied before the finger shows: this routine is ending, so IsFingerReShowPending must turn
    // false and no later call should try to stop it.
    shotEndRoutine = {};
    ShowFinger();
}

void AutoaimTutorialUi::Cannon_Aiming(CannonBase::Trajectory info, Orvo::Vector2 touchPosition) {
    (void)info;
    (void)touchPosition;
    ShowTrajectory();
}

void AutoaimTutorialUi::Cannon_AimingEnd(bool hasShot) {
    // After a shot Cannon_Shot brings the finger back with its own delay; showing it here as well
    // would skip that wait.
    if (hasShot)
        return;
    Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this, Orvo::Delegate<void()>(this, &AutoaimTutorialUi::ShowFinger), 0.0f, false);
}

void AutoaimTutorialUi::Cannon_Shot(Level::Objects::ICannonProjectile* projectile,
                                    CannonBase::Trajectory info) {
    (void)projectile;
    (void)info;
    // One pending re-show: a second shot before the first delay is over starts the wait again.
    StopShotEndRoutine();
    shotEndRoutine = StartRoutine(ShowFingerWithDelay());
}

// The flag keeps the calls paired: repeated showing adds no second set of handlers, and repeated
// hiding removes nothing twice.
void AutoaimTutorialUi::Subscribe(bool subscribe) {
    if (subscribe == subscribed)
        return;
    subscribed = subscribe;
    if (subscribe) {
        CannonBase::EventAiming::Subscribe({this, &AutoaimTutorialUi::Cannon_Aiming});
        CannonBase::EventAimingEnd::Subscribe({this, &AutoaimTutorialUi::Cannon_AimingEnd});
        CannonBase::EventShotEnd::Subscribe({this, &AutoaimTutorialUi::Cannon_Shot});
    } else {
        // These delegates are built anew, so they match the subscribed ones by object and method;
        // keep both lists in step.
        CannonBase::EventAiming::Unsubscribe({this, &AutoaimTutorialUi::Cannon_Aiming});
        CannonBase::EventAimingEnd::Unsubscribe({this, &AutoaimTutorialUi::Cannon_AimingEnd});
        CannonBase::EventShotEnd::Unsubscribe({this, &AutoaimTutorialUi::Cannon_Shot});
    }
}

void AutoaimTutorialUi::StopShotEndRoutine() {
    if (shotEndRoutine)
        StopRoutine(shotEndRoutine);
    shotEndRoutine = {};
}

void AutoaimTutorialUi::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<AutoaimTutorialUi>("AutoaimTutorialUi");
    Core::UiUnitFields(b);
    // Only authored members are listed; the cannon, the aiming, the screen point and the pending
    // routine are set during a showing.
    b.ORVO_FIELD(AutoaimTutorialUi, finger)
        .ORVO_FIELD(AutoaimTutorialUi, trajectory)
        .ORVO_FIELD(AutoaimTutorialUi, showFingerDelay)
        .ORVO_FIELD(AutoaimTutorialUi, classicCannonAimingInfo)
        .ORVO_FIELD(AutoaimTutorialUi, ricochetCannonAimingInfo);
}

} // namespace Tumblix
