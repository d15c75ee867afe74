/*
 * Decides whether a table entry applies to a contact by testing its two condition lists against
 * the two bodies, in both orders.
 */
#include "game/level/InteractionResults/InteractionResultBase.h"

#include "game/level/PhysicalSystem/PhysicalBody.h"

#include <algorithm>

namespace Tumblix::Level {

namespace {
bool AnyMet(const std::vector<InteractionResultBase::Condition>& conditions,
            const PhysicalSystem::PhysicalBody* body) {
    return std::any_of(conditions.begin(), conditions.end(),
                       [body](const InteractionResultBase::Condition& c) { return c.IsMet(body); });
}
} // namespace

bool InteractionResultBase::Condition::IsMet(const PhysicalSystem::PhysicalBody* body) const {
    // A missing body fails even a condition without tags.
    if (!body)
        return false;
    for (PhysicalSystem::Tag tag : tags)
        if (!body->HasTag(tag))
            return false;
    return true;
}

bool InteractionResultBase::DoesPairMeetConditions(const PhysicalSystem::PhysicalBody* body,
                                                   const PhysicalSystem::PhysicalBody* otherBody) const {
    // Both lists must be met within one order. If one body meets both lists and the other meets
    // neither, the entry does not apply.
    if (AnyMet(bodyTags, body) && AnyMet(otherBodyTags, otherBody))
        return true;
    return AnyMet(bodyTags, otherBody) && AnyMet(otherBodyTags, body);
}

} // namespace Tumblix::Level
