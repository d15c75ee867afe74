/*
 * A scene component that plays one main clip plus overlapping one-shots and describes them as
 * voices. It joins an audio system either at construction or when attached to an object. Each
 * frame the system calls Advance and then Collect: sounds that reach their end in Advance are
 * queued in playOuts, and Collect hands them over once, flagged to ring out, before the voices
 * still playing. The last part lets templates set an emitter's fields by name.
 */
#include "engine/audio/SoundEmitter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/ContentAssets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvo {

SoundEmitter::SoundEmitter() : system(nullptr) {}

// The engine can only be reached once the component has an object, so the default constructor
// leaves the system null. An emitter built with a system returns early, which avoids registering
// it twice.
void SoundEmitter::OnAttached() {
    if (system)
        return;
    system = sceneObject().engine().audio();
    if (system)
        system->Register(this);
    else
        Log::Warning("audio: an audio source was made with no audio system; it stays silent");
}

SoundEmitter::SoundEmitter(AudioSystem& system) : system(&system) {
    system.Register(this);
}

SoundEmitter::~SoundEmitter() {
    if (system)
        system->Unregister(this);
}

std::uint64_t SoundEmitter::NextVoiceId() {
    // Without a system the id still differs from that of the current main voice.
    return system ? system->NextVoiceId() : mainVoice + 1;
}

void SoundEmitter::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip)
        return;
    clip = std::move(value);
    mainPlaying = false;
    time = 0.0;
    // Held one-shots keep the pause; otherwise it is lifted, so the next Play starts the new clip.
    if (oneShots.empty())
        paused = false;
}

void SoundEmitter::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void SoundEmitter::SetPitch(float value) {
    pitch = std::clamp(value, 0.0f, 3.0f);
}

void SoundEmitter::Play() {
    // Resumes the main clip and one-shots together, without a new voice or a rewind.
    if (paused) {
        paused = false;
        return;
    }
    if (!clip)
        return;
    mainPlaying = true;
    time = 0.0;
    mainStart = 0.0;
    mainVoice = NextVoiceId();
}

void SoundEmitter::OnEnable() {
    // Going through Play means that an emitter enabled while paused resumes instead of restarting.
    if (playOnAwake)
        Play();
}

void SoundEmitter::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot)
        return;
    // Each call gets its own id, so the same clip can overlap itself. A negative scale becomes 0.
    oneShots.push_back(OneShot{NextVoiceId(), std::move(oneShot), std::max(volumeScale, 0.0f), 0.0});
}

void SoundEmitter::Stop() {
    // Queued endings go as well, so nothing rings out after a stop.
    playOuts.clear();
    mainPlaying = false;
    paused = false;
    time = 0.0;
    oneShots.clear();
}

void SoundEmitter::Pause() {
    if (mainPlaying || !oneShots.empty())
        paused = true;
}

void SoundEmitter::UnPause() {
    paused = false;
}

bool SoundEmitter::IsPlaying() const {
    return !paused && (mainPlaying || !oneShots.empty());
}

void SoundEmitter::SetTime(float seconds) {
    time = clip ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->Length())) : 0.0;
    if (mainPlaying) {
        // A known id goes on where it is, so a seek needs both a new start position and a new id.
        mainStart = time;
        mainVoice = NextVoiceId(); // the device picks the voice up at the new position
    }
}

void SoundEmitter::Advance(double seconds) {
    if (paused)
        return;
    double step = seconds * pitch;
    if (mainPlaying && clip) {
        time += step;
        double length = clip->Length();
        if (time >= length) {
            if (loop && length > 0.0) {
                time = std::fmod(time, length);
            } else {
                // Queued before the state is reset, because the next Collect no longer lists the
                // main clip. Without this entry the device would cut off the tail it has yet to
                // play.
                playOuts.push_back(MainVoice(false));
                mainPlaying = false;
                time = 0.0;
            }
        }
    }
    // Read once for all one-shots that end in this step, as their entries are gone by the time
    // Collect runs.
    float gain = volume * (outputGroup ? outputGroup->Gain() : 1.0f);
    float cutoff = outputGroup ? outputGroup->EffectiveCutoff() : LowpassOpen;
    for (OneShot& s : oneShots) {
        s.time += step;
        if (s.time >= s.clip->Length())
            playOuts.push_back(
                MixVoice{s.id, s.clip, 0.0, gain * s.volumeScale, pitch, cutoff, false, false, true});
    }
    // Uses the same test as the loop above, so exactly the one-shots just queued are removed.
    std::erase_if(oneShots, [](const OneShot& s) { return s.time >= s.clip->Length(); });
}

