/*
 * Takes effect copies from their template's pool and remembers them through pool-aware references,
 * so that StopAll can end those still in use.
 */
#include "game/runtime/Effects/EffectPlayer.h"

#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "framework/core/Pools/PoolManager.h"

namespace Core {

using namespace Modules::General::Obsolete;

Orvo::SceneObject* EffectPlayer::Take(Orvo::SceneObject& protoform) {
    // Asked each time: the manager dies with the scene it was made in.
    PoolManager* manager = PoolManager::Instance();
    if (!manager)
        return nullptr;
    return manager->PoolForObject(protoform).Pop();
}

void EffectPlayer::GiveBack(Orvo::SceneObject& object) {
    ObjectPoolHelper::ReturnToPool(object);
}

void EffectPlayer::Record(Effect& effect) {
    PoolableReference<Effect> ref;
    ref.Set(&effect, true);
    effects.push_back(ref);
}

void EffectPlayer::StopAll() {
    std::vector<PoolableReference<Effect>> spawned;
    // The swap empties the shared list before any Stop runs, so an effect recorded meanwhile lands
    // in the new list and cannot disturb this loop.
    spawned.swap(effects);
    for (auto& ref : spawned)
        if (Effect* effect = ref.Get())
            effect->Stop(true);
}

} // namespace Core
