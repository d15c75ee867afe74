/*
 * Forwards scene switches to the engine's switcher after telling the observer, and builds
 * transitions from templates kept in a map by path.
 */
#include "game/shell/Scenes/ShellScenes.h"

#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Ui/UiTransition.h"

#include <map>

namespace Tumblix {

void ShellScenes::Switch(const Core::LinkScene& to, std::shared_ptr<Core::ITransfer> data,
                         Core::SceneTransitionHandle transition) {
    // Must run before the switch, which moves data and transition away.
    if (observer)
        observer(to.path, data, transition.given());
    Core::SwitcherScenes::SwitchScene(to, std::move(data), std::move(transition));
}

Core::SceneTransitionHandle ShellScenes::Transition(const std::string& templatePath) {
    if (templatePath.empty())
        return {};
    static std::map<std::string, ResourceScenePiece<UiTransition>> pieces;
    // The piece is built on the first request for a path; later requests find the same entry.
    auto it = pieces.try_emplace(templatePath, templatePath).first;
    UiTransition* transition = it->second.Instance();
    if (!transition)
        return {};
    return Core::SceneTransitionHandle(*transition);
}

} // namespace Tumblix
