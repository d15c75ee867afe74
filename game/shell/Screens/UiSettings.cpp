/*
 * Turns clicks on the settings screen into changes of sound, music, vibration and notification
 * settings, and paints the switches from what the settings' owners report. UiSettingsModule::Awake
 * ties its buttons to the free toggle functions; a click runs one and then Refresh, which reads
 * the four values back, so the module holds no copy that could drift. UiSettings is the screen
 * around it: it closes itself, opens the consent window through the menu hooks and refreshes the
 * module on Show.
 */
#include "game/shell/Screens/UiSettings.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Screens/MenuScreens.h"

namespace Tumblix {

namespace {

void ToggleSound() {
    Core::AudioManager* audio = Core::AudioManager::Instance();
    if (!audio)
        return;
    // The getter is asked again after the set, so the event carries the value the manager now
    // holds.
    audio->SetSoundEnable(!audio->IsSoundEnable());
    GameAnalytics::SoundButtonClick(audio->IsSoundEnable());
}

void ToggleMusic() {
    Core::AudioManager* audio = Core::AudioManager::Instance();
    if (!audio)
        return;
    audio->SetMusicEnable(!audio->IsMusicEnable());
    GameAnalytics::MusicButtonClick(audio->IsMusicEnable());
}

void ToggleVibration() {
    using Modules::General::NxVibrationManager;
    NxVibrationManager::SetIsVibrationEnabled(!NxVibrationManager::IsVibrationEnabled());
    GameAnalytics::VibrationButtonClick(NxVibrationManager::IsVibrationEnabled());
}

void ToggleNotifications() {
    Notifications::SetEnabled(!Notifications::Enabled());
    GameAnalytics::NotificationsButtonClick(Notifications::Enabled());
}

void Apply(const Orvo::Ref<Core::UiToggleItem>& item, bool on) {
    if (Core::UiToggleItem* i = item.Get())
        i->SetState(on ? Core::ActivityState::Activated : Core::ActivityState::Deactivated);
}

} // namespace

void UiSettingsModule::Awake() {
    Wire(soundButton, soundButtonItem, ToggleSound);
    Wire(musicButton, musicButtonItem, ToggleMusic);
    Wire(vibrationButton, vibrationButtonItem, ToggleVibration);
    Wire(notificationsButton, notificationsItem, ToggleNotifications);
    // Comes after the wiring, because Wire may be what fills the item refs painted here.
    Refresh();
}

void UiSettingsModule::Wire(Orvo::Ref<Orvo::UiButton>& button, Orvo::Ref<Core::UiToggleItem>& item,
                            void (*toggle)()) {
    Orvo::UiButton* b = button.Get();
    if (!b)
        return;
    // The item refs aren't in the field table, so they are looked up on the button itself; item is
    // a reference so that the result lands in the module's field, where Refresh reads it.
    if (!item)
        item = b->GetComponent<Core::UiToggleItem>();
    Orvo::Ref<UiSettingsModule> self(this);
    // The toggle needs no module and runs first, so a click still changes the setting when the
    // module is gone.
    b->onClick.Add([self, toggle] {
        toggle();
        if (UiSettingsModule* module = self.Get())
            module->Refresh();
    });
}

void UiSettingsModule::Refresh() {
    // Without an audio manager the sound and music switches keep their last look, while the other
    // two are still updated.
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        Apply(soundButtonItem, audio->IsSoundEnable());
        Apply(musicButtonItem, audio->IsMusicEnable());
    }
    Apply(vibrationButtonItem, Modules::General::NxVibrationManager::IsVibrationEnabled());
    Apply(notificationsItem, Notifications::Enabled());
}

void UiSettings::OnCreated() {
    OnceUnit::OnCreated();
    Orvo::Ref<UiSettings> self(this);
    if (Orvo::UiButton* b = closeButton.Get())
        b->onClick.Add([self] {
            if (UiSettings* s = self.Get())
                s->Hide(HideResult::Close);
        });
    if (Orvo::UiButton* b = termsAndPrivacyButton.Get()) {
        const MenuScreenHooks& hooks = MenuScreenHooks::Current();
        // Decided once, when the screen is created; a missing hook counts as unavailable and hides
        // the button.
        b->sceneObject().SetActive(hooks.isCmpAvailableForUser && hooks.isCmpAvailableForUser());
        b->onClick.Add([self] {
            if (UiSettings* s = self.Get())
                s->OpenConsentWindow();
        });
    }
}

void UiSettings::Show(Callback onHided) {
    OnceUnit::Show(std::move(onHided));
    // The switches may have changed elsewhere since the screen was made.
    if (UiSettingsModule* module = GetComponentInChildren<UiSettingsModule>())
        module->Refresh();
    Showed();
}

void UiSettings::OpenConsentWindow() {
    if (MenuScreenHooks::RefuseWithoutInternet())
        return;
    const MenuScreenHooks& hooks = MenuScreenHooks::Current();
    if (!hooks.showCmpWindowFromSettings)
        return;
    // Turned off before the hook is called, so a hook that answers at once still leaves touch on.
    // The callback ignores its flag: either answer restores input.
    Core::InputTouch::SetEnable(false);
    hooks.showCmpWindowFromSettings([](bool) { Core::InputTouch::SetEnable(true); });
}

void UiSettingsModule::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<UiSettingsModule>("UiSettingsModule")
        .ORVO_FIELD(UiSettingsModule, soundButton)
        .ORVO_FIELD(UiSettingsModule, musicButton)
        .ORVO_FIELD(UiSettingsModule, vibrationButton)
        .ORVO_FIELD(UiSettingsModule, notificationsButton);
}

void UiSettings::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiSettings>("UiSettings");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiSettings, gemsLabel)
        .ORVO_FIELD(UiSettings, closeButton)
        .ORVO_FIELD(UiSettings, termsAndPrivacyButton);
}

} // namespace Tumblix
