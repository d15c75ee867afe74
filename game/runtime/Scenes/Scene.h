#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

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
                     std::shared_ptr<ISceneTransition> transition = nullptr);
};

} // namespace Core
