/*
 * Predicts a shot in two ways against the colliders in the physics world. The gravity arc computes
 * positions at fixed time steps and casts a ray between neighbouring ones; the ricochet path
 * sweeps a sphere leg by leg, a later leg starting from the position and direction the previous
 * hit produced. Both resolve a hit to its body part and then its body to tell gems and the target
 * from obstacles. Nothing is kept between calls.
 */
#include "game/level/Trajectory/TrajectoryCalculator.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumblix::Level {

namespace {

// The tolerance scales with the larger operand, and the tiny floor lets two zeros compare equal
// under the strict less-than. Against 0, as both callers use it, practically only zero itself
// passes: 0.001 gets a tolerance of 1e-9.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8.0f);
}

PhysicalSystem::PhysicalBodyPart* PartOf(const Orvo::RayHit& hit) {
    return hit.collider ? hit.collider->sceneObject().GetComponent<PhysicalSystem::PhysicalBodyPart>()
                        : nullptr;
}

PhysicalSystem::PhysicalBody* BodyOf(PhysicalSystem::PhysicalBodyPart* part) {
    return part ? part->ParentBody() : nullptr;
}

bool IsGem(const PhysicalSystem::PhysicalBody* body) {
    return body && body->sceneObject().GetComponent<Objects::Gem>() != nullptr;
}

// A null target must be ruled out first, or it would equal the null lookup of a body that has no
// LevelObject.
bool IsTarget(const PhysicalSystem::PhysicalBody* body, const LevelObject* target) {
    return target && body && body->sceneObject().GetComponent<LevelObject>() == target;
}

} // namespace

// With speed 10, angle 0 and gravity (0, -10), a time of 0.12 gives (1.2, -0.072, 0). Callers add
// the shot's start themselves.
Orvo::Vector3 TrajectoryCalculator::CalcOffset(float speed, float angle, float time) {
    Orvo::Vector3 g = Orvo::Physics::gravity();
    return {std::cos(angle) * speed * time + 0.5f * g.x * time * time,
            std::sin(angle) * speed * time + 0.5f * g.y * time * time, 0.0f};
}

std::optional<TrajectoryInfo> TrajectoryCalculator::CalculatePhysicalTrajectory(Orvo::Vector3 start,
                                                                                float speed,
                                                                                float angleInRadians,
                                                                                const LevelObject* target) {
    if (Approximately(0.0f, speed))
        return std::nullopt;
    TrajectoryInfo info;
    info.useSmoothedCurves = true;
    info.positions.reserve(MaxCast - 1);
    Orvo::Vector3 previous = start + CalcOffset(speed, angleInRadians, PhysicalCannonDelay);
    for (int i = 1; i < MaxCast; ++i) {
        Orvo::Vector3 p =
            start + CalcOffset(speed, angleInRadians, static_cast<float>(i) * PhysicalCannonDelay);
        Orvo::Vector3 step = p - previous;
        Orvo::RayHit hit;
        float length = step.Magnitude();
        // On the first pass p equals previous, so the length is 0: the check avoids a division by
        // zero and the point is added without a ray. The returned path therefore holds at least
        // one point.
        if (length > 0.0f && Orvo::Physics::Raycast(previous, step / length, hit, length)) {
            PhysicalSystem::PhysicalBodyPart* part = PartOf(hit);
            PhysicalSystem::PhysicalBody* body = BodyOf(part);
            // A gem lets the arc through: p is still added and the next ray starts there.
            if (!IsGem(body)) {
                // A collider with no part still blocks the shot; it just names nothing.
                info.firstHitObject = part;
                info.wasTargetHit = IsTarget(body, target);
                break;
            }
        }
        info.positions.push_back(p);
        previous = p;
    }
    return info;
}

