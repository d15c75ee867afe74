#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/Vfx.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// Sends its message to the objects linked to it when a body touches its trigger, and paints itself and
// them in its link colour.
class Activator : public LevelObject {
public:
    struct SerializableData {
        MessageType messageType = MessageType::SwitchActivity;
        LinkColor linkColor = LinkColor::None;

        ORVO_JSON_FIELDS(SerializableData, messageType, linkColor)
    };

    // Authored.
    float activationDelay = 0.0f;
    Orvo::Ref<PhysicalSystem::PhysicalBody> triggerBody;
    Core::AudioManager::Clip triggerSound;

    void SetData(const Data& data) override;
    void SetLinks(const std::vector<LevelObject*>& linkedObjects) override;
    void FinishGame() override;
    void OnEnable() override;

    virtual void OnTriggerStart(const PhysicalSystem::TriggerInfo& info) = 0;

    MessageType Message() const { return messageType; }
    LinkColor Color() const { return linkColor; }

protected:
    void SendMessage();
    void PlayTriggerSound();

    std::vector<LevelObject*> linkedObjects;
    MessageType messageType = MessageType::SwitchActivity;
    LinkColor linkColor = LinkColor::None;

private:
    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onTrigger{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStart(i); }};
};

// Pressed once: after its delay it becomes active and sends its message.
class Button : public Activator {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* ActivationTrigger = "Activate";

    Orvo::Ref<Orvo::Animator> animator;
    Orvo::Ref<PhysicalSystem::PhysicalBody> baseBody;

    void SetActivity(bool value) override;
    void OnTriggerStart(const PhysicalSystem::TriggerInfo& info) override;

private:
    Orvo::Routine Press();
};

// Flips at every touch after its cool-down and sends the same message each time.
class Switch : public Activator {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* ActivationTrigger = "Activate";
    static constexpr const char* DeactivationTrigger = "Deactivate";

    Orvo::Ref<Orvo::Animator> animator;
    float activationCooldown = 0.5f;

    void StartGame() override;
    void OnTriggerStart(const PhysicalSystem::TriggerInfo& info) override;

    bool IsTurnedRight() const { return isTurnedRight; }
    bool CanSwitch() const { return canSwitch; }

private:
    Orvo::Routine Cooldown();
    Orvo::Routine DelayedMessage();

    bool isTurnedRight = false;
    bool canSwitch = true;
};

// Holds its linked objects frozen until a Deactivate message or the super figure opens it.
class Cage : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* OpenTrigger = "Open";

    Orvo::Ref<Orvo::Animator> animator;
    Orvo::Ref<Orvo::Renderer> indicatorRenderer;
    std::shared_ptr<Orvo::Material> activatedIndicatorMaterial;
    std::shared_ptr<Orvo::Material> deactivatedIndicatorMaterial;
    Orvo::Ref<Core::Vfx> vfx;
    Core::AudioManager::Clip unlockSound;
    Core::AudioManager::Clip destroySound;

    void OnSwitchedOff() override;
    void SetLinks(const std::vector<LevelObject*>& linkedObjects) override;
    void StartGame() override;
    void FinishGame() override;
    // Only Deactivate while closed does anything; other messages are ignored.
    void ProcessMessage(MessageType messageType) override;
    void OnEnable() override;

    bool IsCageActive() const { return isCageActive; }
    const std::vector<LevelObject*>& ObjectsInCage() const { return objectsInCage; }

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    Orvo::Routine Unlock(float delay);

    std::vector<LevelObject*> objectsInCage;
    bool isCageActive = false;
    bool subscribed = false;
    PhysicalSystem::CollisionStarted::Action onCollision{
        [this](PhysicalSystem::CollisionStartInfo i) { OnCollisionStarted(i); }};
};

// Lit by the hero or by a destructive explosion, it burns for a while and then explodes destructively.
class Dynamite : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        float radius = 0.0f;
        float power = 0.0f;

        ORVO_JSON_FIELDS(SerializableData, radius, power)
    };

    // Authored.
    Orvo::Ref<Core::Vfx> vfxExplosion;
    Orvo::Ref<Orvo::Transform> vfxSparks;
    float explosionDelay = 1.0f;
    Core::AudioManager::Clip burnSound;
    Core::AudioManager::Clip explosionSound;

    void SetData(const Data& data) override;
    void FinishGame() override;
    void OnEnable() override;

    void Detonate();
    bool IsDetonated() const { return isDetonated; }
    float Radius() const { return radius; }
    float Power() const { return power; }

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);
    Orvo::Routine Burn();
    void Unsubscribe();

    float radius = 0.0f;
    float power = 0.0f;
    bool isDetonated = false;
    bool subscribed = false;
    PhysicalSystem::CollisionStarted::Action onCollision{
        [this](PhysicalSystem::CollisionStartInfo i) { OnCollisionStarted(i); }};
    PhysicalSystem::TriggerStarted::Action onTrigger{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStarted(i); }};
};

// A box sized by its record, standing on the object's origin.
class Floor : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        Orvo::Vector3 scale{1, 1, 1};

        ORVO_JSON_FIELDS(SerializableData, scale)
    };

    Orvo::Ref<Orvo::BoxCollider> boxCollider;
    // Drawn as one box stretched over the corners.
    Orvo::Ref<Orvo::Transform> meshRenderer;
    Orvo::Ref<Orvo::Transform> topLeftBackCorner, topRightBackCorner, topRightFrontCorner, topLeftFrontCorner;
    Orvo::Ref<Orvo::Transform> bottomLeftBackCorner, bottomRightBackCorner, bottomRightFrontCorner,
        bottomLeftFrontCorner;

    void SetData(const Data& data) override;
};

} // namespace Tumblix::Level::Objects
