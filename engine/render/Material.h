#pragma once

#include "engine/math/Color.h"
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Orvo {

class Texture;

// A shader with named values. A property a material never set reads as the shader's default; names the
// shader does not know are kept (the shader ignores them).
class Material {
public:
    // A null shader draws with "Orvo/Unlit".
    explicit Material(const Shader* shader = nullptr);
    explicit Material(const std::string& shaderName);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const Shader* shader() const { return shaderUsed; }
    void SetShader(const Shader* shader);
    int passCount() const { return shaderUsed->passCount(); }

    // The shader's unless set; -1 puts it back to the shader's.
    int renderQueue() const { return queue >= 0 ? queue : shaderUsed->renderQueue; }
    void SetRenderQueue(int value) { queue = value; }
    bool IsTransparent() const { return renderQueue() >= RenderQueue::Transparent; }

    // Declared by the shader or set on this material.
    bool HasProperty(const std::string& property) const;

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetFloatArray(const std::string& property, std::vector<float> values);
    std::vector<float> GetFloatArray(const std::string& property) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    using Value = std::variant<float, Color, std::shared_ptr<Texture>, std::vector<float>>;
    // What was set on this material, by name.
    const std::map<std::string, Value>& values() const { return properties; }

private:
    const Shader* shaderUsed;
    int queue = -1;
    std::map<std::string, Value> properties;
};

} // namespace Orvo
