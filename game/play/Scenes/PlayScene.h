#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/play/Levels/Level.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/Timer.h"
#include "game/runtime/Scenes/Scene.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/ScreenRoute.h"

#include <functional>
#include <memory>
#include <string>

namespace Tumblix {

// What the scenes that play a level share: their authored links, the level's events they answer, the pause
// popup, the popup the back key closes, and the way back to the menu. `LevelScene` and `BonusLevelScene` say
// what each event means to them.
class PlayScene : public Core::Scene {
public:
    // Authored.
    Core::LinkScene mainScene{"Scenes/Menu"};
    std::string transitionLink;
    Core::AudioManager::Clip music;
    Orvo::Ref<Level::Level> level;

    virtual void LoadMainMenu(ScreenRoute route) = 0;
    void EndFadeOut() override;

    int SpentProjectilesCount() const { return spentProjectilesCount; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // The fields every playing scene authors, under the names its templates use.
    template <class T>
    static Orvo::ComponentTypeBuilder<T> RegisterSceneFields(Orvo::TypeRegistry& registry, std::string name);

    // The mode whose gameplay time scale play runs at.
    virtual GameMode PlayedMode() const = 0;
    // The scene's own events, beside the shared ones.
    virtual void SubscribeOwn(bool value) = 0;
    virtual void Level_Finish(Level::Level::FinishType finishType) = 0;
    virtual void Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback) = 0;
    virtual void UiLevel_Pause() = 0;
    // Every shot is spent unless the scene says otherwise.
    virtual void Cannon_EventShot(Level::Objects::ICannonProjectile* projectile);

    void SetGameplayTimeScale() const;
    void ShowHudAndPlayMusic();
    // Stops time and the stopwatch behind the pause popup.
    void ShowPause(UiPause::Callback onHided, bool showReplayButton, const std::string& levelName);
    // The pause popup went: the stopwatch runs again.
    void ResumeAfterPause();
    // To the menu scene through a new copy of the authored transition; a missing menu scene is logged and
    // play stays.
    void SwitchToMainScene(std::shared_ptr<Core::ITransfer> transferData);

    std::unique_ptr<Core::Timer> timer;
    int spentProjectilesCount = 0;
    Orvo::Ref<Orvo::Behaviour> activeLeaveablePopup;

private:
    bool subscribed = false;

    Level::Level::EventFinish::Action onFinish{[this](Level::Level::FinishType t) { Level_Finish(t); }};
    Level::Level::EventRunOutOfProjectiles::Action onRunOut{
        [this](Level::Level::AddedProjectilesCallback c) { Level_RunOutOfProjectiles(std::move(c)); }};
    Level::Objects::CannonBase::EventShotEnd::Action onShot{
        [this](Level::Objects::ICannonProjectile* p, Level::Objects::CannonBase::Trajectory) {
            Cannon_EventShot(p);
        }};
    Orvo::Delegate<void()> onPause{[this] { UiLevel_Pause(); }};
    Orvo::Delegate<void(ScreenRoute)> onLoadMenu{[this](ScreenRoute r) { LoadMainMenu(r); }};
};

template <class T>
Orvo::ComponentTypeBuilder<T> PlayScene::RegisterSceneFields(Orvo::TypeRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<PlayScene, T>);
    auto b = registry.Register<T>(std::move(name));
    b.Field("mainScene", &T::mainScene).Field("transitionLink", &T::transitionLink).Field("level", &T::level);
    Core::ClipField(b, "music", &T::music);
    return b;
}

} // namespace Tumblix
