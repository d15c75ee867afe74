#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/ContentAssets.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace Orvo {

namespace {

ContentAssets<const AudioClip>& Clips() {
    static ContentAssets<const AudioClip> clips;
    return clips;
}

// A sound of the content folder, decoded once per path.
std::shared_ptr<const AudioClip> ClipAt(const AudioSource& source, const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto known = Clips().Find(path))
        return known;
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    if (!file)
        throw JsonError("no sound '" + path + "' among the content");
    std::shared_ptr<const AudioClip> clip;
    std::string error = "it is not a sound the engine can decode";
    if (AudioSystem* system = source.audioSystem())
        clip = system->LoadClip(file->string());
    else
        clip = AudioClip::Load(file->string(), error);
    if (!clip)
        throw JsonError("the sound '" + path + "' could not be read: " + error);
    Clips().Add(path, clip);
    return clip;
}

std::string ClipPath(const AudioSource& source) {
    if (!source.Clip())
        return "";
    std::string path = Clips().PathOf(source.Clip().get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + source.name() + "': its clip '" + source.Clip()->Name() +
                               "' was not loaded from content");
    return path;
}

void SetOutputGroup(AudioSource& source, const std::string& name) {
    if (name.empty()) {
        source.SetOutputGroup(nullptr);
        return;
    }
    AudioSystem* system = source.audioSystem();
    std::shared_ptr<AudioMixerGroup> group = system ? system->FindGroup(name) : nullptr;
    if (!group)
        throw JsonError("no mixer group '" + name + "' in the audio system");
    source.SetOutputGroup(std::move(group));
}

} // namespace

void RegisterAudioTypes() {
    TypeRegistry::Global()
        .Register<AudioSource>("AudioSource")
        .Property<std::string>("clip", &ClipPath,
                               [](AudioSource& s, const std::string& path) { s.SetClip(ClipAt(s, path)); })
        .Property<float>(
            "volume", [](const AudioSource& s) { return s.Volume(); },
            [](AudioSource& s, float v) { s.SetVolume(v); })
        .Property<float>(
            "pitch", [](const AudioSource& s) { return s.Pitch(); },
            [](AudioSource& s, float v) { s.SetPitch(v); })
        .Property<bool>(
            "loop", [](const AudioSource& s) { return s.Loop(); },
            [](AudioSource& s, bool v) { s.SetLoop(v); })
        .Property<bool>(
            "playOnAwake", [](const AudioSource& s) { return s.PlayOnAwake(); },
            [](AudioSource& s, bool v) { s.SetPlayOnAwake(v); })
        .Property<std::string>(
            "outputGroup",
            [](const AudioSource& s) { return s.OutputGroup() ? s.OutputGroup()->Name() : std::string(); },
            &SetOutputGroup);
}

} // namespace Orvo
