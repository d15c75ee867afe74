#pragma once

#include <string>

namespace Modules::General {

// Opens a page for the player: here, in the system's browser. Only http and https addresses are opened.
class NxApplicationWebViewController {
public:
    // `title` is not shown. Returns whether the browser could be asked.
    static bool ShowUrlInApplication(const std::string& url, const std::string& title = {});
};

} // namespace Modules::General
