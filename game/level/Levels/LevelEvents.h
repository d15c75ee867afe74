#pragma once

#include "engine/json/Json.h"
#include "engine/math/Vector3.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Linker.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tumblix::Level {

namespace Objects {
class CannonBase;
class Marker;
} // namespace Objects

// What the level in play tells the layers below the level scenes (the level objects, the meta-game that
// counts finished levels) and the record of a level body. `Level` in the level-play layer derives from it, so
// `Level::EventFinish` and the others name these types; code of this layer and of the shell names them
// through `LevelEvents`.
struct LevelEvents {
    enum class FinishType : std::int32_t { Victory = 0, RunOutOfProjectiles = 1 };

    // A level body: the objects in authored order (a record's position is the object's number for the
    // links) and the links.
    struct Data {
        std::vector<LevelObject::Data> levelObjectsData;
        Linker::Data linkerData;

        ORVO_JSON_FIELDS(Data, levelObjectsData, linkerData)
    };

    // Shots left, on every assignment.
    struct EventChangeProjectilesCount : Core::SingleSubscriptionEvent<EventChangeProjectilesCount, int> {};
    // A level started playing: its mode and index.
    struct EventLoaded : Core::GlobalEvent<EventLoaded, GameMode, int> {};
    struct EventAutoaimTutorialRequest : Core::GlobalEvent<EventAutoaimTutorialRequest, Objects::CannonBase*,
                                                           LevelObject*, Objects::Marker*> {};
    struct EventFinish : Core::GlobalEvent<EventFinish, FinishType> {};
    // The last target is gone, where it was.
    struct EventLastTargetDestruction : Core::GlobalEvent<EventLastTargetDestruction, Orvo::Vector3> {};
    // Out of shots with nothing moving: the answer is the number of shots granted (0 or less: the end).
    using AddedProjectilesCallback = std::function<void(int)>;
    struct EventRunOutOfProjectiles : Core::GlobalEvent<EventRunOutOfProjectiles, AddedProjectilesCallback> {
    };
    struct EventProjectileReturned : Core::GlobalEvent<EventProjectileReturned> {};
};

} // namespace Tumblix::Level
