#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "framework/platform/Vibration/VibrationType.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/LoopingParticleEffect.h"
#include "game/runtime/Effects/Vfx.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include <memory>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// What a level is about: hit by the hero, broken by anything else, it tells the level, which makes it
// explode. It reports once per level, whichever report comes first.
class Target : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // Shared by every target for the process; the developer menu switches them.
    static inline bool isCollisionVfxAllow = true;
    static inline bool isIdleVfxAllow = true;

    struct EventCollidedWithProjectile : Core::GlobalEvent<EventCollidedWithProjectile, Target*> {};
    struct EventDestroyed : Core::GlobalEvent<EventDestroyed, Target*> {};

    Orvo::Ref<Core::Vfx> lastTargetExplosion;
    Orvo::Ref<Core::Vfx> intermediateTargetExplosion;
    Core::AudioManager::Clip destroyIntermediateAudioClip;
    std::vector<Core::AudioManager::Clip> destroyLastAudioClip;
    Modules::General::VibrationType collisionVibration = Modules::General::VibrationType::None;
    Orvo::Ref<Core::Effect> shineEffectProtoform;
    float radius = 5.0f;
    float power = 20000.0f;

    virtual Orvo::Vector3 ExplosionPosition() const;

    // Plays the explosion, switches the target off and pushes the neighbours with a safe explosion.
    void Explode(bool isLast);
    void StopShineEffect();
    // Whether it has told the level it is gone in this level.
    bool HasReported() const { return hasReported; }

    void OnCreated() override;
    void OnSwitchedOff() override;
    void StartGame() override;
    void FinishGame() override;

    void Start() override;
    void OnEnable() override;

protected:
    Orvo::Ref<PhysicalSystem::DestructionInfo> destructionInfo;
    std::shared_ptr<Core::Scheduler::Task> naturalDestructionTask;
    Orvo::Ref<Core::Effect> shineEffect;

    // Raises the event unless this target already reported.
    template <class Event, class Self>
    bool Report(Self* self) {
        if (hasReported)
            return false;
        hasReported = true;
        Event::Register(self);
        return true;
    }

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    void OnBreak();
    Orvo::Routine NaturalDestruction();

    bool hasReported = false;
    PhysicalSystem::CollisionStarted::Action onCollisionStarted{
        [this](PhysicalSystem::CollisionStartInfo info) { OnCollisionStarted(info); }};
    TumblixDevContent::EventEnableIdleVfxTarget::Action onIdleVfx{[this](bool enable) {
        isIdleVfxAllow = enable;
        if (!enable)
            StopShineEffect();
    }};
    TumblixDevContent::EventEnableVfxTarget::Action onVfx{+[](bool enable) { isCollisionVfxAllow = enable; }};
    Orvo::Delegate<void()> onBreak{[this] { OnBreak(); }};
    bool subscribed = false;
};

} // namespace Tumblix::Level::Objects
