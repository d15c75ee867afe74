/*
 * Holds a polyline and its style, and on each CollectItems call rebuilds the strip for the given
 * camera and adds one render item for it. Points are brought to world space first, then
 * BuildLineMesh fills the strip, and the item is given an identity transform to match. The same
 * points and style are exposed to the type registry as named fields.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/scene/Transform.h"

namespace Orvo {

namespace {
// One material, made on first use and handed to each new line renderer, so the constructor does
// not create one per object.
std::shared_ptr<Material> DefaultLineMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto material = std::make_shared<Material>("Orvo/Line");
        material->name = "Line";
        return material;
    }();
    return m;
}
} // namespace

LineRenderer::LineRenderer() {
    SetSharedMaterial(DefaultLineMaterial());
}

// Existing points are kept up to the new count, and a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    points.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

// An index out of range reads as zero here and is ignored by SetPosition, so neither touches
// memory outside the list.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[index] : Vector3::zero();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount())
        points[index] = position;
}

void LineRenderer::CollectItems(const CameraView& camera, std::vector<RenderItem>& out) {
    const auto& m = sharedMaterial();
    if (points.size() < 2 || !m)
        return;
    // Built in world space so the strip's width is not scaled by the object.
    std::vector<Vector3> world = points;
    if (!useWorldSpace)
        for (Vector3& p : world)
            p = transform().TransformPoint(p);
    // An orthographic camera looks the same way everywhere. Otherwise the direction runs from the
    // camera to the first point and is used for the whole strip; front() relies on the size check
    // above.
    Vector3 view = camera.orthographic ? camera.forward() : (world.front() - camera.position()).Normalized();
    BuildLineMesh(strip, world, style, view);
    RenderItem item = MakeItem(strip, 0, *m);
    // The vertices are already in world space, so the object's own matrix would move them a second
    // time.
    item.objectToWorld = Mat4::identity();
    out.push_back(item);
}

// Getters and setters go through the public members, and a loaded point list replaces the old one
// as a whole.
void LineRenderer::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<LineRenderer>("LineRenderer");
    RenderFields::RendererFields(b)
        .Property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& l) { return l.positions(); },
            [](LineRenderer& l, std::vector<Vector3> v) { l.SetPositions(std::move(v)); })
        .Property<float>(
            "startWidth", [](const LineRenderer& l) { return l.style.startWidth; },
            [](LineRenderer& l, float v) { l.style.startWidth = v; })
        .Property<float>(
            "endWidth", [](const LineRenderer& l) { return l.style.endWidth; },
            [](LineRenderer& l, float v) { l.style.endWidth = v; })
        .Property<Color>(
            "startColor", [](const LineRenderer& l) { return l.style.startColor; },
            [](LineRenderer& l, Color v) { l.style.startColor = v; })
        .Property<Color>(
            "endColor", [](const LineRenderer& l) { return l.style.endColor; },
            [](LineRenderer& l, Color v) { l.style.endColor = v; })
        .Property<Json>(
            "widthCurve",
            [](const LineRenderer& l) {
                // An absent curve is written as null, and reading null clears it, which brings
                // startWidth and endWidth back into use. The gradient below does the same for the
                // two colours.
                return l.style.widthCurve ? Json(*l.style.widthCurve) : Json(nullptr);
            },
            [](LineRenderer& l, const Json& v) {
                l.style.widthCurve = v.is_null() ? std::nullopt : std::optional(v.get<AnimationCurve>());
            })
        .Property<Json>(
            "colorGradient",
            [](const LineRenderer& l) {
                return l.style.colorGradient ? Json(*l.style.colorGradient) : Json(nullptr);
            },
            [](LineRenderer& l, const Json& v) {
                l.style.colorGradient = v.is_null() ? std::nullopt : std::optional(v.get<Gradient>());
            })
        .Property<bool>(
            "loop", [](const LineRenderer& l) { return l.style.loop; },
            [](LineRenderer& l, bool v) { l.style.loop = v; })
        .ORVO_FIELD(LineRenderer, useWorldSpace);
}

} // namespace Orvo
