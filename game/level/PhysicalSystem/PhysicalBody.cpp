/*
 * Folds the reports of many colliders into per-partner contact lists and tells InteractionsSolver
 * only when a list entry appears or empties. OnEnable subscribes the handlers to the notifiers,
 * and each start or finish report then goes through Add or Remove, whose result decides whether
 * the solver is called. Disabling the body, deactivating it or forgetting a notifier ends pairs
 * early, and the partner's entry is dropped first. Impulses are estimated from the mass summed in
 * Start and the velocity sampled in FixedUpdate.
 */
#include "game/level/PhysicalSystem/PhysicalBody.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/InteractionsSolver.h"

#include <algorithm>

namespace Tumblix::PhysicalSystem {

namespace {
Orvo::Ref<PhysicalBody> RefTo(const PhysicalBody* body) {
    // The reference is only used as a key to compare with, so the const_cast changes nothing in
    // the body.
    return Orvo::Ref<PhysicalBody>(const_cast<PhysicalBody*>(body));
}
} // namespace

// Switching back on restores no contact: a pair returns only with a new start report.
void PhysicalBody::SetIsActive(bool value) {
    isActive = value;
    if (!value)
        StopCurrentInteractions();
}

bool PhysicalBody::IsStatic() const {
    const Orvo::Rigidbody* body = rigidbody.Get();
    return !body || body->isKinematic();
}

bool PhysicalBody::HasAnyTag(std::span<const Tag> tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](Tag t) { return HasTag(t); });
}

// Drops the whole entry however many notifiers it holds, and tells the solver nothing. The body
// that ends the pair makes that call, once for both sides.
void PhysicalBody::Forget(std::vector<Contacts>& contacts, const PhysicalBody* body) {
    Orvo::Ref<PhysicalBody> key = RefTo(body);
    std::erase_if(contacts, [&](const Contacts& c) { return c.body == key; });
}

void PhysicalBody::RemoveCollisionsWithBody(const PhysicalBody* body) {
    Forget(collisions, body);
}

void PhysicalBody::RemoveTriggerCollisionsWithBody(const PhysicalBody* body) {
    Forget(triggers, body);
}

// Estimates how hard this body is hit, from its own side; the partner computes its own figure.
// Mass is 0 until Start has run, unless set by hand, so earlier contacts give 0.
float PhysicalBody::GetCollisionImpulse(const CollisionNotifier::CollisionStartInfo& collisionInfo) const {
    const PhysicalBody* other = collisionInfo.collidedBody.Get();
    // Without mass there is nothing to estimate (and two massless bodies would divide by zero).
    if (!other || mass == 0.0f)
        return 0.0f;
    const float m1 = mass;
    const Orvo::Vector3 v = velocity;
    if (other->IsStatic()) {
        // A static partner takes no share, so all the speed along the normal counts, in x and y
        // only. Mass 2 falling at (0, -4) on normal (0, 1) gives 2 * 4 = 8.
        const Orvo::Vector3 n = collisionInfo.contact.normal;
        return m1 * Orvo::Vector2(v.x * n.x, v.y * n.y).Magnitude();
    }
    const float m2 = other->Mass();
    const Orvo::Vector3 u = other->Velocity();
    const Orvo::Vector3 offset = transform().position() - other->transform().position();
    const float distance = offset.Magnitude();
    // Bodies at practically the same position have no direction between them. The zero vector
    // makes both speeds, and so the impulse, 0 instead of dividing by a tiny distance.
    const Orvo::Vector3 d = distance <= 1e-5f ? Orvo::Vector3::zero() : offset / distance;
    const float a = Orvo::Vector3::Scale(d, v).Magnitude();
    const float b = Orvo::Vector3::Scale(d, u).Magnitude();
    // The speed after a one-dimensional elastic collision, with magnitudes for both speeds. For m1
    // = 2, m2 = 1, a = 6 and b = 0 it is (6 * 1 + 0) / 3 = 2, so the impulse is 2 * |6 - 2| = 8. A
    // partner of mass 0 leaves a unchanged and gives 0.
    const float after = (a * (m1 - m2) + b * 2.0f * m2) / (m1 + m2);
    return m1 * std::abs(a - after);
}

