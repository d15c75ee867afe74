#pragma once

#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

namespace Orvo {

// The OpenGL 3.3 core backend. Needs the window's context to be current; null with `error` set when the
// context cannot run it.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(std::string& error);

} // namespace Orvo
