#pragma once

#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tumblix {

// The colour that ties linked level objects together (a switch and what it drives, two portals).
enum class LinkColor : std::int32_t { None = 0, Yellow = 1, Green = 2, Purple = 3, Red = 4 };

// The material a level object shows for one link colour. Authored in arrays on level-object templates as
// {"color": <LinkColor>, "material": {"shader": "<name>", "color": {r, g, b, a}}}; an unknown shader draws
// with the engine's default.
struct ColorLinkVariant {
    LinkColor color = LinkColor::None;
    std::shared_ptr<Orvo::Material> material;

    // The material of the first entry with that colour; null when none has it.
    static std::shared_ptr<Orvo::Material> Find(const std::vector<ColorLinkVariant>& variants,
                                                LinkColor color) {
        for (const ColorLinkVariant& variant : variants)
            if (variant.color == color)
                return variant.material;
        return nullptr;
    }
};

template <typename BasicJson>
void from_json(const BasicJson& json, ColorLinkVariant& variant) {
    Orvo::JsonDetail::ReadField(json, "color", variant.color);
    auto material = json.find("material");
    if (material == json.end() || !material->is_object())
        return;
    std::string shader = material->value("shader", std::string());
    variant.material = std::make_shared<Orvo::Material>(Orvo::Shader::Find(shader));
    if (auto color = material->find("color"); color != material->end())
        variant.material->SetColor(color->template get<Orvo::Color>());
}

template <typename BasicJson>
void to_json(BasicJson& json, const ColorLinkVariant& variant) {
    json["color"] = variant.color;
    if (!variant.material)
        return;
    BasicJson material;
    material["shader"] = variant.material->shader() ? variant.material->shader()->name : std::string();
    material["color"] = variant.material->color();
    json["material"] = material;
}

} // namespace Tumblix
