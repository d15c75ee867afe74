#pragma once

#include <memory>

namespace Orvo {
class IFrameSystem;
class Input;
} // namespace Orvo

namespace Tumblix::App {

// What the developer tools add to the composed game. A development build links them (app/devtools); a
// release build links NoDevTools.cpp, which adds nothing, so the shipped program holds none of their code.
namespace DevTools {

// The tools' scene types, registered with the game's before the first scene loads.
void RegisterTypes();
// The immediate-mode developer GUI pass, added last among the frame systems; null for none.
std::unique_ptr<Orvo::IFrameSystem> CreateGui(Orvo::Input& input, bool headless);
// A scene asked for in place of the boot scene (the screen showcase), or null.
const char* FirstScene();
// The developer menus, made once the first scene is loaded.
void Install();

} // namespace DevTools

} // namespace Tumblix::App
