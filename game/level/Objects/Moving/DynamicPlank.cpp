/*
 * Moves a plank's body along a path of poses, one physics step at a time. SetData builds the path
 * and its visible track, SetActivity(true) goes through Init to start the Movement routine, and
 * MoveToNextPoint picks each target according to the cycle type. When the path has nowhere further
 * to go, MoveToNextPoint switches the activity off, so its callers look at isActive afterwards.
 * FinishGame removes the track, joints and tags and puts the body back for the next level.
 */
#include "game/level/Objects/Moving/DynamicPlank.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tumblix::Level::Objects {

namespace {

void PaintAll(const std::vector<Orvo::Ref<Orvo::Renderer>>& renderers,
              const std::shared_ptr<Orvo::Material>& m) {
    if (!m)
        return; // a colour the template has no variant for keeps its look
    for (const auto& renderer : renderers)
        if (renderer)
            renderer->SetSharedMaterial(m);
}

} // namespace

// Called from the base OnCreated, so the base's physics, cage and static switches reach the moving
// part.
void DynamicPlank::GetPhysicalBody() {
    // Everything that acts on the plank acts on its moving part.
    rigidbody = body;
    physicalBody = movingPhysicalBody;
}

void DynamicPlank::OnCreated() {
    LevelObject::OnCreated();
    if (Orvo::Rigidbody* b = body.Get()) {
        // With no angular velocity allowed, contacts cannot spin the plank.
        b->SetMaxAngularVelocity(0.0f);
        b->SetUseGravity(false);
        b->SetMass(Mass);
    }
}

void DynamicPlank::FixedUpdate() {
    // Moved only by its routine: a hit never sets it drifting.
    if (Orvo::Rigidbody* b = body.Get())
        b->SetVelocity(Orvo::Vector3::zero());
}

void DynamicPlank::SetData(const Data& data) {
    LevelObject::SetData(data);
    SerializableData record = data.additionalInfo.empty()
                                  ? SerializableData{}
                                  : Orvo::FromJsonText<SerializableData>(data.additionalInfo);
    cycleType = record.cycleType;
    speed = record.speed;
    path = record.path;
    // Read after the base SetData has placed the object, since this pose becomes point 0 of the
    // path. Two recorded points thus make a path of three, and the path is never empty.
    Orvo::Transform* moving = body ? &body->transform() : &transform();
    path.insert(path.begin(), PathPoint{moving->position(), moving->eulerAngles()});

    bool turns = false;
    // The closing leg of a circle needs no test: if no neighbours differ in rotation, the last and
    // first points match as well.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        if ((path[i].rotation - path[i + 1].rotation).SqrMagnitude() >= 1e-10f)
            turns = true;
    if (bodyGears)
        bodyGears->sceneObject().SetActive(turns);

    auto addLeg = [&](const PathPoint& from, const PathPoint& to) {
        if (!wayRendererProtoform)
            return;
        // Parented to the plank's own transform and not to the moving body, so the track stays put
        // while the body travels.
        Orvo::SceneObject& copy = Orvo::Instantiate(wayRendererProtoform->sceneObject(), &transform());
        // The parent has been turned by the record, so the protoform's world rotation is set
        // again.
        copy.transform().SetRotation(wayRendererProtoform->transform().rotation());
        copy.SetActive(true);
        auto* line = copy.GetComponent<Orvo::LineRenderer>();
        line->SetPositions({from.position + wayOffset, to.position + wayOffset});
        wayRenderers.emplace_back(line);
    };
    for (size_t i = 0; i + 1 < path.size(); ++i)
        addLeg(path[i], path[i + 1]);
    // Three points give the legs 0-1, 1-2 and here 2-0. A single point has no leg to close.
    if (cycleType == CycleType::Circle && path.size() > 1)
        addLeg(path.back(), path.front());

    for (size_t i = 0; i < path.size(); ++i) {
        // On an open path of four points, 1 and 2 take the S gear and the ends 0 and 3 the M gear;
        // a circle has no ends, so all its points take S.
        bool middle = cycleType == CycleType::Circle || (i != 0 && i + 1 != path.size());
        const Orvo::Ref<Orvo::Transform>& protoform = middle ? waysGearProtoformS : waysGearProtoformM;
        if (!protoform)
            continue;
        Orvo::SceneObject& gear = Orvo::Instantiate(protoform->sceneObject(), &transform());
        gear.transform().SetPositionAndRotation(path[i].position + gearOffset, protoform->rotation());
        gear.SetActive(true);
        // Collected after the gear is switched on, because this search passes over inactive
        // objects. The renderers are kept for SetLinkColor.
        for (Orvo::Renderer* r : gear.GetComponentsInChildren<Orvo::Renderer>())
            createdGearsRenderers.emplace_back(r);
        createdGears.emplace_back(&gear);
    }
}

