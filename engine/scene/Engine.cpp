/*
 * Drives the scenes frame by frame: RunFrame advances time, runs physics steps, behaviour
 * callbacks, routines, rendering and GUI, then carries out queued destruction and deferred work.
 * Behaviours enter the phase lists through RegisterBehaviour and leave through
 * UnregisterBehaviour, which only empties their slots; RunFrame closes the gaps once its passes
 * are over. Callbacks may create, switch off or destroy objects, so passes walk by index up to a
 * size taken beforehand or over Ref handles, and lifecycle flags change before the callback they
 * record. Destroy queues its target, while DestroyImmediate runs the same teardown on the spot.
 */
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

namespace Orvo {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A snapshot of handles instead of raw pointers: an entry destroyed by a callback during the walk
// reads as null.
template <class T>
std::vector<Ref<T>> Handles(const std::vector<T*>& list) {
    return std::vector<Ref<T>>(list.begin(), list.end());
}

} // namespace

Engine::Engine() : ownClock(std::make_unique<RealClock>()), clock(ownClock.get()) {
    Init();
}

Engine::Engine(IClock& clock) : clock(&clock) {
    Init();
}

void Engine::Init() {
    Time::Reset();
    startTime = lastTime = clock->Now();
    // The boot scene stays at the front: later scenes are appended and UnloadScene refuses it. It
    // also starts as the active scene.
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "Boot", "")));
    active = scenes.front().get();
    // Current() is for static entry points called with no object at hand: the static physics queries,
    // Instantiate without a parent, and the process-wide singletons made on first use in the layers above
    // (which reach it through one helper of theirs). Components use their object's engine, scenes their own,
    // and everything else the engine its caller gives it.
    previous = current;
    current = this;
}

Engine::~Engine() {
    // Every object goes through OnDisable and OnDestroy, the boot scene's last.
    for (size_t i = scenes.size(); i-- > 0;) {
        Scene& scene = *scenes[i];
        // OnDestroy may create new roots here, so the loop goes on until the scene is empty; the
        // cap stops callbacks that keep adding objects from holding the destructor forever.
        for (int guard = 0; !scene.roots.empty() && guard < 100000; ++guard)
            DestroyObjectNow(*scene.roots.back());
    }
    for (auto& s : routines)
        if (!s->finished && !s->running)
            EndRoutine(*s);
    routines.clear();
    scenes.clear();
    // Systems that outlive the engine forget it.
    std::vector<IFrameSystem*> remaining;
    // The list is emptied before the calls, so a RemoveFrameSystem made from within RemovedFrom
    // finds nothing and does not notify the system twice.
    remaining.swap(systems);
    for (IFrameSystem* system : remaining)
        system->RemovedFrom(*this);
    while (detail::RenderLink* link = renderTop) {
        renderTop = link->previous;
        link->engine = nullptr;
        link->previous = nullptr;
    }
    if (current == this)
        current = previous;
}

void Engine::LogCallbackError(Behaviour& behaviour, const char* what, const char* message) {
    Log::Error(std::string(what) + " of " + TypeName(typeid(behaviour)) + " on '" + behaviour.name() +
               "' threw: " + message);
}

// ---- the frame ----

