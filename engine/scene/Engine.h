#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RenderLink.h"
#include "engine/scene/Routine.h"
#include "engine/time/Clock.h"
#include "engine/time/EndOfFrameQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class AudioSystem;
class Behaviour;
class Component;
class Input;
class PhysicsSystem;
class RenderSystem;
class Scene;
class SceneObject;
class UiSystem;
class Transform;

// An additive scene load that completes on a later frame (see Engine::LoadSceneAsync).
class SceneLoadRequest {
public:
    bool isDone() const { return done; }
    // The loaded scene once done (valid until it is unloaded); null when the load failed.
    Scene* scene() const { return loaded; }

private:
    friend class Engine;
    bool done = false;
    Scene* loaded = nullptr;
};

// Owns the scenes and runs frames, each in the order of docs/frame.md:
//   1 input (frame systems' BeginFrame)
//   2 physics steps 0..k: FixedUpdate, world step, trigger reports, contact reports, AwaitPhysicsStep
//   3 Update, then routines waiting a frame, seconds or a condition
//   4 LateUpdate
//   5 Render, then the GUI pass (BeginGui, OnGui, EndGui)
//   6 AwaitFrameEnd routines, destruction, scenes unloaded, EndFrame, frameCount + 1
// One Engine at a time owns the Time values. Main thread only.
class Engine final : public IEndOfFrameQueue {
public:
    // On the machine's clock.
    Engine();
    // On a clock the caller keeps alive (a ManualClock in tests).
    explicit Engine(IClock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The Engine made last and still alive: only for static entry points with no object at hand (Engine.cpp).
    static Engine* Current() { return current; }

    void RunFrame();
    // When set, every frame lasts exactly this long on the unscaled clock (headless runs at full speed).
    void SetFixedFrameDelta(std::optional<double> seconds) { fixedFrameDelta = seconds; }

    // Scenes. The boot scene is always loaded; objects moved there survive scene loads.
    Scene& bootScene() const { return *scenes.front(); }
    // Where CreateObject puts new objects; the boot scene until another is made active.
    Scene& activeScene() const { return *active; }
    void SetActiveScene(Scene& scene) { active = &scene; }
    Scene& CreateScene(std::string name, std::string path = "");
    // Its objects are destroyed at the end of this frame and the scene goes with them.
    void UnloadScene(Scene& scene);
    // Loads the scene description at a content path (a JSON file: {"name": ..., "objects": [...]}) as a new
    // scene beside the loaded ones; its objects wake in order once all are built. Null, with the error logged
    // and nothing left behind, when it is missing or broken.
    Scene* LoadScene(std::string_view path);
    // The same at the end of this frame (of the next when called between frames): done from the frame after.
    std::shared_ptr<SceneLoadRequest> LoadSceneAsync(std::string_view path);
    // Loaded scenes, the boot scene first.
    std::vector<Scene*> loadedScenes() const;
    Scene* FindScene(std::string_view nameOrPath) const;
    // Moves the object's root (with all its children) into the boot scene.
    void DontDestroyOnLoad(SceneObject& object);

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The first object active in the hierarchy with this name: scenes in load order (the boot scene first),
    // each searched depth-first in sibling order. "a/b" is a path from a root object named "a".
    SceneObject* FindObject(std::string_view name) const;

    // Systems: kept by reference, the caller keeps them alive (or removes them first).
    void AddFrameSystem(IFrameSystem& system);
    void RemoveFrameSystem(IFrameSystem& system);
    void SetPhysicsStepper(IPhysicsStepper* value) { stepper = value; }

    // The systems this engine runs with, null when it runs without one (headless tests leave out what they do
    // not need). Components reach them through their object: `sceneObject().engine().physics()`. A
    // PhysicsSystem registers here while it lives; Input, AudioSystem and UiSystem while they are added frame
    // systems.
    PhysicsSystem* physics() const { return physicsSystem; }
    Input* input() const { return inputSystem; }
    AudioSystem* audio() const { return audioSystem; }
    UiSystem* ui() const { return uiSystem; }
    // A RenderSystem is this engine's `render()` once added with RenderSystem::AddTo, until either goes.
    RenderSystem* render() const { return renderTop ? renderTop->system : nullptr; }

    // Runs `action` at the end of this frame (stage 6, after destruction), or of the next one when called
    // between frames. Deferred loads complete here. An exception is logged.
    void DeferToEndOfFrame(std::function<void()> action) override { deferred.push_back(std::move(action)); }

    // To every behaviour that is active and enabled, in creation order.
    void DispatchApplicationPause(bool paused);
    void DispatchApplicationFocus(bool focused);

    // How many physics steps the last frame ran.
    int lastFrameSteps() const { return stepsLastFrame; }
    int behaviourCount() const { return static_cast<int>(behaviours.size() - deadBehaviours); }
    int runningRoutineCount() const;

    // Runs `call` on the behaviour; an exception is logged as "<what> of <Type> on '<object>'" and swallowed.
    template <class F>
    static void Guard(Behaviour& behaviour, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogCallbackError(behaviour, what, e.what());
        } catch (...) {
            LogCallbackError(behaviour, what, "unknown exception");
        }
    }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class PhysicsSystem;
    friend class Input;
    friend class AudioSystem;
    friend class UiSystem;
    friend class RenderSystem;
    friend class Transform;
    friend class Scene;
    friend void Destroy(SceneObject&, float);
    friend void Destroy(Component&, float);
    friend void DestroyImmediate(SceneObject&);
    friend void DestroyImmediate(Component&);
    friend void detail::Suspend(Routine::Handle, detail::WaitKind, double, std::function<bool()>, bool);

    enum class Phase { Fixed, Update, Late, Gui };
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };

    static void LogCallbackError(Behaviour& behaviour, const char* what, const char* message);
    void Init();
    void RunPhase(Phase phase);
    void StartPass();
    void ProcessRoutines(detail::WaitKind phase);
    void ResumeRoutine(detail::RoutineState& state);
    void EndRoutine(detail::RoutineState& state);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle handle);
    void StopAllRoutines(Behaviour& owner);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void ActivationChanged(SceneObject& root);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ScheduleDestroy(Object& target, float delaySeconds);
    void EndOfFrameDestruction();
    void MoveRootToScene(SceneObject& object, Scene& scene);

    static inline Engine* current = nullptr;
    Engine* previous = nullptr;
    std::unique_ptr<IClock> ownClock;
    IClock* clock;
    double startTime = 0.0;
    double lastTime = 0.0;
    double accumulator = 0.0;
    std::optional<double> fixedFrameDelta;
    int stepsLastFrame = 0;
    bool inFrame = false;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    std::vector<IFrameSystem*> systems;
    IPhysicsStepper* stepper = nullptr;
    PhysicsSystem* physicsSystem = nullptr;
    Input* inputSystem = nullptr;
    AudioSystem* audioSystem = nullptr;
    UiSystem* uiSystem = nullptr;
    detail::RenderLink* renderTop = nullptr;

    std::vector<Behaviour*> behaviours; // creation order; null where destroyed until compacted
    // Per phase, only the behaviours whose type overrides its callback: the same order and nulls.
    std::vector<Behaviour*> phaseLists[4];
    std::vector<Ref<Behaviour>> pendingStarts;
    uint64_t structureAtStartWalk = UINT64_MAX;
    size_t deadBehaviours = 0;
    std::vector<std::unique_ptr<detail::RoutineState>> routines;
    uint64_t nextRoutineId = 1;
    uint64_t waitEpoch = 1;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<std::function<void()>> deferred;
};

} // namespace Orvo