void DynamicPlank::SetLinkColor(LinkColor color) {
    // The base SetData also calls this method, before the new track is built, so that call finds
    // no lines or gears of the coming level to paint.
    LevelObject::SetLinkColor(color);
    std::vector<Orvo::Ref<Orvo::Renderer>> lines(wayRenderers.begin(), wayRenderers.end());
    PaintAll(lines, ColorLinkVariant::Find(wayRendererColorLinkVariants, color));
    std::shared_ptr<Orvo::Material> gearMaterial = ColorLinkVariant::Find(waysGearColorLinkVariants, color);
    if (bodyGears && gearMaterial)
        bodyGears->SetSharedMaterial(gearMaterial);
    PaintAll(createdGearsRenderers, gearMaterial);
}

void DynamicPlank::SetLinks(const std::vector<LevelObject*>& linkedObjects) {
    for (LevelObject* linked : linkedObjects) {
        if (!linked)
            continue;
        auto& joint = linked->sceneObject().AddComponent<Orvo::FixedJoint>();
        // The joint ties the linked object to the moving body, so it is carried along the path.
        joint.SetConnectedBody(body.Get());
        joints.emplace_back(&joint);
        PhysicalSystem::PhysicalBody* linkedBody = linked->PhysicalBody();
        if (linkedBody && !linkedBody->HasTag(PhysicalSystem::Tag::NonExplodable)) {
            // Riding on the plank, not thrown off by explosions.
            linkedBody->AddTag(PhysicalSystem::Tag::NonExplodable);
            // A static object is kinematic and would not follow its joint. The next SetData
            // restores its default.
            linked->SetIsStatic(false);
            // Only objects tagged here are listed, so FinishGame leaves the tag on those that had
            // it from the start.
            objectsWithAddedTag.push_back(linked);
        }
    }
}

void DynamicPlank::SetActivity(bool value) {
    // Comes first because it sets isActive, which Init tests after choosing its first target.
    LevelObject::SetActivity(value);
    if (value) {
        Init();
        return;
    }
    StopMovement();
    // Made kinematic so that a stopped plank holds its place when hit.
    if (Orvo::Rigidbody* b = body.Get())
        b->SetIsKinematic(true);
}

void DynamicPlank::Init() {
    if (Orvo::Rigidbody* b = body.Get())
        b->SetIsKinematic(false);
    // Every activation starts again at point 0 heading for point 1, wherever the body stands now.
    isMovingForward = true;
    nextPathPointIndex = 0;
    // A fraction of the distance covered in one step at full speed, kept squared so that Movement
    // can compare without a root.
    float step = speed * Orvo::Time::fixedDeltaTime() * InactivitySpeedCoeff;
    inactivityDistanceSqr = step * step;
    MoveToNextPoint();
    inactivityTimer = 0.0f;
    if (!isActive)
        return; // a path with nowhere to go
    // Ends a routine left from an earlier activation, since two would both drive the body.
    StopMovement();
    if (body)
        lastFrameStartPosition = body->position();
    movementRoutine = StartRoutine(Movement());
}

// With three points, YoYo visits 0, 1, 2, 1, 0, Circle visits 0, 1, 2, 0, and any other type ends
// at 2 by switching the activity off.
void DynamicPlank::MoveToNextPoint() {
    const std::int32_t i = nextPathPointIndex;
    const std::int32_t n = static_cast<std::int32_t>(path.size());
    std::int32_t next;
    if (isMovingForward) {
        next = i + 1;
        if (next >= n) {
            if (cycleType == CycleType::Circle) {
                next = 0;
            } else if (cycleType == CycleType::YoYo && n > 1) {
                isMovingForward = false;
                next = i - 1;
            } else {
                SetIsActive(false);
                return;
            }
        }
    } else {
        next = i - 1;
        if (next < 0) {
            if (cycleType == CycleType::Circle) {
                next = n - 1;
            } else if (cycleType == CycleType::YoYo && n > 1) {
                isMovingForward = true;
                next = 1;
            } else {
                SetIsActive(false);
                return;
            }
        }
    }
    if (n < 2 || next == i) {
        // A single pose has no second point to go to.
        SetIsActive(false);
        return;
    }
    nextPathPointIndex = next;
    targetPosition = path[static_cast<size_t>(next)].position;
    targetRotation = Orvo::Quaternion::Euler(path[static_cast<size_t>(next)].rotation);
    // Point i is the leg's start even when a blocked plank turns before reaching it. Stopped
    // halfway from 0 to 1, it heads for 0 on a leg measured from 1, so the turn goes on from about
    // one half and the rotation does not jump.
    previousRotation = Orvo::Quaternion::Euler(path[static_cast<size_t>(i)].rotation);
    distanceBetweenClosestPoints =
        Orvo::Vector3::Distance(path[static_cast<size_t>(i)].position, targetPosition);
}

