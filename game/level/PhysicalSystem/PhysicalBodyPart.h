#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Tumblix::PhysicalSystem {

class PhysicalBody;

// Beside every collider that belongs to a physical body: what other bodies touch. Contacts with an ignored
// part are never reported.
class PhysicalBodyPart : public Orvo::Behaviour {
public:
    Orvo::Ref<PhysicalBody> parentBody;
    bool shouldBeIgnored = false;

    PhysicalBody* ParentBody() const { return parentBody.Get(); }
    void SetParentBody(PhysicalBody* body) { parentBody = body; }
    bool ShouldBeIgnored() const { return shouldBeIgnored; }
};

} // namespace Tumblix::PhysicalSystem
