/*
 * Ties a sound to the start of a particle system. Enabling the object starts a routine that checks
 * the particles once a frame, and disabling it cancels the routine while its handle is held. The
 * clips are kept as pointers but pass through the field table as names, which SetSoundNames turns
 * back into clips.
 */
#include "game/runtime/Audio/ParticleSystemSound.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Core {

std::vector<std::string> ParticleSystemSound::SoundNames() const {
    std::vector<std::string> names;
    for (const auto& clip : sounds)
        names.push_back(clip ? clip->Name() : "");
    return names;
}

void ParticleSystemSound::SetSoundNames(const std::vector<std::string>& names) {
    sounds.clear();
    for (const std::string& name : names)
        sounds.push_back(AudioManager::LoadClip(sceneObject().engine(), name));
}

void ParticleSystemSound::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ParticleSystemSound>("ParticleSystemSound")
        .Property<std::vector<std::string>>(
            "sounds", [](const ParticleSystemSound& s) { return s.SoundNames(); },
            [](ParticleSystemSound& s, std::vector<std::string> names) { s.SetSoundNames(names); })
        .ORVO_FIELD(ParticleSystemSound, delay)
        .ORVO_FIELD(ParticleSystemSound, isPriority);
}

void ParticleSystemSound::Awake() {
    particles = Orvo::Ref<Orvo::ParticleSystem>(GetComponent<Orvo::ParticleSystem>());
}

void ParticleSystemSound::OnEnable() {
    routine = StartRoutine(WaitForParticles());
}

void ParticleSystemSound::OnDisable() {
    if (routine) {
        StopRoutine(routine);
        routine = {};
    }
}

Orvo::Routine ParticleSystemSound::WaitForParticles() {
    // An empty reference counts as not playing, so without a particle system the wait goes on and
    // no sound is requested.
    while (!particles || !particles->isPlaying())
        co_await Orvo::NextFrame{};
    // The wait is over, so the handle is dropped before the sound is requested.
    routine = {};
    AudioManager::Instance()->PlaySound(ArrayExtension::RandomObject(sounds), 1.0f, delay, isPriority, false);
}

} // namespace Core