void Engine::RunFrame() {
    Time::State& t = Time::state();
    double now = clock->Now();
    // A fixed frame delta replaces the measured time; otherwise a clock that runs backwards counts
    // as zero.
    double unscaled = fixedFrameDelta ? *fixedFrameDelta : std::max(0.0, now - lastTime);
    lastTime = now;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.unscaledTime += unscaled;
    t.realtimeSinceStartup = now - startTime;
    // The cap comes before the scale and touches game time only: with a 2 s gap, a maximum of 0.25
    // and a scale of 2, deltaTime is 0.5 while unscaledDeltaTime stays 2.
    double scaled = std::min(unscaled, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    inFrame = true;

    // 1. Input.
    std::vector<IFrameSystem*> frameSystems = systems;
    // Systems are called from a copy made at the start of the frame: one added by a callback joins
    // next frame, and one removed must stay alive until this frame ends.
    for (IFrameSystem* s : frameSystems)
        s->BeginFrame();

    // 2. Physics steps on the accumulated game time.
    stepsLastFrame = 0;
    accumulator += scaled;
    // Whole steps are taken and the rest is kept: 0.05 s with a step of 0.02 gives two steps and
    // leaves 0.01. The tolerance lets a sum that rounding left just short of a step still count.
    // The scale is read on each turn, so setting it to zero during a step ends the loop.
    while (t.timeScale > 0.0f && accumulator >= t.fixedDeltaTime - 1e-9) {
        accumulator -= t.fixedDeltaTime;
        ++stepsLastFrame;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        StartPass();
        RunPhase(Phase::Fixed);
        if (stepper) {
            stepper->StepWorld(static_cast<float>(t.fixedDeltaTime));
            stepper->ReportTriggers();
            stepper->ReportContacts();
        }
        ProcessRoutines(detail::WaitKind::FixedUpdate);
        t.inFixedStep = false;
    }
    // The tolerance can leave a tiny negative rest, which is dropped here.
    if (accumulator < 0.0)
        accumulator = 0.0;

    // 3. Frame update, then the routines that wait on frames, time or conditions.
    StartPass();
    RunPhase(Phase::Update);
    ProcessRoutines(detail::WaitKind::NextFrame);

    // 4. Late update.
    StartPass();
    RunPhase(Phase::Late);

    // 5. Render, then the immediate-mode GUI pass.
    for (IFrameSystem* s : frameSystems)
        s->Render();
    for (IFrameSystem* s : frameSystems)
        s->BeginGui();
    StartPass();
    RunPhase(Phase::Gui);
    for (IFrameSystem* s : frameSystems)
        s->EndGui();

    // 6. End of frame.
    ProcessRoutines(detail::WaitKind::EndOfFrame);
    // Destruction waits until rendering, GUI and end-of-frame routines are over, so objects queued
    // by Destroy are still there for them.
    EndOfFrameDestruction();
    // Actions deferred by these actions wait for the next frame.
    std::vector<std::function<void()>> actions = std::move(deferred);
    // A moved-from vector is valid but not guaranteed to be empty, so it is cleared before the
    // actions add to it.
    deferred.clear();
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Deferred work at the end of the frame threw: ") + e.what());
        }
    }
    std::erase_if(routines, [](const auto& s) { return s->finished && !s->running; });
    // Null slots are squeezed out with the order kept and the stored indices rewritten: A, null, B
    // becomes A, B and B's index goes from 2 to 1. UnregisterBehaviour finds a behaviour by that
    // index, so it must match the slot.
    if (deadBehaviours > 0) {
        std::erase(behaviours, nullptr);
        for (size_t i = 0; i < behaviours.size(); ++i)
            behaviours[i]->engineIndex = i;
        for (size_t p = 0; p < std::size(phaseLists); ++p) {
            std::vector<Behaviour*>& list = phaseLists[p];
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i)
                list[i]->callbackIndex[p] = i;
        }
        deadBehaviours = 0;
    }
    for (IFrameSystem* s : frameSystems)
        s->EndFrame();
    ++t.frameCount;
    inFrame = false;
}