Orvo::Routine DynamicPlank::Movement() {
    while (true) {
        co_await Orvo::AwaitPhysicsStep{};
        // Fetched anew at each step, as the body may have been destroyed during the wait.
        Orvo::Rigidbody* b = body.Get();
        if (!b)
            co_return;
        const float s = Orvo::Time::fixedDeltaTime();
        Orvo::Vector3 position = b->position();
        // Compares the real position with that of the previous step, so a plank held by an
        // obstacle counts as standing still although moves are requested. Any sufficient progress
        // sets the timer back to 0.
        if ((position - lastFrameStartPosition).SqrMagnitude() < inactivityDistanceSqr) {
            inactivityTimer += s;
            if (inactivityTimer > SecondsCountToCheckInactivity) {
                if (cycleType == CycleType::YoYo) {
                    // The timer stays: blocked on both sides, it turns at every step until it moves.
                    isMovingForward = !isMovingForward;
                    MoveToNextPoint();
                } else {
                    // The handle is dropped first: SetIsActive(false) leads to StopMovement, which
                    // then finds nothing to stop and does not stop this routine from within.
                    movementRoutine.reset();
                    SetIsActive(false);
                    co_return;
                }
            }
        } else {
            inactivityTimer = 0.0f;
        }
        lastFrameStartPosition = position;
        // MoveTowards stops at the target, so a long step does not overshoot it.
        Orvo::Vector3 moved = Orvo::Vector3::MoveTowards(position, targetPosition, speed * s);
        b->MovePosition(moved);
        float e = Orvo::Vector3::Distance(moved, targetPosition);
        // The share of the leg already covered: with 1 left of a leg of 4 it is 1 - 1/4 = 0.75. A
        // leg between equal positions has no length to divide by and takes the target rotation at
        // once.
        float t = distanceBetweenClosestPoints > 0.0f ? 1.0f - e / distanceBetweenClosestPoints : 1.0f;
        // A plank pushed back beyond the leg's start has more than the whole leg left, which makes
        // t negative, hence the clamp.
        b->MoveRotation(Orvo::Quaternion::Slerp(previousRotation, targetRotation, std::clamp(t, 0.0f, 1.0f)));
        if (e < MinDistanceToPoint)
            MoveToNextPoint();
        if (!isActive) {
            movementRoutine.reset();
            co_return;
        }
    }
}

void DynamicPlank::StopMovement() {
    if (movementRoutine) {
        StopRoutine(*movementRoutine);
        movementRoutine.reset();
    }
}

void DynamicPlank::FinishGame() {
    LevelObject::FinishGame();
    if (Orvo::Rigidbody* b = body.Get()) {
        b->SetIsKinematic(false);
        // The next SetData takes the body's pose as the start of its path, so the body must be
        // back at the plank's origin by then.
        b->transform().SetLocalPosition(Orvo::Vector3::zero());
        b->transform().SetLocalRotation(Orvo::Quaternion::identity());
    }
    for (const auto& line : wayRenderers)
        if (line)
            Orvo::Destroy(line->sceneObject());
    for (const auto& gear : createdGears)
        if (gear)
            Orvo::Destroy(*gear);
    // Cleared so that the next SetData starts from an empty track and a repeated FinishGame
    // destroys nothing twice.
    wayRenderers.clear();
    createdGears.clear();
    createdGearsRenderers.clear();
    for (LevelObject* linked : objectsWithAddedTag)
        if (PhysicalSystem::PhysicalBody* linkedBody = linked->PhysicalBody())
            linkedBody->RemoveTag(PhysicalSystem::Tag::NonExplodable);
    objectsWithAddedTag.clear();
    // A joint goes with its linked object, so it may already be destroyed.
    for (const auto& joint : joints)
        if (joint)
            Orvo::Destroy(*joint);
    joints.clear();
    StopMovement();
}

// The moving part's physical body is registered under the name physicalBody but stored in
// movingPhysicalBody, from which GetPhysicalBody copies it to the base's field.
void DynamicPlank::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DynamicPlank>("DynamicPlank")
        .Inherit<LevelObject>()
        .ORVO_FIELD(DynamicPlank, body)
        .Field("physicalBody", &DynamicPlank::movingPhysicalBody)
        .ORVO_FIELD(DynamicPlank, bodyGears)
        .ORVO_FIELD(DynamicPlank, wayRendererProtoform)
        .ORVO_FIELD(DynamicPlank, wayRendererColorLinkVariants)
        .ORVO_FIELD(DynamicPlank, waysGearProtoformM)
        .ORVO_FIELD(DynamicPlank, waysGearProtoformS)
        .ORVO_FIELD(DynamicPlank, waysGearColorLinkVariants)
        .ORVO_FIELD(DynamicPlank, wayOffset)
        .ORVO_FIELD(DynamicPlank, gearOffset);
}

} // namespace Tumblix::Level::Objects
