/*
 * Runs a state machine for each layer of a controller and poses the object from the current
 * states. SetController builds lookup tables that run parallel to the controller's parameter and
 * state lists, so one index serves both sides, and Rebind fills them with the defaults. Step then
 * enters any layer not yet entered and, layer by layer, moves the time, fires clip events, tries
 * transitions and writes the pose. Play and transitions both change state through SwitchTo, which
 * raises switches_ so that code returning from a callback can tell that the state moved under it.
 * Controllers and clips come from content through two caches keyed by path, which also let the
 * field table turn a controller back into its path.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipEventMethods.h"
#include "engine/base/Log.h"
#include "engine/resources/ContentAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvo {

namespace {

// Stands in for a state index outside the layer. It is static so that StateOf can return a
// reference to it.
const AnimatorState& EmptyState() {
    static const AnimatorState empty;
    return empty;
}

// Just the first clip of a state is played and fires events; further entries are merely reported
// by the clip info calls. Null when the state has no clips or its first entry has no loaded asset.
const AnimationClip* ClipOf(const AnimatorState& s) {
    return s.clips.empty() ? nullptr : s.clips.front().clip.get();
}

// In seconds: the loaded clip's length, else the length written in the controller, else 1, which
// makes a state without clips count its passes in seconds at speed 1.
float ClipLength(const AnimatorState& s) {
    if (const AnimationClip* clip = ClipOf(s))
        return clip->length;
    return s.clips.empty() ? 1.0f : s.clips.front().length;
}

// Where in its clip a state is at a normalised time: a looping state wraps, any other holds its end.
float ClipTime(const AnimatorState& s, float normalizedTime) {
    // With a 2 s clip, a time of 2.25 gives share 0.25 and so 0.5 s when looping, but share 1 and
    // so 2 s when not. Floor rounds down, so a loop running backwards at -0.25 lands on 0.75.
    float share =
        s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    // A loop that just completed a pass shows its last pose, not its first, until time moves on.
    if (s.loop && share == 0.0f && normalizedTime > 0.0f)
        share = 1.0f;
    return share * ClipLength(s);
}

} // namespace

// Matches the bare state name as well as "<layer name>.<state name>", the two forms InfoOf hashes.
bool AnimatorStateStatus::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so hashes may be stored in content.
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps the hash of non-ASCII names the same whether plain char
    // is signed or not.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Half of the range turns negative here, so the sign of a hash carries no meaning and -1
    // cannot serve as "no hash".
    return static_cast<int>(h);
}

Animator::Animator(std::shared_ptr<const AnimatorGraph> controller) {
    SetController(std::move(controller));
}

// Until this runs, Step still advances states, transitions and enter or exit callbacks, but
// FireEvents and Pose return at once.
void Animator::Awake() {
    attached_ = true;
}

// SwitchTo sets fromState when a fade begins, and Pose puts it back to -1 on the frame that
// completes the fade.
bool Animator::IsCrossFading(int layer) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           layers_[static_cast<size_t>(layer)].fromState >= 0;
}

// Drops the old layers without running exit callbacks. Behaviours added through AddBehaviour are
// destroyed with them and have to be added again.
void Animator::SetController(std::shared_ptr<const AnimatorGraph> controller) {
    // Raised here as well as in Rebind, because a null controller returns before Rebind and a
    // running FireEvents must still notice the change.
    ++switches_;
    controller_ = std::move(controller);
    parameterIndex_.clear();
    layers_.clear();
    values_.clear();
    if (!controller_)
        return;
    // emplace keeps the first entry, so of two parameters with the same name the earlier one is
    // used.
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
        parameterIndex_.emplace(StringToHash(controller_->parameters[i].name), i);
    // values_[i] belongs to controller_->parameters[i]; parameterIndex_ gives that shared index.
    values_.resize(controller_->parameters.size());
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerRuntime runtime;
        // Sized for all states up front, so that a state without behaviours can still be indexed
        // by Enter and Exit.
        runtime.behaviours.resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            runtime.stateHashes.push_back(StringToHash(layer.states[s].name));
            for (const auto& record : layer.states[s].behaviours) {
                std::string type = record.value("type", std::string());
                // An unknown type costs just that behaviour and a warning; the state itself stays
                // usable.
                if (auto behaviour = AnimatorStateListener::Create(type, record))
                    runtime.behaviours[s].push_back(std::move(behaviour));
                else
                    Log::Warning("Animator: no state behaviour type '" + type + "' (state '" +
                                 layer.states[s].name + "')");
            }
        }
        layers_.push_back(std::move(runtime));
    }
    Rebind();
}

// Leaves the states without exit callbacks, but keeps the behaviours and hash tables. Clearing
// `entered` is what makes the next Step call Enter.
void Animator::Rebind() {
    if (!controller_)
        return;
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        // A layer that names no default state starts in its first one.
        int state = 0;
        if (!layer.defaultState.empty())
            for (size_t s = 0; s < layer.states.size(); ++s)
                if (layer.states[s].name == layer.defaultState)
                    state = static_cast<int>(s);
        LayerRuntime& runtime = layers_[l];
        runtime.state = state;
        runtime.normalizedTime = 0.0f;
        runtime.entered = false;
        // The bindings belong to the state just left, so the next Pose has to bind again for the
        // default state.
        runtime.poseBound = false;
        runtime.pose.Clear();
        runtime.fromState = -1;
        runtime.fromPose.Clear();
        runtime.fadeStart.clear();
    }
    // Tells a FireEvents loop whose callback called Rebind that its state is gone, even though the
    // controller is the same.
    ++switches_;
}

// Parameter hashes, state hashes and hashes of message texts share one list, and a hash already in
// it is not reported again. The list outlives a change of controller.
void Animator::Warn(int hash, std::string_view what) const {
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end())
        return;
    warned_.push_back(hash);
    Log::Warning("Animator '" + (controller_ ? controller_->name : std::string()) +
                 "': " + std::string(what));
}

// The gate in front of the parameter values: a non-null result means that the hash is in
// parameterIndex_ and the type fits. Without a controller it returns null silently.
const AnimatorParameter* Animator::Parameter(int hash, AnimatorParameterType type, bool trigger) const {
    auto it = parameterIndex_.find(hash);
    if (it == parameterIndex_.end()) {
        if (controller_)
            Warn(hash, "parameter " + std::to_string(hash) + " does not exist");
        return nullptr;
    }
    const AnimatorParameter& p = controller_->parameters[it->second];
    // Bool calls also accept a trigger, since both live in Value::b, but trigger calls refuse a
    // plain Bool. Float and Int are not converted into each other.
    bool matches = trigger ? p.type == AnimatorParameterType::Trigger
                           : (p.type == type || (type == AnimatorParameterType::Bool &&
                                                 p.type == AnimatorParameterType::Trigger));
    if (!matches) {
        Warn(hash, "parameter '" + p.name + "' is not of the type asked for");
        return nullptr;
    }
    return &p;
}

// `at` throws for an unknown hash, so call this after Parameter has accepted it.
Animator::Value* Animator::Slot(int hash) {
    return &values_[parameterIndex_.at(hash)];
}

void Animator::SetFloat(int hash, float value) {
    if (Parameter(hash, AnimatorParameterType::Float))
        Slot(hash)->f = value;
}

float Animator::GetFloat(int hash) const {
    return Parameter(hash, AnimatorParameterType::Float) ? values_[parameterIndex_.at(hash)].f : 0.0f;
}

void Animator::SetInteger(int hash, int value) {
    if (Parameter(hash, AnimatorParameterType::Int))
        Slot(hash)->i = value;
}

int Animator::GetInteger(int hash) const {
    return Parameter(hash, AnimatorParameterType::Int) ? values_[parameterIndex_.at(hash)].i : 0;
}

void Animator::SetBool(int hash, bool value) {
    if (Parameter(hash, AnimatorParameterType::Bool))
        Slot(hash)->b = value;
}

bool Animator::GetBool(int hash) const {
    return Parameter(hash, AnimatorParameterType::Bool) ? values_[parameterIndex_.at(hash)].b : false;
}

void Animator::SetTrigger(int hash) {
    if (Parameter(hash, AnimatorParameterType::Trigger, true))
        Slot(hash)->b = true;
}

void Animator::ResetTrigger(int hash) {
    if (Parameter(hash, AnimatorParameterType::Trigger, true))
        Slot(hash)->b = false;
}

// The reference points into the controller, or to the shared empty state, so it holds just as long
// as the controller does. Step keeps its own shared_ptr for this reason.
const AnimatorState& Animator::StateOf(int layer, int state) const {
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    if (state < 0 || static_cast<size_t>(state) >= states.size())
        return EmptyState();
    return states[static_cast<size_t>(state)];
}

// Takes names from the controller itself, so it neither warns nor checks the type: an unknown name
// gives 0. Validate refuses parsed controllers whose speed or time parameter is not a Float.
float Animator::ParameterFloat(const std::string& name) const {
    auto it = parameterIndex_.find(StringToHash(name));
    return it != parameterIndex_.end() ? values_[it->second].f : 0.0f;
}

// The factors multiply: a state speed of 1.5, an animator speed of 2 and a parameter at 0.5 give
// 1.5. A parameter name that is not found is skipped, because counting it as 0 would stop the
// state. A negative result plays backwards.
float Animator::EffectiveSpeed(const AnimatorState& s) const {
    float v = s.speed * speed;
    if (!s.speedParameter.empty() && parameterIndex_.contains(StringToHash(s.speedParameter)))
        v *= ParameterFloat(s.speedParameter);
    return v;
}

// Needs a controller and a layer in range; the public callers check both first.
AnimatorStateStatus Animator::InfoOf(int layer) const {
    AnimatorStateStatus info;
    const LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = StateOf(layer, runtime.state);
    const std::string& layerName = controller_->layers[static_cast<size_t>(layer)].name;
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(layerName + "." + s.name);
    info.speed = EffectiveSpeed(s);
    // A 2 s clip at speed -4 reports 0.5 s. The test for 0 avoids a division by zero.
    info.length = info.speed != 0.0f ? ClipLength(s) / std::fabs(info.speed) : ClipLength(s);
    info.normalizedTime = runtime.normalizedTime;
    info.loop = s.loop;
    return info;
}

// Without a controller or for a layer out of range, the result is a default status with both
// hashes 0.
AnimatorStateStatus Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount())
        return {};
    return InfoOf(layer);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount())
        return 0;
    return static_cast<int>(StateOf(layer, layers_[static_cast<size_t>(layer)].state).clips.size());
}

std::vector<AnimatorClipStatus> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipStatus> clips;
    if (!controller_ || layer < 0 || layer >= layerCount())
        return clips;
    for (const auto& clip : StateOf(layer, layers_[static_cast<size_t>(layer)].state).clips)
        clips.push_back({clip.name, clip.length});
    return clips;
}

// The index found is valid for the controller's states and for runtime.behaviours alike. -1 when
// no state of the layer has the hash.
int Animator::FindState(int layer, int stateHash) const {
    const auto& hashes = layers_[static_cast<size_t>(layer)].stateHashes;
    auto it = std::find(hashes.begin(), hashes.end(), stateHash);
    return it == hashes.end() ? -1 : static_cast<int>(it - hashes.begin());
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!controller_)
        return;
    int first = layer < 0 ? 0 : layer;
    // A layer past the end gives an empty range: layer 5 of 2 gives first 5 and last 1, so the
    // loop is skipped and the warning below is reached.
    int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
    for (int l = first; l <= last; ++l) {
        int state = FindState(l, stateHash);
        if (state >= 0) {
            // No fade time is passed, so Play cuts to the state. Playing the state that is already
            // current restarts it, with exit and enter callbacks.
            SwitchTo(l, state, normalizedTime);
            return;
        }
    }
    Warn(stateHash, "state " + std::to_string(stateHash) + " could not be found");
}

// Expects runtime.state and normalizedTime to be set already, since the info handed to the
// callbacks is read from them.
void Animator::Enter(int layer) {
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    // Set before the callbacks run, so that a Play from inside one still gives this state its exit
    // callbacks.
    runtime.entered = true;
    runtime.poseBound = false;
    runtime.eventsStarted = false;
    AnimatorStateStatus info = InfoOf(layer);
    int state = runtime.state;
    for (auto& behaviour : runtime.behaviours[static_cast<size_t>(state)])
        behaviour->OnStateEnter(*this, info, layer);
    // Runs a copy, because the callback may assign onStateEnter and would otherwise destroy the
    // function being executed.
    if (auto callback = onStateEnter)
        callback(*this, info, layer);
}

// Has to run while runtime.state is still the old state, as both the info and the list of
// behaviours are looked up by it.
void Animator::Exit(int layer) {
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    // Keeps exits paired with enters: a state that was set by Rebind but not yet entered by a Step
    // leaves silently.
    if (!runtime.entered)
        return;
    // Cleared before the callbacks, so a Play made from one does not run the exit callbacks a
    // second time.
    runtime.entered = false;
    AnimatorStateStatus info = InfoOf(layer);
    for (auto& behaviour : runtime.behaviours[static_cast<size_t>(runtime.state)])
        behaviour->OnStateExit(*this, info, layer);
    if (auto callback = onStateExit)
        callback(*this, info, layer);
}

// The order matters: Exit still sees the old state, then the pose moves over to the fading side,
// and Enter comes last, when state and time are the new ones.
void Animator::SwitchTo(int layer, int state, float normalizedTime, float fadeSeconds) {
    ++switches_;
    Exit(layer);
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    // A state that has not been posed yet has nothing to blend from, so the switch becomes a cut.
    if (fadeSeconds > 0.0f && runtime.poseBound) {
        // The pose blends away from where the old state stands now.
        runtime.fromState = runtime.state;
        runtime.fromTime = runtime.normalizedTime;
        // The old clip stays bound to its objects, so it need not be bound again. A fade already
        // under way is replaced, which keeps the blend at two clips.
        runtime.fromPose = std::move(runtime.pose);
        // A transition's first Pose comes later in the same Step, so it shows the old pose at
        // weight 0 before the blend moves.
        runtime.fadeElapsed = 0.0f;
        runtime.fadeDuration = fadeSeconds;
        runtime.fadeStart.clear();
    } else {
        runtime.fromState = -1;
        runtime.fromPose.Clear();
        runtime.fadeStart.clear();
    }
    runtime.pose.Clear();
    runtime.poseBound = false;
    runtime.state = state;
    runtime.normalizedTime = normalizedTime;
    Enter(layer);
}

// Fires the current state's events between two normalised times. Time that stands still or runs
// backwards fires none.
void Animator::FireEvents(int layer, float from, float to) {
    if (!attached_ || !(to > from))
        return;
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = StateOf(layer, runtime.state);
    const AnimationClip* clip = ClipOf(s);
    if (!clip || clip->events.empty())
        return;
    // Clip seconds passed this step; a loop's passes lie end to end.
    const float length = clip->length;
    // The first step of a state includes an event exactly at its start. Later steps leave it out,
    // because the step before ended on that moment and fired it.
    bool inclusive = !runtime.eventsStarted;
    runtime.eventsStarted = true;
    float start = from * length;
    float end = to * length;
    // Once a state that does not loop is past its end, both bounds clamp to the clip's length, so
    // an event at the very end is not fired again.
    if (!s.loop) {
        start = std::clamp(start, 0.0f, length);
        end = std::clamp(end, 0.0f, length);
    }
    const std::uint64_t before = switches_;
    // Begins with the pass that holds `start`. For a 2 s loop going from 0.9 to 1.1, the window is
    // 1.8 to 2.2: pass 0 fires an event at 1.9, and pass 1 fires one at 0.1, since 2 + 0.1 is 2.1.
    float pass = std::floor(start / length);
    // A frame longer than many passes fires each event at most a few times, not without end.
    for (int guard = 0; guard < 16 && pass * length <= end; ++guard, pass += 1.0f) {
        for (const ClipEvent& e : clip->events) {
            // Leaving the loop at the first event past the end relies on the clip's events being
            // sorted by time.
            float at = pass * length + e.time;
            if (at > end)
                break;
            if (at < start || (at == start && !inclusive))
                continue;
            // The called method may do anything to this animator, even change its controller. The
            // reference held by Step keeps the clip and the event alive meanwhile. A result of 0
            // is reported once per clip and method.
            if (ClipEventMethods::Send(sceneObject(), e) == 0)
                Warn(StringToHash(clip->name + "/" + e.method), "clip '" + clip->name + "' calls '" +
                                                                    e.method + "', which no behaviour of '" +
                                                                    sceneObject().name() + "' answers");
            if (switches_ != before)
                return; // the callback moved the animator on; the rest belong to a state it left
        }
        if (!s.loop)
            break;
    }
}

// Samples the current clip, mixes in the old one while a fade runs and writes the result in one
// go.
void Animator::Pose(int layer) {
    if (!attached_)
        return;
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = StateOf(layer, runtime.state);
    // The message's own hash is the key, so each distinct problem is logged once and not on every
    // frame.
    auto problem = [this](const std::string& what) { Warn(StringToHash(what), what); };
    if (!runtime.poseBound) {
        runtime.pose.Bind(ClipOf(s), sceneObject(), problem);
        runtime.poseBound = true;
    }
    samples_.clear();
    runtime.pose.Sample(ClipTime(s, runtime.normalizedTime), samples_);
    if (runtime.fromState >= 0) {
        const AnimatorState& from = StateOf(layer, runtime.fromState);
        // The duration is above 0 whenever fromState is set, because SwitchTo starts a fade under
        // that condition alone.
        float weight = std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f);
        fromSamples_.clear();
        runtime.fromPose.Sample(ClipTime(from, runtime.fromTime), fromSamples_);
        // Marks the old clip's samples that found a partner in the new clip; the unmarked ones are
        // added back after the loop.
        std::vector<bool> blended(fromSamples_.size(), false);
        for (ClipValue& v : samples_) {
            const ClipValue* start = nullptr;
            for (size_t i = 0; i < fromSamples_.size() && !start; ++i)
                if (!blended[i] && fromSamples_[i].SameSlot(v)) {
                    blended[i] = true;
                    start = &fromSamples_[i];
                }
            // Comes after the pairing above, so that the old clip's on or off value is already
            // marked and cannot be appended later to override the new one.
            if (v.IsSwitch())
                continue; // on or off at once, as the new clip says
            // A value the old clip does not move has its start remembered from an earlier frame of
            // this fade.
            for (size_t i = 0; i < runtime.fadeStart.size() && !start; ++i)
                if (runtime.fadeStart[i].SameSlot(v))
                    start = &runtime.fadeStart[i];
            // Reading happens before the writer touches the value. The start has to be stored,
            // since the next frame would otherwise read back this frame's blended result.
            if (!start) {
                // First seen: the old clip never moved it, so it blends from where it stands.
                runtime.fadeStart.push_back({v.target, v.curve, v.Read()});
                start = &runtime.fadeStart.back();
            }
            // From 10 towards 20 at weight 0.25 this gives 12.5.
            v.value = start->value + (v.value - start->value) * weight;
        }
        // What only the old clip moves holds its old pose until the fade ends.
        for (size_t i = 0; i < fromSamples_.size(); ++i)
            if (!blended[i])
                samples_.push_back(fromSamples_[i]);
        // Tested after the blend, so the last frame of the fade is still written, at weight 1,
        // before the old pose is let go.
        if (runtime.fadeElapsed >= runtime.fadeDuration) {
            runtime.fromState = -1;
            runtime.fromPose.Clear();
            runtime.fadeStart.clear();
        }
    }
    writer_.Write(samples_);
}

// All conditions must hold, and an empty list holds. A condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = parameterIndex_.find(StringToHash(c.parameter));
        if (it == parameterIndex_.end())
            return false;
        const AnimatorParameter& p = controller_->parameters[it->second];
        const Value& v = values_[it->second];
        // Int values are compared as float, because the threshold is one.
        float number = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != c.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::TryTransition(int layer, const AnimatorTransition& t, float normalizedTime) {
    // With an exit time, that time must be reached and conditions are optional; without one, at
    // least one condition is needed. The time is not wrapped, so an exit time of 0.9 is also met
    // at 1.2.
    if (t.hasExitTime ? normalizedTime < t.exitTime : t.conditions.empty())
        return false;
    if (!ConditionsHold(t))
        return false;
    // Looked up before any trigger is cleared, so a transition that cannot be taken leaves its
    // triggers set.
    int destination = FindState(layer, StringToHash(t.destination));
    if (destination < 0)
        return false;
    // The triggers this transition tested are used up by it.
    for (const AnimatorCondition& c : t.conditions) {
        // Needs no check for end(): ConditionsHold has just found each of these parameters.
        auto it = parameterIndex_.find(StringToHash(c.parameter));
        if (controller_->parameters[it->second].type == AnimatorParameterType::Trigger)
            values_[it->second].b = false;
    }
    // Comes after the triggers are cleared, so a trigger set again by an enter or exit callback
    // survives for the next test.
    SwitchTo(layer, destination, t.offset, t.duration);
    return true;
}

void Animator::Step(float deltaTime) {
    if (!controller_)
        return;
    // Enters all waiting layers before any time moves, so that callbacks see each start state at
    // its start time.
    for (int l = 0; l < layerCount(); ++l)
        if (!layers_[static_cast<size_t>(l)].entered)
            Enter(l);
    const std::shared_ptr<const AnimatorGraph> controller = controller_; // kept while it runs
    for (int l = 0; l < layerCount(); ++l) {
        LayerRuntime& runtime = layers_[static_cast<size_t>(l)];
        const AnimatorState& s = StateOf(l, runtime.state);
        float before = runtime.normalizedTime;
        // Half a second at speed 1 on a 2 s clip adds 0.25. A time parameter replaces this sum
        // altogether, so neither deltaTime nor speed moves such a state.
        if (s.timeParameter.empty())
            runtime.normalizedTime += deltaTime * EffectiveSpeed(s) / ClipLength(s);
        else
            runtime.normalizedTime = ParameterFloat(s.timeParameter);
        // The old state keeps playing while it fades. The fade itself counts plain deltaTime,
        // whatever the speeds are.
        if (runtime.fromState >= 0) {
            const AnimatorState& from = StateOf(l, runtime.fromState);
            runtime.fromTime += deltaTime * EffectiveSpeed(from) / ClipLength(from);
            runtime.fadeElapsed += deltaTime;
        }
        const std::uint64_t switchesBefore = switches_;
        FireEvents(l, before, runtime.normalizedTime);
        // `runtime` and `s` belong to layers that were rebuilt, so nothing may touch them now. The
        // remaining layers wait for the next Step.
        if (controller_ != controller)
            return; // an event callback changed the controller
        // If an event callback already switched the state, transitions wait a Step, as `now` would
        // be the time of a state just entered.
        if (switches_ == switchesBefore)
            StepTransitions(l);
        Pose(l);
    }
}

// Any-state transitions are tried before the state's own, and the first one that succeeds ends the
// search, so list order is priority. An any-state transition may lead to the current state, which
// then restarts.
void Animator::StepTransitions(int l) {
    float now = layers_[static_cast<size_t>(l)].normalizedTime;
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(l)];
    for (const AnimatorTransition& t : layer.anyStateTransitions)
        if (TryTransition(l, t, now))
            return;
    // The state's own list; a callback may have switched state, so read it again.
    const AnimatorState& current = StateOf(l, layers_[static_cast<size_t>(l)].state);
    for (const AnimatorTransition& t : current.transitions)
        if (TryTransition(l, t, now))
            return;
}

void Animator::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Takes ownership: when no state matches, the behaviour is destroyed on return. Adding to a state
// that is already entered does not call OnStateEnter for it.
bool Animator::AddBehaviour(std::string_view stateName, std::unique_ptr<AnimatorStateListener> behaviour,
                            int layer) {
    if (!controller_ || !behaviour)
        return false;
    int hash = StringToHash(stateName);
    for (int l = layer < 0 ? 0 : layer; l < layerCount() && (layer < 0 || l == layer); ++l) {
        int state = FindState(l, hash);
        if (state >= 0) {
            layers_[static_cast<size_t>(l)].behaviours[static_cast<size_t>(state)].push_back(
                std::move(behaviour));
            return true;
        }
    }
    return false;
}

namespace {

// Shared by all animators and created on first use.
ContentAssets<const AnimatorGraph>& Controllers() {
    static ContentAssets<const AnimatorGraph> controllers;
    return controllers;
}

ContentAssets<const AnimationClip>& Clips() {
    static ContentAssets<const AnimationClip> clips;
    return clips;
}

// A clip asset of the content folder, read once per path; null with the reason in `error`.
std::shared_ptr<const AnimationClip> ClipAt(const std::string& path, std::string& error) {
    // States and controllers that name the same path share one clip object.
    if (auto known = Clips().Find(path))
        return known;
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text) {
        error = "there is no such clip among the content";
        return nullptr;
    }
    std::optional<AnimationClip> clip;
    // A failed parse may come back as an empty result with `error` filled in or as a JsonError;
    // both end up as null plus a reason.
    try {
        clip = AnimationClip::Parse(ParseJson(text->text), error, text->name);
    } catch (const JsonError& e) {
        error = e.what();
    }
    if (!clip)
        return nullptr;
    auto shared = std::make_shared<const AnimationClip>(std::move(*clip));
    // Failures are not stored, so a later request for the path tries to load it again.
    Clips().Add(path, shared);
    return shared;
}

// A controller asset of the content folder, read once per path.
std::shared_ptr<const AnimatorGraph> ControllerAt(const std::string& path) {
    // An empty path stands for no controller, matching what ControllerPath writes for an animator
    // without one.
    if (path.empty())
        return nullptr;
    if (auto known = Controllers().Find(path))
        return known;
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text)
        throw JsonError("no animator controller '" + path + "' among the content");
    std::string error;
    std::optional<AnimatorGraph> controller;
    try {
        // Passing ClipAt lets the parser resolve the clip paths through the clip cache.
        controller = AnimatorGraph::Parse(ParseJson(text->text), error, &ClipAt);
    } catch (const JsonError& e) {
        error = e.what();
    }
    if (!controller)
        throw JsonError("the animator controller '" + path + "' is broken: " + error);
    auto shared = std::make_shared<const AnimatorGraph>(std::move(*controller));
    // Reached after a full parse with all clips loaded, so the cache holds complete controllers.
    // ControllerPath depends on this entry.
    Controllers().Add(path, shared);
    return shared;
}

// The reverse of ControllerAt, finding the path by the controller's address. A controller built in
// code has no entry in the cache and so cannot be saved as a path, which is thrown as an error and
// not written as an empty path.
std::string ControllerPath(const Animator& animator) {
    if (!animator.controller())
        return "";
    std::string path = Controllers().PathOf(animator.controller().get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + animator.name() + "': its controller '" +
                               animator.controller()->name + "' was not loaded from content");
    return path;
}

} // namespace

// Setting "controller" goes through SetController and therefore starts from the defaults.
// Parameter values, the current state, callbacks and behaviours added from code are not fields and
// are not carried over.
void Animator::RegisterFields(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Property<std::string>(
            "controller", &ControllerPath,
            [](Animator& a, const std::string& path) { a.SetController(ControllerAt(path)); })
        .ORVO_FIELD(Animator, speed)
        .ORVO_FIELD(Animator, useUnscaledTime);
}

} // namespace Orvo
