#pragma once

#include <cstdint>

namespace Tumblix::PhysicalSystem {

// What a physical body is. The values are stored in authored templates and result tables, so they never
// change (the gaps are intended).
enum class Tag : std::int32_t {
    Wood = 1,
    Ice = 2,
    Metal = 3,
    Cloth = 4,
    RicochetBall = 5,
    Zubbo = 100,
    Cannon = 102,
    Target = 103,
    Sphere = 104,
    Floor = 105,
    SuperZubbo = 106,
    SafeExplosion = 150,
    DestructiveExplosion = 151,
    NonExplodable = 200,
    Teleportable = 201,
    Destructible = 202,
    Trigger = 203,
};

} // namespace Tumblix::PhysicalSystem
