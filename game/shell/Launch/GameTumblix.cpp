#include "game/shell/Launch/GameTumblix.h"

#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/platform/Vibration/NxVibrationManager.h"

namespace Tumblix {

void GameTumblix::OnStarted() {
    Core::Game::OnStarted();
    Modules::General::NxVibrationManager::Initialize();
    if (Orvo::SceneObject* splash = canvasSplashScreen.Get())
        Orvo::Destroy(*splash, SplashLifetime);
}

void GameTumblix::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<GameTumblix>("GameTumblix")
        .ORVO_FIELD(GameTumblix, first)
        .ORVO_FIELD(GameTumblix, canvasSplashScreen);
}

} // namespace Tumblix
