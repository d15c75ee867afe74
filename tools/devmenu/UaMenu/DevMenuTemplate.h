#pragma once

namespace Modules::UaMenu {

// Registers the menu's own template "DevMenu": a full-screen overlay with the tab strip along the top, a
// close control, one scrolling panel per tab and the message box.
void RegisterDevMenuTemplate();

} // namespace Modules::UaMenu
