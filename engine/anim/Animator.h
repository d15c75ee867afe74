#pragma once

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateListener.h"
#include "engine/anim/ClipBindings.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvo {

class TypeRegistry;

struct AnimatorStateStatus {
    int shortNameHash = 0;
    int fullPathHash = 0; // of "<layer name>.<state name>"
    // Seconds one pass takes at the current speed (the clip's length when the speed is 0).
    float length = 0.0f;
    // Passes since the state was entered; 1 is the end of the first pass (loops go beyond).
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

struct AnimatorClipStatus {
    std::string name;
    float length = 0.0f;
};

// Runs an AnimatorGraph: parameters, one current state per layer, transitions on each Step.
// On a scene object the frame update steps it by the frame's game time (or real time, with
// useUnscaledTime); switched off, it stands still. Each Step also poses the object: the current state's
// first clip is sampled at the state's time (looped or held at its end) and written to the values its
// curves name, blended from the previous state's clip while a transition with a duration cross-fades, and
// the clip's events that the step passed call their methods (ClipEventMethods) on the animated object.
// Layers pose in order, so a later layer wins. Main thread only.
class Animator : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    using StateCallback = std::function<void(Animator&, const AnimatorStateStatus&, int layer)>;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorGraph> controller);

    // Resets to the controller's defaults (as Rebind). A null controller leaves an animator that ignores
    // every call.
    void SetController(std::shared_ptr<const AnimatorGraph> controller);
    const std::shared_ptr<const AnimatorGraph>& controller() const { return controller_; }

    // The 32-bit name hash used for parameters and states.
    static int StringToHash(std::string_view name);

    // Setters and getters warn once per unknown name or wrong type and do nothing (getters give 0/false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    // A trigger stays set until a transition that tests it fires (or ResetTrigger / Rebind).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool HasParameter(int hash) const { return parameterIndex_.contains(hash); }

    // Switches at once, so the state info read right after is the new state's. layer -1: the first layer
    // holding the state. An unknown state warns and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateStatus GetCurrentAnimatorStateInfo(int layer) const;
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    std::vector<AnimatorClipStatus> GetCurrentAnimatorClipInfo(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Whether the layer's pose is still blending from the state it left.
    bool IsCrossFading(int layer) const;

    // Back to the default state of every layer at time 0 and the parameters' defaults, triggers cleared.
    // The default states' enter callbacks run at the next Step.
    void Rebind();

    // Advances every layer by deltaTime x speed and takes at most one transition per layer.
    void Step(float deltaTime);
    void Update() override;

    // Adds a behaviour from code to a state (by name); false when no layer has it.
    bool AddBehaviour(std::string_view stateName, std::unique_ptr<AnimatorStateListener> behaviour,
                      int layer = -1);

    // Whole-animator callbacks, run after the state's behaviours.
    StateCallback onStateEnter;
    StateCallback onStateExit;

    float speed = 1.0f;
    // Steps on real time, for animations that play while the game is paused (screens over a level).
    bool useUnscaledTime = false;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int state = 0;
        float normalizedTime = 0.0f;
        bool entered = false;
        std::vector<int> stateHashes;
        // One list of behaviours per state of the layer.
        std::vector<std::vector<std::unique_ptr<AnimatorStateListener>>> behaviours;
        // The current state's clip bound to the objects (bound at its first pose after entering).
        ClipBindings pose;
        bool poseBound = false;
        // Events at the state's start fire at its first step.
        bool eventsStarted = false;
        // The state being faded out (-1: none), its time and the fade's progress in seconds.
        int fromState = -1;
        float fromTime = 0.0f;
        ClipBindings fromPose;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        // Where the values only the new clip moves stood when the fade began.
        std::vector<ClipValue> fadeStart;
    };

    const AnimatorParameter* Parameter(int hash, AnimatorParameterType type, bool trigger = false) const;
    Value* Slot(int hash);
    const AnimatorState& StateOf(int layer, int state) const;
    AnimatorStateStatus InfoOf(int layer) const;
    float EffectiveSpeed(const AnimatorState& s) const;
    float ParameterFloat(const std::string& name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransition(int layer, const AnimatorTransition& t, float normalizedTime);
    void SwitchTo(int layer, int state, float normalizedTime, float fadeSeconds = 0.0f);
    void StepTransitions(int layer);
    void FireEvents(int layer, float from, float to);
    void Pose(int layer);
    void Awake() override;
    void Enter(int layer);
    void Exit(int layer);
    void Warn(int hash, std::string_view what) const;
    int FindState(int layer, int stateHash) const;

    std::shared_ptr<const AnimatorGraph> controller_;
    std::vector<Value> values_;
    std::unordered_map<int, size_t> parameterIndex_;
    std::vector<LayerRuntime> layers_;
    mutable std::vector<int> warned_;
    // Counts state switches and controller changes: an event callback that switches ends the step's events.
    std::uint64_t switches_ = 0;
    // Set once the animator sits on an object: only then are there objects to pose and call.
    bool attached_ = false;
    std::vector<ClipValue> samples_;
    ClipWriter writer_;
    std::vector<ClipValue> fromSamples_;
};

} // namespace Orvo
