#pragma once

#include "engine/json/Json.h"
#include "game/level/PhysicalSystem/Tag.h"

#include <vector>

namespace Tumblix::PhysicalSystem {
class PhysicalBody;
}

namespace Tumblix::Level {

// An entry of a result table, applying to the pairs of bodies its tag conditions describe. Within one list
// the conditions are alternatives; the two lists must be met by different bodies of the pair, in either
// order. Derived entries bind `bodyTags` and `otherBodyTags` beside their own fields.
class InteractionResultBase {
public:
    // Met by a body carrying every one of its tags (by every body when it has none).
    struct Condition {
        std::vector<PhysicalSystem::Tag> tags;

        bool IsMet(const PhysicalSystem::PhysicalBody* body) const;

        ORVO_JSON_FIELDS(Condition, tags)
    };

    std::vector<Condition> bodyTags;
    std::vector<Condition> otherBodyTags;

    // An entry with an empty list never applies.
    bool DoesPairMeetConditions(const PhysicalSystem::PhysicalBody* body,
                                const PhysicalSystem::PhysicalBody* otherBody) const;

protected:
    InteractionResultBase() = default;
    ~InteractionResultBase() = default;
};

} // namespace Tumblix::Level
