#pragma once

namespace Tumblix::GameDev {

// The scene types of the game's developer tools: the level debug panel, the physics row and the screen
// showcase. Registered in development builds, whose scenes may carry them. Runs once; later calls do
// nothing.
void RegisterGameDevTypes();

// Development builds only: makes the game's developer page and hands it to the developer menu, opened at once
// when `open`.
void InstallGameDevPage(bool open);

// The showcase scene, opened in place of the first scene when a development build is asked for it.
inline constexpr const char* ShowcaseScenePath = "Scenes/ScreenShowcase";

} // namespace Tumblix::GameDev
