#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {

struct AnimationClip;

// An animation state machine as authored data. The runtime side is Animator; one controller may be
// shared by many animators.

enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : int {
    If = 0,       // bool or trigger set
    IfNot = 1,    // bool clear
    Greater = 2,  // float or int above threshold
    Less = 3,     // float or int below threshold
    Equals = 4,   // int equal to threshold
    NotEqual = 5, // int not equal to threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Fires when every condition holds and, with an exit time, once the state's normalised time has reached
// exitTime. The destination starts at normalised time `offset`. The state switches at once (its exit and
// enter callbacks run then); with a duration the pose blends from the old state's clip to the new one's over
// that many seconds.
struct AnimatorTransition {
    std::string destination;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    float duration = 0.0f; // seconds of cross-fade
    std::vector<AnimatorCondition> conditions;
};

// A clip of a state: an asset of the content folder by path (its name and length come from it), or only a
// name and a length (a clip that moves nothing).
struct AnimationClipInfo {
    std::string name;
    float length = 1.0f; // seconds
    std::string path;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
    std::string name;
    // Usually one; a blended state lists several. A state without clips lasts one second.
    std::vector<AnimationClipInfo> clips;
    float speed = 1.0f;
    // A float parameter that multiplies `speed` (empty: none).
    std::string speedParameter;
    // A float parameter that is the state's normalised time, in place of time passing (empty: none): a
    // pose set by a value, as a barrel pulled back as far as the finger drags.
    std::string timeParameter;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    // Behaviours placed on the state: {"type": registered name, ...their own fields}.
    std::vector<nlohmann::json> behaviours;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, from whichever state is current.
    std::vector<AnimatorTransition> anyStateTransitions;

    const AnimatorState* FindState(std::string_view stateName) const;
};

struct AnimatorGraph {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(std::string_view parameterName) const;

    // Gives the clip asset at a content path, or null with a message in `error`.
    using ClipLoader =
        std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>;

    // Reads the authored form, members named as the fields above:
    //   {"name", "parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger", "default"}],
    //    "layers": [{"name", "defaultState", "anyStateTransitions": [...],
    //                "states": [{"name", "clips": [{"clip": path} or {"name", "length"}], "speed",
    //                            "speedParameter", "timeParameter", "loop", "behaviours": [{"type", ...}],
    //                            "transitions": [{"destination", "hasExitTime", "exitTime", "offset",
    //                                             "duration",
    //                                             "conditions": [{"parameter", "mode", "threshold"}]}]}]}]}
    // Absent members keep their defaults; enums may also be given by number. Clips named by path come from
    // `clips`. Malformed JSON, a clip that cannot be loaded or a controller that refers to a state or
    // parameter it does not have gives nothing and a message in `error`.
    static std::optional<AnimatorGraph> Parse(const nlohmann::json& j, std::string& error,
                                              const ClipLoader& clips = {});
    // Problems of a controller built in code, one line each; empty when it is sound.
    std::vector<std::string> Validate() const;
};

} // namespace Orvo
