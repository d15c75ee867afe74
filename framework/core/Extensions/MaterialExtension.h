#pragma once

#include <memory>

namespace Orvo {
class Material;
class Texture;
} // namespace Orvo

// The light-map slot of a material: "_Lightmap", else "_AO".
struct MaterialExtension {
    static constexpr const char* LIGHTMAP_KEY = "_Lightmap";
    static constexpr const char* AO_KEY = "_AO";

    static bool IsAOMaterial(const Orvo::Material& mat);
    static std::shared_ptr<Orvo::Texture> GetLightmapTexture(const Orvo::Material& mat);
    static void SetLightmapTexture(Orvo::Material& mat, std::shared_ptr<Orvo::Texture> texture);
};
