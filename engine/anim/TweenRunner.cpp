#include "engine/anim/TweenRunner.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Orvo {

namespace {
Ref<TweenRunner> runner;
}

void TweenRunner::Update() {
    TweenManager::DefaultWithoutRunner().Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenRunner::EnsureIn(Engine& engine) {
    if (runner && &runner->sceneObject().engine() == &engine)
        return;
    SceneObject& object = engine.CreateObject("TweenRunner");
    engine.DontDestroyOnLoad(object);
    runner = &object.AddComponent<TweenRunner>();
}

} // namespace Orvo
