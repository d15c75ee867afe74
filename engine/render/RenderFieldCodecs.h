#pragma once

// What several of the renderers' field tables share: textures named by content path and the material every
// renderer authors. Only the renderers' own .cpp files include this.

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"

#include <memory>
#include <string>
#include <utility>

namespace Orvo {

class Texture;

namespace RenderFields {

// A PNG of the content folder, read once per path; JsonError when it is missing or unreadable.
std::shared_ptr<Texture> ContentTexture(const std::string& path);

// The content path a texture was read from ("" for none). Assets made in code have no path to write: a copy
// of `owner` through the field table cannot name them, so that throws std::logic_error.
std::string ContentTexturePath(const std::shared_ptr<Texture>& texture, const std::string& owner);

// A renderer's material as authored: a shader by name (absent: the renderer's current one), its main
// colour and its main texture by content path (empty: none).
struct MaterialDescription {
    std::string shader;
    Color color = Color::white();
    std::string texture;
    ORVO_JSON_FIELDS(MaterialDescription, shader, color, texture)
};

MaterialDescription DescribeMaterial(const Renderer& renderer);
// Keeps the renderer's material when it already is the one described (its shared default, say).
void SetMaterial(Renderer& renderer, MaterialDescription description);

// What every renderer authors: its material and where blended things sort.
template <class T>
ComponentTypeBuilder<T>& RendererFields(ComponentTypeBuilder<T>& b) {
    return b
        .template Property<MaterialDescription>(
            "material", [](const T& r) { return DescribeMaterial(r); },
            [](T& r, MaterialDescription d) { SetMaterial(r, std::move(d)); })
        .ORVO_FIELD(Renderer, sortingLayer)
        .ORVO_FIELD(Renderer, sortingOrder);
}

} // namespace RenderFields

} // namespace Orvo
