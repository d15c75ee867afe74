/*
 * Keeps a tree of buses with a volume and a lowpass cutoff each, and moves those values between
 * stored presets over time. Groups are addressed by their index in the mixer: presets, the running
 * transition and the exposed parameters hold no bus pointers, so their value arrays must stay as
 * long as the group list. A transition copies its start and target values, and Update then blends
 * them into the buses through Apply. A value set through SetFloat is marked as overridden, and
 * Apply skips it from then on. Parse builds the same structure from JSON through the public calls.
 */
#include "engine/audio/SoundMixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Orvo {

namespace {

// The not-found result of GroupIndex; no real index can reach it.
constexpr std::size_t npos = static_cast<std::size_t>(-1);
// Keeps stored cutoffs above zero: at 0 Hz a one-pole lowpass would never follow its input.
constexpr float MinCutoff = 10.0f;

// Preset values and SetFloat both pass through here, so blending between two stored values needs
// no clamp of its own.
float ClampValue(MixerParameter parameter, float value) {
    if (parameter == MixerParameter::Volume)
        return std::clamp(value, Decibels::Min, Decibels::Max);
    return std::clamp(value, MinCutoff, LowpassOpen);
}

// The match is exact and case-sensitive; Parse turns an empty result into an error.
std::optional<MixerParameter> ParseParameter(const std::string& text) {
    if (text == "Volume")
        return MixerParameter::Volume;
    if (text == "LowpassCutoff")
        return MixerParameter::LowpassCutoff;
    return std::nullopt;
}

} // namespace

float Decibels::ToGain(float decibels) {
    // The bottom of the range is cut to a true zero, where the formula would still give 0.0001.
    if (decibels <= Min)
        return 0.0f;
    // 20 dB is a factor of ten in amplitude: -20 dB gives 0.1, 0 dB gives 1 and the 20 dB ceiling
    // gives 10.
    return std::pow(10.0f, std::min(decibels, Max) / 20.0f);
}

float Decibels::FromGain(float gain) {
    // The logarithm has no finite value at zero, so zero and negative gains map to silence.
    if (gain <= 0.0f)
        return Min;
    return std::clamp(20.0f * std::log10(gain), Min, Max);
}

float MixerBus::Gain() const {
    float gain = Decibels::ToGain(volume);
    // Gains multiply where decibels would add: a group at -20 dB under a parent at -20 dB gives
    // 0.1 * 0.1 = 0.01. One silent ancestor silences the whole branch.
    return parent ? gain * parent->Gain() : gain;
}

// Cutoffs don't combine like gains; the lowest one on the way to the root wins, so 5000 Hz under a
// 2000 Hz parent gives 2000 Hz.
float MixerBus::EffectiveCutoff() const {
    return parent ? std::min(lowpassCutoff, parent->EffectiveCutoff()) : lowpassCutoff;
}

// Changes only the stored preset. The buses follow at the next TransitionTo, since a transition
// already running works on its own copy of the targets.
void MixerPreset::Set(const std::string& group, MixerParameter parameter, float value) {
    std::size_t i = mixer->GroupIndex(group);
    if (i == npos)
        throw std::invalid_argument("No mixer group named \"" + group + "\".");
    (parameter == MixerParameter::Volume ? volumes : cutoffs)[i] = ClampValue(parameter, value);
}

float MixerPreset::Get(const std::string& group, MixerParameter parameter) const {
    std::size_t i = mixer->GroupIndex(group);
    if (i == npos)
        throw std::invalid_argument("No mixer group named \"" + group + "\".");
    return (parameter == MixerParameter::Volume ? volumes : cutoffs)[i];
}

void MixerPreset::TransitionTo(float seconds) {
    mixer->TransitionTo(*this, seconds);
}

SoundMixer::SoundMixer(std::string name) : name(std::move(name)) {}

// Groups are only ever appended, which keeps every index held by presets, exposed parameters and
// overrides valid.
std::shared_ptr<MixerBus> SoundMixer::AddGroup(const std::string& groupName,
                                               const std::shared_ptr<MixerBus>& parent) {
    if (GroupIndex(groupName) != npos)
        throw std::invalid_argument("Mixer group \"" + groupName + "\" exists already.");
    auto group = std::make_shared<MixerBus>(groupName, parent);
    groups.push_back(group);
    // Existing presets get a neutral entry at the new index, so their arrays still match the group
    // list.
    for (auto& s : snapshots) {
        s->volumes.push_back(0.0f);
        s->cutoffs.push_back(LowpassOpen);
    }
    // A running transition needs the entries too, or Apply would read past the end of its arrays.
    // Equal start and target values leave the new group at its defaults.
    if (transition.active) {
        transition.fromVolumes.push_back(0.0f);
        transition.toVolumes.push_back(0.0f);
        transition.fromCutoffs.push_back(LowpassOpen);
        transition.toCutoffs.push_back(LowpassOpen);
    }
    return group;
}

