#pragma once

#include "engine/math/Rect.h"
#include "game/level/Objects/Target.h"

#include <optional>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// A target lost when it leaves the game zone; its explosion is then centred back inside the zone.
class RestrictedTarget : public Target {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float ExplosionOffsetFromGameZone = 2.0f;

    struct EventLeftGameZone : Core::GlobalEvent<EventLeftGameZone, RestrictedTarget*> {};

    void Init(Orvo::Rect lifeZone, float offsetFromBounds);

    Orvo::Vector3 ExplosionPosition() const override;
    void StartGame() override;
    void FinishGame() override;
    void Update() override;

private:
    Orvo::Rect lifeZone;
    float offsetFromBounds = 0.0f;
    bool hasZone = false; // until Init the target has no zone to leave
    std::optional<Orvo::Vector3> explosionPosition;
    bool hasLeftZone = false;
};

} // namespace Tumblix::Level::Objects