void Engine::StartPass() {
    if (pendingStarts.empty())
        return;
    // Whether a waiting behaviour may start changes only with a structure change (a behaviour added, enabled
    // or disabled, an object switched on or off): with none since the last walk, every one still waits.
    const uint64_t changes = StructureChanges();
    if (changes == structureAtStartWalk)
        return;
    // Stored before any Start runs, so a structure change made by a Start leads to another walk at
    // the next pass.
    structureAtStartWalk = changes;
    // Behaviours that arrive during the pass wait for the next one.
    size_t n = pendingStarts.size();
    // Behaviours on inactive objects wait here for good: sweep the list only when this pass left
    // something to drop.
    bool sweep = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStarts[i].Get();
        if (!b || b->started) {
            sweep = true;
            continue;
        }
        if (!b->isActiveAndEnabled())
            continue;
        // Set before the call, so a Start that throws is not tried again, and set even for types
        // without a Start, since RunPhase skips what has not started.
        b->started = true;
        sweep = true;
        if (b->frameCallbacks & detail::kCallsStart)
            Guard(*b, "Start", [b] { b->Start(); });
    }
    if (!sweep)
        return;
    std::erase_if(pendingStarts, [](const Ref<Behaviour>& r) {
        Behaviour* b = r.Get();
        return !b || b->started;
    });
}

void Engine::RunPhase(Phase phase) {
    // Behaviours added during the phase join from the next one.
    const std::vector<Behaviour*>& list = phaseLists[static_cast<size_t>(phase)];
    // A callback may append to the list or null its slots, but the list shrinks only at the end of
    // the frame, so n stays a valid bound.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // A behaviour first enabled by a callback of this phase has not started yet and waits for
        // the next StartPass.
        if (!b || !b->started || !b->enabledSelf || !b->objectActive)
            continue;
        switch (phase) {
        case Phase::Fixed:
            Guard(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
            break;
        case Phase::Update:
            Guard(*b, "Update", [b] { b->Update(); });
            break;
        case Phase::Late:
            Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
            break;
        case Phase::Gui:
            Guard(*b, "OnGui", [b] { b->OnGui(); });
            break;
        }
    }
}

// Goes to active behaviours whether or not they have started, so it can arrive before Start. The
// state is tested just before the call because an earlier handler may have changed it.
void Engine::DispatchApplicationPause(bool paused) {
    for (const Ref<Behaviour>& r : Handles(behaviours))
        if (Behaviour* b = r.Get(); b && b->isActiveAndEnabled())
            Guard(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::DispatchApplicationFocus(bool focused) {
    for (const Ref<Behaviour>& r : Handles(behaviours))
        if (Behaviour* b = r.Get(); b && b->isActiveAndEnabled())
            Guard(*b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
}

void Engine::AddFrameSystem(IFrameSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) != systems.end())
        return;
    systems.push_back(&system);
    system.AddedTo(*this);
}

void Engine::RemoveFrameSystem(IFrameSystem& system) {
    if (std::erase(systems, &system) != 0)
        system.RemovedFrom(*this);
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    SceneObject& object = owner.sceneObject();
    if (!object.activeInHierarchy() || object.destroying) {
        Log::Error("Routine of '" + object.name() + "' not started: the object is inactive");
        return {};
    }
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    auto state = std::make_unique<detail::RoutineState>();
    state->id = nextRoutineId++;
    state->engine = this;
    state->owner = &owner;
    state->top = h;
    state->leaf = h;
    // The promise keeps a raw pointer to the state. The state lives on the heap, so that pointer
    // and the reference below hold when further routines make the vector reallocate.
    h.promise().state = state.get();
    detail::RoutineState& s = *state;
    routines.push_back(std::move(state));
    ResumeRoutine(s);
    return {s.id};
}

// The old wait is cleared before resuming, because the coroutine's next one is recorded while it
// runs. leaf is the coroutine to resume and may change on the way; top is the outermost, so the
// routine is over only once top is done.
void Engine::ResumeRoutine(detail::RoutineState& s) {
    s.wait = detail::WaitKind::None;
    s.condition = {};
    s.running = true;
    s.leaf.resume();
    s.running = false;
    auto top = Routine::Handle::from_address(s.top.address());
    if (top.done()) {
        if (std::exception_ptr e = top.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                // The owner is null when StopAllRoutines was called while the routine was running;
                // the log then has no behaviour to name.
                if (s.owner)
                    LogCallbackError(*s.owner, "Routine", ex.what());
                else
                    Log::Error(std::string("Routine threw: ") + ex.what());
            } catch (...) {
                Log::Error("Routine threw an unknown exception");
            }
        }
        EndRoutine(s);
    } else if (s.cancelled) {
        EndRoutine(s);
    }
}

