#pragma once

#include "engine/scene/Ref.h"
#include "game/runtime/Scenes/Scene.h"

namespace Orvo {
class Scene;
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Moves the game from the current scene to a linked one: fade out, finish and unload the current scene, load
// the next one additively, start its controller with the transfer record, fade in. The switch runs on the
// game scheduler's persistent object, so it outlives the scene that asked for it; it holds its transition
// through a SceneTransitionHandle, so a transition behaviour that goes with the outgoing scene is skipped
// (with a warning) rather than used after it is gone. One switch at a time: a
// switch asked while another runs is refused with a warning. Main thread only.
class SwitcherScenes {
public:
    static void SwitchScene(const LinkScene& to, std::shared_ptr<ITransfer> data = nullptr,
                            SceneTransitionHandle transition = {});
    // The first switch, made by the boot scene's Game: there is no controller to finish, but the boot
    // scene goes all the same, in the frame the first scene loads, so its camera never stands beside the
    // first scene's as a second main camera. The engine's own root scene is never unloaded.
    static void SwitchFromBoot(Orvo::Scene& boot, const LinkScene& first);
    // The controller of the current scene; null until the first switch found one.
    static Scene* Current();
    static bool IsSwitching();

private:
    static Orvo::Routine SwitchSceneAsync(LinkScene to, std::shared_ptr<ITransfer> data,
                                          SceneTransitionHandle transition, Orvo::Scene* boot = nullptr);
};

// The boot scene's behaviour: makes the first switch once its object starts; its scene goes with that switch.
class Game : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    LinkScene first;

protected:
    void Start() override { OnStarted(); }
    virtual void OnStarted();
};

} // namespace Core
