#include "engine/render/MeshDrawer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Orvo {

void MeshDrawer::SetPrimitive(PrimitiveType type) {
    mesh = Primitives::Get(type);
    if (!sharedMaterial())
        SetSharedMaterial(std::make_shared<Material>("Orvo/Lit"));
}

void MeshDrawer::CollectItems(const CameraView&, std::vector<RenderItem>& out) {
    const auto& list = sharedMaterials();
    if (!mesh || list.empty())
        return;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& m = list[std::min<size_t>(s, list.size() - 1)];
        if (m)
            out.push_back(MakeItem(*mesh, s, *m));
    }
}

} // namespace Orvo
