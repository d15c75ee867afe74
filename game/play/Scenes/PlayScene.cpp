/*
 * Carries what playing scenes do alike: it joins the level, cannon, pause and menu events on
 * waking, leaves them on destruction, and passes them to virtuals that the derived scene can
 * define. The popup noted in activeLeaveablePopup links pausing to leaving, since the end of a
 * fade-out closes whatever is still noted there.
 */
#include "game/play/Scenes/PlayScene.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"
#include "game/play/Scenes/LevelHud.h"
#include "game/runtime/Units/IClosable.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Ui/UiTransition.h"

namespace Tumblix {

void PlayScene::Awake() {
    subscribed = true;
    Level::Level::EventFinish::Subscribe(onFinish);
    Level::Level::EventRunOutOfProjectiles::Subscribe(onRunOut);
    Level::Objects::CannonBase::EventShotEnd::Subscribe(onShot);
    LevelHud::EventPause::Subscribe(onPause);
    EventLoadMenu::Subscribe(onLoadMenu);
    SubscribeOwn(true);
}

// The flag lets the unsubscribing run once for an Awake: a scene that never woke, or a second
// call, returns at once.
void PlayScene::OnDestroy() {
    if (!subscribed)
        return;
    subscribed = false;
    Level::Level::EventFinish::Unsubscribe(onFinish);
    Level::Level::EventRunOutOfProjectiles::Unsubscribe(onRunOut);
    Level::Objects::CannonBase::EventShotEnd::Unsubscribe(onShot);
    LevelHud::EventPause::Unsubscribe(onPause);
    EventLoadMenu::Unsubscribe(onLoadMenu);
    SubscribeOwn(false);
}

void PlayScene::Cannon_EventShot(Level::Objects::ICannonProjectile*) {
    ++spentProjectilesCount;
}

void PlayScene::SetGameplayTimeScale() const {
    Orvo::Time::SetTimeScale(GameConfig::GetGameplayTimeScale(PlayedMode()));
}

void PlayScene::ShowHudAndPlayMusic() {
    LevelHud::Show();
    if (Core::AudioManager* audio = Core::AudioManager::Instance(); audio && music)
        audio->PlayMusic(music, 1.0f, true);
}

void PlayScene::ShowPause(std::function<void(UiPause::HideResult)> onHided, bool showReplayButton,
                          const std::string& levelName) {
    UiPause* popup = UiPause::Protoform.Instance();
    // Without a popup this returns before time stops, so play is not frozen with nothing on screen
    // to resume it; onHided is then not called.
    if (!popup)
        return;
    activeLeaveablePopup = popup;
    popup->Show(std::move(onHided), showReplayButton, levelName);
    Orvo::Time::SetTimeScale(0.0f);
    if (timer)
        timer->Enable(false);
}

// The time scale stays at the 0 that ShowPause set; SetGameplayTimeScale is what puts the mode's
// value back.
void PlayScene::ResumeAfterPause() {
    activeLeaveablePopup = nullptr;
    if (timer)
        timer->Enable(true);
}

void PlayScene::EndFadeOut() {
    Core::Scene::EndFadeOut();
    // The cast gives null both for no popup and for one that cannot be closed, so one test covers
    // both.
    if (auto* closable = dynamic_cast<Core::IClosable*>(activeLeaveablePopup.Get()))
        closable->Close();
    activeLeaveablePopup = nullptr;
    LevelHud::Close();
}

void PlayScene::SwitchToMainScene(std::shared_ptr<Core::ITransfer> transferData) {
    if (!Orvo::Resources::Exists(mainScene.Path())) {
        Modules::General::CustomDebug::LogError("The menu scene '" + mainScene.Path() +
                                                "' is missing; staying");
        return;
    }
    // Stays empty if any step below fails, and the switch still goes ahead with it.
    Core::SceneTransitionHandle transition;
    // A new copy each time: a template's own object is not in the scene.
    if (!transitionLink.empty())
        if (auto source = Orvo::Template::Load(transitionLink))
            if (Orvo::SceneObject* copy = Orvo::Instantiate(*source, sceneObject().engine().activeScene()))
                if (auto* t = copy->GetComponent<UiTransition>())
                    transition = Core::SceneTransitionHandle(*t);
    SwitchScene(mainScene, std::move(transferData), transition);
}

} // namespace Tumblix
