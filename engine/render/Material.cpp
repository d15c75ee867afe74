/*
 * Stores values by property name on top of a shader and falls back to that shader's defaults when
 * reading. The setters write into one shared map, where a name holds a single value of one type,
 * and the getters look there first. The shader pointer is used without a null check, so
 * "Orvo/Unlit" must be findable whenever a null shader is passed in.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace Orvo {

Material::Material(const Shader* shader) : shaderUsed(shader ? shader : Shader::Find("Orvo/Unlit")) {}

// A name for which Find returns null ends up with the same fallback shader as a null pointer.
Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

// Values already set stay in the map, so those whose names the new shader also uses carry over.
void Material::SetShader(const Shader* shader) {
    shaderUsed = shader ? shader : Shader::Find("Orvo/Unlit");
}

bool Material::HasProperty(const std::string& property) const {
    return properties.count(property) > 0 || shaderUsed->FindProperty(property) != nullptr;
}

// Replaces whatever the name held, even a colour or texture.
void Material::SetFloat(const std::string& property, float value) {
    properties[property] = value;
}

// A value stored under this name with another type is passed over, as if unset. After
// SetColor("x", c), GetFloat("x") gives the shader's default, or 0 if it declares none.
float Material::GetFloat(const std::string& property) const {
    auto it = properties.find(property);
    if (it != properties.end())
        if (const float* f = std::get_if<float>(&it->second))
            return *f;
    const ShaderProperty* p = shaderUsed->FindProperty(property);
    return p ? p->floatValue : 0.0f;
}

void Material::SetColor(const std::string& property, Color value) {
    properties[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    auto it = properties.find(property);
    if (it != properties.end())
        if (const Color* c = std::get_if<Color>(&it->second))
            return *c;
    const ShaderProperty* p = shaderUsed->FindProperty(property);
    return p ? p->colorValue : Color::clear();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
    properties[property] = std::move(value);
}

// Textures have no shader default to fall back on, so unset reads as null.
std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = properties.find(property);
    if (it != properties.end())
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second))
            return *t;
    return nullptr;
}

void Material::SetFloatArray(const std::string& property, std::vector<float> values) {
    properties[property] = std::move(values);
}

std::vector<float> Material::GetFloatArray(const std::string& property) const {
    auto it = properties.find(property);
    if (it != properties.end())
        if (const auto* a = std::get_if<std::vector<float>>(&it->second))
            return *a;
    const ShaderProperty* p = shaderUsed->FindProperty(property);
    return p ? p->arrayValue : std::vector<float>{};
}

} // namespace Orvo
