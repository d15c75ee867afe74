/*
 * Turns a mesh and a material list into one render item per drawable sub-mesh, and saves the mesh
 * by primitive name. SetPrimitive and the "mesh" field both take their mesh from Primitives::Get,
 * and saving recognises it by comparing pointers with that same source.
 */
#include "engine/render/MeshDrawer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFieldCodecs.h"

#include <array>

namespace Orvo {

// A material that is already set is kept; otherwise this drawer gets a new lit one of its own.
void MeshDrawer::SetPrimitive(PrimitiveShape type) {
    mesh = Primitives::Get(type);
    if (!sharedMaterial())
        SetSharedMaterial(std::make_shared<Material>("Orvo/Lit"));
}

void MeshDrawer::CollectItems(const CameraView&, std::vector<RenderItem>& out) {
    const auto& list = sharedMaterials();
    if (!mesh || list.empty())
        return;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        // Three sub-meshes with two materials use 0, 1, 1. The empty-list check above keeps size()
        // - 1 from wrapping around, and a null entry skips its sub-mesh.
        const auto& m = list[std::min<size_t>(s, list.size() - 1)];
        if (m)
            out.push_back(MakeItem(*mesh, s, *m));
    }
}

namespace {

// Indexed by the value of PrimitiveShape, so the order must follow that enum.
constexpr std::array<const char*, 6> PrimitiveNames = {"Box",      "Sphere", "Capsule",
                                                       "Cylinder", "Quad",   "Plane"};

std::string PrimitiveName(const MeshDrawer& r) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (r.mesh && r.mesh == Primitives::Get(static_cast<PrimitiveShape>(i)))
            return PrimitiveNames[i];
    return "";
}

// Changes the mesh alone, leaving materials as they are, and throws on an unknown name.
void SetPrimitiveByName(MeshDrawer& r, const std::string& name) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (name == PrimitiveNames[i]) {
            r.mesh = Primitives::Get(static_cast<PrimitiveShape>(i));
            return;
        }
    throw JsonError("unknown primitive mesh '" + name + "'");
}

} // namespace

void MeshDrawer::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<MeshDrawer>("MeshDrawer");
    RenderFields::RendererFields(b).Property<std::string>("mesh", &PrimitiveName, &SetPrimitiveByName);
}

} // namespace Orvo
