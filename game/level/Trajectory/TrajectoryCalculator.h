#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"

#include <optional>
#include <utility>
#include <vector>

namespace Tumblix::Level {

class LevelObject;

// A predicted path as the HUD draws it.
class TrajectoryInfo {
public:
    std::vector<Orvo::Vector3> positions;
    Orvo::Ref<PhysicalSystem::PhysicalBodyPart> firstHitObject;
    bool useSmoothedCurves = false;
    bool wasTargetHit = false;
};

// The bounces a ricochet path predicts, for the ricochet figure to follow.
class RicochetTrajectoryInfo {
public:
    class HitObjectInfo {
    public:
        Orvo::Ref<PhysicalSystem::PhysicalBodyPart> hitObject;
        Orvo::Vector3 hitObjectPosition;
        Orvo::Vector3 collisionPosition;
        Orvo::Vector3 ricochetDirection;
    };
    std::vector<HitObjectInfo> hitObjectsInfo;
};

class CastResult {
public:
    Orvo::Ref<PhysicalSystem::PhysicalBodyPart> hitObject;
    bool hasHitTrigger = false;
    bool wasTargetHit = false;
    Orvo::Vector3 collisionPosition;
    Orvo::Vector3 reflectedDirection;
};

// The two predictions of a shot: a gravity arc tested with rays, and a straight path with one bounce tested
// with sphere sweeps. They ask the physics queries only; nothing is simulated. Angles in radians.
class TrajectoryCalculator {
public:
    static constexpr int MaxCast = 20;
    static constexpr float PhysicalCannonDelay = 0.12f;
    static constexpr int CalculatedLinesCount = 2;
    static constexpr float FirstPointDistanceFromStart = 1.0f;
    static constexpr float LastLineLength = 6.0f;
    static constexpr float UninterruptedLineLength = 30.0f;
    static constexpr float RicochetCastDistance = 40.0f;
    static constexpr float CastRadiusMultiplier = 1.0015f;

    static Orvo::Vector3 CalcOffset(float speed, float angle, float time);
    // Up to 19 points, 0.12 s of flight apart, ending before the first obstacle that is not a gem. None for
    // a speed of about 0.
    static std::optional<TrajectoryInfo> CalculatePhysicalTrajectory(Orvo::Vector3 start, float speed,
                                                                     float angleInRadians,
                                                                     const LevelObject* target);
    static std::pair<RicochetTrajectoryInfo, TrajectoryInfo>
    CalculateRicochetTrajectory(Orvo::Vector3 start, float angleInRadians, float projectileRadius,
                                const LevelObject* target);
    // The first collider the sphere meets that is neither a gem nor destructible.
    static std::optional<CastResult> CastTrajectory(Orvo::Vector3 start, Orvo::Vector3 direction,
                                                    float castRadius, const LevelObject* target);
    static float CalculateShootingAngle(Orvo::Vector3 startPosition, Orvo::Vector3 targetPosition,
                                        float speed, bool useGravity);
};

// Each component c becomes c - fmod(c, snapDenominator): the multiple next to c towards zero.
struct Vector2Extension {
    static Orvo::Vector2 Snap(Orvo::Vector2 vector, float snapDenominator);
};
struct Vector3Extension {
    static Orvo::Vector3 Snap(Orvo::Vector3 vector, float snapDenominator);
};

} // namespace Tumblix::Level