// The start is where the voice began, not the running clock. Advance runs before the first
// Collect, so after Play and a 0.02 s frame the clock reads 0.02 but the voice still starts at 0
// and loses none of its opening.
MixVoice SoundEmitter::MainVoice(bool hold) const {
    float gain = volume * (outputGroup ? outputGroup->Gain() : 1.0f);
    float cutoff = outputGroup ? outputGroup->EffectiveCutoff() : LowpassOpen;
    return MixVoice{mainVoice, clip, mainStart, gain, pitch, cutoff, loop, hold, false};
}

void SoundEmitter::Collect(std::vector<MixVoice>& voices, bool listenerPaused) {
    bool hold = paused || listenerPaused;
    // Comes before the early return, since an emitter whose last sound has just ended has nothing
    // else to list. The flag is set here because MainVoice leaves it false.
    for (MixVoice& v : playOuts) {
        v.playOut = true;
        voices.push_back(std::move(v));
    }
    playOuts.clear();
    if (!mainPlaying && oneShots.empty())
        return;
    float gain = volume * (outputGroup ? outputGroup->Gain() : 1.0f);
    float cutoff = outputGroup ? outputGroup->EffectiveCutoff() : LowpassOpen;
    if (mainPlaying && clip)
        voices.push_back(MainVoice(hold));
    for (const OneShot& s : oneShots)
        voices.push_back(
            MixVoice{s.id, s.clip, 0.0, gain * s.volumeScale, pitch, cutoff, false, hold, false});
}

namespace {

// Built on first use and shared by all emitters; it maps content paths to clips and clips back to
// paths.
ContentAssets<const AudioClip>& Clips() {
    static ContentAssets<const AudioClip> clips;
    return clips;
}

// A sound of the content folder, decoded once per path.
std::shared_ptr<const AudioClip> ClipAt(const SoundEmitter& source, const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto known = Clips().Find(path))
        return known;
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    if (!file)
        throw JsonError("no sound '" + path + "' among the content");
    std::shared_ptr<const AudioClip> clip;
    // Used when the audio system loads the clip, since LoadClip writes its reason to the log only;
    // AudioClip::Load replaces it with its own.
    std::string error = "it is not a sound the engine can decode";
    if (AudioSystem* system = source.audioSystem())
        clip = system->LoadClip(file->string());
    else
        clip = AudioClip::Load(file->string(), error);
    if (!clip)
        throw JsonError("the sound '" + path + "' could not be read: " + error);
    // Recorded so that ClipPath can later name this clip from its pointer.
    Clips().Add(path, clip);
    return clip;
}

// Looks the path up by the clip's address, so a clip with equal samples made in code is not found
// and throws. No clip gives an empty path, which ClipAt turns back into no clip.
std::string ClipPath(const SoundEmitter& source) {
    if (!source.Clip())
        return "";
    std::string path = Clips().PathOf(source.Clip().get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + source.name() + "': its clip '" + source.Clip()->Name() +
                               "' was not loaded from content");
    return path;
}

void SetOutputGroupByName(SoundEmitter& source, const std::string& name) {
    if (name.empty()) {
        source.SetOutputGroup(nullptr);
        return;
    }
    AudioSystem* system = source.audioSystem();
    std::shared_ptr<MixerBus> group = system ? system->FindGroup(name) : nullptr;
    // A missing audio system ends here too, so the system and its mixers must be in place before a
    // template that names a group is read.
    if (!group)
        throw JsonError("no mixer group '" + name + "' in the audio system");
    source.SetOutputGroup(std::move(group));
}

} // namespace

void SoundEmitter::RegisterFields(TypeRegistry& registry) {
    registry.Register<SoundEmitter>("SoundEmitter")
        .Property<std::string>("clip", &ClipPath,
                               [](SoundEmitter& s, const std::string& path) { s.SetClip(ClipAt(s, path)); })
        .Property<float>(
            "volume", [](const SoundEmitter& s) { return s.Volume(); },
            [](SoundEmitter& s, float v) { s.SetVolume(v); })
        .Property<float>(
            "pitch", [](const SoundEmitter& s) { return s.Pitch(); },
            [](SoundEmitter& s, float v) { s.SetPitch(v); })
        .Property<bool>(
            "loop", [](const SoundEmitter& s) { return s.Loop(); },
            [](SoundEmitter& s, bool v) { s.SetLoop(v); })
        .Property<bool>(
            "playOnAwake", [](const SoundEmitter& s) { return s.PlayOnAwake(); },
            [](SoundEmitter& s, bool v) { s.SetPlayOnAwake(v); })
        .Property<std::string>(
            "outputGroup",
            [](const SoundEmitter& s) { return s.OutputGroup() ? s.OutputGroup()->Name() : std::string(); },
            &SetOutputGroupByName);
}

} // namespace Orvo
