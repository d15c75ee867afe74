/*
 * Builds the shader and the default material that UI drawing shares. Each is made on the first
 * call and kept in a function static, so later calls return the same object. Asking for the
 * material first is fine, because building it calls UiShader, which registers the shader.
 */
#include "engine/ui/UiShader.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <memory>

namespace Orvo {

namespace {

const char* const Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToView;
uniform mat4 _Projection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = _Projection * _WorldToView * _ObjectToWorld * vec4(aPosition, 1.0);
}
)";

// gl_FragCoord is in pixels of the render target, so the clip rectangle must be too, not in canvas
// units. Pixels exactly on its edges are kept.
const char* const Fragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform float _ClipEnabled;
out vec4 fragColor;
void main() {
    if (_ClipEnabled > 0.5 && (gl_FragCoord.x < _ClipRect.x || gl_FragCoord.y < _ClipRect.y ||
                               gl_FragCoord.x > _ClipRect.z || gl_FragCoord.y > _ClipRect.w))
        discard;
    fragColor = texture(_MainTex, vUV) * _Color * vColor;
}
)";

} // namespace

const Shader& UiShader() {
    static const Shader* shader = [] {
        auto s = std::make_unique<Shader>();
        s->name = "Orvo/UI";
        s->renderQueue = RenderQueue::Transparent;
        ShaderProperty color;
        color.name = "_Color";
        color.type = ShaderPropertyType::Color;
        ShaderProperty texture;
        texture.name = "_MainTex";
        texture.type = ShaderPropertyType::Texture;
        ShaderProperty clip;
        clip.name = "_ClipRect";
        clip.type = ShaderPropertyType::Color;
        // The colour type serves here as four plain floats. The default is wide enough to cut
        // nothing even if clipping is switched on before a rectangle is set.
        clip.colorValue = Color(-1e9f, -1e9f, 1e9f, 1e9f);
        ShaderProperty clipOn;
        clipOn.name = "_ClipEnabled";
        clipOn.type = ShaderPropertyType::Float;
        s->properties = {color, texture, clip, clipOn};
        ShaderPass pass;
        pass.vertexSource = Vertex;
        pass.fragmentSource = Fragment;
        pass.blend = BlendMode::Alpha;
        pass.depthTest = true;
        // Blended elements must not hide what is drawn after them, so they leave the depth buffer
        // alone and their drawing order decides what lies on top.
        pass.depthWrite = false;
        pass.cull = CullMode::Off;
        s->passes.push_back(pass);
        return Shader::Register(std::move(s));
    }();
    return *shader;
}

const Material& UiDefaultMaterial() {
    static const Material material = [] {
        Material m(&UiShader());
        m.name = "UI";
        return m;
    }();
    return material;
}

} // namespace Orvo
