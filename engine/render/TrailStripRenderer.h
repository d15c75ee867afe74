#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Orvo {

class TypeRegistry;

// Draws the TrailRenderer on its object as a strip from its head back to its oldest point, with the
// trail's widths and colours along it, facing each camera ("Orvo/Line" unless another material is set).
class TrailStripRenderer final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    TrailStripRenderer();

    // The strip as last built for a camera.
    const Mesh& mesh() const { return strip; }

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;

private:
    Mesh strip;
};

} // namespace Orvo
