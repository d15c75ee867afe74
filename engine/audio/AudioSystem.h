#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/scene/FrameSystem.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class SoundEmitter;

// The engine's sound: the sources, the mixers they are routed through, the global pause and the backend
// that makes it heard. Stepped once a frame by Update: as an Engine frame system it does so at the end of
// the frame, after everything that frame played. Main thread only.
class AudioSystem : public IFrameSystem {
public:
    // Null: the silent backend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The sound device for a window run; the silent backend when headless or when no device opens
    // (said once in the log).
    static std::unique_ptr<AudioSystem> Open(bool headless);

    // Added to an engine, it is the engine's `audio()`: SoundEmitter components on its objects play on it.
    void AddedTo(Engine& engine) override;
    void RemovedFrom(Engine& engine) override;

    AudioBackend& Backend() { return *backend; }
    bool IsSilent() const { return backend->IsSilent(); }

    // Moves mixers and sources on by a frame and hands the mix to the backend. Sources follow real time
    // (`unscaledDeltaTime`): the game's time scale does not slow sound down.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Update with the frame's times.
    void EndFrame() override;

    // Global pause: every source holds where it is and nothing is heard until it is lifted.
    void SetPaused(bool value) { paused = value; }
    bool IsPaused() const { return paused; }

    // Mixers stepped by Update (their snapshot transitions).
    void AddMixer(std::shared_ptr<SoundMixer> mixer);
    // The first group of that name among those mixers; null when none has it.
    std::shared_ptr<MixerBus> FindGroup(std::string_view name) const;

    // A clip by file path, decoded once and kept. Null (the error logged once per path) when it cannot be
    // read.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);

private:
    friend class SoundEmitter;
    void Register(SoundEmitter* source) { sources.push_back(source); }
    void Unregister(SoundEmitter* source);
    std::uint64_t NextVoiceId() { return ++lastVoiceId; }

    std::unique_ptr<AudioBackend> backend;
    std::vector<SoundEmitter*> sources;
    std::vector<std::shared_ptr<SoundMixer>> mixers;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips; // a null entry: failed before
    std::uint64_t lastVoiceId = 0;
    bool paused = false;

    Engine* engine = nullptr;
    AudioSystem* previous = nullptr;
};

} // namespace Orvo
