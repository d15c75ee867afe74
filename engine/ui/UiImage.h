#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

#include <memory>

namespace Orvo {

// A sprite (or a plain colour when there is none) stretched over the element's rectangle.
class UiImage final : public UiGraphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return shown; }
    void SetSprite(std::shared_ptr<Sprite> value);
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    // The sprite's size in canvas units (its pixels at 100 pixels per unit); zero without a sprite.
    Vector2 nativeSize() const;
    // Resizes the rectangle to the native size.
    void SetNativeSize();

protected:
    void Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                  std::vector<uint32_t>& indices, float pixelScale) override;
    const Texture* mainTexture() const override;

private:
    std::shared_ptr<Sprite> shown;
};

} // namespace Orvo
