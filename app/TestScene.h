#pragma once

namespace Orvo {
class Engine;
class RenderSystem;
} // namespace Orvo

namespace Tumblix::App {

// Until the game's own boot scene exists: a camera, a quad, a lit sphere and a blurred panel that the
// screenshot test checks.
void BuildTestScene(Orvo::Engine& engine, Orvo::RenderSystem& renderer);

} // namespace Tumblix::App
