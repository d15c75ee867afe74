/*
 * Plays sounds through emitters added to this object: one each for sounds, jingles and priority
 * sounds, and reusable looping ones for ambient and music, added on demand. OnCreated runs SetUp
 * before the two refreshes, because they apply the stored switches to the mixer and players. The
 * sound switch sets mixer volumes and pauses ambient loops; the music switch pauses only the
 * current piece. Delays and cool-downs run through the Scheduler, whose callbacks do nothing once
 * the manager is gone.
 */
#include "game/runtime/Audio/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Audio/AudioManagerSettings.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include <algorithm>

namespace Core {

namespace {

// Resumes a paused player or starts one that holds a clip and is silent; one already playing goes on.
void Resume(Orvo::SoundEmitter& source) {
    if (source.IsPaused() || (source.Clip() && !source.IsPlaying()))
        source.Play();
}

} // namespace

AudioManager::Clip AudioManager::LoadClip(std::string_view name) {
    Orvo::Engine* engine = Modules::General::SingletonEngine();
    return engine ? LoadClip(*engine, name) : nullptr;
}

AudioManager::Clip AudioManager::LoadClip(const Orvo::Engine& engine, std::string_view name) {
    Orvo::AudioSystem* system = engine.audio();
    // No audio or an empty name is a quiet null; a name that does not resolve is also logged.
    if (!system || name.empty())
        return nullptr;
    std::string path = AudioManagerSettings::Instance().soundsFolder + "/" + std::string(name);
    std::optional<std::filesystem::path> file = Orvo::Resources::Resolve(path);
    if (!file) {
        Orvo::Log::Error("audio: no sound '" + std::string(name) + "' among the content");
        return nullptr;
    }
    return system->LoadClip(file->string());
}

void AudioManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    SetUp();
    RefreshSound();
    RefreshMusic();
}

void AudioManager::SetUp() {
    const AudioManagerSettings& settings = AudioManagerSettings::Instance();
    // The settings replace the defaults written in the class.
    soundCooldown = settings.soundCooldown;
    timeToReachSnapshot = settings.timeToReachSnapshot;
    if (std::optional<std::filesystem::path> file = Orvo::Resources::Resolve(settings.mixer)) {
        std::string error;
        mixer = Orvo::SoundMixer::Load(file->string(), error);
        if (!mixer)
            Orvo::Log::Error("audio: the mixer '" + settings.mixer + "' could not be read: " + error);
    } else {
        Orvo::Log::Error("audio: no mixer '" + settings.mixer + "' among the content; sound is not routed");
    }
    // Without a mixer the snapshots stay null and Group returns null, but the players below are
    // still made, so sound goes on unrouted.
    if (mixer) {
        if (Orvo::AudioSystem* system = sceneObject().engine().audio())
            system->AddMixer(mixer);
        normalSnapshot = mixer->FindSnapshot(settings.normalSnapshot);
        muffleSnapshot = mixer->FindSnapshot(settings.muffleSnapshot);
    }
    musicGroup = Group(settings.musicGroup);
    ambientGroup = Group(settings.ambientGroup);
    soundSource = Orvo::Ref<Orvo::SoundEmitter>(&AddPlayer(Group(settings.soundGroup), false));
    jingleSource = Orvo::Ref<Orvo::SoundEmitter>(&AddPlayer(Group(settings.jingleGroup), false));
    prioritySoundSource =
        Orvo::Ref<Orvo::SoundEmitter>(&AddPlayer(Group(settings.prioritySoundGroup), false));
}

std::shared_ptr<Orvo::MixerBus> AudioManager::Group(const std::string& name) const {
    return mixer ? mixer->FindGroup(name) : nullptr;
}

Orvo::SoundEmitter& AudioManager::AddPlayer(const std::shared_ptr<Orvo::MixerBus>& group, bool loop) {
    auto& source = sceneObject().AddComponent<Orvo::SoundEmitter>();
    source.SetOutputGroup(group);
    source.SetLoop(loop);
    return source;
}

bool AudioManager::IsSoundEnable() const {
    return Modules::General::CustomPrefstore::GetBool(SoundKey, true);
}

void AudioManager::SetSoundEnable(bool value) {
    // Stored first, because RefreshSound reads the switch back from the store.
    Modules::General::CustomPrefstore::SetBool(SoundKey, value);
    RefreshSound();
}

bool AudioManager::IsMusicEnable() const {
    return Modules::General::CustomPrefstore::GetBool(MusicKey, true);
}

void AudioManager::SetMusicEnable(bool value) {
    Modules::General::CustomPrefstore::SetBool(MusicKey, value);
    RefreshMusic();
}

void AudioManager::SetMute(bool value) {
    if (Orvo::AudioSystem* system = sceneObject().engine().audio())
        system->SetPaused(value);
}

void AudioManager::RefreshSound() {
    bool on = IsSoundEnable();
    if (mixer)
        for (const char* name : {SoundsVolume, AmbientVolume, PrioritySoundsVolume})
            mixer->SetFloat(name, on ? OnVolume : OffVolume);
    // Ambient loops are paused as well as turned down, so they go on from where they were when
    // sound returns.
    for (const auto& ref : ambientSources)
        if (Orvo::SoundEmitter* source = ref.Get()) {
            if (on)
                Resume(*source);
            else
                source->Pause();
        }
}

void AudioManager::RefreshMusic() {
    Orvo::SoundEmitter* current = playingMusicSource.Get();
    // Nothing has been chosen yet; PlayMusic checks the switch itself when a piece comes.
    if (!current)
        return;
    if (IsMusicEnable())
        Resume(*current);
    else
        current->Pause();
}

