/*
 * Narrows the engine's contact and trigger reports to those between two different, active bodies
 * and passes them on through four callback lists. All four handlers ask ReportablePart, which
 * looks up the part beside the other collider and puts it to ShouldRegisterCollision. A collision
 * start carries a filled CollisionStartInfo, while the other three callbacks carry just the other
 * body. On disable the parent body is told to drop this notifier.
 */
#include "game/level/PhysicalSystem/CollisionNotifier.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"

namespace Tumblix::PhysicalSystem {

PhysicalBody* CollisionNotifier::ParentBody() const {
    return parentBody.Get();
}

void CollisionNotifier::SetParentBody(PhysicalBody* body) {
    parentBody = body;
}

// A true result also proves that the part has a living parent body, which is why the handlers
// dereference part->ParentBody() without a check of their own.
bool CollisionNotifier::ShouldRegisterCollision(const PhysicalBodyPart* bodyPart) const {
    const PhysicalBody* own = ParentBody();
    if (!own || !own->IsActive() || !bodyPart || bodyPart->ShouldBeIgnored())
        return false;
    const PhysicalBody* other = bodyPart->ParentBody();
    return other && other != own && other->IsActive();
}

PhysicalBodyPart* CollisionNotifier::ReportablePart(const Orvo::Collider* other) const {
    if (!other)
        return nullptr;
    PhysicalBodyPart* part = PhysicalBodyPart::On(other->sceneObject());
    return ShouldRegisterCollision(part) ? part : nullptr;
}

void CollisionNotifier::OnCollisionEnter(const Orvo::Collision& collision) {
    PhysicalBodyPart* part = ReportablePart(collision.collider);
    // With no listeners the info is not built at all.
    if (!part || OnCollisionStart.Empty())
        return;
    CollisionStartInfo info;
    info.collidedBody = part->parentBody;
    info.velocityMagnitude = collision.relativeVelocity.Magnitude();
    if (!collision.contacts.empty()) {
        info.contact = collision.contacts.front();
    } else {
        // A report without contact points still names both colliders; the rest of the contact
        // keeps its defaults.
        info.contact.thisCollider = collision.thisCollider;
        info.contact.otherCollider = collision.collider;
    }
    OnCollisionStart.Invoke(*this, info);
}

void CollisionNotifier::OnCollisionExit(const Orvo::Collision& collision) {
    // The filter runs afresh when the contact ends, so both bodies must still be active at that
    // moment for the end to be passed on.
    if (PhysicalBodyPart* part = ReportablePart(collision.collider))
        OnCollisionFinish.Invoke(*this, *part->ParentBody());
}

void CollisionNotifier::OnTriggerEnter(Orvo::Collider& other) {
    if (PhysicalBodyPart* part = ReportablePart(&other))
        OnTriggerStart.Invoke(*this, *part->ParentBody());
}

void CollisionNotifier::OnTriggerExit(Orvo::Collider& other) {
    if (PhysicalBodyPart* part = ReportablePart(&other))
        OnTriggerFinish.Invoke(*this, *part->ParentBody());
}

void CollisionNotifier::OnDisable() {
    // Its collider's contacts end now without ends reaching this notifier; the body must not keep counting
    // them (it would never start those pairs again).
    if (PhysicalBody* body = ParentBody())
        body->ForgetNotifier(*this);
}

void CollisionNotifier::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<CollisionNotifier>("CollisionNotifier")
        .ORVO_FIELD(CollisionNotifier, parentBody)
        .ORVO_FIELD(CollisionNotifier, shouldBeIgnored);
}

} // namespace Tumblix::PhysicalSystem
