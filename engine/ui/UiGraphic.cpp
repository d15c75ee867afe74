/*
 * Turns an element's rectangle into a mesh, a material and a texture for its canvas to draw.
 * PrepareDraw is called for each draw: it refreshes the private material copy, compares the inputs
 * with those of the last build, and only on a difference has the subclass fill quads through
 * Populate. The vertices are then baked into canvas space and the alpha into the colours, so a
 * change in either needs a rebuild.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiShader.h"
#include "engine/ui/UiTree.h"

#include <cstring>

namespace Orvo {

void UiGraphic::Awake() {
    if (!GetComponent<UiRect>())
        sceneObject().AddComponent<UiRect>();
}

void UiGraphic::OnEnable() {
    UiTree::Joined();
}

void UiGraphic::SetColor(Color value) {
    if (value == tint)
        return;
    tint = value;
    dirty = true;
}

void UiGraphic::SetMaterial(std::shared_ptr<Material> value) {
    customMaterial = std::move(value);
    // Makes the next PrepareDraw take a fresh copy, also when going back to the default material.
    materialSource = nullptr;
}

UiRect& UiGraphic::rectTransform() const {
    UiRect* r = GetComponent<UiRect>();
    if (!r)
        r = &sceneObject().AddComponent<UiRect>();
    return *r;
}

UiCanvas* UiGraphic::canvas() const {
    UiCanvas* found = nullptr;
    // Goes on to the top of the hierarchy, so a nested canvas gives way to the one above it.
    for (Transform* t = &transform(); t; t = t->parent())
        if (UiCanvas* c = t->GetComponent<UiCanvas>())
            found = c;
    return found;
}

float UiGraphic::inheritedAlpha() const {
    return UiGroup::AlphaOf(sceneObject());
}

void UiGraphic::AddQuad(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                        std::vector<uint32_t>& indices, const Rect& r, const Rect& uv, Color c) {
    // Indices count from the vertices already there: a second quad has base 4 and adds 4, 5, 6 and
    // 4, 6, 7. Corners run lower left, upper left, upper right, lower right, and the UVs must keep
    // that order.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(),
                    {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0),
                     Vector3(r.x + r.width, r.y + r.height, 0), Vector3(r.x + r.width, r.y, 0)});
    uvs.insert(uvs.end(), {Vector2(uv.x, uv.y), Vector2(uv.x, uv.y + uv.height),
                           Vector2(uv.x + uv.width, uv.y + uv.height), Vector2(uv.x + uv.width, uv.y)});
    colors.insert(colors.end(), {c, c, c, c});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool UiGraphic::PrepareDraw(const Mat4& toCanvas, float alpha, const Rect* clipPixels, float pixelScale,
                            const Mesh*& mesh, const Material*& material, const Texture*& texture) {
    const Material* source = customMaterial ? customMaterial.get() : &UiDefaultMaterial();
    // A material of the game's may change between frames (a blur kernel), so its copy follows it.
    if (source != materialSource || customMaterial) {
        drawMaterial = *source;
        materialSource = source;
    }
    if (clipPixels) {
        drawMaterial.SetColor("_ClipRect", Color(clipPixels->xMin(), clipPixels->yMin(), clipPixels->xMax(),
                                                 clipPixels->yMax()));
        drawMaterial.SetFloat("_ClipEnabled", 1.0f);
    } else if (drawMaterial.HasProperty("_ClipEnabled")) {
        // The copy outlives the frame, so clipping left on from an earlier draw has to be switched
        // off.
        drawMaterial.SetFloat("_ClipEnabled", 0.0f);
    }

    UiRect& r = rectTransform();
    Rect area = r.rect();
    bool rebuild = dirty || alpha != lastAlpha || r.version() != lastRectVersion || area != lastRect ||
                   std::memcmp(toCanvas.m, lastMatrix.m, sizeof(lastMatrix.m)) != 0;
    // NeedsRebuild stands first so that it runs on every call; after the || it would be skipped
    // whenever a rebuild was already due.
    rebuild = NeedsRebuild(pixelScale) || rebuild;
    if (rebuild) {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<uint32_t> indices;
        Populate(vertices, uvs, colors, indices, pixelScale);
        for (Vector3& v : vertices)
            v = toCanvas.MultiplyPoint3x4(v);
        for (Color& c : colors)
            c.a *= alpha;
        drawMesh.Clear();
        drawMesh.name = sceneObject().name();
        drawMesh.SetVertices(std::move(vertices));
        drawMesh.SetNormals(std::vector<Vector3>(drawMesh.vertices().size(), Vector3(0, 0, -1)));
        drawMesh.SetUVs(std::move(uvs));
        drawMesh.SetColors(std::move(colors));
        drawMesh.SetTriangles(std::move(indices));
        dirty = false;
        lastAlpha = alpha;
        lastRectVersion = r.version();
        lastRect = area;
        lastMatrix = toCanvas;
    }
    // Nothing to draw, as when Populate added no quads; the output pointers are left untouched.
    if (drawMesh.indexCount() == 0)
        return false;
    // The mesh and material belong to this graphic, and the next PrepareDraw may change them.
    mesh = &drawMesh;
    material = &drawMaterial;
    texture = mainTexture();
    return true;
}

} // namespace Orvo
