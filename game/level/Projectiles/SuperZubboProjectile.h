#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/level/Objects/CannonSeams.h"
#include "game/level/Projectiles/ProjectileBase.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// The booster figure: flies a fixed show path out of the barrel (a straight run, a step out of the level
// plane, a clockwise loop) and dives through its target, then drops limp with the dive's speed. The path is a
// chain of points joined by cubic Bezier stages whose handles follow the neighbouring points.
class SuperZubboProjectile : public ProjectileBase {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr int ChordsPerStage = 20;

    float firstStraightDistance = 1.0f;
    float zOffset = 2.0f;
    float distanceXYToChangeZOffset = 2.0f;
    float distanceBeforeCircle = 2.0f;
    float circleRadius = 2.0f;
    float tangentWeight = 0.3f;
    float speed = 10.0f;
    float secondPartSpeed = 20.0f;
    Core::AudioManager::Clip flightStartSound;

    bool IsActive() const override { return isActive; }

    Orvo::Vector2 FlyingDirection() const override { return {0.0f, 0.0f}; }
    void FlyFromCannon(Orvo::Vector3 direction, float startingSpeed) override;
    void CollisionReaction(const PhysicalSystem::CollisionStartInfo& info) override;
    std::unique_ptr<LiveTrails> CreateTrails(SkinConfig* skin) override;
    void FinishGame() override;

    // Appends the approach, the target and the point beyond it; needed before the first physics step.
    void SetTarget(Orvo::Transform* target);

    static Orvo::Vector3 GetPoint(Orvo::Vector3 p0, Orvo::Vector3 p1, Orvo::Vector3 p2, Orvo::Vector3 p3,
                                  float t);
    Orvo::Vector3 GetTangent(int pointIndex) const;
    float GetSpeed(int targetPointIndex) const;
    float CalculateApproximateLength(int targetPoint) const;

    const std::vector<Orvo::Vector3>& Path() const { return path; }
    int SecondPartStartIndex() const { return secondPartStartIndex; }
    bool IsReleased() const { return released; }

private:
    Orvo::Vector3 ApproachPoint(int fromIndex) const;
    void UpdateTargetPosition(int currentIndex);
    void StageHandles(int i, Orvo::Vector3& h1, Orvo::Vector3& h2) const;
    Orvo::Routine Fly();

    std::vector<Orvo::Vector3> path;
    int secondPartStartIndex = 0;
    Orvo::Ref<Orvo::Transform> target;
    Orvo::RoutineHandle flight;
    bool released = false;
};

} // namespace Tumblix::Level
