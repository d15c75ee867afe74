#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <concepts>
#include <memory>
#include <string>

namespace Core {

// A link to a scene by its content path.
struct LinkScene {
    std::string path;
    const std::string& Path() const { return path; }
    ORVO_JSON_FIELDS(LinkScene, path)
};

// The record handed to the next scene's Init; may be empty.
class ITransfer {
public:
    virtual ~ITransfer() = default;
};

// Covers the screen while scenes change. Each routine ends when its fade is complete.
class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    virtual Orvo::Routine FadeOut() = 0;
    virtual Orvo::Routine FadeIn() = 0;
};

// A transition that is a behaviour of some scene object (the game's full-screen fade).
template <class T>
concept BehaviourTransition = std::derived_from<T, ISceneTransition> && std::derived_from<T, Orvo::Behaviour>;

// What a scene switch holds of its transition. A plain transition object is owned (shared) by the handle; a
// transition that is a behaviour belongs to its scene object, so the handle holds a generation-checked handle
// to it and reads null once the object is gone (a transition placed in the outgoing scene goes with it).
class SceneTransitionHandle {
public:
    SceneTransitionHandle() = default;
    SceneTransitionHandle(std::nullptr_t) {}
    template <std::derived_from<ISceneTransition> T>
    SceneTransitionHandle(std::shared_ptr<T> transition) : owned(std::move(transition)) {
        // A behaviour handed over in a shared pointer is still the engine's: reach it only through a handle.
        if (auto* behaviour = dynamic_cast<Orvo::Behaviour*>(owned.get())) {
            held = Orvo::Ref<Orvo::Behaviour>(behaviour);
            isBehaviour = true;
        }
    }
    template <BehaviourTransition T>
    SceneTransitionHandle(T& behaviour) : held(Orvo::Ref<Orvo::Behaviour>(&behaviour)), isBehaviour(true) {}

    // Whether a transition was given at all.
    bool given() const { return owned || isBehaviour; }
    // The transition, or null when none was given or its behaviour has been destroyed.
    ISceneTransition* Get() const;

private:
    std::shared_ptr<ISceneTransition> owned;
    Orvo::Ref<Orvo::Behaviour> held;
    bool isBehaviour = false;
};

// The controller of a scene: the behaviour on the scene's root object that the switcher starts and finishes.
class Scene : public Orvo::Behaviour {
public:
    // The path of the engine scene that holds this behaviour's object.
    std::string Path() const;

    // Starts the scene with the transfer record. The base waits one frame.
    virtual Orvo::Routine Init(std::shared_ptr<ITransfer> data);
    // The incoming transition has finished (at once when there is none).
    virtual void EndFadeIn() {}
    // The outgoing transition has finished.
    virtual void EndFadeOut() {}
    // Lets the outgoing scene finish before it is unloaded. The base waits one frame.
    virtual Orvo::Routine Finalize();

    void SwitchScene(const LinkScene& to, std::shared_ptr<ITransfer> data = nullptr,
                     SceneTransitionHandle transition = {});
};

} // namespace Core
