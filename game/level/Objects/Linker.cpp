/*
 * Resolves each link's numbers to objects and hands the main object its whole group in one call.
 */
#include "game/level/Objects/Linker.h"

#include "game/level/Objects/LevelObject.h"

namespace Tumblix::Level {

void Linker::SetLinks(const std::vector<LevelObject*>& levelObjects, const Data& data) {
    for (const Link& link : data.links) {
        std::vector<LevelObject*> linked;
        linked.reserve(link.linkedObjects.size());
        // The cast turns a negative number into a huge index, so at() rejects it like one past the
        // end.
        for (std::int32_t number : link.linkedObjects)
            linked.push_back(levelObjects.at(static_cast<size_t>(number)));
        levelObjects.at(static_cast<size_t>(link.mainObject))->SetLinks(linked);
    }
}

} // namespace Tumblix::Level
