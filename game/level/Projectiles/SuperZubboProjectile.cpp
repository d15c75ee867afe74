/*
 * Builds a list of path points at launch, lets SetTarget append the dive, and flies the list in
 * the Fly routine, one Bezier stage between each two neighbouring points. Call FlyFromCannon
 * before SetTarget, since the launch clears the list. The last three points follow a moving target
 * during the flight, and the handles are recomputed from the points on each physics step. When the
 * point before the last is reached, the limbs are switched on again and the physics engine takes
 * over.
 */
#include "game/level/Projectiles/SuperZubboProjectile.h"

#include "engine/math/Maths.h"
#include "engine/time/Time.h"
#include "game/level/Projectiles/ProjectileBaseFields.h"

#include <cmath>

namespace Tumblix::Level {

using Orvo::Vector3;

namespace {

Vector3 UnitOrZero(Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

} // namespace

void SuperZubboProjectile::FlyFromCannon(Vector3 direction, float startingSpeed) {
    ProjectileBase::FlyFromCannon(direction, startingSpeed);
    const Vector3 p = transform().position();
    const float a = std::atan2(direction.y, direction.x) * Orvo::Maths::Rad2Deg;
    path.clear();
    // This point behind the muzzle is never flown to; it only gives the muzzle point a tangent.
    // For a shot from the origin along x with the default distances, the list goes on with (0, 0,
    // 0), (1, 0, 0), (3, 0, -2) and the circle's centre (5, 0, -2).
    path.push_back(p - direction * firstStraightDistance);
    path.push_back(p);
    path.push_back(path[1] + direction * firstStraightDistance);
    path.push_back(path[2] + Vector3{0, 0, -zOffset} + direction * distanceXYToChangeZOffset);
    const Vector3 c = path[3] + direction * distanceBeforeCircle;
    path.push_back(c);
    auto onCircle = [&](float degrees) {
        const float t = degrees * Orvo::Maths::Deg2Rad;
        return c + Vector3{std::cos(t), std::sin(t), 0.0f} * circleRadius;
    };
    for (float offset : {-45.0f, -90.0f, -135.0f, 180.0f, 135.0f})
        path.push_back(onCircle(a + offset));
    // Index 9, the point at 135 degrees. Stages that end beyond it use the faster speed.
    secondPartStartIndex = static_cast<int>(path.size()) - 1;
    for (float offset : {90.0f, 45.0f})
        path.push_back(onCircle(a + offset));
    released = false;
    if (flightStartSound)
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
            audio->PlaySound(flightStartSound, 1.0f, 0.0f);
    if (flight)
        StopRoutine(flight);
    flight = StartRoutine(Fly());
}

// A contact ends the trails but not the flight: the routine keeps moving the figure along its
// path.
void SuperZubboProjectile::CollisionReaction(const PhysicalSystem::CollisionStartInfo& info) {
    ProjectileBase::CollisionReaction(info);
    StopTrails();
}

std::unique_ptr<LiveTrails> SuperZubboProjectile::CreateTrails(SkinConfig* skin) {
    FigureLook* look = FigureLook::Installed();
    if (!look)
        return nullptr;
    const Vector3 offsets[5] = {};
    return look->PlayTrails(skin, trailsPlace, offsets);
}

void SuperZubboProjectile::FinishGame() {
    if (flight)
        StopRoutine(flight);
    flight = {};
    target = {};
    ProjectileBase::FinishGame();
}

// Lies at the near depth, beside the target on the side the figure comes from. For a target at
// (10, 5, 0), an offset of 2 and a last point at (10, 9, -2) it is (10, 7, -2). The target must be
// set; both callers check that.
Vector3 SuperZubboProjectile::ApproachPoint(int fromIndex) const {
    const Vector3 t = target->position();
    Vector3 v = path[fromIndex] - t;
    v.z = 0.0f;
    v = UnitOrZero(v);
    return Vector3{t.x, t.y, -zOffset} + v * distanceXYToChangeZOffset;
}

// Call it once per launch. A second call would append three more points, and only the newest three
// follow the target.
void SuperZubboProjectile::SetTarget(Orvo::Transform* value) {
    target = Orvo::Ref<Orvo::Transform>(value);
    if (!value || path.empty())
        return;
    const Vector3 t = value->position();
    path.push_back(ApproachPoint(static_cast<int>(path.size()) - 1));
    path.push_back(t);
    path.push_back({t.x, t.y, zOffset});
}

void SuperZubboProjectile::UpdateTargetPosition(int currentIndex) {
    Orvo::Transform* t = target.Get();
    const int n = static_cast<int>(path.size());
    if (!t || n < 4)
        return;
    // Once the approach point is passed it is the start of the current stage, and moving it would
    // shift the curve behind the figure. With 15 points it is refreshed up to index 12.
    if (currentIndex <= n - 3)
        path[n - 3] = ApproachPoint(n - 4);
    const Vector3 p = t->position();
    path[n - 2] = p;
    path[n - 1] = {p.x, p.y, zOffset};
}

Vector3 SuperZubboProjectile::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// The first and last points have only one neighbour and give zero, which collapses their handle
// onto the point.
Vector3 SuperZubboProjectile::GetTangent(int pointIndex) const {
    if (pointIndex < 1 || pointIndex + 1 >= static_cast<int>(path.size()))
        return Vector3::zero();
    return UnitOrZero(path[pointIndex + 1] - path[pointIndex - 1]);
}

float SuperZubboProjectile::GetSpeed(int targetPointIndex) const {
    return targetPointIndex > secondPartStartIndex ? secondPartSpeed : speed;
}

// Both stages that meet in a point use the same tangent there, so the flight passes it without a
// kink. With points 2 apart and a weight of 0.3 the handles are 0.6 long. The index must be at
// least 1.
void SuperZubboProjectile::StageHandles(int i, Vector3& h1, Vector3& h2) const {
    const float length = Vector3::Distance(path[i - 1], path[i]);
    h1 = path[i - 1] + GetTangent(i - 1) * length * tangentWeight;
    h2 = path[i] - GetTangent(i) * length * tangentWeight;
}

// A sum of straight chords, so slightly short on a curved stage. Fly divides it by the speed to
// get the stage's duration.
float SuperZubboProjectile::CalculateApproximateLength(int i) const {
    Vector3 h1, h2;
    StageHandles(i, h1, h2);
    float sum = 0.0f;
    Vector3 previous = path[i - 1];
    for (int k = 1; k <= ChordsPerStage; ++k) {
        const Vector3 p = GetPoint(path[i - 1], h1, h2, path[i], static_cast<float>(k) / ChordsPerStage);
        sum += Vector3::Distance(previous, p);
        previous = p;
    }
    return sum;
}

Orvo::Routine SuperZubboProjectile::Fly() {
    if (Orvo::SceneObject* limbs = pelvis.Get())
        limbs->SetActive(false);
    if (Orvo::Rigidbody* body = mainBody.Get())
        body->SetUseGravity(false);
    const float step = Orvo::Time::fixedDeltaTime();
    // Starts with the stage from the muzzle to the next point. The loop stops before the last
    // point, which only shapes the tangent at the target.
    int i = 2;
    float time = step;
    Vector3 previous = transform().position();
    Vector3 movement = Vector3::zero();
    while (i < static_cast<int>(path.size()) - 1) {
        const float duration = CalculateApproximateLength(i) / GetSpeed(i);
        while (time < duration) {
            co_await Orvo::AwaitPhysicsStep{};
            UpdateTargetPosition(i);
            Vector3 h1, h2;
            StageHandles(i, h1, h2);
            const Vector3 p = GetPoint(path[i - 1], h1, h2, path[i], time / duration);
            movement = UnitOrZero(p - previous);
            if (Orvo::Rigidbody* body = mainBody.Get()) {
                body->SetVelocity(Vector3::zero());
                body->SetAngularVelocity(Vector3::zero());
                // A step without movement has no direction to look along, so the old rotation
                // stays.
                if (movement.SqrMagnitude() > 0.0f)
                    body->MoveRotation(Orvo::Quaternion::LookRotation(
                        movement, movement.x > 0 ? Vector3::up() : Vector3::down()));
                body->MovePosition(p);
            } else {
                transform().SetPosition(p);
            }
            previous = p;
            time += step;
        }
        // The time left over is carried into the next stage, so the pace does not stutter at the
        // points: 0.21 s on a stage of 0.2 s starts the next one at 0.01 s.
        time -= duration;
        i += 1;
    }
    // Released through the target: from here an ordinary limp body.
    if (Orvo::SceneObject* limbs = pelvis.Get())
        limbs->SetActive(true);
    // The body's velocity was zeroed on each step, so the speed is given back here along the
    // direction of the last movement.
    const Vector3 velocity = movement * GetSpeed(i);
    if (Orvo::Rigidbody* body = mainBody.Get()) {
        body->SetUseGravity(true);
        body->SetVelocity(velocity);
    }
    for (const auto& ref : bodyParts)
        if (Orvo::Rigidbody* part = ref.Get())
            part->SetVelocity(velocity);
    released = true;
    flight = {};
}

void SuperZubboProjectile::RegisterFields(Orvo::TypeRegistry& registry) {
    auto super = registry.Register<SuperZubboProjectile>("SuperZubboProjectile");
    ProjectileBaseFields(super)
        .ORVO_FIELD(SuperZubboProjectile, firstStraightDistance)
        .ORVO_FIELD(SuperZubboProjectile, zOffset)
        .ORVO_FIELD(SuperZubboProjectile, distanceXYToChangeZOffset)
        .ORVO_FIELD(SuperZubboProjectile, distanceBeforeCircle)
        .ORVO_FIELD(SuperZubboProjectile, circleRadius)
        .ORVO_FIELD(SuperZubboProjectile, tangentWeight)
        .ORVO_FIELD(SuperZubboProjectile, speed)
        .ORVO_FIELD(SuperZubboProjectile, secondPartSpeed);
    Core::ClipField(super, "flightStartSound", &SuperZubboProjectile::flightStartSound);
}

} // namespace Tumblix::Level
