#pragma once

namespace Orvo {

class Engine;
class RenderSystem;

namespace detail {
// A render system's place on its engine's stack of them (RenderSystem::AddTo). The render system owns it;
// the engine only unlinks what is left when it goes first, so the scene layer needs nothing of the renderer.
struct RenderLink {
    RenderSystem* system = nullptr;
    Engine* engine = nullptr;
    RenderLink* previous = nullptr;
};
} // namespace detail

} // namespace Orvo
