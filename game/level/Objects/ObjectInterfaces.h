#pragma once

#include "engine/math/Vector3.h"

namespace Tumblix::Level {

namespace Objects {
class Portal;
}

// What a fan pushes: looked up on the scene object of the other body of the fan's trigger pair.
class IFanTarget {
public:
    virtual ~IFanTarget() = default;
    virtual void AddForce(Orvo::Vector3 fanPosition, Orvo::Vector3 direction, float force) = 0;
};

// What a portal moves. False when the body does not go through (moving away from the mouth, no body).
class ITeleportable {
public:
    virtual ~ITeleportable() = default;
    virtual bool TryTeleport(Objects::Portal& originalPortal, Objects::Portal& exitPortal,
                             float exitOffset) = 0;
};

namespace Objects {

// What a trampoline springs back.
class ITrampolineTarget {
public:
    virtual ~ITrampolineTarget() = default;
    virtual void Spring(Orvo::Vector3 trampolineNormal, float additionalForce) = 0;
};

} // namespace Objects

} // namespace Tumblix::Level
