#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Render queues: lower draws first. Queues from Transparent up sort back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Opaque = 2000;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

enum class ShaderPropertyType { Float, Color, Texture, FloatArray };

// A property the shader reads, with the value a material that never set it gives.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatValue = 0.0f;
    Color colorValue = Color::white();
    std::vector<float> arrayValue; // float arrays: the uniform's length and its values
};

// One GLSL 3.30 program and its fixed state. Vertex inputs: location 0 position, 1 normal, 2 uv, 3 colour.
// The renderer sets "_ObjectToWorld", "_WorldToView", "_Projection", "_NormalMatrix", the light
// ("_LightDirection", "_LightColor", "_AmbientColor"), and for copies "_MainTex_TexelSize".
struct ShaderPass {
    std::string vertexSource;
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
};

class Shader {
public:
    std::string name;
    std::vector<ShaderPass> passes;
    std::vector<ShaderProperty> properties;
    int renderQueue = RenderQueue::Opaque;

    int passCount() const { return static_cast<int>(passes.size()); }
    const ShaderProperty* FindProperty(const std::string& property) const;

    // The built-in shaders: "Orvo/Lit" (one directional light and ambient, with "_EmissionIntensity" and
    // "_TransitionFactor"), "Orvo/Unlit", "Orvo/Sprite" and "Orvo/Line" (vertex colours, blended),
    // "Orvo/Copy", "Orvo/Blur" (pass 0 horizontal, pass 1 vertical, a 29-tap kernel in "_GaussCoeffs").
    // Null for a name nobody registered.
    static const Shader* Find(const std::string& name);
    // Adds or replaces a shader by its name; it lives as long as the process.
    static const Shader* Register(std::unique_ptr<Shader> shader);
};

} // namespace Orvo