void PhysicalBody::StopCurrentInteractions() {
    // The list is moved out before the walk, so calls made from the loop cannot change what is
    // being iterated. The clear is needed because a moved-from vector has no guaranteed content.
    std::vector<Contacts> ending = std::move(collisions);
    collisions.clear();
    for (const Contacts& c : ending) {
        // The partner forgets this body first, so its own late finish report finds no entry and
        // ends nothing twice. A partner that is already gone is skipped, but the solver still
        // hears the end.
        if (PhysicalBody* other = c.body.Get())
            other->RemoveCollisionsWithBody(this);
        InteractionsSolver::FinishCollision(*this, c.body);
    }
    ending = std::move(triggers);
    triggers.clear();
    for (const Contacts& c : ending) {
        if (PhysicalBody* other = c.body.Get())
            other->RemoveTriggerCollisionsWithBody(this);
        InteractionsSolver::FinishTrigger(*this, c.body);
    }
}

// Runs the same pass over collisions (kind 0) and triggers (kind 1). Unlike Remove, it takes out
// all occurrences of the notifier at once, since none of their finish reports will follow.
void PhysicalBody::ForgetNotifier(const CollisionNotifier& notifier) {
    const Orvo::Ref<CollisionNotifier> gone(const_cast<CollisionNotifier*>(&notifier));
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<Contacts>& contacts = kind == 0 ? collisions : triggers;
        std::vector<Orvo::Ref<PhysicalBody>> ended;
        std::erase_if(contacts, [&](Contacts& c) {
            // The count before the erase tells an entry emptied just now from one that had no
            // notifiers already, which stays.
            const size_t before = c.notifiers.size();
            std::erase(c.notifiers, gone);
            const bool emptied = before != 0 && c.notifiers.empty();
            if (emptied)
                ended.push_back(c.body);
            return emptied;
        });
        // Partners are told only after erase_if is done, so nothing called from here meets a list
        // that is half edited.
        for (const Orvo::Ref<PhysicalBody>& other : ended) {
            if (kind == 0) {
                if (PhysicalBody* b = other.Get())
                    b->RemoveCollisionsWithBody(this);
                InteractionsSolver::FinishCollision(*this, other);
            } else {
                if (PhysicalBody* b = other.Get())
                    b->RemoveTriggerCollisionsWithBody(this);
                InteractionsSolver::FinishTrigger(*this, other);
            }
        }
    }
}

// With two limbs on one plank, the first Add returns true and the second false; the first Remove
// then returns false and the second true. The solver so hears one start and one end.
bool PhysicalBody::Add(std::vector<Contacts>& contacts, PhysicalBody& other, CollisionNotifier& notifier) {
    Orvo::Ref<PhysicalBody> key(&other);
    for (Contacts& c : contacts) {
        if (c.body == key) {
            c.notifiers.emplace_back(&notifier);
            return false;
        }
    }
    contacts.push_back({key, {Orvo::Ref<CollisionNotifier>(&notifier)}});
    return true;
}

bool PhysicalBody::Remove(std::vector<Contacts>& contacts, PhysicalBody& other, CollisionNotifier& notifier) {
    Orvo::Ref<PhysicalBody> key(&other);
    auto entry =
        std::find_if(contacts.begin(), contacts.end(), [&](const Contacts& c) { return c.body == key; });
    if (entry == contacts.end())
        return false;
    auto& list = entry->notifiers;
    auto it = std::find(list.begin(), list.end(), Orvo::Ref<CollisionNotifier>(&notifier));
    // A finish without a matching start is ignored, as happens when the contact was already ended
    // from the other side or by StopCurrentInteractions.
    if (it == list.end())
        return false;
    list.erase(it);
    if (!list.empty())
        return false;
    contacts.erase(entry);
    return true;
}

