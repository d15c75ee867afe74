/*
 * Builds an AnimatorGraph from JSON in three stages. The Read functions turn the JSON into plain
 * structs and report bad input by throwing, Parse then loads the clips named by path, and Validate
 * checks the finished graph. Names are checked last because a transition may lead to a state that
 * appears later in the JSON, and lengths because they may come from the loaded clips. Parse turns
 * each of these failures into an empty result with a message in `error`.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/anim/AnimationClip.h"

#include <array>
#include <string_view>

namespace Orvo {

namespace {

using nlohmann::json;

// Accepts a value by name or by index: with ParameterTypes, "Int" and 1 both give the enumerator
// with value 1. Anything else, an index out of range included, reaches the throw at the end.
template <typename E, size_t N>
E EnumFromJson(const json& j, const std::array<std::string_view, N>& names, std::string_view what) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && static_cast<size_t>(v) < N)
            return static_cast<E>(v);
    } else if (j.is_string()) {
        auto s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == s)
                return static_cast<E>(i);
    }
    throw json::other_error::create(501, "unknown " + std::string(what) + " " + j.dump(), &j);
}

// The position in each list is the enumerator's value, so the order here must match the enum's
// declaration.
constexpr std::array<std::string_view, 4> ParameterTypes = {"Float", "Int", "Bool", "Trigger"};
constexpr std::array<std::string_view, 6> ConditionModes = {"If",   "IfNot",  "Greater",
                                                            "Less", "Equals", "NotEqual"};

AnimatorParameter ReadParameter(const json& j) {
    AnimatorParameter p;
    p.name = j.at("name").get<std::string>();
    // The type has to be read before the default, because it decides which default member is
    // filled and what kind of JSON value is accepted.
    if (j.contains("type"))
        p.type = EnumFromJson<AnimatorParameterType>(j.at("type"), ParameterTypes, "parameter type");
    if (j.contains("default")) {
        const json& d = j.at("default");
        switch (p.type) {
        case AnimatorParameterType::Float:
            p.defaultFloat = d.get<float>();
            break;
        case AnimatorParameterType::Int:
            p.defaultInt = d.get<int>();
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            p.defaultBool = d.get<bool>();
            break;
        }
    }
    return p;
}

// An optional key that is absent keeps the struct's own initial value. The destination is required
// but not yet checked, since its state may not have been read.
AnimatorTransition ReadTransition(const json& j) {
    AnimatorTransition t;
    t.destination = j.at("destination").get<std::string>();
    t.hasExitTime = j.value("hasExitTime", t.hasExitTime);
    t.exitTime = j.value("exitTime", t.exitTime);
    t.offset = j.value("offset", t.offset);
    t.duration = j.value("duration", t.duration);
    // Zero is allowed and means a cut, as the animator fades for durations above 0. The negated
    // test would also refuse a NaN.
    if (!(t.duration >= 0.0f))
        throw json::other_error::create(501, "a transition's duration cannot be negative", &j);
    for (const json& c : j.value("conditions", json::array())) {
        AnimatorCondition condition;
        condition.parameter = c.at("parameter").get<std::string>();
        if (c.contains("mode"))
            condition.mode =
                EnumFromJson<AnimatorConditionMode>(c.at("mode"), ConditionModes, "condition mode");
        condition.threshold = c.value("threshold", condition.threshold);
        t.conditions.push_back(std::move(condition));
    }
    return t;
}

AnimatorState ReadState(const json& j) {
    AnimatorState s;
    s.name = j.at("name").get<std::string>();
    for (const json& c : j.value("clips", json::array())) {
        AnimationClipInfo clip;
        clip.name = c.value("name", std::string());
        // This length counts for an entry without a clip path; otherwise Parse replaces it with
        // the loaded clip's.
        clip.length = c.value("length", clip.length);
        clip.path = c.value("clip", std::string());
        s.clips.push_back(std::move(clip));
    }
    s.speed = j.value("speed", s.speed);
    s.speedParameter = j.value("speedParameter", s.speedParameter);
    s.timeParameter = j.value("timeParameter", s.timeParameter);
    s.loop = j.value("loop", s.loop);
    for (const json& t : j.value("transitions", json::array()))
        s.transitions.push_back(ReadTransition(t));
    // Records are kept as raw JSON, because the whole record is handed to
    // AnimatorStateListener::Create when an animator takes the controller. Here the check is just
    // that a type is given; whether it is known shows then.
    for (const json& b : j.value("behaviours", json::array())) {
        if (!b.is_object() || !b.contains("type") || !b.at("type").is_string())
            throw json::other_error::create(501, "a state behaviour needs a \"type\"", &b);
        s.behaviours.push_back(b);
    }
    return s;
}

// Appends to `problems` and does not throw, so one run can report several mistakes. `from` is used
// for the messages alone.
void CheckTransition(const AnimatorGraph& c, const AnimatorLayer& layer, const AnimatorTransition& t,
                     const std::string& from, std::vector<std::string>& problems) {
    if (!layer.FindState(t.destination))
        problems.push_back("transition from '" + from + "' goes to unknown state '" + t.destination + "'");
    for (const auto& condition : t.conditions)
        if (!c.FindParameter(condition.parameter))
            problems.push_back("transition from '" + from + "' tests unknown parameter '" +
                               condition.parameter + "'");
    // Animator::TryTransition refuses such a transition on each test, so it could not ever be
    // taken.
    if (!t.hasExitTime && t.conditions.empty())
        problems.push_back("transition from '" + from + "' to '" + t.destination +
                           "' has neither an exit time nor a condition");
}

} // namespace

// Gives the first state of that name, or null. The pointer goes into `states`, so changing that
// list can invalidate it.
const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName)
            return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorGraph::FindParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName)
            return &p;
    return nullptr;
}

// An empty result means that the graph can be run. It works on any graph, also one built in code,
// and changes nothing.
std::vector<std::string> AnimatorGraph::Validate() const {
    std::vector<std::string> problems;
    for (const auto& layer : layers) {
        if (layer.states.empty())
            problems.push_back("layer '" + layer.name + "' has no states");
        // An empty default state is fine: the animator then starts in the layer's first state.
        if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState))
            problems.push_back("layer '" + layer.name + "' starts in unknown state '" + layer.defaultState +
                               "'");
        for (const auto& t : layer.anyStateTransitions)
            CheckTransition(*this, layer, t, "any state", problems);
        for (const auto& s : layer.states) {
            for (const auto& t : s.transitions)
                CheckTransition(*this, layer, t, s.name, problems);
            // Must be a Float, because the animator reads the float member of the value without
            // looking at the type. An Int's number would not be seen.
            if (!s.speedParameter.empty()) {
                const AnimatorParameter* p = FindParameter(s.speedParameter);
                if (!p || p->type != AnimatorParameterType::Float)
                    problems.push_back("state '" + s.name + "' takes its speed from '" + s.speedParameter +
                                       "', which is not a float parameter");
            }
            if (!s.timeParameter.empty()) {
                const AnimatorParameter* p = FindParameter(s.timeParameter);
                if (!p || p->type != AnimatorParameterType::Float)
                    problems.push_back("state '" + s.name + "' takes its time from '" + s.timeParameter +
                                       "', which is not a float parameter");
            }
            // The animator divides by the clip length when it advances time, so zero must not get
            // through. The negated comparison catches NaN too.
            for (const auto& clip : s.clips)
                if (!(clip.length > 0.0f))
                    problems.push_back("clip '" + clip.name + "' of state '" + s.name + "' has no length");
        }
    }
    return problems;
}

// `clips` may be empty for a caller that loads no assets; a graph that names a clip path then
// fails. `error` is meaningful when the result is empty.
std::optional<AnimatorGraph> AnimatorGraph::Parse(const json& j, std::string& error,
                                                  const ClipLoader& clips) {
    AnimatorGraph c;
    try {
        c.name = j.value("name", std::string());
        for (const json& p : j.value("parameters", json::array()))
            c.parameters.push_back(ReadParameter(p));
        for (const json& l : j.value("layers", json::array())) {
            AnimatorLayer layer;
            layer.name = l.value("name", layer.name);
            layer.defaultState = l.value("defaultState", layer.defaultState);
            for (const json& s : l.value("states", json::array()))
                layer.states.push_back(ReadState(s));
            for (const json& t : l.value("anyStateTransitions", json::array()))
                layer.anyStateTransitions.push_back(ReadTransition(t));
            c.layers.push_back(std::move(layer));
        }
    } catch (const json::exception& e) {
        error = std::string("malformed animator controller: ") + e.what();
        return std::nullopt;
    }
    // Stops at the first clip that cannot be loaded, unlike the validation below, which collects
    // its problems.
    for (AnimatorLayer& layer : c.layers)
        for (AnimatorState& state : layer.states)
            for (AnimationClipInfo& clip : state.clips) {
                // An entry without a path keeps its written name and length. Its state still runs
                // and can reach exit times, but has no events to fire.
                if (clip.path.empty())
                    continue;
                // Stays as the reason when there is no loader; a loader that fails puts its own
                // reason here.
                std::string why = "clips cannot be loaded here";
                if (clips)
                    clip.clip = clips(clip.path, why);
                if (!clip.clip) {
                    error = "animator controller '" + c.name + "': the clip '" + clip.path + "' of state '" +
                            state.name + "': " + why;
                    return std::nullopt;
                }
                // A name written in the controller wins over the clip's own, whereas the length is
                // taken from the clip regardless.
                if (clip.name.empty())
                    clip.name = clip.clip->name;
                clip.length = clip.clip->length;
            }
    // Has to follow the loading, or an entry that gives a path but no length would be judged
    // before its length is known.
    auto problems = c.Validate();
    if (!problems.empty()) {
        error = "animator controller '" + c.name + "': " + problems.front();
        for (size_t i = 1; i < problems.size(); ++i)
            error += "; " + problems[i];
        return std::nullopt;
    }
    return c;
}

} // namespace Orvo
