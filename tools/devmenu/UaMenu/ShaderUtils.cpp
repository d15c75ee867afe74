/*
 * Paints a gradient into a new texture column by column, giving the caller shared ownership of the
 * result.
 */
#include "tools/devmenu/UaMenu/ShaderUtils.h"

#include "engine/render/Texture.h"

namespace Modules::UaMenu {

std::shared_ptr<Orvo::Texture> ShaderUtils::GenerateTextureFromGradient(const Orvo::Gradient& gradient,
                                                                        int width, int height) {
    if (width < 1 || height < 1)
        return nullptr;
    auto texture = std::make_shared<Orvo::Texture>(width, height);
    texture->wrapMode = Orvo::TextureWrap::Clamp;
    texture->filterMode = Orvo::TextureFilter::Bilinear;
    for (int x = 0; x < width; ++x) {
        // Evaluated once per column, then copied down it. A width of 4 samples 0, 0.25, 0.5 and
        // 0.75.
        Orvo::Color32 c(gradient.Evaluate(static_cast<float>(x) / static_cast<float>(width)));
        for (int y = 0; y < height; ++y)
            texture->SetPixel(x, y, c);
    }
    return texture;
}

} // namespace Modules::UaMenu
