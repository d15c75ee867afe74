/*
 * Draws a camera into an off-screen target and blurs that picture in two material passes, using
 * target sets kept in one static list. The count divides the list: sets before it are in use, sets
 * from it onward are free. Getting a texture takes the set at the count and raises it; returning
 * one moves its set to the end and lowers it. Callers therefore have to pair the two calls.
 */
#include "game/runtime/Ui/BlurManager.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Core {

namespace {

constexpr int DepthBits = 16;

// A camera component knows how to render itself; a bare view has its items collected here and
// handed to the render system.
void RenderOnce(Orvo::RenderSystem& system, Orvo::CameraView& camera) {
    if (auto* component = dynamic_cast<Orvo::Camera*>(&camera)) {
        component->Render();
        return;
    }
    std::vector<Orvo::RenderItem> items;
    Orvo::Renderer::CollectAll(camera, items);
    system.RenderCamera(camera, items);
}

} // namespace

std::shared_ptr<Orvo::RenderTarget> BlurManager::GetBluredTexture(Orvo::CameraView& camera,
                                                                  const Orvo::Material& blurMaterial) {
    // A bare view has no engine to ask, so it passes a null system on and ends in the error below;
    // such callers need the overload that takes the system.
    auto* component = dynamic_cast<Orvo::Camera*>(&camera);
    return GetBluredTexture(component ? component->sceneObject().engine().render() : nullptr, camera,
                            blurMaterial);
}

std::shared_ptr<Orvo::RenderTarget> BlurManager::GetBluredTexture(Orvo::RenderSystem* system,
                                                                  Orvo::CameraView& camera,
                                                                  const Orvo::Material& blurMaterial) {
    // Registered on the first call. After a reset the list is empty, so a texture obtained before
    // it is refused when returned.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        texturesForBlur.clear();
        currentBlurredScreensCount = 0;
    });
    if (!system) {
        Orvo::Log::Error("BlurManager: no renderer to blur with");
        return nullptr;
    }
    // A new set is made only when no free one is left: with two sets and a count of 2 a third is
    // added, with a count of 1 the second is reused.
    if (currentBlurredScreensCount >= static_cast<int>(texturesForBlur.size())) {
        const int w = Orvo::Screen::width(), h = Orvo::Screen::height();
        texturesForBlur.push_back({system->CreateRenderTarget(w, h, DepthBits),
                                   system->CreateRenderTarget(w, h, DepthBits),
                                   system->CreateRenderTarget(w, h, DepthBits)});
    }
    TexturesForBlur& set = texturesForBlur[static_cast<size_t>(currentBlurredScreensCount)];

    // The camera draws once into the set's target; its own target and the active one are put back after.
    std::shared_ptr<Orvo::RenderTarget> cameraTarget = camera.targetTexture;
    std::shared_ptr<Orvo::RenderTarget> activeTarget = system->activeTarget();
    camera.targetTexture = set.targetTexture;
    system->SetActiveTarget(set.targetTexture);
    RenderOnce(*system, camera);
    system->SetActiveTarget(activeTarget);
    camera.targetTexture = cameraTarget;

    // Pass 1 reads what pass 0 wrote, so the order is fixed, and the temporary target keeps each
    // pass from reading the target it writes.
    system->Copy(*set.targetTexture, set.temporaryTexture.get(), &blurMaterial, 0);
    system->Copy(*set.temporaryTexture, set.bluredTexture.get(), &blurMaterial, 1);
    ++currentBlurredScreensCount;
    return set.bluredTexture;
}

void BlurManager::ReturnBluredTexture(const std::shared_ptr<Orvo::Texture>& texture) {
    auto it = std::find_if(texturesForBlur.begin(), texturesForBlur.end(), [&](const TexturesForBlur& set) {
        // A null texture matches nothing, not even a set whose own pointer is null.
        return texture && set.bluredTexture == texture;
    });
    // Sets in use sit ahead of the count; one behind it is not out, so returning it would spoil the count.
    if (it == texturesForBlur.end() || it - texturesForBlur.begin() >= currentBlurredScreensCount) {
        Orvo::Log::Warning("BlurManager: a texture that is not in use was returned");
        return;
    }
    // Copied out first because erase invalidates the iterator. With sets 1, 2, 3 in use and 4
    // free, returning 2 gives 1, 3, 4, 2 and a count of 2, so the used sets stay in front.
    TexturesForBlur set = *it;
    texturesForBlur.erase(it);
    texturesForBlur.push_back(std::move(set));
    --currentBlurredScreensCount;
}

} // namespace Core
