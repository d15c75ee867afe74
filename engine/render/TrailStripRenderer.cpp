/*
 * Turns the trail's recorded points into a camera-facing ribbon and hands it out as one render
 * item. Positions are gathered newest first, measured along their length, then given widths and
 * colours from that measure. The mesh is rebuilt on each collection that has something to draw, so
 * it fits the camera of the latest one.
 */
#include "engine/render/TrailStripRenderer.h"

#include "engine/fx/TrailRenderer.h"
#include "engine/render/CameraView.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/scene/SceneObject.h"

namespace Orvo {

namespace {
std::shared_ptr<Material> DefaultTrailMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto material = std::make_shared<Material>("Orvo/Line");
        material->name = "Trail";
        return material;
    }();
    return m;
}
} // namespace

TrailStripRenderer::TrailStripRenderer() {
    SetSharedMaterial(DefaultTrailMaterial());
}

void TrailStripRenderer::CollectItems(const CameraView& camera, std::vector<RenderItem>& out) {
    const TrailRenderer* trail = GetComponent<TrailRenderer>();
    const auto& m = sharedMaterial();
    if (!trail || !m || !trail->isVisible())
        return;
    // Head first: widths and colours run from 0 at the head to 1 at the oldest point.
    std::vector<Vector3> points;
    // The live head is added only when it is more than 1e-6 units from the newest recorded point
    // (1e-12 squared), which avoids a segment of almost no length.
    if (trail->emitting && (trail->points().back().position - trail->headPosition()).SqrMagnitude() > 1e-12f)
        points.push_back(trail->headPosition());
    for (auto it = trail->points().rbegin(); it != trail->points().rend(); ++it)
        points.push_back(it->position);
    if (points.size() < 2)
        return;
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Progress follows distance, not point index: segments of length 1 and 3 give 0, 1, 4 and
        // so t = 0, 0.25, 1. When all points coincide the total is 0 and t stays 0 instead of
        // dividing by zero.
        float t = along.back() > 0.0f ? along[i] / along.back() : 0.0f;
        widths[i] = trail->WidthAt(t);
        colors[i] = trail->ColorAt(t);
    }
    Vector3 view = camera.orthographic ? camera.forward() : (points.front() - camera.position()).Normalized();
    BuildStripMesh(strip, points, widths, colors, view);
    strip.name = "Trail";
    RenderItem item = MakeItem(strip, 0, *m);
    item.objectToWorld = Mat4::identity(); // the trail's points are in world space
    out.push_back(item);
}

void TrailStripRenderer::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<TrailStripRenderer>("TrailStripRenderer");
    RenderFields::RendererFields(b);
}

} // namespace Orvo
