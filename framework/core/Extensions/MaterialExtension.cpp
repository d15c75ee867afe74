/*
 * Reads and writes a material's light map through whichever of two texture properties it has; both
 * directions test LIGHTMAP_KEY first, so a get looks in the slot that a set filled.
 */
#include "framework/core/Extensions/MaterialExtension.h"

#include "engine/render/Material.h"

bool MaterialExtension::IsAOMaterial(const Orvo::Material& mat) {
    return mat.HasProperty(AO_KEY);
}

std::shared_ptr<Orvo::Texture> MaterialExtension::GetLightmapTexture(const Orvo::Material& mat) {
    if (mat.HasProperty(LIGHTMAP_KEY))
        return mat.GetTexture(LIGHTMAP_KEY);
    if (mat.HasProperty(AO_KEY))
        return mat.GetTexture(AO_KEY);
    return nullptr;
}

// A material with neither property is left unchanged.
void MaterialExtension::SetLightmapTexture(Orvo::Material& mat, std::shared_ptr<Orvo::Texture> texture) {
    if (mat.HasProperty(LIGHTMAP_KEY))
        mat.SetTexture(LIGHTMAP_KEY, std::move(texture));
    else if (mat.HasProperty(AO_KEY))
        mat.SetTexture(AO_KEY, std::move(texture));
}
