/*
 * Keeps one process-wide list of enabled renderers, which CollectAll walks to gather a camera's
 * draw items. Each material slot has a flag at the same index in `owned`: false while the material
 * may be shared, true once this renderer has its own copy. The setters mark slots shared again;
 * material() and GetMaterials() copy on first request.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Orvo {

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
} // namespace

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    owned.assign(materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) {
        materials.push_back(std::move(m));
        owned.push_back(false);
        return;
    }
    materials[0] = std::move(m);
    owned[0] = false;
}

Material* Renderer::material() {
    if (materials.empty() || !materials[0])
        return nullptr;
    // Copying only once keeps earlier edits: a second call finds the flag set and returns the same
    // material.
    if (!owned[0]) {
        materials[0] = std::make_shared<Material>(*materials[0]);
        owned[0] = true;
    }
    return materials[0].get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials.size(); ++i) {
        if (!materials[i]) {
            out.push_back(nullptr);
            continue;
        }
        if (!owned[i]) {
            materials[i] = std::make_shared<Material>(*materials[i]);
            owned[i] = true;
        }
        out.push_back(materials[i].get());
    }
    return out;
}

void Renderer::OnEnable() {
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    auto& list = Enabled();
    // std::remove keeps the others in order, so collection still follows the order of enabling.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Renderer::CollectAll(const CameraView& camera, std::vector<RenderItem>& out) {
    // CollectItems must not enable or disable a renderer, since that would change the list during
    // this loop.
    for (Renderer* r : Enabled())
        r->CollectItems(camera, out);
}

RenderItem Renderer::MakeItem(const Mesh& mesh, int subMesh, const Material& m) const {
    RenderItem item;
    // The item holds plain pointers, so the mesh and material must outlive it.
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &m;
    item.objectToWorld = transform().localToWorldMatrix();
    item.layer = sceneObject().layer();
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    return item;
}

} // namespace Orvo
