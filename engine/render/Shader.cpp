/*
 * Builds the built-in GLSL shaders and keeps them, with those registered later, in one registry
 * keyed by name. The first Find or Register creates the registry, built-ins included. Both work
 * under its mutex but return plain pointers, which stay valid after a replacement because the old
 * shader moves to a retired list. Each built-in pass pairs the same vertex source with a fragment
 * source and fixed blend, depth and cull state.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

namespace Orvo {

namespace {

// Also serves fragment sources that read only vUV, since GLSL lets a vertex output go unread.
const char* const StandardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToView;
uniform mat4 _Projection;
uniform mat3 _NormalMatrix;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vNormal = _NormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = _Projection * _WorldToView * _ObjectToWorld * vec4(aPosition, 1.0);
}
)";

// The transition colour is mixed in before lighting, so it is still shaded, while emission is
// added afterwards and shows even in the dark. _LightDirection is the way the light travels, hence
// the minus: a normal pointing straight back at the light gives diffuse 1, and one facing away is
// clamped to 0.
const char* const LitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _EmissionColor;
uniform float _EmissionIntensity;
uniform vec4 _TransitionColor;
uniform float _TransitionFactor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, vUV) * _Color * vColor;
    albedo.rgb = mix(albedo.rgb, _TransitionColor.rgb, clamp(_TransitionFactor, 0.0, 1.0));
    float diffuse = max(dot(normalize(vNormal), -normalize(_LightDirection)), 0.0);
    vec3 rgb = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse) + _EmissionColor.rgb * _EmissionIntensity;
    fragColor = vec4(rgb, albedo.a);
}
)";

const char* const UnlitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUV) * _Color * vColor;
}
)";

const char* const CopyFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUV);
}
)";

// Splices the axis into the source: "1.0, 0.0" becomes vec2(1.0, 0.0), which steps along x only.
// The loop index 0 to 28 maps to offsets -14 to 14 around the pixel. Nothing divides by the sum of
// the weights, so only a kernel adding up to 1 keeps the brightness.
std::string BlurFragment(const char* direction) {
    return std::string(R"(#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _GaussCoeffs[29];
out vec4 fragColor;
void main() {
    vec2 step = vec2()") +
           direction + R"() * _MainTex_TexelSize.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 29; ++i)
        sum += texture(_MainTex, vUV + step * float(i - 14)) * _GaussCoeffs[i];
    fragColor = sum;
}
)";
}

ShaderProperty FloatProperty(const char* name, float value) {
    ShaderProperty p;
    p.name = name;
    p.type = ShaderPropertyType::Float;
    p.floatValue = value;
    return p;
}

ShaderProperty ColorProperty(const char* name, Color value) {
    ShaderProperty p;
    p.name = name;
    p.type = ShaderPropertyType::Color;
    p.colorValue = value;
    return p;
}

ShaderProperty TextureProperty(const char* name) {
    ShaderProperty p;
    p.name = name;
    p.type = ShaderPropertyType::Texture;
    return p;
}

std::unique_ptr<Shader> Make(const char* name, int queue, std::vector<ShaderProperty> properties) {
    auto s = std::make_unique<Shader>();
    s->name = name;
    s->renderQueue = queue;
    s->properties = std::move(properties);
    return s;
}

ShaderPass Pass(std::string fragment, BlendMode blend, bool depthWrite, CullMode cull,
                bool depthTest = true) {
    ShaderPass p;
    p.vertexSource = StandardVertex;
    p.fragmentSource = std::move(fragment);
    p.blend = blend;
    p.depthWrite = depthWrite;
    p.depthTest = depthTest;
    p.cull = cull;
    return p;
}

void AddBuiltIns(std::map<std::string, std::unique_ptr<Shader>>& shaders) {
    // The defaults cancel out: white leaves the texture as it is, intensity 0 removes the white
    // emission, and factor 0 hides the gray transition colour.
    auto lit =
        Make("Orvo/Lit", RenderQueue::Opaque,
             {ColorProperty("_Color", Color::white()), TextureProperty("_MainTex"),
              ColorProperty("_EmissionColor", Color::white()), FloatProperty("_EmissionIntensity", 0.0f),
              ColorProperty("_TransitionColor", Color::gray()), FloatProperty("_TransitionFactor", 0.0f)});
    lit->passes.push_back(Pass(LitFragment, BlendMode::Opaque, true, CullMode::Back));

    auto unlit = Make("Orvo/Unlit", RenderQueue::Opaque,
                      {ColorProperty("_Color", Color::white()), TextureProperty("_MainTex")});
    unlit->passes.push_back(Pass(UnlitFragment, BlendMode::Opaque, true, CullMode::Back));

    // Sprites and lines are flat and seen from either side.
    auto sprite = Make("Orvo/Sprite", RenderQueue::Transparent,
                       {ColorProperty("_Color", Color::white()), TextureProperty("_MainTex")});
    // Without depth writes a translucent quad does not block what is drawn behind it later. The
    // depth test stays on, so nearer opaque surfaces still hide it.
    sprite->passes.push_back(Pass(UnlitFragment, BlendMode::Alpha, false, CullMode::Off));
    auto line = Make("Orvo/Line", RenderQueue::Transparent,
                     {ColorProperty("_Color", Color::white()), TextureProperty("_MainTex")});
    line->passes.push_back(Pass(UnlitFragment, BlendMode::Alpha, false, CullMode::Off));

    auto copy = Make("Orvo/Copy", RenderQueue::Overlay, {TextureProperty("_MainTex")});
    // With depth test and culling off, the copy covers its target whatever the depth buffer holds.
    copy->passes.push_back(Pass(CopyFragment, BlendMode::Opaque, false, CullMode::Off, false));

    // Without a kernel the blur passes the picture through unchanged.
    ShaderProperty kernel;
    kernel.name = "_GaussCoeffs";
    kernel.type = ShaderPropertyType::FloatArray;
    // The length must match the 29 in the blur source. Index 14 is the tap at offset 0, so a lone
    // 1 there returns the centre texel.
    kernel.arrayValue.assign(29, 0.0f);
    kernel.arrayValue[14] = 1.0f;
    auto blur = Make("Orvo/Blur", RenderQueue::Overlay, {TextureProperty("_MainTex"), kernel});
    blur->passes.push_back(Pass(BlurFragment("1.0, 0.0"), BlendMode::Opaque, false, CullMode::Off, false));
    blur->passes.push_back(Pass(BlurFragment("0.0, 1.0"), BlendMode::Opaque, false, CullMode::Off, false));

    // Goes through pointers because an initializer list cannot give up its unique_ptrs. The key is
    // still readable, as the move happens only in the assignment.
    for (auto* s : {&lit, &unlit, &sprite, &line, &copy, &blur})
        shaders[(*s)->name] = std::move(*s);
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    // Replaced shaders stay alive: materials may still point at them.
    std::vector<std::unique_ptr<Shader>> retired;
    Registry() { AddBuiltIns(shaders); }
};

// A function-local static is built once, even when several threads make the first call together.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

const ShaderProperty* Shader::FindProperty(const std::string& property) const {
    // The first match wins. The result points into `properties`, so changing that vector can leave
    // it dangling.
    for (const ShaderProperty& p : properties)
        if (p.name == property)
            return &p;
    return nullptr;
}

const Shader* Shader::Find(const std::string& name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second.get();
}

const Shader* Shader::Register(std::unique_ptr<Shader> shader) {
    if (!shader)
        return nullptr;
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // Indexing adds an empty slot for a new name, so a filled slot means a shader is being
    // replaced.
    auto& slot = r.shaders[shader->name];
    if (slot)
        r.retired.push_back(std::move(slot));
    slot = std::move(shader);
    return slot.get();
}

} // namespace Orvo
