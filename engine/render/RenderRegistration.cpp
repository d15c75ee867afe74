#include "engine/render/RenderRegistration.h"

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/TypeRegistry.h"

#include <array>
#include <stdexcept>

namespace Orvo {

namespace {

constexpr std::array<const char*, 6> PrimitiveNames = {"Box",      "Sphere", "Capsule",
                                                       "Cylinder", "Quad",   "Plane"};

// A renderer's material as authored: a shader by name and its main colour.
struct MaterialDescription {
    std::string shader = "Orvo/Lit";
    Color color = Color::white();
    ORVO_JSON_FIELDS(MaterialDescription, shader, color)
};

std::string PrimitiveName(const MeshRenderer& r) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (r.mesh && r.mesh == Primitives::Get(static_cast<PrimitiveType>(i)))
            return PrimitiveNames[i];
    return "";
}

void SetPrimitive(MeshRenderer& r, const std::string& name) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (name == PrimitiveNames[i]) {
            r.mesh = Primitives::Get(static_cast<PrimitiveType>(i));
            return;
        }
    throw JsonError("unknown primitive mesh '" + name + "'");
}

MaterialDescription Describe(const MeshRenderer& r) {
    MaterialDescription d;
    if (auto m = r.sharedMaterial()) {
        if (m->shader())
            d.shader = m->shader()->name;
        d.color = m->color();
    }
    return d;
}

void SetMaterial(MeshRenderer& r, const MaterialDescription& d) {
    if (!Shader::Find(d.shader))
        throw JsonError("unknown shader '" + d.shader + "'");
    auto m = std::make_shared<Material>(d.shader);
    m->SetColor(d.color);
    r.SetSharedMaterial(std::move(m));
}

} // namespace

void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor);
    r.Register<MeshRenderer>("MeshRenderer")
        .Property<std::string>("mesh", &PrimitiveName, &SetPrimitive)
        .Property<MaterialDescription>("material", &Describe, &SetMaterial);
}

} // namespace Orvo
