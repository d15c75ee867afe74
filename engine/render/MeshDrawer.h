#pragma once

#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace Orvo {

class Mesh;
class TypeRegistry;

// Draws a mesh at its object's transform: sub-mesh i with material i (the last material for sub-meshes
// beyond the list).
class MeshDrawer final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    std::shared_ptr<const Mesh> mesh;

    // A lit primitive in one step.
    void SetPrimitive(PrimitiveShape type);

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;
};

} // namespace Orvo