void Engine::EndRoutine(detail::RoutineState& s) {
    if (s.finished)
        return;
    // Marked first because destroying the frame runs the destructors of the coroutine's locals,
    // which may stop routines again. The coroutine must be suspended here. The state itself stays
    // in the list until RunFrame sweeps it out.
    s.finished = true;
    s.owner = nullptr;
    s.condition = {};
    // Destroying the outermost frame destroys the nested routines it awaits.
    if (s.top)
        s.top.destroy();
    s.top = {};
    s.leaf = {};
}

void Engine::StopRoutine(Behaviour& owner, RoutineHandle handle) {
    for (auto& s : routines)
        if (s->id == handle.id && s->owner == &owner && !s->finished) {
            if (s->running)
                s->cancelled = true; // ends when it next suspends
            else
                EndRoutine(*s);
            return;
        }
}

void Engine::StopAllRoutines(Behaviour& owner) {
    for (auto& s : routines)
        if (s->owner == &owner && !s->finished) {
            if (s->running) {
                s->cancelled = true;
                // The behaviour may be freed before the routine next suspends, so the pointer to
                // it is dropped at once.
                s->owner = nullptr;
            } else {
                EndRoutine(*s);
            }
        }
}

int Engine::runningRoutineCount() const {
    return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                          [](const auto& s) { return !s->finished && !s->cancelled; }));
}

void Engine::ProcessRoutines(detail::WaitKind phase) {
    using detail::WaitKind;
    const Time::State& t = Time::state();
    // Routines that suspend during this pass carry its number and wait for a later pass.
    uint64_t pass = ++waitEpoch;
    size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState& s = *routines[i];
        if (s.finished || s.running || s.cancelled || s.epoch >= pass || s.wait == WaitKind::None)
            continue;
        bool ready = false;
        // These two passes resume waits of exactly their own kind and skip the frame check, so a
        // wait for a physics step can end within the frame it began in.
        if (phase == WaitKind::FixedUpdate || phase == WaitKind::EndOfFrame) {
            ready = s.wait == phase;
        } else if (s.frame < t.frameCount) {
            // A wait noted in frame 7 is first tested when frameCount is 8.
            switch (s.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = t.time >= s.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = t.unscaledTime >= s.until;
                break;
            case WaitKind::Condition:
                try {
                    ready = s.condition() == s.conditionWanted;
                } catch (const std::exception& e) {
                    if (s.owner)
                        LogCallbackError(*s.owner, "Routine condition", e.what());
                    // A condition that throws ends its routine; left waiting, it would be called
                    // again next frame.
                    EndRoutine(s);
                    continue;
                } catch (...) {
                    Log::Error("Routine condition threw an unknown exception");
                    EndRoutine(s);
                    continue;
                }
                break;
            default:
                break;
            }
        }
        if (ready && !s.finished)
            ResumeRoutine(s);
    }
}

// ---- behaviours ----

namespace {

// Each phase's bit in Behaviour::frameCallbacks, indexed by Engine::Phase.
constexpr uint8_t kPhaseCallback[] = {detail::kCallsFixedUpdate, detail::kCallsUpdate,
                                      detail::kCallsLateUpdate, detail::kCallsOnGui};

} // namespace

// The slot numbers are remembered so that unregistering needs no search. A phase list takes only
// behaviours with its callback bit, but pendingStarts takes them regardless, as RunPhase needs
// started to be set.
void Engine::RegisterBehaviour(Behaviour& b) {
    b.engineIndex = behaviours.size();
    behaviours.push_back(&b);
    for (size_t p = 0; p < std::size(phaseLists); ++p)
        if (b.frameCallbacks & kPhaseCallback[p]) {
            b.callbackIndex[p] = phaseLists[p].size();
            phaseLists[p].push_back(&b);
        }
    pendingStarts.emplace_back(&b);
}

