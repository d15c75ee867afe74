/*
 * Connects the blurred popup template to the camera and the blur cache, so that its header needs
 * neither.
 */
#include "game/shell/Ui/UiTweensUnitWithBlur.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "game/runtime/Ui/BlurManager.h"

namespace Tumblix::BlurDetail {

bool Capture(Orvo::Material* material, const std::vector<float>& coeffs, Orvo::UiTextureImage* image,
             std::shared_ptr<Orvo::RenderTarget>& texture) {
    Orvo::Camera* camera = Orvo::Camera::main();
    if (!camera || !material) {
        Orvo::Log::Error("A blurred popup was shown without a main camera or a blur material");
        return false;
    }
    // The weights must be on the material before the blur is taken with it on the next line.
    material->SetFloatArray(GaussCoeffsProperty, coeffs);
    texture = Core::BlurManager::GetBluredTexture(*camera, *material);
    if (image)
        image->SetTexture(texture);
    // The popup keeps this result as its mark of holding a capture, so after false it never calls
    // Return for it.
    return texture != nullptr;
}

void Return(const std::shared_ptr<Orvo::RenderTarget>& texture) {
    Core::BlurManager::ReturnBluredTexture(texture);
}

} // namespace Tumblix::BlurDetail
