#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/core/Singletons/AssetSingleton.h"
#include "game/level/InteractionResults/CollisionResultContainer.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Effects/Vfx.h"

#include <map>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// A contact's sound: one clip of the list, when the contact is faster than the threshold.
struct CollisionSoundInfo : InteractionResultBase {
    std::vector<std::string> audioClips;
    float requiredCollisionVelocity = 0.0f;

    ORVO_JSON_FIELDS(CollisionSoundInfo, bodyTags, otherBodyTags, audioClips, requiredCollisionVelocity)
};

// A contact's effect (a template path), when the contact is faster than the threshold.
struct CollisionEffectInfo : InteractionResultBase {
    std::string effectProtoform;
    float requiredCollisionVelocity = 0.0f;

    ORVO_JSON_FIELDS(CollisionEffectInfo, bodyTags, otherBodyTags, effectProtoform, requiredCollisionVelocity)
};

// A trailing effect that follows a sliding contact until the bodies part.
struct SlidingEffectInfo : InteractionResultBase {
    std::string effectProtoform;

    ORVO_JSON_FIELDS(SlidingEffectInfo, bodyTags, otherBodyTags, effectProtoform)
};

struct PhysicalInteractionSounds : CollisionResultContainerWithDefaultValue<CollisionSoundInfo>,
                                   Modules::General::AssetSingleton<PhysicalInteractionSounds> {
    // The volume of each sound when 1, 2, 3, ... sound for one collision.
    std::vector<float> quantityDependentVolumeMultipliers;

    ORVO_JSON_FIELDS(PhysicalInteractionSounds, info, defaultInfo, quantityDependentVolumeMultipliers)
};

struct CollisionEffects : CollisionResultContainerWithDefaultValue<CollisionEffectInfo>,
                          Modules::General::AssetSingleton<CollisionEffects> {
    ORVO_JSON_FIELDS(CollisionEffects, info, defaultInfo)
};

struct SlidingEffects : CollisionResultContainer<SlidingEffectInfo>,
                        Modules::General::AssetSingleton<SlidingEffects> {
    ORVO_JSON_FIELDS(SlidingEffects, info)
};

namespace Sounds {

// Sounds every contact by the tags of its two bodies.
class PhysicalInteractionSoundsPlayer : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    PhysicalInteractionSounds interactionSounds = PhysicalInteractionSounds::Instance();

    // The volume for n sounds of one collision: the n-th multiplier while n is below the list's length, else
    // the last (0 for an empty list).
    static float VolumeFor(size_t n, const std::vector<float>& multipliers);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    const Core::AudioManager::Clip& Clip(const std::string& name);

    std::map<std::string, Core::AudioManager::Clip> clips;
    bool subscribed = false;
    PhysicalSystem::CollisionStarted::Action onStarted{
        [this](PhysicalSystem::CollisionStartInfo i) { OnCollisionStarted(i); }};
};

} // namespace Sounds

namespace FX {

// Spawns contact effects and the trailing effects of sliding contacts by the tags of the two bodies.
class PhysicalInteractionEffectsSpawner : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SlidingEffect {
        PhysicalSystem::InteractionPair pair;
        Orvo::Ref<Core::Vfx> effect;
    };

    CollisionEffects collisionEffects = CollisionEffects::Instance();
    SlidingEffects slidingEffects = SlidingEffects::Instance();
    // Effect templates by path, loaded on first use (tests may lay their own).
    std::map<std::string, Orvo::Ref<Core::Vfx>> protoforms;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<SlidingEffect>& ActiveSlidingEffects() const { return activeSlidingEffects; }

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    void OnCollisionFinished(PhysicalSystem::CollisionFinishInfo info);
    Core::Vfx* Protoform(const std::string& path);

    std::vector<SlidingEffect> activeSlidingEffects;
    bool subscribed = false;
    PhysicalSystem::CollisionStarted::Action onStarted{
        [this](PhysicalSystem::CollisionStartInfo i) { OnCollisionStarted(i); }};
    PhysicalSystem::CollisionFinished::Action onFinished{
        [this](PhysicalSystem::CollisionFinishInfo i) { OnCollisionFinished(i); }};
};

} // namespace FX

} // namespace Tumblix::Level
