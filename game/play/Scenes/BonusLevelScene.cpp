/*
 * Runs one bonus round from the menu's record to the result popup. Init picks the level, builds it
 * and stops the clock under a start notice, and hiding that notice lets the player shoot. Gem
 * events feed two counters, one for gems collected and one for gems still in the air, and
 * finishing settles the second before the result is shown. The notice, the last chance and the
 * result open with the clock at zero, so the way back to play or to the menu restores the gameplay
 * time scale.
 */
#include "game/play/Scenes/BonusLevelScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"
#include "game/level/Objects/Gem.h"
#include "game/play/Scenes/LevelHud.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Modes/BonusLevelConfig.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"

namespace Tumblix {

void BonusLevelScene::SubscribeOwn(bool value) {
    if (value)
        BonusLevelCompletedPopup::EventBack::Subscribe(onBack);
    else
        BonusLevelCompletedPopup::EventBack::Unsubscribe(onBack);
}

void BonusLevelScene::OnDestroy() {
    SubscribeGems(false);
    PlayScene::OnDestroy();
}

// Level_Finish and OnDestroy both unsubscribe, so the flag turns a repeated call with the same
// value into a no-op.
void BonusLevelScene::SubscribeGems(bool value) {
    if (value == gemsSubscribed)
        return;
    gemsSubscribed = value;
    if (value) {
        Level::Objects::Gem::EventFlightStart::Subscribe(onGemStart);
        Level::Objects::Gem::EventFlightEnd::Subscribe(onGemEnd);
    } else {
        Level::Objects::Gem::EventFlightStart::Unsubscribe(onGemStart);
        Level::Objects::Gem::EventFlightEnd::Unsubscribe(onGemEnd);
    }
}

Orvo::Routine BonusLevelScene::Init(std::shared_ptr<Core::ITransfer> data) {
    co_await Core::Scene::Init(data);
    // A null or foreign record gives a null cast: the mode falls back to BonusBig and transferData
    // stays null, which later sends the result popup's back button to the lucky spin.
    auto* record = dynamic_cast<BonusLevelTransferData*>(data.get());
    transferData = record ? record->levelTransferData : nullptr;
    const GameMode bonusType = record ? record->bonusLevelType : GameMode::BonusBig;
    ShowHudAndPlayMusic();
    SubscribeGems(true);
    LevelsRepository::LevelsContainer::HeaderPtr header = BonusLevelConfig::GetBonusLevel(bonusType);
    Level::Level* l = level.Get();
    if (!header || !l) {
        Modules::General::CustomDebug::LogError("No enabled bonus level of mode " +
                                                std::to_string(static_cast<int>(bonusType)));
        co_return;
    }
    mode = header->mode;
    l->Init(Orvo::Camera::main());
    // The header's order counts from one and the level index from zero, so order 3 plays index 2.
    levelIndex = header->order - 1;
    l->Play(mode, levelIndex, false);
    LevelHud::StartAnimatedProjectilesAdding();
    co_await Orvo::AwaitFrameEnd{};
    // Time stands still while the notice fades in and out; its hide starts play. Frozen before the notice
    // is shown, so a notice that hides at once leaves play running.
    Orvo::Time::SetTimeScale(0.0f);
    if (UiBonusLevelStart* notice = UiBonusLevelStart::Protoform.Instance()) {
        Orvo::Ref<BonusLevelScene> self(this);
        notice->Show([self](std::any) {
            if (BonusLevelScene* scene = self.Get())
                scene->OnHideLevelStart();
        });
    } else {
        Modules::General::CustomDebug::LogError("The bonus level start notice is missing; playing at once");
        OnHideLevelStart();
    }
    GameAnalytics::SendMatchStartEvent(header->mode, levelIndex, header->projectilesCount);
    timer = std::make_unique<Core::Timer>(true, true);
    co_await Orvo::NextFrame{};
}

void BonusLevelScene::OnHideLevelStart() {
    Level::Level* l = level.Get();
    if (!l)
        return;
    // The HUD receives its shot count only now, inside the animated adding that Init opened;
    // shooting is allowed last, once the clock runs again.
    LevelHud::AddProjectiles(l->AllProjectiles());
    LevelHud::FinishAnimatedProjectilesAdding();
    SetGameplayTimeScale();
    l->AllowShoot();
}

// A gem counts as collected at take-off but is paid on landing, so flyingGemsCount is the number
// still owed to the player.
void BonusLevelScene::Gem_EventFlightStart() {
    ++collectedGemsCount;
    ++flyingGemsCount;
}

void BonusLevelScene::Gem_EventFlightEnd() {
    // A landing without a counted take-off pays nothing and cannot push the counter below zero.
    if (flyingGemsCount <= 0)
        return;
    --flyingGemsCount;
    Player::AddGems(1, GameAnalytics::GemsEarningSource::BonusLevel, mode, levelIndex);
}

// Each path answers the callback with the number of shots added, 0 meaning none. With a limit of
// 2, the third call finds 2 >= 2 and answers 0 without a popup.
void BonusLevelScene::Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback) {
    if (usedLastChancesCount >= BonusLevelConfig::LastChancesCount()) {
        callback(0);
        return;
    }
    Orvo::Time::SetTimeScale(0.0f);
    BonusLevelLastChancePopup* popup = BonusLevelLastChancePopup::Protoform.Instance();
    if (!popup) {
        SetGameplayTimeScale();
        callback(0);
        return;
    }
    // Recorded before Show, so that a popup hiding at once still ends with the pointer cleared.
    activeLeaveablePopup = popup;
    popup->Show([this, callback](bool watched) {
        activeLeaveablePopup = nullptr;
        if (!watched) {
            SetGameplayTimeScale();
            callback(0);
            return;
        }
        ++usedLastChancesCount;
        LevelHud::StartAnimatedProjectilesAdding();
        const int added = BonusLevelConfig::AddedProjectilesForLastChance();
        // The HUD rises by one per landed icon, while the level gets the whole number in one
        // answer at the end: for 3 shots, three single steps and then callback(3).
        LevelHud::ShowLastChanceAdding(
            added, [] { LevelHud::AddProjectiles(1); },
            [this, callback, added] {
                SetGameplayTimeScale();
                LevelHud::FinishAnimatedProjectilesAdding();
                callback(added);
            });
    });
}

