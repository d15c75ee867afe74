#pragma once

namespace Modules::UaMenu {

// Makes the game's UA menu in a development build: persistence on, a tab for the menu itself (opacity,
// build information, save and load), one for the A/B test and one for the colour schemes. Does nothing in
// other builds. `openTab` 0 or more opens it at once on that tab (for screenshots of the menu).
void InstallUaMenu(int openTab = -1);

} // namespace Modules::UaMenu
