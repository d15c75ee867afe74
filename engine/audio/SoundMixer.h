#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// Mixer volumes are decibels in [-80, 20]; -80 dB is silence.
struct Decibels {
    static constexpr float Min = -80.0f;
    static constexpr float Max = 20.0f;
    static float ToGain(float decibels);
    static float FromGain(float gain);
};

// A lowpass cutoff at or above this lets everything through.
inline constexpr float LowpassOpen = 22000.0f;

enum class MixerParameter { Volume, LowpassCutoff };

// A bus that sources are routed to. Its volume and lowpass are set by its mixer (snapshots and exposed
// parameters); the gain a source hears is the product down the chain of parents.
class MixerBus {
public:
    MixerBus(std::string name, std::shared_ptr<MixerBus> parent)
        : name(std::move(name)), parent(std::move(parent)) {}

    const std::string& Name() const { return name; }
    const std::shared_ptr<MixerBus>& Parent() const { return parent; }
    float Volume() const { return volume; }               // this group alone, dB
    float LowpassCutoff() const { return lowpassCutoff; } // this group alone, Hz
    float Gain() const;                                   // linear, with every parent
    float EffectiveCutoff() const;                        // the lowest cutoff down the chain

private:
    friend class SoundMixer;
    std::string name;
    std::shared_ptr<MixerBus> parent;
    float volume = 0.0f;
    float lowpassCutoff = LowpassOpen;
};

class SoundMixer;

// A full set of group settings that the mixer can move to over a duration.
class MixerPreset {
public:
    const std::string& Name() const { return name; }
    // Values of one group in this snapshot; groups not set keep 0 dB and no lowpass.
    void Set(const std::string& group, MixerParameter parameter, float value);
    float Get(const std::string& group, MixerParameter parameter) const;
    // Moves the owning mixer to this snapshot over `seconds` (0: at once).
    void TransitionTo(float seconds);

private:
    friend class SoundMixer;
    MixerPreset(SoundMixer& mixer, std::string name) : mixer(&mixer), name(std::move(name)) {}
    SoundMixer* mixer;
    std::string name;
    std::vector<float> volumes; // by group index
    std::vector<float> cutoffs;
};

// Groups in a tree, parameters exposed by name, snapshots with timed transitions.
// An exposed parameter set by SetFloat stays at that value; snapshots move only the others.
// Main thread only.
class SoundMixer {
public:
    enum class UpdateMode { UnscaledTime, ScaledTime };

    explicit SoundMixer(std::string name);
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // An authored mixer: JSON with "groups" ({"name", "parent"}; without a parent, under the first group),
    // "exposed" ({"name", "group", "parameter": "Volume" or "LowpassCutoff"}) and "snapshots" ({"name",
    // "groups": {group: {parameter: value}}}); the first snapshot applies at once. Null with `error`
    // filled when the text is not such a mixer.
    static std::shared_ptr<SoundMixer> Parse(std::string_view text, std::string& error);
    static std::shared_ptr<SoundMixer> Load(const std::string& path, std::string& error);

    const std::string& Name() const { return name; }

    // The first group added is the master group. Throws std::invalid_argument on a repeated name.
    std::shared_ptr<MixerBus> AddGroup(const std::string& groupName,
                                       const std::shared_ptr<MixerBus>& parent = nullptr);
    // Null when there is no such group.
    std::shared_ptr<MixerBus> FindGroup(std::string_view groupName) const;
    const std::vector<std::shared_ptr<MixerBus>>& Groups() const { return groups; }

    // Throws std::invalid_argument for an unknown group.
    void Expose(const std::string& parameterName, const std::string& groupName, MixerParameter parameter);
    // False (nothing changes) when no parameter has that name. Volumes are clamped to [-80, 20] dB,
    // cutoffs to [10, 22000] Hz.
    bool SetFloat(std::string_view parameterName, float value);
    bool GetFloat(std::string_view parameterName, float& value) const;

    // Throws std::invalid_argument on a repeated name.
    MixerPreset& AddSnapshot(const std::string& snapshotName);
    MixerPreset* FindSnapshot(std::string_view snapshotName);
    void TransitionTo(const MixerPreset& snapshot, float seconds);
    bool IsTransitioning() const { return transition.active; }

    // Snapshot transitions follow real time by default, so they run while the game is paused.
    UpdateMode GetUpdateMode() const { return updateMode; }
    void SetUpdateMode(UpdateMode mode) { updateMode = mode; }
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class MixerPreset;
    struct Exposed {
        std::size_t group;
        MixerParameter parameter;
    };
    struct Transition {
        bool active = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
        std::vector<float> fromVolumes, fromCutoffs, toVolumes, toCutoffs;
    };

    std::size_t GroupIndex(std::string_view groupName) const; // npos when missing
    bool IsOverridden(std::size_t group, MixerParameter parameter) const;
    void Apply(float t);

    std::string name;
    std::vector<std::shared_ptr<MixerBus>> groups;
    std::map<std::string, Exposed, std::less<>> exposed;
    std::vector<std::pair<std::size_t, MixerParameter>> overridden;
    std::vector<std::unique_ptr<MixerPreset>> snapshots;
    Transition transition;
    UpdateMode updateMode = UpdateMode::UnscaledTime;
};

} // namespace Orvo
