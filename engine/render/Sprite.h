#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Orvo {

class Mesh;
class Texture;

// Widths of a sprite's edges that a sliced image keeps unstretched, in texture pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A rectangle of a texture shown as a quad: `rect` in texture pixels, `pivot` the point of the rectangle
// (0..1 of its size) that sits at the renderer's origin, and `pixelsPerUnit` texture pixels per world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;

    // An empty rect means the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // Size in world units.
    Vector2 size() const;
    // Offset of the lower-left corner from the origin, in world units.
    Vector2 minimum() const { return {-pivot.x * size().x, -pivot.y * size().y}; }

    // A quad in the x-y plane facing -z, tinted by `color`; flips mirror the picture, not the pivot.
    void BuildMesh(Mesh& mesh, Color color = Color::white(), bool flipX = false, bool flipY = false) const;
};

} // namespace Orvo
