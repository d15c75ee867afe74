/*
 * Turns impulses into broken bodies. Collision starts and explicit requests, such as the damage
 * from ExplosionSystem, both end in TryDestroy, which compares the impulse with the body's own
 * limit and calls DestructionInfo::Destroy. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/level/PhysicalSystem/DestructionSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"

namespace Tumblix::PhysicalSystem {

void DestructionSystem::TryDestroy(PhysicalBody* body, float impulse) {
    if (!body || !body->HasTag(Tag::Destructible))
        return;
    DestructionInfo* info = body->GetComponent<DestructionInfo>();
    // With a limit of 50, an impulse of 50 leaves the body whole and 51 breaks it.
    if (info && impulse > info->ImpulseToBreak())
        info->Destroy();
}

void DestructionSystem::OnEnable() {
    EventRequest::Subscribe({this, &DestructionSystem::OnRequest});
    CollisionStarted::Subscribe({this, &DestructionSystem::OnCollisionStarted});
}

void DestructionSystem::OnDisable() {
    EventRequest::Unsubscribe({this, &DestructionSystem::OnRequest});
    CollisionStarted::Unsubscribe({this, &DestructionSystem::OnCollisionStarted});
}

void DestructionSystem::OnRequest(Orvo::Ref<PhysicalBody> body, float impulse) {
    TryDestroy(body.Get(), impulse);
}

void DestructionSystem::OnCollisionStarted(CollisionStartInfo info) {
    // The two sides are judged separately, so one contact can break both bodies.
    TryDestroy(info.pair.body.Get(), info.pair.bodyInfo.impulse);
    TryDestroy(info.pair.otherBody.Get(), info.pair.otherBodyInfo.impulse);
}

void DestructionSystem::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DestructionSystem>("DestructionSystem");
}

} // namespace Tumblix::PhysicalSystem
