#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/play/Levels/Level.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/Timer.h"
#include "game/runtime/Scenes/Scene.h"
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
class BonusLevelScene : public Core::Scene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // The one record the menu builds (a type of its own here would never match what the menu sends).
    using BonusLevelTransferData = Tumblix::BonusLevelTransferData;

    // Authored.
    Core::LinkScene mainScene{"Scenes/Menu"};
    std::string transitionLink;
    Core::AudioManager::Clip music;
    Orvo::Ref<Level::Level> level;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void EndFadeOut() override;
    void LoadMainMenu(ScreenRoute route);

    GameMode Mode() const { return mode; }
    int LevelIndex() const { return levelIndex; }
    int CollectedGemsCount() const { return collectedGemsCount; }
    int FlyingGemsCount() const { return flyingGemsCount; }
    int UsedLastChancesCount() const { return usedLastChancesCount; }
    int SpentProjectilesCount() const { return spentProjectilesCount; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnHideLevelStart();
    void Gem_EventFlightStart();
    void Gem_EventFlightEnd();
    void Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback);
    void Level_Finish(Level::Level::FinishType finishType);
    void UiLevel_Pause();
    void OnHidePause();
    void BonusLevelCompletedPopup_OnBack();
    void SwitchToMenu(std::shared_ptr<Core::ITransfer> data, bool newTransitionInstance);
    void SetGameplayTimeScale() const;
    void SubscribeGems(bool value);

    int flyingGemsCount = 0;
    int usedLastChancesCount = 0;
    int collectedGemsCount = 0;
    std::unique_ptr<Core::Timer> timer;
    int spentProjectilesCount = 0;
    Orvo::Ref<Orvo::Behaviour> activeLeaveablePopup;
    std::shared_ptr<LevelTransferData> transferData;
    GameMode mode = GameMode::None;
    int levelIndex = 0;
    bool subscribed = false;
    bool gemsSubscribed = false;

    Level::Level::EventRunOutOfProjectiles::Action onRunOut{
        [this](Level::Level::AddedProjectilesCallback c) { Level_RunOutOfProjectiles(std::move(c)); }};
    Level::Level::EventFinish::Action onFinish{[this](Level::Level::FinishType t) { Level_Finish(t); }};
    Level::Objects::CannonBase::EventShotEnd::Action onShot{
        [this](Level::Objects::ICannonProjectile*, Level::Objects::CannonBase::Trajectory) {
            ++spentProjectilesCount;
        }};
    Orvo::Delegate<void()> onPause{[this] { UiLevel_Pause(); }};
    Orvo::Delegate<void(ScreenRoute)> onLoadMenu{[this](ScreenRoute r) { LoadMainMenu(r); }};
    Orvo::Delegate<void()> onBack{[this] { BonusLevelCompletedPopup_OnBack(); }};
    Orvo::Delegate<void()> onGemStart{[this] { Gem_EventFlightStart(); }};
    Orvo::Delegate<void()> onGemEnd{[this] { Gem_EventFlightEnd(); }};
};

} // namespace Tumblix
