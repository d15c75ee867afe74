/*
 * Builds one mesh of camera-facing quads from the particles of a ParticleSystem and appends it as
 * one render item. Each quad takes its size and colour from its particle, stays level with the
 * camera and shows the whole picture. The quads are rebuilt on each CollectItems call that finds
 * both particles and a material.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace Orvo {

namespace {
std::shared_ptr<Material> DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto material = std::make_shared<Material>("Orvo/Sprite");
        material->name = "Particle";
        return material;
    }();
    return m;
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(DefaultParticleMaterial());
}

void ParticleSystemRenderer::CollectItems(const CameraView& camera, std::vector<RenderItem>& out) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const auto& m = sharedMaterial();
    // Leaving here adds no item and keeps the member mesh from the last build.
    if (!system || !m || system->particleCount() == 0)
        return;
    Quaternion facing = camera.rotation();
    Vector3 right = facing * Vector3::right();
    Vector3 up = facing * Vector3::up();
    Vector3 normal = -(facing * Vector3::forward());
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    for (const Particle& p : system->particles()) {
        Vector3 centre = system->WorldPosition(p);
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // The index of this quad's first corner, taken before the insert: the second particle gets
        // 4, so its triangles are 4, 6, 5 and 4, 7, 6, clockwise as the camera sees them.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {centre - r - u, centre + r - u, centre + r + u, centre - r + u});
        normals.insert(normals.end(), 4, normal);
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        colors.insert(colors.end(), 4, p.color);
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    quads.Clear();
    quads.name = "Particles";
    quads.SetVertices(std::move(vertices));
    quads.SetNormals(std::move(normals));
    quads.SetUVs(std::move(uvs));
    quads.SetColors(std::move(colors));
    quads.SetTriangles(std::move(indices));
    RenderItem item = MakeItem(quads, 0, *m);
    item.objectToWorld = Matrix4x4::identity(); // built in world space
    out.push_back(item);
}

} // namespace Orvo
