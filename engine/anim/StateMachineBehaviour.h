#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvo {

class Animator;
struct AnimatorStateInfo;

// Code placed on a state of an animation state machine. Authored states name their behaviours by a
// registered type; each animator makes its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    // Makes a behaviour from its authored record (the "type" member and its own fields).
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& settings)>;
    static void Register(std::string typeName, Factory factory);
    // Nothing for an unregistered type.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName,
                                                         const nlohmann::json& settings);
};

} // namespace Orvo
