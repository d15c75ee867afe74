#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Modules::General {

// Where the build-information text comes from: the engine's text resources by default.
using TextResourceLoader = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<std::string> LoadBuildInfoText(const std::string& path);
// Reads the text through `loader` instead; an empty loader restores the default.
void SetBuildInfoLoader(TextResourceLoader loader);

} // namespace Modules::General
