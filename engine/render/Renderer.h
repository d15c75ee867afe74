#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Orvo {

class CameraView;
class Material;

// Base of the components that put something on screen. Its materials are shared (with other renderers,
// with templates) until `material()` is asked for: then this renderer gets its own copy to change.
class Renderer : public Behaviour {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The first material as this renderer's own copy (made on first use); null when it has none.
    Material* material();
    // Every material as this renderer's own copy.
    std::vector<Material*> GetMaterials();

    // Blended things draw by layer, then by order.
    int sortingLayer = 0;
    int sortingOrder = 0;

    // What this renderer draws for `camera`, appended to `out` (only called while active and enabled).
    virtual void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) = 0;
    // What every enabled renderer on an active object draws for `camera`, in the order they were enabled.
    static void CollectAll(const CameraView& camera, std::vector<RenderItem>& out);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fills the fields every item of this renderer shares.
    RenderItem MakeItem(const Mesh& mesh, int subMesh, const Material& material) const;

private:
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> owned;
};

} // namespace Orvo
