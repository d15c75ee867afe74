#pragma once

#include <cstdint>

namespace Tumblix {

// The tutorials an object of a level can take part in; stored in level bodies and in the tutorial record.
enum class TutorialType : std::int32_t {
    None = 0,
    ClassicModeShootingTutorial = 1,
    SphereTutorial = 2,
    RicochetShootingTutorial = 3,
    CannonChangingTutorial = 4,
};

} // namespace Tumblix
