#include "engine/render/RenderRegistration.h"

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailStripRenderer.h"
#include "engine/resources/ContentAssets.h"
#include "engine/scene/TypeRegistry.h"

#include <array>
#include <stdexcept>

namespace Orvo {

namespace {

constexpr std::array<const char*, 6> PrimitiveNames = {"Box",      "Sphere", "Capsule",
                                                       "Cylinder", "Quad",   "Plane"};
constexpr std::array<const char*, 3> ClearFlagNames = {"SolidColor", "Depth", "Nothing"};

// A renderer's material as authored: a shader by name (absent: the renderer's current one), its main
// colour and its main texture by content path (empty: none).
struct MaterialDescription {
    std::string shader;
    Color color = Color::white();
    std::string texture;
    ORVO_JSON_FIELDS(MaterialDescription, shader, color, texture)
};

// A sprite as authored: the picture by content path, the part of it shown (empty: all of it), the pivot
// and the scale.
struct SpriteDescription {
    std::string texture;
    Rect rect{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    ORVO_JSON_FIELDS(SpriteDescription, texture, rect, pivot, pixelsPerUnit)
};

ContentAssets<Texture>& Textures() {
    static ContentAssets<Texture> textures;
    return textures;
}

// A PNG of the content folder, read once per path.
std::shared_ptr<Texture> TextureAt(const std::string& path) {
    if (auto known = Textures().Find(path))
        return known;
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    if (!file)
        throw JsonError("no texture '" + path + "' among the content");
    std::string error;
    std::shared_ptr<Texture> texture = Texture::LoadPng(file->string(), error);
    if (!texture)
        throw JsonError("the texture '" + path + "' could not be read: " + error);
    texture->name = path.substr(path.find_last_of('/') + 1);
    Textures().Add(path, texture);
    return texture;
}

// Assets made in code have no path to write; a copy through the field table cannot name them.
std::string TexturePath(const std::shared_ptr<Texture>& texture, const std::string& owner) {
    if (!texture)
        return "";
    std::string path = Textures().PathOf(texture.get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + owner + "': its texture '" + texture->name +
                               "' was not loaded from content");
    return path;
}

std::string PrimitiveName(const MeshDrawer& r) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (r.mesh && r.mesh == Primitives::Get(static_cast<PrimitiveType>(i)))
            return PrimitiveNames[i];
    return "";
}

void SetPrimitive(MeshDrawer& r, const std::string& name) {
    for (size_t i = 0; i < PrimitiveNames.size(); ++i)
        if (name == PrimitiveNames[i]) {
            r.mesh = Primitives::Get(static_cast<PrimitiveType>(i));
            return;
        }
    throw JsonError("unknown primitive mesh '" + name + "'");
}

MaterialDescription Describe(const Renderer& r) {
    MaterialDescription d;
    d.shader = "Orvo/Lit";
    if (auto m = r.sharedMaterial()) {
        if (m->shader())
            d.shader = m->shader()->name;
        d.color = m->color();
        d.texture = TexturePath(m->mainTexture(), r.name());
    }
    return d;
}

void SetMaterial(Renderer& r, MaterialDescription d) {
    if (d.shader.empty())
        d.shader = r.sharedMaterial() && r.sharedMaterial()->shader() ? r.sharedMaterial()->shader()->name
                                                                      : "Orvo/Lit";
    if (!Shader::Find(d.shader))
        throw JsonError("unknown shader '" + d.shader + "'");
    std::shared_ptr<Texture> texture = d.texture.empty() ? nullptr : TextureAt(d.texture);
    // What the renderer already has (its shared default, say) stays shared.
    if (const auto& m = r.sharedMaterial())
        if (m->shader() && m->shader()->name == d.shader && m->color() == d.color &&
            m->mainTexture() == texture)
            return;
    auto m = std::make_shared<Material>(d.shader);
    m->SetColor(d.color);
    if (texture)
        m->SetMainTexture(std::move(texture));
    r.SetSharedMaterial(std::move(m));
}

// What every renderer authors: its material and where blended things sort.
template <class T>
ComponentTypeBuilder<T>& RendererFields(ComponentTypeBuilder<T>& b) {
    return b
        .template Property<MaterialDescription>(
            "material", [](const T& r) { return Describe(r); },
            [](T& r, MaterialDescription d) { SetMaterial(r, std::move(d)); })
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

Json DescribeSprite(const SpriteRenderer& r) {
    const std::shared_ptr<Sprite>& s = r.sprite();
    if (!s)
        return nullptr;
    SpriteDescription d{TexturePath(s->texture, r.name()), s->rect, s->pivot, s->pixelsPerUnit};
    return Json(d);
}

void SetSprite(SpriteRenderer& r, const Json& json) {
    if (json.is_null()) {
        r.SetSprite(nullptr);
        return;
    }
    SpriteDescription d = FromJson<SpriteDescription>(json);
    if (d.texture.empty())
        throw JsonError("a sprite names its texture by content path");
    r.SetSprite(Sprite::Create(TextureAt(d.texture), d.rect, d.pivot, d.pixelsPerUnit));
}

std::string ClearFlagsName(const Camera& c) {
    return ClearFlagNames.at(static_cast<size_t>(c.clearFlags));
}

void SetClearFlags(Camera& c, const std::string& name) {
    for (size_t i = 0; i < ClearFlagNames.size(); ++i)
        if (name == ClearFlagNames[i]) {
            c.clearFlags = static_cast<CameraClearFlags>(i);
            return;
        }
    throw JsonError("unknown clear flags '" + name + "'");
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
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Property<std::string>("clearFlags", &ClearFlagsName, &SetClearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);

    auto mesh = r.Register<MeshDrawer>("MeshDrawer");
    RendererFields(mesh).Property<std::string>("mesh", &PrimitiveName, &SetPrimitive);

    auto sprite = r.Register<SpriteRenderer>("SpriteRenderer");
    RendererFields(sprite)
        .Property<Json>("sprite", &DescribeSprite, &SetSprite)
        .Property<Color>(
            "color", [](const SpriteRenderer& s) { return s.color(); },
            [](SpriteRenderer& s, Color v) { s.SetColor(v); })
        .Property<bool>(
            "flipX", [](const SpriteRenderer& s) { return s.flipX(); },
            [](SpriteRenderer& s, bool v) { s.SetFlipX(v); })
        .Property<bool>(
            "flipY", [](const SpriteRenderer& s) { return s.flipY(); },
            [](SpriteRenderer& s, bool v) { s.SetFlipY(v); });

    auto line = r.Register<LineRenderer>("LineRenderer");
    RendererFields(line)
        .Property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& l) { return l.positions(); },
            [](LineRenderer& l, std::vector<Vector3> v) { l.SetPositions(std::move(v)); })
        .Property<float>(
            "startWidth", [](const LineRenderer& l) { return l.style.startWidth; },
            [](LineRenderer& l, float v) { l.style.startWidth = v; })
        .Property<float>(
            "endWidth", [](const LineRenderer& l) { return l.style.endWidth; },
            [](LineRenderer& l, float v) { l.style.endWidth = v; })
        .Property<Color>(
            "startColor", [](const LineRenderer& l) { return l.style.startColor; },
            [](LineRenderer& l, Color v) { l.style.startColor = v; })
        .Property<Color>(
            "endColor", [](const LineRenderer& l) { return l.style.endColor; },
            [](LineRenderer& l, Color v) { l.style.endColor = v; })
        .Property<Json>(
            "widthCurve",
            [](const LineRenderer& l) {
                return l.style.widthCurve ? Json(*l.style.widthCurve) : Json(nullptr);
            },
            [](LineRenderer& l, const Json& v) {
                l.style.widthCurve = v.is_null() ? std::nullopt : std::optional(v.get<AnimationCurve>());
            })
        .Property<Json>(
            "colorGradient",
            [](const LineRenderer& l) {
                return l.style.colorGradient ? Json(*l.style.colorGradient) : Json(nullptr);
            },
            [](LineRenderer& l, const Json& v) {
                l.style.colorGradient = v.is_null() ? std::nullopt : std::optional(v.get<Gradient>());
            })
        .Property<bool>(
            "loop", [](const LineRenderer& l) { return l.style.loop; },
            [](LineRenderer& l, bool v) { l.style.loop = v; })
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);

    auto particles = r.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    RendererFields(particles);
    auto trail = r.Register<TrailStripRenderer>("TrailStripRenderer");
    RendererFields(trail);
}

} // namespace Orvo
