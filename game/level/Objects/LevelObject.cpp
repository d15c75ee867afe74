/*
 * Takes a level object through its life: Awake finds its bodies, SetData applies the record,
 * StartGame applies the recorded activity, and FinishGame stops the object and lifts what the
 * level put on it. Physics, static and cage states all meet in the rigid body's kinematic flag,
 * and the cage also switches colliders. FinishGame is reached from OnDisable too, so it can run
 * more than once for one level.
 */
#include "game/level/Objects/LevelObject.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Projectiles/RicochetCollider.h"
#include "game/runtime/Audio/ClipField.h"

#include <stdexcept>

namespace Tumblix::Level {

void LevelObject::SetIsActive(bool value) {
    if (value != isActive)
        SetActivity(value);
}

void LevelObject::SetIsPhysicsEnabled(bool value) {
    isPhysicsEnabled = value;
    if (PhysicalSystem::PhysicalBody* body = physicalBody.Get())
        body->SetIsActive(value);
    // A static object stays kinematic even with physics on; any other is kinematic only while
    // physics is off.
    if (Orvo::Rigidbody* body = rigidbody.Get())
        body->SetIsKinematic(!value || isStatic);
}

void LevelObject::SetIsStatic(bool value) {
    isStatic = value;
    if (Orvo::Rigidbody* body = rigidbody.Get())
        body->SetIsKinematic(value);
}

void LevelObject::SetIsInCage(bool value) {
    isInCage = value;
    // The cage works on top of the physics switch, so leaving it turns physics on whatever the
    // state was before entering.
    SetIsPhysicsEnabled(!value);
    if (value) {
        // Only colliders that are on now, so freeing the object leaves the ones that were off alone.
        for (Orvo::Collider* collider : sceneObject().GetComponentsInChildren<Orvo::Collider>()) {
            if (!collider->enabled())
                continue;
            // A second freeze finds these already off and does not list them twice.
            disabledColliders.emplace_back(collider);
            collider->SetEnabled(false);
        }
    } else if (!disabledColliders.empty()) {
        // A collider may have been destroyed while the object was caged, so each reference is
        // tested.
        for (const Orvo::Ref<Orvo::Collider>& collider : disabledColliders)
            if (collider)
                collider->SetEnabled(true);
        // Emptied so that a later release, such as the one in every FinishGame, does not switch on
        // colliders that were turned off since for another reason.
        disabledColliders.clear();
    }
}

void LevelObject::SetIsZLocked(bool value) {
    Orvo::Rigidbody* body = rigidbody.Get();
    if (!body)
        return;
    // Starts from the current mask so that only the depth bit changes.
    std::uint32_t constraints = body->constraints();
    if (value)
        constraints |= Orvo::FreezePositionZ;
    else
        constraints &= ~static_cast<std::uint32_t>(Orvo::FreezePositionZ);
    body->SetConstraints(constraints);
}

void LevelObject::OnCreated() {
    GetPhysicalBody();
}

void LevelObject::OnSwitchedOff() {
    FinishGame();
}

void LevelObject::AddRicochetColliders() {
    if (wereRicochetCollidersAdded)
        return;
    wereRicochetCollidersAdded = true;
    for (Orvo::Collider* collider : sceneObject().GetComponentsInChildren<Orvo::Collider>(true)) {
        Orvo::SceneObject& owner = collider->sceneObject();
        // Several colliders on one scene object share a single mark.
        if (!owner.GetComponent<RicochetCollider>())
            owner.AddComponent<RicochetCollider>();
    }
}

// The activity is only stored here and takes effect in StartGame. Static state and link colour are
// set afresh because a pooled object may still carry those of its previous level.
void LevelObject::SetData(const Data& data) {
    transform().SetPositionAndRotation(data.position, Orvo::Quaternion::Euler(data.rotation));
    SetIsStatic(isStaticByDefault);
    SetIsZLocked(data.IsLockZ);
    isActiveOnStart = data.isActive;
    tutorialType = data.tutorialType;
    SetLinkColor(LinkColor::None);
}

void LevelObject::SetLinks(const std::vector<LevelObject*>&) {}

void LevelObject::StartGame() {
    // Calls SetActivity directly, not SetIsActive, so the start work of derived classes runs even
    // if isActive already has this value.
    SetActivity(isActiveOnStart);
}

void LevelObject::FinishGame() {
    if (isActive && activitySound)
        if (Core::AudioManager* audio = Core::AudioManager::InstanceIfExist())
            audio->StopAmbient(activitySound);
    if (Orvo::Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity(Orvo::Vector3::zero());
        body->SetAngularVelocity(Orvo::Vector3::zero());
    }
    SetIsPhysicsEnabled(true);
    // Also switches back on the colliders that a cage turned off; for an object that was not caged
    // the list is empty.
    SetIsInCage(false);
}

void LevelObject::ProcessMessage(MessageType messageType) {
    switch (messageType) {
    case MessageType::SwitchActivity:
        SetActivity(!isActive);
        return;
    case MessageType::Activate:
    case MessageType::Deactivate: {
        bool wanted = messageType == MessageType::Activate;
        // Activating an active object does nothing, so its ambient sound and start work are not
        // begun again.
        if (wanted != isActive)
            SetActivity(wanted);
        return;
    }
    default:
        throw std::logic_error("Can't process message " + ToString(messageType));
    }
}

void LevelObject::SetLinkColor(LinkColor color) {
    // A colour without a variant leaves the materials as they are; if several variants carry the
    // colour, the last one stays.
    for (const ColorLinkVariant& variant : colorLinkVariants) {
        if (variant.color != color)
            continue;
        for (const Orvo::Ref<Orvo::Renderer>& renderer : colorLinkRenderers)
            if (renderer)
                renderer->SetSharedMaterial(variant.material);
    }
}

void LevelObject::SetActivity(bool value) {
    isActive = value;
    if (!activitySound)
        return;
    if (value) {
        Core::AudioManager::Instance()->PlayAmbient(activitySound, 1.0f);
    } else if (Core::AudioManager* audio = Core::AudioManager::InstanceIfExist()) {
        audio->StopAmbient(activitySound);
    }
}

// The rigid body is replaced even by null, while a physical body assigned earlier survives when
// the scene object has none. Derived classes override this to point both at another part.
void LevelObject::GetPhysicalBody() {
    rigidbody = sceneObject().GetComponent<Orvo::Rigidbody>();
    if (auto* body = sceneObject().GetComponent<PhysicalSystem::PhysicalBody>())
        physicalBody = body;
}

void LevelObject::RegisterFields(Orvo::TypeRegistry& registry) {
    auto base = registry.Register<LevelObject>("LevelObject");
    base.ORVO_FIELD(LevelObject, index)
        .ORVO_FIELD(LevelObject, isStaticByDefault)
        .ORVO_FIELD(LevelObject, colorLinkRenderers)
        .ORVO_FIELD(LevelObject, colorLinkVariants);
    Core::ClipField(base, "activitySound", &LevelObject::activitySound);
}

} // namespace Tumblix::Level
