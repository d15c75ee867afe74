#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/scene/Ref.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Orvo {
class SoundEmitter;
}

namespace Core {

// The one place the game makes sound: the stored sound and music switches, one-shots with a per-clip
// cool-down, ambient loops shared by request count, and one reusable looping player per piece of music.
// Its authored parts (mixer, groups, snapshots, players) are set up from AudioManagerSettings when it is
// created. Main thread only.
class AudioManager : public Modules::General::SingletonBehaviour<AudioManager> {
public:
    using Clip = std::shared_ptr<const Orvo::AudioClip>;

    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* MusicKey = "Music";
    static constexpr const char* SoundsVolume = "SoundsVolume";
    static constexpr const char* AmbientVolume = "AmbientVolume";
    static constexpr const char* PrioritySoundsVolume = "PrioritySoundsVolume";
    static constexpr float OnVolume = 0.0f;
    static constexpr float OffVolume = -80.0f;

    float soundCooldown = 0.1f;
    std::shared_ptr<Orvo::SoundMixer> mixer;
    std::shared_ptr<Orvo::MixerBus> musicGroup;
    std::shared_ptr<Orvo::MixerBus> ambientGroup;
    Orvo::MixerPreset* normalSnapshot = nullptr;
    Orvo::MixerPreset* muffleSnapshot = nullptr;
    float timeToReachSnapshot = 0.5f;
    Orvo::Ref<Orvo::SoundEmitter> soundSource;
    Orvo::Ref<Orvo::SoundEmitter> jingleSource;
    Orvo::Ref<Orvo::SoundEmitter> prioritySoundSource;
    std::vector<Clip> blackList;
    std::map<Clip, int> ambients;
    std::vector<Orvo::Ref<Orvo::SoundEmitter>> ambientSources;
    std::vector<Orvo::Ref<Orvo::SoundEmitter>> musicSources;
    Orvo::Ref<Orvo::SoundEmitter> playingMusicSource;

    // A clip of the game's sounds folder by name ("ButtonClick") for the engine's audio; null (logged) when
    // there is none, and null without audio.
    static Clip LoadClip(const Orvo::Engine& engine, std::string_view name);
    // The same for readers of plain records, which have no object at hand: the engine singletons live in.
    static Clip LoadClip(std::string_view name);

    // Stored under "Sound" / "Music" (default on); a write is buffered, not saved at once.
    bool IsSoundEnable() const;
    void SetSoundEnable(bool value);
    bool IsMusicEnable() const;
    void SetMusicEnable(bool value);
    // Holds (true) or resumes (false) all of the engine's audio at once.
    void SetMute(bool value);

    // `delay` in real seconds: the switch and the cool-down are checked when it plays. `ignoreCooldown` keeps
    // this play from blocking later ones; it is still blocked while the clip cools down.
    void PlaySound(const Clip& clip, float volume = 1.0f, float delay = 0.0f, bool priority = false,
                   bool ignoreCooldown = false);
    void PlayJingle(const Clip& clip, float volume = 1.0f);
    // The current piece again does nothing; another pauses the current one and resumes (or starts) its own
    // player, from the start when `restart`.
    void PlayMusic(const Clip& clip, float volume = 1.0f, bool restart = false);
    void PlayAmbient(const Clip& clip, float volume = 1.0f);
    void StopAmbient(const Clip& clip);
    void MuffleAudio();
    void NormalizeAudio();

protected:
    void OnCreated() override;

private:
    void SetUp();
    Orvo::SoundEmitter& AddPlayer(const std::shared_ptr<Orvo::MixerBus>& group, bool loop);
    std::shared_ptr<Orvo::MixerBus> Group(const std::string& name) const;
    void RefreshSound();
    void RefreshMusic();
};

} // namespace Core
