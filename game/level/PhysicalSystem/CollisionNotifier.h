#pragma once

#include "engine/base/Delegate.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

class PhysicalBody;
class PhysicalBodyPart;

// Beside a collider whose contacts its body wants to hear: turns the engine's per-collider reports into
// callbacks naming the other collider's body. A collider without a PhysicalBodyPart is never reported.
// The callback lists may be changed from any thread (copy-on-write under a lock); reports come on the main
// thread.
class CollisionNotifier : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // What a notifier hands its body when a contact begins.
    struct CollisionStartInfo {
        Orvo::Ref<PhysicalBody> collidedBody;
        float velocityMagnitude = 0.0f; // length of the contact's relative velocity
        Orvo::CollisionContact contact; // point 0 of the report, as this notifier's collider sees it
    };

    Orvo::MulticastDelegate<CollisionNotifier&, const CollisionStartInfo&> OnCollisionStart;
    Orvo::MulticastDelegate<CollisionNotifier&, PhysicalBody&> OnCollisionFinish;
    Orvo::MulticastDelegate<CollisionNotifier&, PhysicalBody&> OnTriggerStart;
    Orvo::MulticastDelegate<CollisionNotifier&, PhysicalBody&> OnTriggerFinish;

    Orvo::Ref<PhysicalBody> parentBody;
    bool shouldBeIgnored = false;

    // Out of line: PhysicalBody is only declared here.
    PhysicalBody* ParentBody() const;
    void SetParentBody(PhysicalBody* body);
    bool ShouldBeIgnored() const { return shouldBeIgnored; }

    // Both bodies active, the part not ignored and belonging to another body.
    bool ShouldRegisterCollision(const PhysicalBodyPart* bodyPart) const;

    void OnCollisionEnter(const Orvo::Collision& collision) override;
    void OnCollisionExit(const Orvo::Collision& collision) override;
    void OnTriggerEnter(Orvo::Collider& other) override;
    void OnTriggerExit(Orvo::Collider& other) override;
    void OnDisable() override;

private:
    // The other collider's part when its contact is to be reported, else null.
    PhysicalBodyPart* ReportablePart(const Orvo::Collider* other) const;
};

} // namespace Tumblix::PhysicalSystem
