#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/play/Levels/Level.h"
#include "game/play/Scenes/PlayScene.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/Timer.h"
#include "game/shell/ScreenRoute.h"
#include "game/shell/Transfers.h"

#include <memory>
#include <string>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The scene of one bonus level, chosen at random among the enabled levels of a bonus mode: the gems it
// holds are the point; running out of shots offers a limited number of last chances, and every finish ends
// on the gems result popup.
class BonusLevelScene : public PlayScene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // The one record the menu builds (a type of its own here would never match what the menu sends).
    using BonusLevelTransferData = Tumblix::BonusLevelTransferData;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void LoadMainMenu(ScreenRoute route) override;

    GameMode Mode() const { return mode; }
    int LevelIndex() const { return levelIndex; }
    int CollectedGemsCount() const { return collectedGemsCount; }
    int FlyingGemsCount() const { return flyingGemsCount; }
    int UsedLastChancesCount() const { return usedLastChancesCount; }

    void OnDestroy() override;

private:
    GameMode PlayedMode() const override { return mode; }
    void SubscribeOwn(bool value) override;
    void OnHideLevelStart();
    void Gem_EventFlightStart();
    void Gem_EventFlightEnd();
    void Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback) override;
    void Level_Finish(Level::Level::FinishType finishType) override;
    void UiLevel_Pause() override;
    void OnHidePause();
    void BonusLevelCompletedPopup_OnBack();
    void SwitchToMenu(std::shared_ptr<Core::ITransfer> data, bool newTransitionInstance);
    void SubscribeGems(bool value);

    int flyingGemsCount = 0;
    int usedLastChancesCount = 0;
    int collectedGemsCount = 0;
    std::shared_ptr<LevelTransferData> transferData;
    GameMode mode = GameMode::None;
    int levelIndex = 0;
    bool gemsSubscribed = false;

    Orvo::Delegate<void()> onBack{[this] { BonusLevelCompletedPopup_OnBack(); }};
    Orvo::Delegate<void()> onGemStart{[this] { Gem_EventFlightStart(); }};
    Orvo::Delegate<void()> onGemEnd{[this] { Gem_EventFlightEnd(); }};
};

} // namespace Tumblix
