#pragma once

#include "engine/json/Json.h"

#include <cstdint>
#include <vector>

namespace Tumblix::Level {

class LevelObject;

// The links of a level body: which objects (by their number in the body) each main object drives.
class Linker {
public:
    struct Link {
        std::int32_t mainObject = 0;
        std::vector<std::int32_t> linkedObjects;

        ORVO_JSON_FIELDS(Link, mainObject, linkedObjects)
    };

    struct Data {
        std::vector<Link> links;

        ORVO_JSON_FIELDS(Data, links)
    };

    // Hands every main object its linked objects, link by link. A number outside the list throws
    // std::out_of_range and leaves the later links unapplied.
    static void SetLinks(const std::vector<LevelObject*>& levelObjects, const Data& data);
};

} // namespace Tumblix::Level
