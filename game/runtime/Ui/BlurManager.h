#pragma once

#include <memory>
#include <vector>

namespace Orvo {
class CameraView;
class Material;
class RenderSystem;
class RenderTarget;
class Texture;
} // namespace Orvo

namespace Core {

// Blurred pictures of a camera for popup backdrops, from a cache of render-target sets that grows to the
// most popups blurred at once and is never shrunk, so a popup shown again allocates nothing.
// Main thread only.
class BlurManager {
public:
    // Three targets of the screen's size at the time the set is made, each with a 16-bit depth buffer.
    struct TexturesForBlur {
        std::shared_ptr<Orvo::RenderTarget> bluredTexture;
        std::shared_ptr<Orvo::RenderTarget> temporaryTexture;
        std::shared_ptr<Orvo::RenderTarget> targetTexture;
    };

    // The camera's current picture through pass 0 then pass 1 of the material; valid until it is returned.
    // Null, with an error logged, when nothing renders. A camera component draws with its engine's render
    // system; a bare view needs the system given.
    static std::shared_ptr<Orvo::RenderTarget> GetBluredTexture(Orvo::CameraView& camera,
                                                                const Orvo::Material& blurMaterial);
    static std::shared_ptr<Orvo::RenderTarget> GetBluredTexture(Orvo::RenderSystem* system,
                                                                Orvo::CameraView& camera,
                                                                const Orvo::Material& blurMaterial);
    // Gives a texture back for reuse; each texture obtained is returned once. One the cache did not hand
    // out, or one already returned, is refused with a warning and counts nothing.
    static void ReturnBluredTexture(const std::shared_ptr<Orvo::Texture>& texture);

    // The cache in use order: the sets in use come first.
    static const std::vector<TexturesForBlur>& TexturesForBlurCache() { return texturesForBlur; }
    static int CurrentBlurredScreensCount() { return currentBlurredScreensCount; }

private:
    static inline std::vector<TexturesForBlur> texturesForBlur;
    static inline int currentBlurredScreensCount = 0;
};

} // namespace Core
