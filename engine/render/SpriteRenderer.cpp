#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Orvo {

namespace {
std::shared_ptr<Material> DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto material = std::make_shared<Material>("Orvo/Sprite");
        material->name = "Sprite";
        return material;
    }();
    return m;
}
} // namespace

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultSpriteMaterial());
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    shown = std::move(sprite);
    dirty = true;
}

void SpriteRenderer::SetColor(Color color) {
    if (color == tint)
        return;
    tint = color;
    dirty = true;
}

void SpriteRenderer::SetFlipX(bool value) {
    dirty = dirty || flip[0] != value;
    flip[0] = value;
}

void SpriteRenderer::SetFlipY(bool value) {
    dirty = dirty || flip[1] != value;
    flip[1] = value;
}

const Mesh& SpriteRenderer::mesh() {
    if (dirty) {
        if (shown)
            shown->BuildMesh(quad, tint, flip[0], flip[1]);
        else
            quad.Clear();
        dirty = false;
    }
    return quad;
}

void SpriteRenderer::CollectItems(const CameraView&, std::vector<RenderItem>& out) {
    const auto& m = sharedMaterial();
    if (!shown || !m)
        return;
    RenderItem item = MakeItem(mesh(), 0, *m);
    item.mainTexture = shown->texture ? shown->texture.get() : nullptr;
    out.push_back(item);
}

} // namespace Orvo
