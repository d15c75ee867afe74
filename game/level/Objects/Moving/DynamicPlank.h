/*
 * Holds what a path-following plank needs: level settings give a cycle type, a speed and a list of
 * path points, and private fields track one run over that path, with the next point, the heading,
 * the target pose and an inactivity timer. Settings come in through SetData and linked objects
 * through SetLinks. Authored references are public, while the running state is read through const
 * accessors, which hand out the lists by reference rather than as copies.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/render/LineRenderer.h"
#include "game/level/Objects/LevelObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// A plank whose moving part travels an authored path of poses, showing its way as lines and gears and
// carrying the objects linked to it by fixed joints.
class DynamicPlank : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    enum class CycleType : std::int32_t { None = 0, YoYo = 1, Circle = 2 };

    // The rotation here has three components while targetRotation is a quaternion, so a point has
    // to be converted before it can serve as a target.
    struct PathPoint {
        Orvo::Vector3 position;
        Orvo::Vector3 rotation;

        ORVO_JSON_FIELDS(PathPoint, position, rotation)
    };

    // A default record describes a plank with no cycle, zero speed and no points, so code reading
    // it has to cope with an empty path.
    struct SerializableData {
        CycleType cycleType = CycleType::None;
        float speed = 0.0f;
        std::vector<PathPoint> path;

        ORVO_JSON_FIELDS(SerializableData, cycleType, speed, path)
    };

    static constexpr float MinDistanceToPoint = 0.01f;
    static constexpr float Mass = 200.0f;
    static constexpr float SecondsCountToCheckInactivity = 1.0f;
    static constexpr float InactivitySpeedCoeff = 0.05f;
    static constexpr float JointMassScale = 4.0f;

    // Authored.
    Orvo::Ref<Orvo::Rigidbody> body;
    Orvo::Ref<PhysicalSystem::PhysicalBody> movingPhysicalBody;
    Orvo::Ref<Orvo::Renderer> bodyGears;
    Orvo::Ref<Orvo::LineRenderer> wayRendererProtoform;
    std::vector<ColorLinkVariant> wayRendererColorLinkVariants;
    Orvo::Ref<Orvo::Transform> waysGearProtoformM;
    Orvo::Ref<Orvo::Transform> waysGearProtoformS;
    std::vector<ColorLinkVariant> waysGearColorLinkVariants;
    Orvo::Vector3 wayOffset;
    Orvo::Vector3 gearOffset;

    void OnCreated() override;
    // Throws Orvo::JsonError for malformed settings text.
    void SetData(const Data& data) override;
    void SetLinks(const std::vector<LevelObject*>& linkedObjects) override;
    void FinishGame() override;
    void SetLinkColor(LinkColor color) override;
    void SetActivity(bool value) override;
    // Returns nothing despite the name, so a caller can see its effect only through the object's
    // state.
    void GetPhysicalBody() override;

    void Init();
    void MoveToNextPoint();
    void FixedUpdate() override;

    CycleType Cycle() const { return cycleType; }
    std::int32_t NextPathPointIndex() const { return nextPathPointIndex; }
    bool IsMovingForward() const { return isMovingForward; }
    const std::vector<PathPoint>& Path() const { return path; }
    const std::vector<Orvo::Ref<Orvo::LineRenderer>>& WayRenderers() const { return wayRenderers; }
    const std::vector<Orvo::Ref<Orvo::SceneObject>>& CreatedGears() const { return createdGears; }
    // Tells whether a routine handle is held, not whether the body has changed position; a plank
    // that is blocked still counts as moving while the handle is there.
    bool IsMoving() const { return movementRoutine.has_value(); }

private:
    Orvo::Routine Movement();
    void StopMovement();

    std::vector<Orvo::Ref<Orvo::LineRenderer>> wayRenderers;
    std::vector<Orvo::Ref<Orvo::SceneObject>> createdGears;
    std::vector<Orvo::Ref<Orvo::Renderer>> createdGearsRenderers;
    std::vector<Orvo::Ref<Orvo::FixedJoint>> joints;
    // Plain pointers that do not own the objects, so an entry must not be used once its object is
    // gone.
    std::vector<LevelObject*> objectsWithAddedTag;
    CycleType cycleType = CycleType::None;
    std::int32_t nextPathPointIndex = 0;
    Orvo::Vector3 targetPosition;
    Orvo::Quaternion targetRotation;
    Orvo::Quaternion previousRotation;
    float distanceBetweenClosestPoints = 0.0f;
    std::vector<PathPoint> path;
    // Needed beside the index: in a five-point path, next point 2 can be approached from 1 or from
    // 3.
    bool isMovingForward = true;
    Orvo::Vector3 lastFrameStartPosition;
    // Kept squared so that it compares directly with a squared length, without a root; a distance
    // of 0.05 is stored as 0.0025.
    float inactivityDistanceSqr = 0.0f;
    float inactivityTimer = 0.0f;
    float speed = 0.0f;
    std::optional<Orvo::RoutineHandle> movementRoutine;
};

} // namespace Tumblix::Level::Objects
