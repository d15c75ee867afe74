#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orvo {

class AudioSystem;
class TypeRegistry;

// A player of clips: one main clip (played once or looping, paused keeping its position) and any number of
// overlapping one-shots. Its time moves in AudioSystem::Update by real time times the pitch, so it keeps
// time with or without a sound device. A component on a scene object (with playOnAwake, it plays its clip
// each time it is enabled), or free-standing on a given system. Main thread only.
class SoundEmitter : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    // On its object's engine's audio system; without one it keeps its settings but never sounds or moves on.
    SoundEmitter();
    explicit SoundEmitter(AudioSystem& system);
    ~SoundEmitter() override;
    SoundEmitter(const SoundEmitter&) = delete;
    SoundEmitter& operator=(const SoundEmitter&) = delete;

    // The system it plays on (null: silent).
    AudioSystem* audioSystem() const { return system; }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // A new clip (or none) stops the main clip and rewinds it; one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> value);

    float Volume() const { return volume; }
    void SetVolume(float value); // clamped to [0, 1]
    float Pitch() const { return pitch; }
    void SetPitch(float value); // clamped to [0, 3]
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    const std::shared_ptr<MixerBus>& OutputGroup() const { return outputGroup; }
    void SetOutputGroup(std::shared_ptr<MixerBus> group) { outputGroup = std::move(group); }

    // Paused: resumes everything where it was. Otherwise starts the main clip from the beginning (again,
    // when it was playing). Without a clip it only resumes.
    void Play();
    // Plays a clip once over whatever this source is playing, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Ends the main clip (rewound) and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are.
    void Pause();
    // Resumes a paused source; does nothing otherwise.
    void UnPause();

    // The main clip or a one-shot is sounding (not paused, not stopped).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Position of the main clip in seconds; setting it seeks (clamped to the clip).
    float Time() const { return static_cast<float>(time); }
    void SetTime(float seconds);

    void OnEnable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        double time;
    };

    void OnAttached() override;
    void Advance(double seconds);
    void Collect(std::vector<MixVoice>& voices, bool listenerPaused);
    MixVoice MainVoice(bool hold) const;
    std::uint64_t NextVoiceId();

    AudioSystem* system;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<MixerBus> outputGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    bool mainPlaying = false; // the main clip sounds (or would, but for a pause)
    bool paused = false;
    double time = 0.0;
    std::uint64_t mainVoice = 0;
    double mainStart = 0.0; // where the device starts the main voice
    std::vector<OneShot> oneShots;
    std::vector<MixVoice> playOuts; // ended since the last mix: the device finishes them
};

} // namespace Orvo
