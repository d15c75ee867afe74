#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Beside a particle system on an effect template: each time the object is enabled it waits for the particles
// to start and then plays one of its clips, picked at random, through the audio manager.
class ParticleSystemSound : public Orvo::Behaviour {
public:
    std::vector<std::shared_ptr<const Orvo::AudioClip>> sounds;
    float delay = 0.0f;
    bool isPriority = false;
    Orvo::Ref<Orvo::ParticleSystem> particles;

    // Authored by name: the clips of the game's sounds folder.
    std::vector<std::string> SoundNames() const;
    void SetSoundNames(const std::vector<std::string>& names);

    // Its field table entry (sounds by name); the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Orvo::Routine WaitForParticles();
    Orvo::RoutineHandle routine;
};

} // namespace Core
