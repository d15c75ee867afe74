#include "engine/render/LineRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Orvo {

namespace {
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

void LineRenderer::SetPositionCount(int count) {
    points.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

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
    Vector3 view = camera.orthographic ? camera.forward() : (world.front() - camera.position()).Normalized();
    BuildLineMesh(strip, world, style, view);
    RenderItem item = MakeItem(strip, 0, *m);
    item.objectToWorld = Matrix4x4::identity();
    out.push_back(item);
}

} // namespace Orvo