void BonusLevelScene::Level_Finish(Level::Level::FinishType) {
    // Unsubscribing comes first so that gems paid here in one sum are not paid again on landing.
    // With 5 collected and 2 in flight, 3 were already paid and 2 are added now.
    SubscribeGems(false);
    if (flyingGemsCount > 0)
        Player::AddGems(flyingGemsCount, GameAnalytics::GemsEarningSource::BonusLevel, mode, levelIndex);
    flyingGemsCount = 0;
    if (timer)
        timer->Enable(false);
    Orvo::Time::SetTimeScale(0.0f);
    if (BonusLevelCompletedPopup* popup = BonusLevelCompletedPopup::Protoform.Instance()) {
        activeLeaveablePopup = popup;
        popup->Show(collectedGemsCount, nullptr);
    }
    Level::Level* l = level.Get();
    // A bonus round is reported as won whatever the finish type, with the time cut to whole
    // seconds (42.9 becomes 42).
    GameAnalytics::SendMatchFinishEvent(
        mode, levelIndex, true, l ? l->AllProjectiles() : 0, spentProjectilesCount,
        timer ? static_cast<float>(static_cast<int>(timer->Time)) : 0.0f, 0, false, collectedGemsCount);
}

void BonusLevelScene::UiLevel_Pause() {
    ShowPause([this](UiPause::HideResult) { OnHidePause(); }, false, std::string());
}

void BonusLevelScene::OnHidePause() {
    SetGameplayTimeScale();
    ResumeAfterPause();
}

void BonusLevelScene::BonusLevelCompletedPopup_OnBack() {
    if (!transferData) {
        LoadMainMenu(ScreenRoute::ToLuckySpin);
        return;
    }
    SwitchToMenu(transferData, true);
}

void BonusLevelScene::LoadMainMenu(ScreenRoute route) {
    SwitchToMenu(std::make_shared<LoadMainSceneScreen>(route), false);
}

void BonusLevelScene::SwitchToMenu(std::shared_ptr<Core::ITransfer> data, bool newTransitionInstance) {
    // Both ways out take the transition from a new instance.
    (void)newTransitionInstance;
    SetGameplayTimeScale();
    SwitchToMainScene(std::move(data));
}

void BonusLevelScene::RegisterFields(Orvo::TypeRegistry& registry) {
    RegisterSceneFields<BonusLevelScene>(registry, "BonusLevelScene");
}

} // namespace Tumblix
