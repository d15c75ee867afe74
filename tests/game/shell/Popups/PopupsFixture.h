/*
 * Gives popup tests a scene to open popups in and helpers to advance frames, press buttons and
 * read what is shown. Construction changes shared settings and subscribes to the menu event; the
 * destructor unsubscribes and sets both time scales again.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Ui/BlurManager.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Rules/LuckySpin.h"
#include "tests/game/shell/Advertising/AdvertisingFakes.h"

#include <string>
#include <vector>

namespace Tumblix::Testing {

// The shipped popup templates over a stopped level: a main camera, a null renderer for the blurred
// captures, touch input on, the fake advertising manager, and every menu request recorded.
struct PopupsFixture : AdvertisingShellFixture {
    // Owned by the renderer through the unique_ptr below; this is only a view of it. It must stay
    // declared first, since members are initialised in order.
    Orvo::NullRenderDevice* device = new Orvo::NullRenderDevice();
    Orvo::RenderSystem renderer{std::unique_ptr<Orvo::RenderDevice>(device)};
    std::vector<ScreenRoute> menuRequests;

    PopupsFixture() {
        renderer.AddTo(engine);
        Core::InputTouch::SetEnable(true);
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Orvo::Camera>().nearClipPlane = 0.5f;
        GameConfig::SetGuiTimeScale(1.0f);
        Orvo::Time::SetTimeScale(0.0f);
        EventLoadMenu::Subscribe(Orvo::Delegate<void(ScreenRoute)>(this, &PopupsFixture::OnLoadMenu));
        // Keeps the lucky spin out of the way unless a test lowers the level.
        SetLuckySpinMinLevel(1000);
    }
    ~PopupsFixture() override {
        EventLoadMenu::Unsubscribe(Orvo::Delegate<void(ScreenRoute)>(this, &PopupsFixture::OnLoadMenu));
        Orvo::Time::SetTimeScale(1.0f);
        GameConfig::SetGuiTimeScale(0.0f);
    }
    void OnLoadMenu(ScreenRoute route) { menuRequests.push_back(route); }

    void SetLuckySpinMinLevel(int minLevel) {
        firebase->remote[RemoteKeys::LuckySpin] =
            "{\"min_level\":" + std::to_string(minLevel) +
            ",\"spins_for_day\":3,\"rewards\":[{\"type\":\"Gems\",\"count\":10,\"weight\":1}]}";
        // The new text takes effect through this reload.
        LuckySpin::ReloadSettings();
    }

    // Unscaled seconds of frames.
    void Run(double seconds) {
        // Steps of 0.02 s, rounded up: 0.05 runs three frames. The small margin stops rounding in
        // the sum from adding an extra frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.02)
            Step(0.02);
        Deliver();
    }
    void PressBack() {
        // Press and release get a frame each, so a back press also moves time on.
        input.PushKey(Orvo::KeyId::Escape, true);
        Step();
        input.PushKey(Orvo::KeyId::Escape, false);
        Step();
    }
    template <class T>
    static void Press(const Orvo::Ref<T>& button) {
        // A failure here leaves only this helper; the calling test continues.
        ASSERT_TRUE(button.Get());
        button.Get()->Press();
    }
    static std::string Text(const Orvo::Ref<Orvo::UiLabel>& label) {
        return label.Get() ? label.Get()->text() : std::string("<none>");
    }
    template <class T>
    static bool Shown(const Orvo::Ref<T>& component) {
        return component.Get() && component.Get()->sceneObject().activeSelf();
    }
};

} // namespace Tumblix::Testing
