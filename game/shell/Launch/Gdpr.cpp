/*
 * Runs the launch from the first cover to the next scene. Init shows the cover, subscribes to the
 * end of the service start-up and then begins it. The handler of that event starts a routine that
 * waits for a running scene switch to end, and StartApplication then starts analytics and
 * notifications before LoadGame picks the scene. EndFadeOut takes the cover away, and the
 * subscribed flag tells OnDestroy whether the handler still has to be removed.
 */
#include "game/shell/Launch/Gdpr.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Levels/TutorialType.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Analytics/OrvoAnalytics.h"
#include "game/shell/Launch/GDPRScreen.h"
#include "game/shell/Launch/LaunchRequest.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "game/shell/Skins/Skins.h"

namespace Tumblix {

Orvo::Routine Gdpr::Init(std::shared_ptr<Core::ITransfer> data) {
    co_await Core::Scene::Init(std::move(data));
    if (GDPRScreen* screen = GDPRScreen::Protoform.Instance())
        screen->Show(nullptr);
    co_await Orvo::NextFrame{};
    Skins::InitLocalData();
    serviceInitialization.OnServicesInitialized.Add(
        Orvo::Delegate<void()>(this, &Gdpr::ServiceInitialization_OnServicesInitialized));
    // Set before Initialize, which can raise the event inside the call. Set after it, the flag
    // would overwrite the handler's false and claim a subscription that is gone.
    subscribed = true;
    serviceInitialization.Initialize();
}

void Gdpr::EndFadeOut() {
    if (GDPRScreen* screen = GDPRScreen::Protoform.Instance())
        screen->Hide({});
    GDPRScreen::Protoform.DestroyInstance();
}

void Gdpr::OnDestroy() {
    // True when the scene goes before the services are done; the delegate holds this object and
    // must not outlive it.
    if (subscribed)
        serviceInitialization.OnServicesInitialized.Remove(
            Orvo::Delegate<void()>(this, &Gdpr::ServiceInitialization_OnServicesInitialized));
}

void Gdpr::ServiceInitialization_OnServicesInitialized() {
    serviceInitialization.OnServicesInitialized.Remove(
        Orvo::Delegate<void()>(this, &Gdpr::ServiceInitialization_OnServicesInitialized));
    subscribed = false;
    StartRoutine(StartWhenSettled());
}

Orvo::Routine Gdpr::StartWhenSettled() {
    // The queue may finish inside Init, while the switch into this scene still runs; the next switch would
    // be refused then.
    while (Core::SwitcherScenes::IsSwitching())
        co_await Orvo::NextFrame{};
    StartApplication();
}

void Gdpr::StartApplication() {
    OrvoAnalytics::Initialize();
    GameAnalytics::Initialize();
    Notifications::Init(sceneObject().engine());
    // For the life of the process: the launch scene goes, adverts keep muting the game.
    static bool audioFollowsAdverts = false;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { audioFollowsAdverts = false; });
    // The handlers are not removed with the scene, so a second pass through it would add a second
    // pair without this flag.
    if (!audioFollowsAdverts) {
        audioFollowsAdverts = true;
        CustomAdvertisingManager::EventAdShow::Subscribe(
            [](CustomAdvertisingManager::AdType type) { MuteAudio(type, true); });
        CustomAdvertisingManager::EventAdHide::Subscribe(
            [](CustomAdvertisingManager::AdType type) { MuteAudio(type, false); });
    }
    LoadGame(true);
}

void Gdpr::MuteAudio(CustomAdvertisingManager::AdType type, bool enable) {
    // A banner shows beside the running game, so it leaves the sound alone; the other advert types
    // mute it until they hide.
    if (type == CustomAdvertisingManager::AdType::Banner)
        return;
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->SetMute(enable);
}

void Gdpr::LoadGame(bool ShouldShowLogo) {
    // A requested level goes ahead of the tutorial check. It is copied and then cleared, so a
    // later call takes the normal route.
    if (LaunchRequest::level) {
        auto data = std::make_shared<LevelTransferData>(*LaunchRequest::level);
        LaunchRequest::level.reset();
        ShellScenes::Switch(level, std::move(data), ShellScenes::Transition(transitionLinkWhite));
        return;
    }
    if (TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial)) {
        ShellScenes::Switch(menu, std::make_shared<ApplicationLaunch>());
        return;
    }
    // Without the shooting tutorial the player goes straight to the Classic level at index 0,
    // skipping the menu.
    ShellScenes::Switch(level, std::make_shared<LevelTransferData>(GameMode::Classic, 0),
                        ShellScenes::Transition(ShouldShowLogo ? transitionLinkLogo : transitionLinkWhite));
}

void Gdpr::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Gdpr>("Gdpr")
        .ORVO_FIELD(Gdpr, menu)
        .ORVO_FIELD(Gdpr, level)
        .ORVO_FIELD(Gdpr, transitionLinkWhite)
        .ORVO_FIELD(Gdpr, transitionLinkLogo);
}

} // namespace Tumblix
