#include "app/DevTools.h"

#include "engine/scene/FrameSystem.h"

// A build without developer tools: no types, no GUI pass, the boot scene first, no menus.
namespace Tumblix::App::DevTools {

void RegisterTypes() {}

std::unique_ptr<Orvo::IFrameSystem> CreateGui(Orvo::Input&, bool) {
    return nullptr;
}

const char* FirstScene() {
    return nullptr;
}

void Install() {}

} // namespace Tumblix::App::DevTools
