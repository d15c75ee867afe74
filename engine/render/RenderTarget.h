#pragma once

#include "engine/render/Texture.h"

namespace Orvo {

// A texture the renderer draws into: a colour buffer and, when depthBits > 0, a depth buffer. Made through
// RenderSystem::CreateRenderTarget so the backend knows of it from the start.
class RenderTarget : public Texture {
public:
    // depthBits: 0 (none), 16 or 24.
    RenderTarget(int width, int height, int depthBits) : Texture(width, height, true), depth(depthBits) {}

    int depthBits() const { return depth; }
    bool hasDepth() const { return depth > 0; }
    bool IsRenderTarget() const override { return true; }

private:
    int depth;
};

} // namespace Orvo
