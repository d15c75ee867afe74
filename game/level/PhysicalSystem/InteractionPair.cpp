/*
 * Answers which body of a pair is which, for listeners that know only themselves or a tag. Member
 * lookups wrap the given pointer in a Ref and compare it with both sides, while tag lookups
 * resolve each side and skip one that reads as null.
 */
#include "game/level/PhysicalSystem/InteractionPair.h"

#include "game/level/PhysicalSystem/PhysicalBody.h"

namespace Tumblix::PhysicalSystem {

namespace {
Orvo::Ref<PhysicalBody> RefTo(const PhysicalBody* body) {
    // The cast is needed because Ref holds a non-const body; here the result is only compared,
    // never used to change it.
    return Orvo::Ref<PhysicalBody>(const_cast<PhysicalBody*>(body));
}
} // namespace

bool InteractionPair::IsMember(const PhysicalBody* possibleMember) const {
    // Null is turned away first, so it cannot be matched against an empty side of the pair.
    if (!possibleMember)
        return false;
    Orvo::Ref<PhysicalBody> member = RefTo(possibleMember);
    return body == member || otherBody == member;
}

PhysicalBody* InteractionPair::GetTheOtherMember(const PhysicalBody* collisionMember) const {
    if (!collisionMember)
        return nullptr;
    Orvo::Ref<PhysicalBody> member = RefTo(collisionMember);
    if (body == member)
        return otherBody.Get();
    if (otherBody == member)
        return body.Get();
    return nullptr;
}

PhysicalBody* InteractionPair::GetBodyWithTag(Tag tag) const {
    if (PhysicalBody* b = body.Get(); b && b->HasTag(tag))
        return b;
    if (PhysicalBody* b = otherBody.Get(); b && b->HasTag(tag))
        return b;
    return nullptr;
}

PhysicalBody* InteractionPair::GetBodyWithAnyTag(std::span<const Tag> tags) const {
    if (PhysicalBody* b = body.Get(); b && b->HasAnyTag(tags))
        return b;
    if (PhysicalBody* b = otherBody.Get(); b && b->HasAnyTag(tags))
        return b;
    return nullptr;
}

const CollisionPair::BodyInfo* CollisionPair::GetInfo(const PhysicalBody* collisionMember) const {
    if (!collisionMember)
        return nullptr;
    Orvo::Ref<PhysicalBody> member = RefTo(collisionMember);
    // The pointer leads into this pair, so it must not outlive it.
    if (body == member)
        return &bodyInfo;
    if (otherBody == member)
        return &otherBodyInfo;
    return nullptr;
}

} // namespace Tumblix::PhysicalSystem
