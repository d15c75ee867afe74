#include "framework/core/Debug/BuildInfoSource.h"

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
    return std::nullopt;
}

void SetBuildInfoLoaderForTests(TextResourceLoader loader) {
    Override() = std::move(loader);
}

} // namespace Modules::General
