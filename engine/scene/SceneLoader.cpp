// Scene descriptions from content: the loading half of Engine.
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace Orvo {

// Text is loaded and parsed before CreateScene, so a missing or broken description adds no scene;
// after a failed build the new one is taken out again.
Scene* Engine::LoadScene(std::string_view path) {
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Scene '" + std::string(path) + "' was not found");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const Template> description = Template::ParseScene(text->text, std::string(path), error);
    if (!description) {
        Log::Error(error);
        return nullptr;
    }
    Scene& scene = CreateScene(description->name(), std::string(path));
    if (!detail::BuildSceneRoots(*description, scene, error)) {
        std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
        Log::Error(error);
        return nullptr;
    }
    return &scene;
}

// The caller and the queued call share the request, so it survives if the caller drops it. `done`
// is set after a failed load too, with `loaded` null.
std::shared_ptr<SceneLoadRequest> Engine::LoadSceneAsync(std::string_view path) {
    auto request = std::make_shared<SceneLoadRequest>();
    DeferToEndOfFrame([this, request, p = std::string(path)] {
        request->loaded = LoadScene(p);
        request->done = true;
    });
    return request;
}

} // namespace Orvo
