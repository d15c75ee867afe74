#include "engine/ui/UiImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace Orvo {

void UiImage::SetSprite(std::shared_ptr<Sprite> value) {
    if (value == shown)
        return;
    shown = std::move(value);
    SetVerticesDirty();
}

Vector2 UiImage::nativeSize() const {
    if (!shown)
        return {};
    float perUnit = shown->pixelsPerUnit > 0 ? 100.0f / shown->pixelsPerUnit : 1.0f;
    return {shown->rect.width * perUnit, shown->rect.height * perUnit};
}

void UiImage::SetNativeSize() {
    if (!shown)
        return;
    Vector2 size = nativeSize();
    UiRect& r = rectTransform();
    r.SetAnchorMax(r.anchorMin());
    r.SetSizeDelta(size);
}

const Texture* UiImage::mainTexture() const {
    return shown && shown->texture ? shown->texture.get() : nullptr;
}

void UiImage::Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                       std::vector<uint32_t>& indices, float) {
    Rect area = rectTransform().rect();
    Rect uv{0, 0, 1, 1};
    if (shown && shown->texture && shown->texture->width() > 0 && shown->texture->height() > 0) {
        float w = static_cast<float>(shown->texture->width()),
              h = static_cast<float>(shown->texture->height());
        uv = {shown->rect.x / w, shown->rect.y / h, shown->rect.width / w, shown->rect.height / h};
        if (preserveAspect && shown->rect.width > 0 && shown->rect.height > 0 && area.width > 0 &&
            area.height > 0) {
            float spriteAspect = shown->rect.width / shown->rect.height;
            float areaAspect = area.width / area.height;
            if (spriteAspect > areaAspect) {
                float height = area.width / spriteAspect;
                area.y += (area.height - height) * 0.5f;
                area.height = height;
            } else {
                float width = area.height * spriteAspect;
                area.x += (area.width - width) * 0.5f;
                area.width = width;
            }
        }
    }
    AddQuad(vertices, uvs, colors, indices, area, uv, tint);
}

} // namespace Orvo
