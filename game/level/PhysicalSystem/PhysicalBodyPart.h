#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
class SceneObject;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

class PhysicalBody;

// Beside every collider that belongs to a physical body: what other bodies touch. Contacts with an ignored
// part are never reported.
class PhysicalBodyPart : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<PhysicalBody> parentBody;
    bool shouldBeIgnored = false;

    // Out of line: PhysicalBody is only declared here.
    PhysicalBody* ParentBody() const;
    void SetParentBody(PhysicalBody* body);
    bool ShouldBeIgnored() const { return shouldBeIgnored; }

    // The part on an object (its first), found without a component search: every contact report asks.
    static PhysicalBodyPart* On(const Orvo::SceneObject& object);

    void Awake() override;
    void OnDestroy() override;

private:
    // Awoken parts by their object's handle slot; a stale entry reads as null.
    static inline std::vector<Orvo::Ref<PhysicalBodyPart>> byObjectSlot;
};

} // namespace Tumblix::PhysicalSystem
