#pragma once

#include "engine/render/LineMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Orvo {

class TypeRegistry;

// Draws a polyline as a strip facing each camera that sees it ("Orvo/Line" unless another material is
// set). Points are in world space, or in the object's space when useWorldSpace is false.
class LineRenderer final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    LineRenderer();

    LineStyle style;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& positions() const { return points; }
    void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }

    // The strip as last built for a camera.
    const Mesh& mesh() const { return strip; }

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;

private:
    std::vector<Vector3> points;
    Mesh strip;
};

} // namespace Orvo
