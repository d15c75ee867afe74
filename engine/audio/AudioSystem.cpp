/*
 * Connects emitters, mixers and a backend, and sends one complete voice list per frame. EndFrame
 * passes the frame's times to Update, which steps the mixers, then advances and collects each
 * source, then submits. Sources are raw pointers that register and unregister themselves, while
 * mixers and clips are shared.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/scene/Engine.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Orvo {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend(std::move(backend)) {
    if (!this->backend)
        this->backend = std::make_unique<SilentAudioBackend>();
}

// Emitters may outlive the system; clearing their pointer keeps their destructors from
// unregistering with a dead object.
AudioSystem::~AudioSystem() {
    for (SoundEmitter* s : sources)
        s->system = nullptr;
    if (engine)
        engine->RemoveFrameSystem(*this);
}

void AudioSystem::AddedTo(Engine& to) {
    engine = &to;
    // Remembered so that removing this system puts the earlier one back.
    previous = to.audioSystem;
    to.audioSystem = this;
}

void AudioSystem::RemovedFrom(Engine& from) {
    // If another system has since taken the place, it stays current.
    if (from.audioSystem == this)
        from.audioSystem = previous;
    engine = nullptr;
    previous = nullptr;
}

void AudioSystem::EndFrame() {
    Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

std::unique_ptr<AudioSystem> AudioSystem::Open(bool headless) {
    if (headless)
        return std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
    std::string error;
    auto device = OpenDeviceAudioBackend(error);
    if (!device) {
        Log::Warning("audio: " + error + "; playing silently");
        return std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
    }
    Log::Info("audio: " + std::string(device->Name()));
    return std::make_unique<AudioSystem>(std::move(device));
}

void AudioSystem::Unregister(SoundEmitter* source) {
    std::erase(sources, source);
}

void AudioSystem::AddMixer(std::shared_ptr<SoundMixer> mixer) {
    // A mixer added twice would be stepped twice a frame.
    if (mixer && std::find(mixers.begin(), mixers.end(), mixer) == mixers.end())
        mixers.push_back(std::move(mixer));
}

std::shared_ptr<MixerBus> AudioSystem::FindGroup(std::string_view name) const {
    for (const auto& m : mixers)
        if (auto group = m->FindGroup(name))
            return group;
    return nullptr;
}

void AudioSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // Mixers go first so that sources read this frame's gains.
    for (auto& m : mixers)
        m->Update(deltaTime, unscaledDeltaTime);
    std::vector<MixVoice> voices;
    for (SoundEmitter* s : sources) {
        if (!paused)
            s->Advance(unscaledDeltaTime);
        // Collected even during the global pause, marked as held: a voice missing from the list
        // would stop instead of waiting.
        s->Collect(voices, paused);
    }
    backend->Submit(std::move(voices));
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& path) {
    auto it = clips.find(path);
    if (it != clips.end())
        return it->second;
    std::string error;
    auto clip = AudioClip::Load(path, error);
    if (!clip)
        Log::Error("audio: " + error);
    // Failures are stored as null too, so a bad path is neither read nor logged again.
    clips.emplace(path, clip);
    return clip;
}

} // namespace Orvo
