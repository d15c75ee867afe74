#pragma once

#include "engine/json/Json.h"
#include "game/level/InteractionResults/InteractionResultBase.h"

#include <type_traits>
#include <vector>

namespace Tumblix::PhysicalSystem {
class PhysicalBody;
}

namespace Tumblix::Level {

// An authored table of result entries, looked up by the tags of the two bodies of a contact. A settings
// asset: {"info": [<entry>...]}.
template <class T>
class CollisionResultContainer {
    static_assert(std::is_base_of_v<InteractionResultBase, T>, "entries derive from InteractionResultBase");

public:
    std::vector<T> info;

    virtual ~CollisionResultContainer() = default;

    // Every entry that applies to the pair, in table order (possibly none).
    virtual std::vector<T> Get(const PhysicalSystem::PhysicalBody* firstBody,
                               const PhysicalSystem::PhysicalBody* secondBody) const {
        std::vector<T> result;
        for (const T& entry : info)
            if (entry.DoesPairMeetConditions(firstBody, secondBody))
                result.push_back(entry);
        return result;
    }

    ORVO_JSON_FIELDS(CollisionResultContainer, info)
};

// The same with a fallback entry, returned alone (its own conditions untested) when nothing applies.
// {"info": [...], "defaultInfo": <entry>}.
template <class T>
class CollisionResultContainerWithDefaultValue : public CollisionResultContainer<T> {
public:
    T defaultInfo;

    // Never empty.
    std::vector<T> Get(const PhysicalSystem::PhysicalBody* firstBody,
                       const PhysicalSystem::PhysicalBody* secondBody) const override {
        std::vector<T> result = CollisionResultContainer<T>::Get(firstBody, secondBody);
        if (result.empty())
            result.push_back(defaultInfo);
        return result;
    }

    ORVO_JSON_FIELDS(CollisionResultContainerWithDefaultValue, info, defaultInfo)
};

} // namespace Tumblix::Level