std::shared_ptr<MixerBus> SoundMixer::FindGroup(std::string_view groupName) const {
    std::size_t i = GroupIndex(groupName);
    return i == npos ? nullptr : groups[i];
}

std::size_t SoundMixer::GroupIndex(std::string_view groupName) const {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]->Name() == groupName)
            return i;
    return npos;
}

// Exposing a name again replaces its earlier target. Several names may point at the same group and
// parameter.
void SoundMixer::Expose(const std::string& parameterName, const std::string& groupName,
                        MixerParameter parameter) {
    std::size_t i = GroupIndex(groupName);
    if (i == npos)
        throw std::invalid_argument("No mixer group named \"" + groupName + "\".");
    exposed[parameterName] = Exposed{i, parameter};
}

bool SoundMixer::SetFloat(std::string_view parameterName, float value) {
    auto it = exposed.find(parameterName);
    if (it == exposed.end())
        return false;
    const Exposed& e = it->second;
    MixerBus& group = *groups[e.group];
    (e.parameter == MixerParameter::Volume ? group.volume : group.lowpassCutoff) =
        ClampValue(e.parameter, value);
    // Each pair is listed once, however often it is set. The mark belongs to the group and
    // parameter, not to the exposed name, so two names for one target share it.
    if (!IsOverridden(e.group, e.parameter))
        overridden.emplace_back(e.group, e.parameter);
    return true;
}

bool SoundMixer::GetFloat(std::string_view parameterName, float& value) const {
    auto it = exposed.find(parameterName);
    if (it == exposed.end())
        return false;
    // Reads the live value, which may be partway through a transition.
    const MixerBus& group = *groups[it->second.group];
    value = it->second.parameter == MixerParameter::Volume ? group.volume : group.lowpassCutoff;
    return true;
}

// Overriding a group's volume leaves its cutoff free to follow presets, and the other way round.
bool SoundMixer::IsOverridden(std::size_t group, MixerParameter parameter) const {
    return std::find(overridden.begin(), overridden.end(), std::pair{group, parameter}) != overridden.end();
}

MixerPreset& SoundMixer::AddSnapshot(const std::string& snapshotName) {
    if (FindSnapshot(snapshotName))
        throw std::invalid_argument("Mixer snapshot \"" + snapshotName + "\" exists already.");
    // The constructor is private and open to this class as a friend; std::make_unique could not
    // call it.
    std::unique_ptr<MixerPreset> s(new MixerPreset(*this, snapshotName));
    s->volumes.assign(groups.size(), 0.0f);
    s->cutoffs.assign(groups.size(), LowpassOpen);
    snapshots.push_back(std::move(s));
    // The preset is held by pointer, so this reference stays valid when the vector grows.
    return *snapshots.back();
}

MixerPreset* SoundMixer::FindSnapshot(std::string_view snapshotName) {
    for (auto& s : snapshots)
        if (s->Name() == snapshotName)
            return s.get();
    return nullptr;
}

void SoundMixer::TransitionTo(const MixerPreset& snapshot, float seconds) {
    // Preset values are ordered by the owning mixer's group indices and would land on the wrong
    // groups elsewhere.
    if (snapshot.mixer != this)
        throw std::invalid_argument("The snapshot \"" + snapshot.Name() + "\" belongs to another mixer.");
    // Starts from the live values, so a transition that interrupts another continues from where
    // the buses are, without a jump.
    transition.fromVolumes.clear();
    transition.fromCutoffs.clear();
    for (const auto& g : groups) {
        transition.fromVolumes.push_back(g->volume);
        transition.fromCutoffs.push_back(g->lowpassCutoff);
    }
    transition.toVolumes = snapshot.volumes;
    transition.toCutoffs = snapshot.cutoffs;
    transition.elapsed = 0.0f;
    transition.duration = std::max(seconds, 0.0f);
    transition.active = true;
    // Zero and negative durations finish here. Update therefore doesn't divide by a zero duration.
    if (transition.duration == 0.0f) {
        Apply(1.0f);
        transition.active = false;
    }
}

