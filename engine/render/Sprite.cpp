/*
 * Turns a rectangle of a texture into a quad. Create settles the rectangle and scale, and
 * BuildMesh derives corners from size and pivot, and UVs from the rectangle over the texture size.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Orvo {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0.0f || rect.height <= 0.0f))
        rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The name is read before the next line moves the texture away.
    s->name = texture ? texture->name : "";
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or less falls back to 100, because size() divides by this value.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::size() const {
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

// For example, a 200x100 rect at 100 pixels per unit with a centred pivot spans (-1, -0.5) to (1,
// 0.5). At x 0 in a 400 pixel wide texture, u runs from 0 to 0.5, and flipX swaps those two while
// the corners stay put.
void Sprite::BuildMesh(Mesh& mesh, Color color, bool flipX, bool flipY) const {
    Vector2 lo = minimum();
    Vector2 hi = lo + size();
    float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    float u0 = texture ? rect.xMin() / tw : 0.0f, u1 = texture ? rect.xMax() / tw : 1.0f;
    float v0 = texture ? rect.yMin() / th : 0.0f, v1 = texture ? rect.yMax() / th : 1.0f;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    mesh.Clear();
    mesh.name = name.empty() ? "Sprite" : name;
    mesh.SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    mesh.SetNormals(std::vector<Vector3>(4, Vector3::back()));
    mesh.SetUVs({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    mesh.SetColors(std::vector<Color>(4, color));
    mesh.SetTriangles({0, 2, 1, 0, 3, 2});
}

} // namespace Orvo
