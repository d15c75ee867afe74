#include "game/play/PlayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/platform/ColorSchemes/ColorSchemeListener.h"
#include "game/play/Camera/Background.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Camera/CameraScaler.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Hud/UiProjectilesAddingModule.h"
#include "game/play/Levels/Level.h"
#include "game/play/Scenes/BonusLevelScene.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"

namespace Tumblix {

void RegisterPlayTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    // The level, its camera and backdrop, and its scenes.
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    CameraScaler::RegisterFields(registry);
    CameraController::RegisterFields(registry);
    Background::RegisterFields(registry);
    Level::Level::RegisterFields(registry);
    LevelScene::RegisterFields(registry);
    BonusLevelScene::RegisterFields(registry);
    UiBonusLevelStart::RegisterFields(registry);

    // The HUD, its shot-adding popup and the auto-aim tutorial overlay.
    UiLevel::RegisterFields(registry);
    UiProjectilesAddingModule::RegisterFields(registry);
    UiLastChanceProjectilesAdding::RegisterFields(registry);
    AutoaimTutorialUi::RegisterFields(registry);

    // The HUD's panels and crosshair follow the colour schemes.
    Modules::UaMenu::ColorSchemes::ColorSchemeListener::RegisterFields(registry);
}

} // namespace Tumblix
