#include "game/level/Objects/RestrictedTarget.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Tumblix::Level::Objects {

void RestrictedTarget::Init(Orvo::Rect zone, float offset) {
    lifeZone = zone;
    offsetFromBounds = offset;
    hasZone = true;
}

Orvo::Vector3 RestrictedTarget::ExplosionPosition() const {
    return explosionPosition ? *explosionPosition : transform().position();
}

void RestrictedTarget::StartGame() {
    explosionPosition.reset();
    hasLeftZone = false;
    Target::StartGame();
}

void RestrictedTarget::FinishGame() {
    // Leaving the zone switches the target off, which finishes it; the level makes it explode after that,
    // so the inward explosion point stays until the target is started again.
    if (!hasLeftZone)
        explosionPosition.reset();
    StopShineEffect();
    LevelObject::FinishGame();
}

void RestrictedTarget::Update() {
    if (!hasZone)
        return;
    Orvo::Vector3 position = transform().position();
    if (lifeZone.Contains({position.x, position.y}))
        return;
    Orvo::Vector3 inward;
    if (position.x < lifeZone.xMin())
        inward.x += 1.0f;
    if (position.x > lifeZone.xMax())
        inward.x -= 1.0f;
    if (position.y < lifeZone.yMin())
        inward.y += 1.0f;
    if (position.y > lifeZone.yMax())
        inward.y -= 1.0f;
    explosionPosition = position + inward * (offsetFromBounds + ExplosionOffsetFromGameZone);
    hasLeftZone = true;
    sceneObject().SetActive(false);
    Report<EventLeftGameZone>(this);
}

void RestrictedTarget::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<RestrictedTarget>("RestrictedTarget").Inherit<Target>();
}

} // namespace Tumblix::Level::Objects
