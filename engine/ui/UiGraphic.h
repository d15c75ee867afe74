#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Orvo {

class Texture;
class UiCanvas;
class UiRect;

// Something a canvas draws in its element's rectangle: a tinted quad (or quads) with a texture. Also what
// the pointer hits: a raycast target catches the pointer inside its rectangle.
class UiGraphic : public Behaviour {
public:
    Color color() const { return tint; }
    void SetColor(Color value);
    bool raycastTarget = true;

    // Null draws with the UI's own material. A material given here is copied for drawing (clipping and
    // the canvas group's alpha are set on the copy).
    const std::shared_ptr<Material>& material() const { return customMaterial; }
    void SetMaterial(std::shared_ptr<Material> value);

    UiRect& rectTransform() const;
    // The root canvas above (null when there is none).
    UiCanvas* canvas() const;
    // The alpha of the canvas groups above, multiplied.
    float inheritedAlpha() const;

    // Marks the geometry for rebuilding before the next draw.
    void SetVerticesDirty() { dirty = true; }

    // For the canvas: the item to draw this frame, with vertices in the canvas's local space. False when
    // there is nothing to draw.
    bool PrepareDraw(const Mat4& toCanvas, float alpha, const Rect* clipPixels, float pixelScale,
                     const Mesh*& mesh, const Material*& material, const Texture*& texture);

    void Awake() override;
    void OnEnable() override;

protected:
    // Fills the quads in the element's local space. `pixelScale` is screen pixels per canvas unit.
    virtual void Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                          std::vector<Color>& colors, std::vector<uint32_t>& indices, float pixelScale) = 0;
    virtual const Texture* mainTexture() const { return nullptr; }
    // A change worth rebuilding for that the graphic cannot see itself (a label's text rendered anew).
    virtual bool NeedsRebuild(float pixelScale) {
        (void)pixelScale;
        return false;
    }

    // A quad over `r` with the given UV rectangle and colour.
    static void AddQuad(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                        std::vector<uint32_t>& indices, const Rect& r, const Rect& uv, Color c);

    Color tint = Color::white();

private:
    std::shared_ptr<Material> customMaterial;
    Material drawMaterial;
    const Material* materialSource = nullptr;
    Mesh drawMesh;
    bool dirty = true;
    Mat4 lastMatrix;
    float lastAlpha = -1.0f;
    uint64_t lastRectVersion = 0;
    Rect lastRect;
};

} // namespace Orvo
