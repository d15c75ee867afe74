#pragma once

namespace Modules::DevMenu {

class BaseDevContent;

// Development builds only: makes the developer menu at start-up with the given page (a page of its own with
// the camera tools when none is given), opened at once when `open`. The page must outlive the menu.
void InstallDevMenu(BaseDevContent* page, bool open);

} // namespace Modules::DevMenu
