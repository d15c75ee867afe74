#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Levels/TutorialType.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"

namespace Tumblix::Level {

// Base of every object placed in a level. What the tutorials read of it so far: the tutorial it takes part
// in and its physical body.
class LevelObject : public Orvo::Behaviour {
public:
    Tumblix::TutorialType tutorialType = Tumblix::TutorialType::None;
    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;

    Tumblix::TutorialType TutorialType() const { return tutorialType; }
    PhysicalSystem::PhysicalBody* PhysicalBody() const { return physicalBody.Get(); }
};

} // namespace Tumblix::Level