void PhysicalBody::NotifierCollisionStart(CollisionNotifier& notifier,
                                          const CollisionNotifier::CollisionStartInfo& info) {
    PhysicalBody* other = info.collidedBody.Get();
    if (notifier.ShouldBeIgnored() || !other)
        return;
    // Only the first contact of a pair gets this far, so its normal, point and impulse stand for
    // the pair. Later colliders just raise the count.
    if (!Add(collisions, *other, notifier))
        return;
    InteractionsSolver::StartCollision(*this, info, GetCollisionImpulse(info));
}

void PhysicalBody::NotifierCollisionFinish(CollisionNotifier& notifier, PhysicalBody& other) {
    if (notifier.ShouldBeIgnored())
        return;
    if (Remove(collisions, other, notifier))
        InteractionsSolver::FinishCollision(*this, &other);
}

void PhysicalBody::NotifierTriggerStart(CollisionNotifier& notifier, PhysicalBody& other) {
    if (notifier.ShouldBeIgnored())
        return;
    if (Add(triggers, other, notifier))
        InteractionsSolver::StartTrigger(*this, &other);
}

void PhysicalBody::NotifierTriggerFinish(CollisionNotifier& notifier, PhysicalBody& other) {
    if (notifier.ShouldBeIgnored())
        return;
    if (Remove(triggers, other, notifier))
        InteractionsSolver::FinishTrigger(*this, &other);
}

void PhysicalBody::Awake() {
    rigidbody = GetComponent<Orvo::Rigidbody>();
    // Merged, not assigned: a neighbour (DestructionInfo) may have tagged the body before this woke.
    currentTags.insert(defaultTags.begin(), defaultTags.end());
}

// OnDisable removes exactly these four handlers from the same list, so the two must stay in step.
// SetNotifiers on an enabled body moves no subscriptions.
void PhysicalBody::OnEnable() {
    for (const auto& ref : notifiers) {
        if (CollisionNotifier* n = ref.Get()) {
            n->OnCollisionStart.Add({this, &PhysicalBody::NotifierCollisionStart});
            n->OnCollisionFinish.Add({this, &PhysicalBody::NotifierCollisionFinish});
            n->OnTriggerStart.Add({this, &PhysicalBody::NotifierTriggerStart});
            n->OnTriggerFinish.Add({this, &PhysicalBody::NotifierTriggerFinish});
        }
    }
}

void PhysicalBody::Start() {
    // The masses are added to the current value, so a second run would double them: parts of 1 and
    // 2 would give 6 instead of 3.
    if (massTaken)
        return;
    massTaken = true;
    for (const auto& ref : notifiers)
        if (CollisionNotifier* n = ref.Get())
            if (const Orvo::Rigidbody* body = n->GetComponent<Orvo::Rigidbody>())
                mass += body->mass();
}

// Overwrites whatever SetVelocity stored, with zero if there is no rigid body.
void PhysicalBody::FixedUpdate() {
    const Orvo::Rigidbody* body = rigidbody.Get();
    velocity = body ? body->velocity() : Orvo::Vector3::zero();
}

void PhysicalBody::OnDisable() {
    for (const auto& ref : notifiers) {
        if (CollisionNotifier* n = ref.Get()) {
            n->OnCollisionStart.Remove({this, &PhysicalBody::NotifierCollisionStart});
            n->OnCollisionFinish.Remove({this, &PhysicalBody::NotifierCollisionFinish});
            n->OnTriggerStart.Remove({this, &PhysicalBody::NotifierTriggerStart});
            n->OnTriggerFinish.Remove({this, &PhysicalBody::NotifierTriggerFinish});
        }
    }
    // Comes after unsubscribing, so no report can add a contact while the lists are being emptied.
    StopCurrentInteractions();
}

void PhysicalBody::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<PhysicalBody>("PhysicalBody")
        .ORVO_FIELD(PhysicalBody, notifiers)
        .ORVO_FIELD(PhysicalBody, defaultTags);
}

} // namespace Tumblix::PhysicalSystem