// Slots are nulled instead of erased because a callback may be destroying this behaviour while
// RunPhase walks the list. The slot comparison and SIZE_MAX make a second call do nothing.
void Engine::UnregisterBehaviour(Behaviour& b) {
    if (b.engineIndex < behaviours.size() && behaviours[b.engineIndex] == &b) {
        behaviours[b.engineIndex] = nullptr;
        ++deadBehaviours;
    }
    b.engineIndex = SIZE_MAX;
    for (size_t p = 0; p < std::size(phaseLists); ++p) {
        std::vector<Behaviour*>& list = phaseLists[p];
        if (b.callbackIndex[p] < list.size() && list[b.callbackIndex[p]] == &b)
            list[b.callbackIndex[p]] = nullptr;
        b.callbackIndex[p] = SIZE_MAX;
    }
}

void Engine::Activate(Behaviour& b) {
    Ref<Behaviour> alive(b);
    if (!b.awoken) {
        // Set first, so an Awake that calls SetEnabled can enter Activate again without a second
        // Awake.
        b.awoken = true;
        Guard(b, "Awake", [&b] { b.Awake(); });
        if (!alive)
            return;
    }
    SceneObject& object = b.sceneObject();
    // Read after Awake, which may have disabled the behaviour or switched its object off. Awake
    // runs for a disabled behaviour too; only OnEnable is held back.
    if (b.enabledSelf && !b.enableCalled && object.hierarchyActive && !object.destroying) {
        b.enableCalled = true;
        Guard(b, "OnEnable", [&b] { b.OnEnable(); });
    }
}

void Engine::Deactivate(Behaviour& b) {
    if (!b.sceneObject().hierarchyActive)
        StopAllRoutines(b);
    // enableCalled pairs the callbacks: OnDisable needs an OnEnable before it and does not repeat
    // when Deactivate is called again.
    if (b.enableCalled) {
        b.enableCalled = false;
        Guard(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void Engine::ActivationChanged(SceneObject& root) {
    // Two passes: the new state is first written through the subtree, then callbacks run, so an
    // OnEnable that looks at a child already sees that child's new state.
    std::vector<SceneObject*> changed;
    auto update = [&](auto& self, SceneObject& o, bool parentActive) -> void {
        bool now = parentActive && o.active && !o.destroying;
        // With a parent switched on and a child whose own active is false, now is false for the
        // child, as before, so its branch is left alone.
        if (now == o.hierarchyActive)
            return; // so is every descendant
        o.SetHierarchyActive(now);
        changed.push_back(&o);
        for (const auto& child : o.children)
            self(self, *child, now);
    };
    update(update, root, root.parent ? root.parent->hierarchyActive : true);

    // Callbacks may change the hierarchy, so walk handles and act on the state as it is by then.
    for (const Ref<SceneObject>& ref : Handles(changed)) {
        SceneObject* o = ref.Get();
        if (!o || o->destroying)
            continue;
        for (const Ref<Behaviour>& br : Handles(o->Behaviours())) {
            Behaviour* b = br.Get();
            if (!b || !ref)
                continue;
            if (o->hierarchyActive)
                Activate(*b);
            else
                Deactivate(*b);
        }
    }
}

// ---- scenes and objects ----

Scene& Engine::CreateScene(std::string name, std::string path) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), std::move(path))));
    return *scenes.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == &bootScene()) {
        Log::Error("The boot scene cannot be unloaded");
        return;
    }
    // Only marked here; EndOfFrameDestruction destroys its objects and frees it. Until then the
    // searches skip it.
    scene.unloading = true;
    if (active == &scene) {
        active = &bootScene();
        // No break, so the last loaded scene wins: with Boot, A, B, C and B unloading, C becomes
        // active; with none left it is Boot.
        for (auto& s : scenes)
            if (!s->unloading && s.get() != &bootScene())
                active = s.get();
    }
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& s : scenes)
        if (!s->unloading)
            result.push_back(s.get());
    return result;
}