void AudioManager::PlaySound(const Clip& clip, float volume, float delay, bool priority,
                             bool ignoreCooldown) {
    if (!clip)
        return;
    // The scheduled callbacks hold a ref and not a bare pointer, since they can run after this
    // object is destroyed.
    Orvo::Ref<AudioManager> self(this);
    // The callback calls back in with a delay of 0, so it passes this branch and meets the checks
    // below at play time.
    if (delay != 0.0f) {
        Scheduler::Run(
            [self, clip, volume, priority, ignoreCooldown] {
                if (AudioManager* manager = self.Get())
                    manager->PlaySound(clip, volume, 0.0f, priority, ignoreCooldown);
            },
            delay);
        return;
    }
    if (!IsSoundEnable())
        return;
    // The list holds the clips still cooling down. With a cool-down of 0.1, a clip played at 0 is
    // dropped at 0.05 and plays again after 0.1. A dropped request is not queued and does not
    // lengthen the wait.
    if (std::find(blackList.begin(), blackList.end(), clip) != blackList.end())
        return;
    if (Orvo::SoundEmitter* source = priority ? prioritySoundSource.Get() : soundSource.Get())
        source->PlayOneShot(clip, volume);
    if (!ignoreCooldown)
        blackList.push_back(clip);
    // Also scheduled when the clip was not listed, which is why the callback searches before it
    // erases.
    Scheduler::Run(
        [self, clip] {
            if (AudioManager* manager = self.Get())
                if (auto it = std::find(manager->blackList.begin(), manager->blackList.end(), clip);
                    it != manager->blackList.end())
                    manager->blackList.erase(it);
        },
        soundCooldown);
}

void AudioManager::PlayJingle(const Clip& clip, float volume) {
    // With sound off the jingle is dropped, not kept for later. Jingles have no cool-down.
    if (!clip || !IsSoundEnable())
        return;
    if (Orvo::SoundEmitter* source = jingleSource.Get())
        source->PlayOneShot(clip, volume);
}

void AudioManager::PlayMusic(const Clip& clip, float volume, bool restart) {
    if (!clip)
        return;
    Orvo::SoundEmitter* current = playingMusicSource.Get();
    // The new volume and the restart flag are ignored in this case too.
    if (current && current->Clip() == clip)
        return;
    if (current)
        current->Pause();
    Orvo::SoundEmitter* player = nullptr;
    // A piece heard before still has its paused player, which keeps its place in the music.
    // Otherwise a player without a clip is taken, or a new one is added.
    for (const auto& ref : musicSources)
        if (Orvo::SoundEmitter* s = ref.Get(); s && s->Clip() == clip)
            player = s;
    if (!player) {
        for (const auto& ref : musicSources)
            if (Orvo::SoundEmitter* s = ref.Get(); s && !s->Clip()) {
                player = s;
                break;
            }
        if (!player) {
            player = &AddPlayer(musicGroup, true);
            musicSources.emplace_back(player);
        }
        player->SetClip(clip);
    }
    // Recorded even with music off, so that RefreshMusic can start this piece when the switch is
    // turned on.
    playingMusicSource = Orvo::Ref<Orvo::SoundEmitter>(player);
    // Stopping drops the old place; Resume then finds a silent player with a clip and starts it
    // from the beginning.
    if (restart)
        player->Stop();
    player->SetVolume(volume);
    if (IsMusicEnable())
        Resume(*player);
}

void AudioManager::PlayAmbient(const Clip& clip, float volume) {
    if (!clip)
        return;
    // Further requests for a running loop only raise its count, and their volume is ignored. Two
    // plays need two stops: the count goes 1, 2, 1, 0.
    if (auto it = ambients.find(clip); it != ambients.end()) {
        ++it->second;
        return;
    }
    Orvo::SoundEmitter* player = nullptr;
    // An ambient player without a clip is free for reuse.
    for (const auto& ref : ambientSources)
        if (Orvo::SoundEmitter* s = ref.Get(); s && !s->Clip()) {
            player = s;
            break;
        }
    if (!player) {
        player = &AddPlayer(ambientGroup, true);
        ambientSources.emplace_back(player);
    }
    // The clip is set even with sound off, so that RefreshSound finds it and starts the loop
    // later.
    player->SetClip(clip);
    player->SetVolume(volume);
    if (IsSoundEnable())
        player->Play();
    ambients[clip] = 1;
}

void AudioManager::StopAmbient(const Clip& clip) {
    if (!clip)
        return;
    auto it = ambients.find(clip);
    if (it == ambients.end())
        return;
    // Others still want the loop. Entries are erased at zero, so a listed clip has a count of at
    // least 1.
    if (--it->second > 0)
        return;
    // Taking the clip away also marks the player as free for the next PlayAmbient.
    for (const auto& ref : ambientSources)
        if (Orvo::SoundEmitter* s = ref.Get(); s && s->Clip() == clip)
            s->SetClip(nullptr);
    ambients.erase(it);
}

void AudioManager::MuffleAudio() {
    // The snapshot is null without a mixer, and the call then does nothing. The change is spread
    // over timeToReachSnapshot, as is the way back in NormalizeAudio.
    if (muffleSnapshot)
        muffleSnapshot->TransitionTo(timeToReachSnapshot);
}

void AudioManager::NormalizeAudio() {
    if (normalSnapshot)
        normalSnapshot->TransitionTo(timeToReachSnapshot);
}

} // namespace Core
