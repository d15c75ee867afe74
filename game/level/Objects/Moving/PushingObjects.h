#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/ObjectInterfaces.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/Vfx.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// Turns at a constant rate about its depth axis, active or not.
class Wheel : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        float rotationSpeed = 0.0f;

        ORVO_JSON_FIELDS(SerializableData, rotationSpeed)
    };

    // Degrees per second.
    float rotationSpeed = 0.0f;

    void SetData(const Data& data) override;
    void FixedUpdate() override;
};

// Pushes what is in its zone along its up axis, weaker with distance.
class Fan : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        float activeZoneHeight = 0.0f;
        float force = 0.0f;

        ORVO_JSON_FIELDS(SerializableData, activeZoneHeight, force)
    };

    // Authored.
    Orvo::Ref<PhysicalSystem::PhysicalBody> triggerBody;
    Orvo::Ref<Orvo::BoxCollider> activeZoneTrigger;
    Orvo::Ref<Orvo::Renderer> indicatorMesh;
    std::shared_ptr<Orvo::Material> activeMaterial;
    std::shared_ptr<Orvo::Material> deactiveMaterial;
    Orvo::Ref<Orvo::Transform> particle;
    Orvo::Ref<Orvo::Animator> animator;
    // Drawn over the zone so the player sees where it pushes; stretched to the zone's height.
    Orvo::Ref<Orvo::Transform> zoneVisual;

    float force = 0.0f;

    void SetData(const Data& data) override;
    void FinishGame() override;
    void SetActivity(bool value) override;

    void OnEnable() override;
    void FixedUpdate() override;

    const std::vector<IFanTarget*>& AffectedBodies() const { return affectedBodies; }

private:
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);
    void OnTriggerFinished(PhysicalSystem::TriggerInfo info);
    void Unsubscribe();

    std::vector<IFanTarget*> affectedBodies;
    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onStarted{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStarted(i); }};
    PhysicalSystem::TriggerFinished::Action onFinished{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerFinished(i); }};
};

// Draws bodies that enter its mouth along a chain of path points; never the hero.
class Tube : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    enum class Location : std::int32_t { Middle = 0, Start = 1, Finish = 2 };

    struct SerializableData {
        Location location = Location::Middle;

        ORVO_JSON_FIELDS(SerializableData, location)
    };

    struct AffectedBody {
        Orvo::Ref<PhysicalSystem::PhysicalBody> body;
        Orvo::Ref<Orvo::Rigidbody> target;
        std::int32_t currentPathPoint = 0;
    };

    // Authored.
    float maxVelocity = 100.0f;
    float acceleration = 13.0f;
    float pushingCooldown = 0.1f;
    std::vector<Orvo::Ref<Orvo::Transform>> path;
    Orvo::Ref<Orvo::Transform> enterIdleVfx;
    Orvo::Ref<Orvo::Transform> exitIdleVfx;
    Orvo::Ref<Orvo::Transform> enterVfxPosition;
    Orvo::Ref<Core::Vfx> enterVfx;
    Orvo::Ref<Orvo::Transform> exitVfxPosition;
    Orvo::Ref<Core::Vfx> exitVfx;

    void OnSwitchedOff() override;
    void SetData(const Data& data) override;
    void OnEnable() override;

    Location TubeLocation() const { return location; }
    const std::vector<AffectedBody>& AffectedBodies() const { return affectedBodies; }
    bool IsPushing() const { return pushingRoutine.has_value(); }

    // One pass over the carried bodies (the routine runs it every cool-down).
    void PushOnce();

private:
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);
    void OnTriggerFinished(PhysicalSystem::TriggerInfo info);
    Orvo::Routine Pushing();

    Location location = Location::Middle;
    std::vector<AffectedBody> affectedBodies;
    std::optional<Orvo::RoutineHandle> pushingRoutine;
    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onStarted{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStarted(i); }};
    PhysicalSystem::TriggerFinished::Action onFinished{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerFinished(i); }};
};

// Bounces whatever lands on its pad.
class Trampoline : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* Activate = "Activate";

    // Authored.
    float additionalForce = 0.0f;
    Orvo::Ref<PhysicalSystem::PhysicalBody> triggerBody;
    Orvo::Ref<Orvo::Animator> animator;
    std::vector<Core::AudioManager::Clip> useSounds;

    void OnSwitchedOff() override;
    void OnEnable() override;

private:
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);

    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onStarted{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStarted(i); }};
};

} // namespace Tumblix::Level::Objects
