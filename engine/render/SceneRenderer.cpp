#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Orvo {

void SceneRenderer::Render() {
    system.BeginFrame();
    // A device that takes no draws (a headless run) needs no draw lists.
    if (!system.TakesDraws()) {
        system.EndFrame();
        return;
    }
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<RenderItem> items;
    for (Camera* camera : cameras) {
        items.clear();
        Renderer::CollectAll(*camera, items);
        system.RenderCamera(*camera, items);
    }
    system.EndFrame();
}

} // namespace Orvo
