#pragma once

#include "engine/scene/FrameSystem.h"

namespace Orvo {

class RenderSystem;

// The engine's render point: every enabled camera on an active object, in increasing depth, draws the
// renderers its culling mask takes in (see Camera and Renderer).
class SceneRenderer : public IFrameSystem {
public:
    explicit SceneRenderer(RenderSystem& system) : system(system) {}
    void Render() override;

private:
    RenderSystem& system;
};

} // namespace Orvo
