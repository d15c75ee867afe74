#include "game/runtime/Scenes/SwitcherScenes.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include <algorithm>
#include <vector>

namespace Core {

namespace {
Orvo::Ref<Scene> current;
bool switching = false;

// Clears the running flag however the routine ends (finished, stopped or destroyed with its host).
struct SwitchGuard {
    SwitchGuard() { switching = true; }
    ~SwitchGuard() { switching = false; }
};
} // namespace

std::string Scene::Path() const {
    return sceneObject().scene().path();
}

Orvo::Routine Scene::Init(std::shared_ptr<ITransfer>) {
    co_await Orvo::NextFrame{};
}

Orvo::Routine Scene::Finalize() {
    co_await Orvo::NextFrame{};
}

void Scene::SwitchScene(const LinkScene& to, std::shared_ptr<ITransfer> data,
                        SceneTransitionHandle transition) {
    SwitcherScenes::SwitchScene(to, std::move(data), std::move(transition));
}

Scene* SwitcherScenes::Current() {
    return current.Get();
}

bool SwitcherScenes::IsSwitching() {
    return switching;
}

ISceneTransition* SceneTransitionHandle::Get() const {
    if (isBehaviour)
        return dynamic_cast<ISceneTransition*>(held.Get());
    return owned.get();
}

namespace {
bool Refused(const LinkScene& to) {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        current = {};
        switching = false;
    });
    if (!switching)
        return false;
    Orvo::Log::Warning("SwitcherScenes: a switch to '" + to.path + "' was asked while another runs; ignored");
    return true;
}
} // namespace

void SwitcherScenes::SwitchScene(const LinkScene& to, std::shared_ptr<ITransfer> data,
                                 SceneTransitionHandle transition) {
    if (Refused(to))
        return;
    // The routine marks the switch as running once it starts; a routine that never starts leaves no mark.
    Scheduler::Run(SwitchSceneAsync(to, std::move(data), std::move(transition)));
}

void SwitcherScenes::SwitchFromBoot(Orvo::Scene& boot, const LinkScene& first) {
    if (Refused(first))
        return;
    Scheduler::Run(SwitchSceneAsync(first, nullptr, nullptr, &boot));
}

Orvo::Routine SwitcherScenes::SwitchSceneAsync(LinkScene to, std::shared_ptr<ITransfer> data,
                                               SceneTransitionHandle transition, Orvo::Scene* boot) {
    SwitchGuard guard;
    // Runs on the game scheduler's object (Scheduler::Run refuses without one): the switch is in its engine.
    Orvo::Engine& engine = *Scheduler::HostEngine();
    // Read afresh before each fade: a transition behaviour may go with a scene while the switch runs.
    if (ISceneTransition* fade = transition.Get())
        co_await fade->FadeOut();
    else if (transition.given())
        Orvo::Log::Warning("SwitcherScenes: the transition to '" + to.path +
                           "' was gone before it faded out");
    if (Scene* outgoing = current.Get())
        outgoing->EndFadeOut();
    if (Scene* outgoing = current.Get()) {
        // Taken first: the controller may be gone once it has finished, its scene must go all the same.
        Orvo::Scene* scene = &outgoing->sceneObject().scene();
        const std::string path = scene->path();
        co_await outgoing->Finalize();
        const std::vector<Orvo::Scene*> loadedNow = engine.loadedScenes();
        if (std::find(loadedNow.begin(), loadedNow.end(), scene) != loadedNow.end() && scene->path() == path)
            engine.UnloadScene(*scene);
        // The engine removes an unloading scene at the end of this frame, before it runs the load asked for
        // below, so the next scene loads only once the outgoing one is gone.
    }

    if (boot && !current.Get()) {
        // Asked before the load: the engine removes the boot scene at the end of this frame, just before
        // the first scene arrives, so no frame shows both cameras or neither.
        const std::vector<Orvo::Scene*> loadedNow = engine.loadedScenes();
        if (boot != &engine.bootScene() &&
            std::find(loadedNow.begin(), loadedNow.end(), boot) != loadedNow.end())
            engine.UnloadScene(*boot);
    }

    auto request = engine.LoadSceneAsync(to.path);
    do
        co_await Orvo::NextFrame{};
    while (!request->isDone());
    // The target is found among the loaded scenes, not from the last load reported.
    Orvo::Scene* loaded = request->scene() ? request->scene() : engine.FindScene(to.path);
    if (!loaded) {
        Orvo::Log::Error("SwitcherScenes: the scene '" + to.path + "' could not be loaded");
        co_return;
    }
    Scene* incoming = nullptr;
    for (Orvo::SceneObject* root : loaded->GetRootObjects())
        if ((incoming = root->GetComponent<Scene>()))
            break;
    if (!incoming) {
        Orvo::Log::Error("SwitcherScenes: the scene '" + to.path + "' has no root object with a Scene");
        co_return;
    }
    current = Orvo::Ref<Scene>(incoming);
    co_await incoming->Init(data);
    if (ISceneTransition* fade = transition.Get())
        co_await fade->FadeIn();
    else if (transition.given())
        Orvo::Log::Warning("SwitcherScenes: the transition to '" + to.path +
                           "' went with the scene it lived in; the new scene shows without a fade-in");
    if (Scene* started = current.Get())
        started->EndFadeIn();
}

void Game::OnStarted() {
    SwitcherScenes::SwitchFromBoot(sceneObject().scene(), first);
}

void Game::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Game>("Game").ORVO_FIELD(Game, first);
}

} // namespace Core
