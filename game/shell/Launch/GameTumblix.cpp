#include "game/shell/Launch/GameTumblix.h"

#include "engine/scene/Engine.h"
#include "framework/platform/Vibration/NxVibrationManager.h"

namespace Tumblix {

void GameTumblix::OnStarted() {
    Core::Game::OnStarted();
    Modules::General::NxVibrationManager::Initialize();
    if (Orvo::SceneObject* splash = canvasSplashScreen.Get())
        Orvo::Destroy(*splash, SplashLifetime);
}

} // namespace Tumblix
