#include "game/shell/Launch/GameTumblix.h"

#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/shell/Rules/RateUs.h"

namespace Tumblix {

void GameTumblix::OnStarted() {
    Core::Game::OnStarted();
    // Once the first scene is up, won levels count towards the rating prompt.
    RateUs::Init();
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