Scene* Engine::FindScene(std::string_view nameOrPath) const {
    for (const auto& s : scenes)
        if (!s->unloading && (s->name() == nameOrPath || (!s->path().empty() && s->path() == nameOrPath)))
            return s.get();
    return nullptr;
}

void Engine::MoveRootToScene(SceneObject& object, Scene& scene) {
    std::unique_ptr<SceneObject> owned = object.Detach();
    scene.roots.push_back(std::move(owned));
    object.SetSceneRecursive(&scene);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // Scenes hold roots, so the whole hierarchy moves, not just this object. UnloadScene refuses
    // the boot scene, which keeps the objects alive.
    SceneObject& root = object.transform().root().sceneObject();
    if (root.owningScene != &bootScene())
        MoveRootToScene(root, bootScene());
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    return active->CreateObject(std::move(name), parent);
}

SceneObject* Engine::FindObject(std::string_view name) const {
    // A name with a slash is a path from a root: "A/B/C" takes root A and looks for "B/C" under
    // it. If that finds nothing active, further roots named A are tried.
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = name.substr(0, slash);
        for (const auto& s : scenes) {
            if (s->unloading)
                continue;
            for (const auto& r : s->roots)
                if (r->name() == rootName)
                    if (Transform* t = r->transform().Find(name.substr(slash + 1));
                        t && t->sceneObject().activeInHierarchy())
                        return &t->sceneObject();
        }
        return nullptr;
    }
    auto search = [&](auto& self, SceneObject& o) -> SceneObject* {
        if (!o.hierarchyActive)
            return nullptr;
        if (o.name() == name)
            return &o;
        for (const auto& child : o.children)
            if (SceneObject* found = self(self, *child))
                return found;
        return nullptr;
    };
    for (const auto& s : scenes) {
        if (s->unloading)
            continue;
        for (const auto& r : s->roots)
            if (SceneObject* found = search(search, *r))
                return found;
    }
    return nullptr;
}

// ---- destruction ----

void Engine::ScheduleDestroy(Object& target, float delaySeconds) {
    if (delaySeconds <= 0.0f)
        if (auto* object = dynamic_cast<SceneObject*>(&target))
            object->pendingDestroy = true;
    // The due moment is in game time: at time 10 a delay of 2 gives 12, and a time scale of zero
    // holds it off. A negative delay counts as zero.
    pendingDestroys.push_back({Ref<Object>(target), Time::state().time + std::max(0.0f, delaySeconds)});
}

