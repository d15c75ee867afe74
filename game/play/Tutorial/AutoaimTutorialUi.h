#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiRect.h"
#include "game/level/CannonAiming/CannonAiming.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>
#include <memory>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// Teaches the touch-the-point gesture: a finger rests on the tutorial marker; while the player aims, the
// finger hides and the path of a shot aimed at the marker is drawn, whatever the finger does. The finger
// comes back on the next update when a drag ends without a shot, and `showFingerDelay` seconds of game time
// after a shot. Main thread only.
class AutoaimTutorialUi : public Core::UiUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiRect> finger;
    Orvo::Ref<Level::TrajectoryDrawer> trajectory;
    float showFingerDelay = 1.0f;
    Level::CannonAiming::ClassicCannonAutoAimingInfo classicCannonAimingInfo;
    Level::CannonAiming::RicochetAutoAimingInfo ricochetCannonAimingInfo;

    static inline ResourceScenePiece<AutoaimTutorialUi> Protoform{"AutoaimTutorialUi"};

    // The marker object is where the player should touch; without one the overlay is not shown (logged).
    void Show(Level::Objects::CannonBase* cannon, Level::LevelObject* markerObject, Callback onHided);
    void Hide(std::any result) override;
    // Taken away with its scene: stops listening as a hide does, without a result.
    void Close() override;

    void ShowFinger();
    void ShowTrajectory();

    void Cannon_Aiming(Level::Objects::CannonBase::Trajectory info, Orvo::Vector2 touchPosition);
    void Cannon_AimingEnd(bool hasShot);
    void Cannon_Shot(Level::Objects::ICannonProjectile* projectile,
                     Level::Objects::CannonBase::Trajectory info);

    bool IsFingerShown() const;
    bool IsFingerReShowPending() const { return static_cast<bool>(shotEndRoutine); }
    Orvo::Vector2 MarkerObjectScreenPosition() const { return markerObjectScreenPosition; }
    float SpawnOffset() const { return spawnOffset; }

protected:
    void OnDestroyed() override;

private:
    using Core::UiUnit<std::any>::Show;
    Orvo::Routine ShowFingerWithDelay();
    void KeepFingerInView(Orvo::UiRect& hand, Orvo::UiRect& canvasRect);
    void Subscribe(bool subscribe);
    void StopShotEndRoutine();
    // What hiding and closing share: no aim, no events, nothing pending.
    void Forget();

    Orvo::Ref<Level::Objects::CannonBase> cannon;
    float spawnOffset = 0.0f;
    Orvo::RoutineHandle shotEndRoutine;
    std::unique_ptr<Level::CannonAiming::CannonAimingBase> aiming;
    Orvo::Vector2 markerObjectScreenPosition;
    bool subscribed = false;
};

} // namespace Tumblix
