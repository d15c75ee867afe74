#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvo {

class Animator;
struct AnimatorStateStatus;

// Code placed on a state of an animation state machine. Authored states name their behaviours by a
// registered type; each animator makes its own instances.
class AnimatorStateListener {
public:
    virtual ~AnimatorStateListener() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateStatus& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateStatus& /*state*/, int /*layer*/) {}

    // Makes a behaviour from its authored record (the "type" member and its own fields).
    using Factory = std::function<std::unique_ptr<AnimatorStateListener>(const nlohmann::json& settings)>;
    static void Register(std::string typeName, Factory factory);
    // Nothing for an unregistered type.
    static std::unique_ptr<AnimatorStateListener> Create(std::string_view typeName,
                                                         const nlohmann::json& settings);
};

} // namespace Orvo
