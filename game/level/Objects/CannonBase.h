#pragma once

#include "engine/scene/Ref.h"
#include "game/level/Objects/LevelObject.h"

namespace Tumblix::Level::Objects {

// Base of the cannons. So far only the target a shot must hit, which an auto-aim tutorial sets.
class CannonBase : public LevelObject {
public:
    Orvo::Ref<LevelObject> hitTarget;

    void SetHitTarget(LevelObject* target) { hitTarget = Orvo::Ref<LevelObject>(target); }
};

} // namespace Tumblix::Level::Objects
