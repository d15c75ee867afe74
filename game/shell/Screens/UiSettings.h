#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "game/runtime/Ui/UiItem.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/OnceUnit.h"

#include <cstdint>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

enum class SettingsHideResult : std::int32_t { Close = 0 };

// The four switches of the settings screen. Each click writes its setting through the setting's owner
// (stored there) and sends one analytics event with the new value.
class UiSettingsModule : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiButton> soundButton;
    Orvo::Ref<Orvo::UiButton> musicButton;
    Orvo::Ref<Orvo::UiButton> vibrationButton;
    Orvo::Ref<Orvo::UiButton> notificationsButton;
    Orvo::Ref<Core::UiToggleItem> soundButtonItem;
    Orvo::Ref<Core::UiToggleItem> musicButtonItem;
    Orvo::Ref<Core::UiToggleItem> vibrationButtonItem;
    Orvo::Ref<Core::UiToggleItem> notificationsItem;

    void Refresh();

protected:
    void Awake() override;

private:
    void Wire(Orvo::Ref<Orvo::UiButton>& button, Orvo::Ref<Core::UiToggleItem>& item, void (*toggle)());
};

// Sound, music, vibration and notifications, the consent window where the region has one, and close.
class UiSettings : public OnceUnit<SettingsHideResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using HideResult = SettingsHideResult;
    static inline ResourceScenePiece<UiSettings> Protoform{"UiSettings"};

    Orvo::Ref<GemsLabel> gemsLabel;
    Orvo::Ref<Orvo::UiButton> closeButton;
    Orvo::Ref<Orvo::UiButton> termsAndPrivacyButton;

    void Show(Callback onHided) override;

protected:
    void OnCreated() override;
    void OnBackButtonClick() override { Hide(HideResult::Close); }

private:
    void OpenConsentWindow();
};

} // namespace Tumblix
