#pragma once

#include "game/level/Objects/LevelObject.h"

namespace Tumblix::Level::Objects {

// A portal of a linked pair. Its own behaviour (pairing, colours, sending bodies through) belongs with the
// switching objects; what the teleport targets read of it is its pose.
class Portal : public LevelObject {};

} // namespace Tumblix::Level::Objects
