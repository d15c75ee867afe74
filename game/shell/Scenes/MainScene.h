#pragma once

#include "game/level/Levels/GameMode.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Scenes/Scene.h"
#include "game/runtime/Units/IClosable.h"
#include "game/shell/ScreenRoute.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Transfers.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The menu scene: opens its first screen from the record it was started with, moves between the menu
// screens, starts levels and bonus levels, and offers the calendar at launch and the daily gem gift.
class MainScene : public Core::Scene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using ScreenRoute = Tumblix::ScreenRoute;
    static constexpr const char* LastGemsTakenDateKey = "LastGemsTakenDateKey";
    static constexpr const char* GemsGiftTitle = "CONGRATULATIONS!";
    static constexpr float GemsGiftDelay = 0.5f;

    Core::LinkScene levelScene;
    Core::LinkScene bonusLevelScene;
    // Template carrying the transition that leaves the menu.
    std::string transitionLink;
    Core::AudioManager::Clip music;
    int gemsPerDay = 10;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void EndFadeOut() override;

    void ChangeScreen(ScreenRoute route, GameMode gameMode);
    void LoadLuckySpin(std::optional<LevelLuckySpinTransfer> returnInfo);

    // The gift's gems now: days since the stored date times the daily amount, one day when none is stored;
    // 0 when not due.
    int DueGemsGift() const;

private:
    void UiMainMenu_Hided(UiMainMenu::Result result);
    void ShowMainMenu();
    void UiLevelSelection_OnLevelSelected(GameMode mode, int levelIndex);
    void LuckySpinScreen_OnBonusLevelGet(GameMode bonusLevelMode,
                                         std::optional<LevelLuckySpinTransfer> returnInfo);
    Orvo::Routine ShowApplicationStartProposals();
    Orvo::Routine ShowMainMenuProposals();
    void InstallScreenHooks();

    Core::IClosable* transitionStartScreen = nullptr;
};

} // namespace Tumblix
