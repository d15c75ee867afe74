#include "game/level/PhysicalSystem/DestructionInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::PhysicalSystem {

void DestructionInfo::Awake() {
    if (PhysicalBody* body = GetComponent<PhysicalBody>())
        body->AddTag(Tag::Destructible);
}

void DestructionInfo::OnEnable() {
    // Back from the pool: breakable again.
    broken = false;
}

void DestructionInfo::Destroy() {
    // A second hard contact in the same delivery (or a late one) must not break the body again.
    if (broken)
        return;
    broken = true;
    const Orvo::Vector3 position = transform().position();
    Core::VfxPlayer::Play(destructionEffect.Get(), position, Orvo::Quaternion::identity());
    if (auto clip = ::ArrayExtension::RandomObject(sounds))
        Core::AudioManager::Instance()->PlaySound(clip, 1.0f, 0.0f, false, false);
    ExplosionSystem::EventRequest::Register(position, explosionParameters);
    OnBreak.Invoke();
    sceneObject().SetActive(false);
}

} // namespace Tumblix::PhysicalSystem
