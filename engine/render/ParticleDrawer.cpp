/*
 * Turns the particles of a ParticleSystem into one mesh of camera-facing quads and hands it on as
 * a single render item. CollectItems rebuilds the member mesh for the camera it is given, since
 * the corners depend on that camera's rotation. The constructor sets a shared default material,
 * which authored data can replace through the fields that RegisterFields adds.
 */
#include "engine/render/ParticleDrawer.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/math/Maths.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {
// The static is built on the first call, so drawers start out on one Material object; changing it
// in place changes it for those still using it.
std::shared_ptr<Material> DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto material = std::make_shared<Material>("Orvo/Sprite");
        material->name = "Particle";
        return material;
    }();
    return m;
}
} // namespace

ParticleDrawer::ParticleDrawer() {
    SetSharedMaterial(DefaultParticleMaterial());
}

void ParticleDrawer::CollectItems(const CameraView& camera, std::vector<RenderItem>& out) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const auto& m = sharedMaterial();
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
    const std::optional<ParticleTextureSheet>& sheet = system->settings.textureSheet;
    // Clamping to 1 keeps the divisions and remainders below defined when a sheet gives zero or
    // negative tiles.
    int tilesX = sheet ? std::max(1, sheet->tilesX) : 1, tilesY = sheet ? std::max(1, sheet->tilesY) : 1;
    for (const Particle& p : system->particles()) {
        Vector3 centre = system->WorldPosition(p);
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Positive degrees turn the quad anticlockwise as the camera sees it: at 90, r becomes the
        // old u and u the old -r. Both are worked out from the unturned pair before either is
        // replaced.
        if (p.rotation != 0.0f) {
            float a = p.rotation * Maths::Deg2Rad, c = std::cos(a), s = std::sin(a);
            Vector3 turnedR = r * c + u * s, turnedU = u * c - r * s;
            r = turnedR;
            u = turnedU;
        }
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {centre - r - u, centre + r - u, centre + r + u, centre - r + u});
        normals.insert(normals.end(), 4, normal);
        // Frames count from the picture's top-left; textures keep their rows bottom-up.
        int column = p.frame % tilesX, row = (p.frame / tilesX) % tilesY;
        // In a 4 by 2 sheet, frame 5 is column 1, row 1, giving u 0.25 to 0.5 and v 0 to 0.5;
        // frame 8 wraps round to the first tile.
        float u0 = static_cast<float>(column) / tilesX, u1 = static_cast<float>(column + 1) / tilesX;
        float v1 = 1.0f - static_cast<float>(row) / tilesY, v0 = 1.0f - static_cast<float>(row + 1) / tilesY;
        uvs.insert(uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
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
    item.objectToWorld = Mat4::identity(); // built in world space
    out.push_back(item);
}

void ParticleDrawer::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<ParticleDrawer>("ParticleDrawer");
    RenderFields::RendererFields(b);
}

} // namespace Orvo
