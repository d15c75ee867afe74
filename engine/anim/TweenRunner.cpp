#include "engine/anim/TweenRunner.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <vector>

namespace Orvo {

namespace {
// One runner per engine that started a tween; those of engines that have gone read as null.
std::vector<Ref<TweenRunner>> runners;
} // namespace

void TweenRunner::Update() {
    TweenManager::DefaultWithoutRunner().Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenRunner::EnsureIn(Engine& engine) {
    std::erase_if(runners, [](const Ref<TweenRunner>& r) { return !r; });
    for (const Ref<TweenRunner>& r : runners)
        if (&r->sceneObject().engine() == &engine)
            return;
    SceneObject& object = engine.CreateObject("TweenRunner");
    engine.DontDestroyOnLoad(object);
    runners.emplace_back(&object.AddComponent<TweenRunner>());
}

} // namespace Orvo
