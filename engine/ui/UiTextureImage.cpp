/*
 * Draws one shared texture as a single tinted quad filling the element's rectangle, and marks the
 * geometry for rebuilding when the texture is replaced.
 */
#include "engine/ui/UiTextureImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"

namespace Orvo {

void UiTextureImage::SetTexture(std::shared_ptr<Texture> value) {
    if (value == shown)
        return;
    shown = std::move(value);
    SetVerticesDirty();
}

// Null while no texture is set. The caller only borrows the pointer; shown holds the share of
// ownership.
const Texture* UiTextureImage::mainTexture() const {
    return shown.get();
}

void UiTextureImage::Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                              std::vector<Color>& colors, std::vector<uint32_t>& indices, float) {
    AddQuad(vertices, uvs, colors, indices, rectTransform().rect(), uvRect, tint);
}

void UiTextureImage::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiTextureImage>("UiTextureImage");
    UiFields::GraphicFields(b);
    b.ORVO_FIELD(UiTextureImage, uvRect);
}

} // namespace Orvo
