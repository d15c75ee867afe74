#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Orvo {

class TypeRegistry;

// Draws the particles of the ParticleSystem on its object as squares of each particle's size, colour and
// rotation, turned to face each camera ("Orvo/Sprite" unless another material is set; its "_MainTex" is the
// picture, or the grid of frames of the system's texture sheet).
class ParticleDrawer final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    ParticleDrawer();

    // The quads as last built for a camera.
    const Mesh& mesh() const { return quads; }

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;

private:
    Mesh quads;
};

} // namespace Orvo