std::optional<CastResult> TrajectoryCalculator::CastTrajectory(Orvo::Vector3 start, Orvo::Vector3 direction,
                                                               float castRadius, const LevelObject* target) {
    std::vector<Orvo::RayHit> hits =
        Orvo::Physics::SphereCastAll(start, castRadius, direction, RicochetCastDistance);
    // The loop returns at the first blocker, so it needs the hits near to far; `seen` then covers
    // only targets met up to that blocker.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Orvo::RayHit& a, const Orvo::RayHit& b) { return a.distance < b.distance; });
    bool seen = false;
    for (const Orvo::RayHit& hit : hits) {
        // Skipped before the target test, so a hit right at the start neither stops the sweep nor
        // counts as reaching the target.
        if (Approximately(hit.distance, 0.0f))
            continue;
        PhysicalSystem::PhysicalBodyPart* part = PartOf(hit);
        PhysicalSystem::PhysicalBody* body = BodyOf(part);
        seen |= IsTarget(body, target);
        if (body && (IsGem(body) || body->HasTag(PhysicalSystem::Tag::Destructible)))
            continue;
        Orvo::Vector3 n{hit.normal.x, hit.normal.y, 0.0f};
        // A normal pointing almost straight along z becomes zero, which leaves the hit point
        // unshifted and the direction unchanged.
        n = n.Magnitude() > 1e-5f ? n.Normalized() : Orvo::Vector3::zero();
        CastResult result;
        result.hitObject = part;
        result.collisionPosition = hit.point + n * castRadius;
        result.hasHitTrigger = hit.collider && hit.collider->isTrigger();
        // A direction of (0.6, -0.8) on a normal of (0, 1) has a dot product of -0.8 and reflects
        // to (0.6, 0.8).
        result.reflectedDirection = direction - 2.0f * Orvo::Vector3::Dot(direction, n) * n;
        result.wasTargetHit = seen;
        return result;
    }
    return std::nullopt;
}

std::pair<RicochetTrajectoryInfo, TrajectoryInfo>
TrajectoryCalculator::CalculateRicochetTrajectory(Orvo::Vector3 start, float angleInRadians,
                                                  float projectileRadius, const LevelObject* target) {
    Orvo::Vector3 d{std::cos(angleInRadians), std::sin(angleInRadians), 0.0f};
    TrajectoryInfo drawn;
    drawn.useSmoothedCurves = false;
    drawn.positions.push_back(start + d * FirstPointDistanceFromStart);
    RicochetTrajectoryInfo record;
    float r = projectileRadius * CastRadiusMultiplier;
    for (int leg = 0; leg < CalculatedLinesCount; ++leg) {
        bool first = leg == 0;
        std::optional<CastResult> c = CastTrajectory(start, d, r, target);
        if (!c) {
            drawn.positions.push_back(start + d * (first ? UninterruptedLineLength : LastLineLength));
            break;
        }
        drawn.wasTargetHit |= c->wasTargetHit;
        // The first leg is drawn right up to its hit, a later one for at most 6 units; the record
        // below keeps the full collision position either way.
        if (first || (c->collisionPosition - start).Magnitude() < LastLineLength)
            drawn.positions.push_back(c->collisionPosition);
        else
            drawn.positions.push_back(start + d * LastLineLength);
        // A trigger ends the path before the record is written, so it is drawn to but is not
        // listed as a bounce.
        if (c->hasHitTrigger)
            break;
        PhysicalSystem::PhysicalBodyPart* part = c->hitObject.Get();
        record.hitObjectsInfo.push_back({c->hitObject,
                                         part ? part->transform().position() : c->collisionPosition,
                                         c->collisionPosition, c->reflectedDirection});
        start = c->collisionPosition;
        d = c->reflectedDirection;
    }
    return {std::move(record), std::move(drawn)};
}

float TrajectoryCalculator::CalculateShootingAngle(Orvo::Vector3 startPosition, Orvo::Vector3 targetPosition,
                                                   float speed, bool useGravity) {
    float dx = std::fabs(targetPosition.x - startPosition.x);
    float dy = targetPosition.y - startPosition.y;
    float angle;
    if (useGravity) {
        // Flight time is taken as dx / speed, counting the whole speed as horizontal, so speed
        // must not be 0 here. For dx 10, dy 0, speed 10 and gravity y -10 it is 1, giving
        // atan2(10, 20), about 0.46.
        float flight = dx / speed;
        angle = std::atan2(2.0f * dy - flight * flight * Orvo::Physics::gravity().y, 2.0f * dx);
    } else {
        angle = std::atan2(dy, dx);
    }
    // The angle was computed on the absolute dx, so a target to the left is mirrored: offset (-1,
    // -1) gives -pi/4, then 5pi/4. The result is not wrapped to pi.
    if (targetPosition.x - startPosition.x < 0.0f)
        angle = static_cast<float>(M_PI) - angle;
    return angle;
}

// With d = 2, both 7.3 and -7.3 move towards zero, to 6 and -6. A d of 0 yields NaN.
Orvo::Vector2 Vector2Extension::Snap(Orvo::Vector2 v, float d) {
    return {v.x - std::fmod(v.x, d), v.y - std::fmod(v.y, d)};
}

Orvo::Vector3 Vector3Extension::Snap(Orvo::Vector3 v, float d) {
    return {v.x - std::fmod(v.x, d), v.y - std::fmod(v.y, d), v.z - std::fmod(v.z, d)};
}

} // namespace Tumblix::Level
