#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/Tag.h"

#include <cstddef>
#include <initializer_list>
#include <span>

namespace Tumblix::PhysicalSystem {

class PhysicalBody;
class PhysicalBodyPart;

// The unordered pair of bodies of one contact or overlap. Which body is `body` is only the order in which
// their reports arrived: listeners find themselves with IsMember and their partner with GetTheOtherMember.
// A body destroyed since reads as null.
class InteractionPair {
public:
    Orvo::Ref<PhysicalBody> body;
    Orvo::Ref<PhysicalBody> otherBody;

    InteractionPair() = default;
    InteractionPair(Orvo::Ref<PhysicalBody> body, Orvo::Ref<PhysicalBody> otherBody)
        : body(body), otherBody(otherBody) {}

    bool IsMember(const PhysicalBody* possibleMember) const;
    // The other body when `collisionMember` is one of the two (`body` tested first), else null.
    PhysicalBody* GetTheOtherMember(const PhysicalBody* collisionMember) const;
    // `body` when it has the tag, else `otherBody` when it has it, else null.
    PhysicalBody* GetBodyWithTag(Tag tag) const;
    PhysicalBody* GetBodyWithAnyTag(std::span<const Tag> tags) const;
    PhysicalBody* GetBodyWithAnyTag(std::initializer_list<Tag> tags) const {
        return GetBodyWithAnyTag(std::span<const Tag>(tags.begin(), tags.size()));
    }

    // The same two bodies in either order.
    friend bool operator==(const InteractionPair& a, const InteractionPair& b) {
        return (a.body == b.body && a.otherBody == b.otherBody) ||
               (a.body == b.otherBody && a.otherBody == b.body);
    }
    // The sum of the two bodies' hashes, so the order does not matter.
    std::size_t Hash() const {
        return std::hash<Orvo::Ref<PhysicalBody>>{}(body) + std::hash<Orvo::Ref<PhysicalBody>>{}(otherBody);
    }
    struct Hasher {
        std::size_t operator()(const InteractionPair& pair) const { return pair.Hash(); }
    };
};

// A contact's pair with what each body saw of it.
class CollisionPair : public InteractionPair {
public:
    class BodyInfo {
    public:
        Orvo::Vector3 normal;                     // as reported to that body
        float impulse = 0.0f;                     // that body's impulse estimate
        Orvo::Ref<PhysicalBodyPart> collidedPart; // that body's own part in the contact
    };

    BodyInfo bodyInfo;
    BodyInfo otherBodyInfo;

    CollisionPair() = default;
    CollisionPair(Orvo::Ref<PhysicalBody> body, Orvo::Ref<PhysicalBody> otherBody)
        : InteractionPair(body, otherBody) {}

    // `bodyInfo` for `body`, `otherBodyInfo` for `otherBody`, else null.
    const BodyInfo* GetInfo(const PhysicalBody* collisionMember) const;
};

} // namespace Tumblix::PhysicalSystem
