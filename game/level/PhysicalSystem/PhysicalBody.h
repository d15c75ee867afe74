#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/Tag.h"

#include <initializer_list>
#include <set>
#include <span>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

// One physical thing (the hero with all its limbs, a plank, a trigger zone) made of the colliders of its
// notifiers. It counts its notifiers' contacts per other body, so however many of its colliders touch a
// body, the solver hears one start and one end for the pair. Main thread only.
class PhysicalBody : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // The notifiers of this body touching one other body, one entry per report.
    struct Contacts {
        Orvo::Ref<PhysicalBody> body;
        std::vector<Orvo::Ref<CollisionNotifier>> notifiers;
    };

    std::vector<Orvo::Ref<CollisionNotifier>> notifiers;
    std::vector<Tag> defaultTags;

    const std::vector<Orvo::Ref<CollisionNotifier>>& Notifiers() const { return notifiers; }
    void SetNotifiers(std::vector<Orvo::Ref<CollisionNotifier>> value) { notifiers = std::move(value); }
    Orvo::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    void SetRigidbody(Orvo::Rigidbody* value) { rigidbody = value; }
    // Sampled at the start of every physics step.
    Orvo::Vector3 Velocity() const { return velocity; }
    void SetVelocity(Orvo::Vector3 value) { velocity = value; }
    // The summed mass of the notifiers' rigid bodies, taken on the first frame.
    float Mass() const { return mass; }
    void SetMass(float value) { mass = value; }
    bool IsActive() const { return isActive; }
    // False also ends every current contact and overlap of this body.
    void SetIsActive(bool value);
    // No rigid body, or a kinematic one.
    bool IsStatic() const;

    void AddTag(Tag tag) { currentTags.insert(tag); }
    void RemoveTag(Tag tag) { currentTags.erase(tag); }
    bool HasTag(Tag tag) const { return currentTags.count(tag) != 0; }
    bool HasAnyTag(std::span<const Tag> tags) const;
    bool HasAnyTag(std::initializer_list<Tag> tags) const {
        return HasAnyTag(std::span<const Tag>(tags.begin(), tags.size()));
    }
    const std::set<Tag>& CurrentTags() const { return currentTags; }

    void RemoveCollisionsWithBody(const PhysicalBody* body);
    void RemoveTriggerCollisionsWithBody(const PhysicalBody* body);
    const std::vector<Contacts>& Collisions() const { return collisions; }
    const std::vector<Contacts>& Triggers() const { return triggers; }

    float GetCollisionImpulse(const CollisionNotifier::CollisionStartInfo& collisionInfo) const;
    // Ends every contact and overlap of this body at once; its partners forget it.
    void StopCurrentInteractions();
    // A notifier switched off hears no more ends: its contacts are taken from the counts now, and pairs
    // left with no contact end as StopCurrentInteractions ends them.
    void ForgetNotifier(const CollisionNotifier& notifier);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void NotifierCollisionStart(CollisionNotifier& notifier,
                                const CollisionNotifier::CollisionStartInfo& info);
    void NotifierCollisionFinish(CollisionNotifier& notifier, PhysicalBody& other);
    void NotifierTriggerStart(CollisionNotifier& notifier, PhysicalBody& other);
    void NotifierTriggerFinish(CollisionNotifier& notifier, PhysicalBody& other);
    // Adds the notifier to the entry of `other`; true when the entry is new.
    static bool Add(std::vector<Contacts>& contacts, PhysicalBody& other, CollisionNotifier& notifier);
    // Takes one occurrence of the notifier from the entry of `other`; true when that emptied the entry.
    static bool Remove(std::vector<Contacts>& contacts, PhysicalBody& other, CollisionNotifier& notifier);
    static void Forget(std::vector<Contacts>& contacts, const PhysicalBody* body);

    std::vector<Contacts> collisions;
    std::vector<Contacts> triggers;
    bool isActive = true;
    std::set<Tag> currentTags;
    Orvo::Ref<Orvo::Rigidbody> rigidbody;
    Orvo::Vector3 velocity;
    float mass = 0.0f;
    bool massTaken = false;
};

} // namespace Tumblix::PhysicalSystem
