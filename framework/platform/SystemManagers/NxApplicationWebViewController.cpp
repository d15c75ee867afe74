/*
 * Passes the address to the engine's URL opener and returns its answer, ignoring the title.
 */
#include "framework/platform/SystemManagers/NxApplicationWebViewController.h"

#include "engine/platform/UrlOpener.h"

namespace Modules::General {

bool NxApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string&) {
    return Orvo::UrlOpener::Open(url);
}

} // namespace Modules::General
