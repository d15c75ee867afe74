#pragma once

namespace Orvo {
class Engine;
class RenderSystem;
} // namespace Orvo

namespace Tumblix::App {

// A panel showing a render target that went through the blur passes, beside the boot scene: the screenshot
// test checks its pixels.
void BuildRenderTargetPanel(Orvo::Engine& engine, Orvo::RenderSystem& renderer);

} // namespace Tumblix::App
