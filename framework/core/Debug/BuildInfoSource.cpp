/*
 * Chooses between an installed loader and the engine's text resources each time the build text is
 * requested.
 */
#include "framework/core/Debug/BuildInfoSource.h"

#include "engine/base/ProcessState.h"
#include "engine/resources/Resources.h"

namespace Modules::General {

namespace {
TextResourceLoader& Override() {
    static TextResourceLoader loader;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { loader = nullptr; });
    return loader;
}
} // namespace

std::optional<std::string> LoadBuildInfoText(const std::string& path) {
    // The loader's answer is final: an empty optional from it does not fall back to the engine
    // resource.
    if (Override())
        return Override()(path);
    if (std::optional<Orvo::TextResource> asset = Orvo::Resources::LoadText(path))
        return std::move(asset->text);
    return std::nullopt;
}

// BuildInfo caches its dictionary, so a loader set after the first read has no effect there until
// the process state is reset.
void SetBuildInfoLoader(TextResourceLoader loader) {
    Override() = std::move(loader);
}

} // namespace Modules::General
