#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Behaviour.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Linker.h"
#include "game/runtime/Events/GlobalEvent.h"

namespace Tumblix::Level {

// The level in play. Only its events are declared so far: the meta-game counts finished levels by them.
class Level : public Orvo::Behaviour {
public:
    enum class FinishType : std::int32_t { Victory = 0, RunOutOfProjectiles = 1 };

    // A level body: the objects in authored order (a record's position is the object's number for the
    // links) and the links.
    struct Data {
        std::vector<LevelObject::Data> levelObjectsData;
        Linker::Data linkerData;

        ORVO_JSON_FIELDS(Data, levelObjectsData, linkerData)
    };

    struct EventFinish : Core::GlobalEvent<EventFinish, FinishType> {};
    // Shots left, at every change of the count.
    struct EventChangeProjectilesCount : Core::SingleSubscriptionEvent<EventChangeProjectilesCount, int> {};
    // The last target is gone, where it was.
    struct EventLastTargetDestruction : Core::GlobalEvent<EventLastTargetDestruction, Orvo::Vector3> {};
    // A level started playing: its mode and index.
    struct EventLoaded : Core::GlobalEvent<EventLoaded, GameMode, int> {};
};

} // namespace Tumblix::Level