void Engine::EndOfFrameDestruction() {
    // OnDestroy may destroy more; those go in this same frame when they are due.
    for (int round = 0; round < 100 && !pendingDestroys.empty(); ++round) {
        double now = Time::state().time;
        std::vector<Ref<Object>> due;
        std::vector<PendingDestroy> later;
        for (const PendingDestroy& p : pendingDestroys) {
            if (!p.target)
                continue;
            if (p.due <= now)
                due.push_back(p.target);
            else
                later.push_back(p);
        }
        // Stored before the callbacks run, so what they schedule is added to this list and picked
        // up by the next round. After 100 rounds the rest waits for the next frame.
        pendingDestroys = std::move(later);
        if (due.empty())
            break;
        for (const Ref<Object>& r : due) {
            // An earlier target's teardown may have destroyed this one; both casts then yield null
            // and nothing is done.
            Object* o = r.Get();
            if (auto* object = dynamic_cast<SceneObject*>(o))
                DestroyObjectNow(*object);
            else if (auto* component = dynamic_cast<Component*>(o))
                DestroyComponentNow(*component);
        }
    }
    // i stays put after an erase, because the next scene moves into the freed place.
    for (size_t i = 0; i < scenes.size();) {
        Scene& scene = *scenes[i];
        if (!scene.unloading) {
            ++i;
            continue;
        }
        for (int guard = 0; !scene.roots.empty() && guard < 100000; ++guard)
            DestroyObjectNow(*scene.roots.back());
        scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Engine::DestroyObjectNow(SceneObject& object) {
    if (object.destroying)
        return;
    Ref<SceneObject> rootRef(object);
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    // The whole subtree is marked before any callback, so that SetEnabled makes no lifecycle
    // calls, StartRoutine refuses and nested destroy calls return.
    for (SceneObject* o : subtree)
        o->destroying = true;
    std::vector<Ref<SceneObject>> refs = Handles(subtree);

    // OnDisable for the whole subtree first, then OnDestroy, both parent before child.
    for (const Ref<SceneObject>& ref : refs) {
        if (!ref)
            continue;
        ref->SetHierarchyActive(false);
        for (const Ref<Behaviour>& br : Handles(ref->Behaviours()))
            if (Behaviour* b = br.Get()) {
                StopAllRoutines(*b);
                if (b->enableCalled) {
                    b->enableCalled = false;
                    Guard(*b, "OnDisable", [b] { b->OnDisable(); });
                }
            }
    }
    for (const Ref<SceneObject>& ref : refs) {
        if (!ref)
            continue;
        for (const Ref<Behaviour>& br : Handles(ref->Behaviours()))
            if (Behaviour* b = br.Get(); b && b->awoken) {
                // Cleared before the call so that OnDestroy runs once, even when it destroys an
                // ancestor and this subtree is walked again.
                b->awoken = false;
                Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
    }
    // A callback may have destroyed an ancestor and this object with it.
    if (!rootRef)
        return;
    // Whatever was added during the callbacks goes too, without callbacks.
    subtree.clear();
    object.CollectSubtree(subtree);
    for (SceneObject* o : subtree)
        for (Behaviour* b : o->Behaviours()) {
            StopAllRoutines(*b);
            UnregisterBehaviour(*b);
        }
    // Detach hands over ownership, so the object is freed when owned goes out of scope, after
    // leaving the hierarchy.
    std::unique_ptr<SceneObject> owned = object.Detach();
}

void Engine::DestroyComponentNow(Component& component) {
    SceneObject& object = component.sceneObject();
    if (object.destroying || component.destroyPending)
        return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("The Transform of '" + object.name() +
                   "' cannot be destroyed; destroy the object instead");
        return;
    }
    component.destroyPending = true;
    Ref<Component> alive(component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        StopAllRoutines(*b);
        if (b->enableCalled) {
            b->enableCalled = false;
            Guard(*b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (alive && b->awoken) {
            b->awoken = false;
            Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        if (!alive)
            return;
        // OnDisable and OnDestroy may have started routines on the still active object, so these
        // are stopped as well.
        StopAllRoutines(*b);
        UnregisterBehaviour(*b);
    }
    if (!alive || object.destroying)
        return;
    // Cached lookups could still return the component, so they are dropped before it is freed.
    object.lookupCache.clear();
    std::erase_if(object.components, [&](const auto& c) { return c.get() == &component; });
    NoteStructureChange();
    // A destructor that looked its siblings up may have cached the dying component.
    object.lookupCache.clear();
}

void Destroy(SceneObject& object, float delaySeconds) {
    object.engine().ScheduleDestroy(object, delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    // Refused here so the error is logged at the request and nothing is queued; DestroyImmediate
    // meets the same check in DestroyComponentNow.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("The Transform of '" + component.name() +
                   "' cannot be destroyed; destroy the object instead");
        return;
    }
    component.sceneObject().engine().ScheduleDestroy(component, delaySeconds);
}

void DestroyImmediate(SceneObject& object) {
    object.engine().DestroyObjectNow(object);
}

void DestroyImmediate(Component& component) {
    component.sceneObject().engine().DestroyComponentNow(component);
}

} // namespace Orvo