void SoundMixer::Update(float deltaTime, float unscaledDeltaTime) {
    if (!transition.active)
        return;
    transition.elapsed += updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    // With a duration of 2 s and 0.5 s elapsed, t is 0.25, and a move from 0 to -20 dB stands at
    // -5 dB. The cap makes a long frame land on the target instead of overshooting.
    float t = std::min(transition.elapsed / transition.duration, 1.0f);
    Apply(t);
    if (t >= 1.0f)
        transition.active = false;
}

void SoundMixer::Apply(float t) {
    // Straight lines in decibels and in hertz: the midpoint of a move from 0 to -20 dB is -10 dB.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        MixerBus& g = *groups[i];
        if (!IsOverridden(i, MixerParameter::Volume))
            g.volume = transition.fromVolumes[i] + (transition.toVolumes[i] - transition.fromVolumes[i]) * t;
        if (!IsOverridden(i, MixerParameter::LowpassCutoff))
            g.lowpassCutoff =
                transition.fromCutoffs[i] + (transition.toCutoffs[i] - transition.fromCutoffs[i]) * t;
    }
}

std::shared_ptr<SoundMixer> SoundMixer::Parse(std::string_view text, std::string& error) {
    using nlohmann::json;
    // With exceptions turned off, malformed text gives a discarded value, which is reported here
    // apart from the content errors caught below.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the mixer is not a JSON object";
        return nullptr;
    }
    // Missing keys, wrong JSON types and the mixer's own checks all throw, so one handler turns
    // them into `error`, and the half-built mixer is released.
    try {
        auto mixer = std::make_shared<SoundMixer>(root.value("name", std::string("Mixer")));
        const json& groupList = root.at("groups");
        for (const json& g : groupList) {
            std::string groupName = g.at("name").get<std::string>();
            std::shared_ptr<MixerBus> parent;
            if (g.contains("parent")) {
                // A parent must already be in the list, which rules out cycles and makes the first
                // group a root.
                parent = mixer->FindGroup(g.at("parent").get<std::string>());
                if (!parent)
                    throw std::invalid_argument("the parent of \"" + groupName +
                                                "\" is not an earlier group");
            } else if (!mixer->groups.empty()) {
                parent = mixer->groups.front();
            }
            mixer->AddGroup(groupName, parent);
        }
        if (mixer->groups.empty())
            throw std::invalid_argument("a mixer needs at least its master group");
        for (const json& e : root.value("exposed", json::array())) {
            auto parameter = ParseParameter(e.at("parameter").get<std::string>());
            if (!parameter)
                throw std::invalid_argument("unknown parameter \"" + e.at("parameter").get<std::string>() +
                                            "\"");
            mixer->Expose(e.at("name").get<std::string>(), e.at("group").get<std::string>(), *parameter);
        }
        for (const json& s : root.value("snapshots", json::array())) {
            MixerPreset& snapshot = mixer->AddSnapshot(s.at("name").get<std::string>());
            // Kept in a named variable because items() only refers to the object it walks and must
            // not outlive it.
            const json groupValues = s.value("groups", json::object());
            for (const auto& [groupName, values] : groupValues.items())
                for (const auto& [parameterName, value] : values.items()) {
                    auto parameter = ParseParameter(parameterName);
                    if (!parameter)
                        throw std::invalid_argument("unknown parameter \"" + parameterName + "\"");
                    // Set throws for a group that isn't in the list, so a misspelt name fails the
                    // whole load.
                    snapshot.Set(groupName, *parameter, value.get<float>());
                }
        }
        // A duration of 0 puts the values on the buses before the caller sees the mixer. Without
        // presets they stay at 0 dB with an open lowpass.
        if (!mixer->snapshots.empty())
            mixer->TransitionTo(*mixer->snapshots.front(), 0.0f);
        return mixer;
    } catch (const std::exception& e) {
        error = std::string("bad mixer: ") + e.what();
        return nullptr;
    }
}

std::shared_ptr<SoundMixer> SoundMixer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the mixer \"" + path + "\"";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto mixer = Parse(text.str(), error);
    // Puts the path in front of the message from Parse, which knows only the text.
    if (!mixer)
        error = "\"" + path + "\": " + error;
    return mixer;
}

} // namespace Orvo
