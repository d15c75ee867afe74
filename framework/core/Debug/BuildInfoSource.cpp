#include "framework/core/Debug/BuildInfoSource.h"

#include "engine/resources/Resources.h"

namespace Modules::General {

namespace {
TextResourceLoader& Override() {
    static TextResourceLoader loader;
    return loader;
}
} // namespace

std::optional<std::string> LoadBuildInfoText(const std::string& path) {
    if (Override())
        return Override()(path);
    if (std::optional<Orvo::TextResource> asset = Orvo::Resources::LoadText(path))
        return std::move(asset->text);
    return std::nullopt;
}

void SetBuildInfoLoaderForTests(TextResourceLoader loader) {
    Override() = std::move(loader);
}

} // namespace Modules::General
