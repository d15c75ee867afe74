#include "game/play/PlayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Levels/Level.h"
#include "game/play/Camera/Background.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Camera/CameraScaler.h"
#include "game/play/Hud/HudTypes.h"
#include "game/play/Scenes/BonusLevelScene.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/play/Tutorial/TutorialTypes.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

namespace {

// The level, its camera and backdrop, and the two scenes that hold a level.
void RegisterLevelPlayTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    r.Register<CameraScaler>("CameraScaler").Field("levelNearPlaneZ", &CameraScaler::levelNearPlaneZ);
    r.Register<CameraController>("CameraController").Field("scaler", &CameraController::scaler);
    r.Register<Background>("Background");
    {
        auto b = r.Register<Level::Level>("Level");
        b.Field("objectsRoot", &Level::Level::objectsRoot)
            .Field("winEffect", &Level::Level::winEffect)
            .Field("background", &Level::Level::background)
            .Field("cameraMovementDuration", &Level::Level::cameraMovementDuration);
        Core::ClipField(b, "cannonSwitchSound", &Level::Level::cannonSwitchSound);
    }
    {
        auto b = r.Register<LevelScene>("LevelScene");
        b.Field("mainScene", &LevelScene::mainScene)
            .Field("transitionLink", &LevelScene::transitionLink)
            .Field("secondsToFinishLevel", &LevelScene::secondsToFinishLevel)
            .Field("level", &LevelScene::level);
        Core::ClipField(b, "music", &LevelScene::music);
        Core::ClipField(b, "reloadLevelSound", &LevelScene::reloadLevelSound);
    }
    {
        auto b = r.Register<BonusLevelScene>("BonusLevelScene");
        b.Field("mainScene", &BonusLevelScene::mainScene)
            .Field("transitionLink", &BonusLevelScene::transitionLink)
            .Field("level", &BonusLevelScene::level);
        Core::ClipField(b, "music", &BonusLevelScene::music);
    }
    {
        auto b = r.Register<UiBonusLevelStart>("UiBonusLevelStart");
        Core::UiTweensUnitFields(b);
        b.Field("bonusLevelText", &UiBonusLevelStart::bonusLevelText);
    }
}

} // namespace

void RegisterPlayTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    // The level, its camera and backdrop, and its scenes.
    RegisterLevelPlayTypes();

    // The HUD, its shot-adding popup and the auto-aim tutorial overlay.
    RegisterHudTypes();
    RegisterTutorialTypes();
}

} // namespace Tumblix
