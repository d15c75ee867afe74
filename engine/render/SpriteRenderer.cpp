/*
 * Shows one sprite as a quad that is rebuilt lazily. The setters only store values and raise
 * `dirty`; mesh() rebuilds the quad when CollectItems or another caller next asks for it. The
 * sprite's texture travels on the draw item, so many renderers can share the default material.
 * RegisterFields exposes the same state by name, with the sprite converted to and from JSON.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/Texture.h"

namespace Orvo {

namespace {
// Built on first use and then shared by each new SpriteRenderer, until one asks for its own copy
// through material().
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
    // Raised without comparing, so setting the same sprite again also picks up edits made inside
    // it.
    dirty = true;
}

void SpriteRenderer::SetColor(Color color) {
    if (color == tint)
        return;
    tint = color;
    dirty = true;
}

void SpriteRenderer::SetFlipX(bool value) {
    // Keeps a flag that is already up: setting the current value must not cancel a rebuild still
    // pending from another setter.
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
    // sharedMaterial() returns by value; binding it to a const reference keeps that pointer alive
    // until the function ends.
    const auto& m = sharedMaterial();
    if (!shown || !m)
        return;
    RenderItem item = MakeItem(mesh(), 0, *m);
    // Overrides "_MainTex" for this item alone; null leaves the material's own texture in place.
    item.mainTexture = shown->texture ? shown->texture.get() : nullptr;
    out.push_back(item);
}

namespace {

// A sprite as authored: the picture by content path, the part of it shown (empty: all of it), the pivot
// and the scale.
struct SpriteDescription {
    std::string texture;
    Rect rect{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    ORVO_JSON_FIELDS(SpriteDescription, texture, rect, pivot, pixelsPerUnit)
};

Json DescribeSprite(const SpriteRenderer& r) {
    const std::shared_ptr<Sprite>& s = r.sprite();
    // Null stands for no sprite, and SetDescribedSprite reads it back the same way.
    if (!s)
        return nullptr;
    SpriteDescription d{RenderFields::ContentTexturePath(s->texture, r.name()), s->rect, s->pivot,
                        s->pixelsPerUnit};
    return Json(d);
}

void SetDescribedSprite(SpriteRenderer& r, const Json& json) {
    if (json.is_null()) {
        r.SetSprite(nullptr);
        return;
    }
    SpriteDescription d = FromJson<SpriteDescription>(json);
    // Thrown before SetSprite, so the renderer keeps the sprite it had.
    if (d.texture.empty())
        throw JsonError("a sprite names its texture by content path");
    r.SetSprite(Sprite::Create(RenderFields::ContentTexture(d.texture), d.rect, d.pivot, d.pixelsPerUnit));
}

} // namespace

void SpriteRenderer::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<SpriteRenderer>("SpriteRenderer");
    RenderFields::RendererFields(b)
        .Property<Json>("sprite", &DescribeSprite, &SetDescribedSprite)
        .Property<Color>(
            "color", [](const SpriteRenderer& s) { return s.color(); },
            [](SpriteRenderer& s, Color v) { s.SetColor(v); })
        .Property<bool>(
            "flipX", [](const SpriteRenderer& s) { return s.flipX(); },
            [](SpriteRenderer& s, bool v) { s.SetFlipX(v); })
        .Property<bool>(
            "flipY", [](const SpriteRenderer& s) { return s.flipY(); },
            [](SpriteRenderer& s, bool v) { s.SetFlipY(v); });
}

} // namespace Orvo
