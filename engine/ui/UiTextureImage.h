#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UiGraphic.h"

#include <memory>

namespace Orvo {

class Texture;
class TypeRegistry;

// A whole texture (a render target included) over the element's rectangle.
class UiTextureImage final : public UiGraphic {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    const std::shared_ptr<Texture>& texture() const { return shown; }
    void SetTexture(std::shared_ptr<Texture> value);
    // The part of the texture shown, in 0..1.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                  std::vector<uint32_t>& indices, float pixelScale) override;
    const Texture* mainTexture() const override;

private:
    std::shared_ptr<Texture> shown;
};

} // namespace Orvo
