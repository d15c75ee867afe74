#pragma once

#include "game/level/Objects/CannonBase.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// Fires the limp jointed figure along a gravity arc; a ratchet ticks as the pull changes.
class ClassicCannon : public CannonBase {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Core::AudioManager::Clip aimingSound;
    float soundsCountPerDeltaSpeed = 10.0f;
    CannonAiming::CannonDragAimingInfo dragAimingInfo;
    CannonAiming::ClassicCannonAutoAimingInfo autoAimingInfo;

    float MaxProjectileSpeed() const override { return dragAimingInfo.maxProjectileSpeed; }
    Trajectory CalculateTrajectory(float speed, float angle) override;
    void Drag(const CannonAiming::DragInfo& dragInfo, Orvo::Vector2 touchPosition) override;
    std::unique_ptr<CannonAiming::CannonAimingBase> GetAiming(Orvo::Camera* camera,
                                                              Aiming::Type aimingType) override;

private:
    float soundsCount = 0.0f;
};

} // namespace Tumblix::Level::Objects
