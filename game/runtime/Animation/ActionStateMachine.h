#pragma once

#include "engine/anim/AnimatorStateListener.h"

namespace Core {

// On an animation state: picks one of `animationsCount` action clips at random when the state is entered.
class ActionStateMachine : public Orvo::AnimatorStateListener {
public:
    static constexpr const char* ActionIndex = "ActionIndex";
    int animationsCount = 0;

    // Makes the listener known to authored animators as "ActionStateMachine" ({"animationsCount": n}).
    static void RegisterStateListener();

    void OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateStatus& state, int layer) override;
};

// On an animation state: picks one of the two idle clips at random when the state is entered.
class IdleStateMachine : public Orvo::AnimatorStateListener {
public:
    static constexpr const char* IdleIndex = "IdleIndex";

    // Makes the listener known to authored animators as "IdleStateMachine".
    static void RegisterStateListener();

    void OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateStatus& state, int layer) override;
};

} // namespace Core
