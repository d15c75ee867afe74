#pragma once

#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/level/LevelTypes.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/PlayTypes.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/runtime/Units/UiUnit.h"
#include "tests/game/shell/ShellFixture.h"

#include <string>

namespace Tumblix::Testing {

// The shipped level screens over an empty level: a main camera looking at the play field as the level
// camera does, the UI laid out on a 1280x720 screen by a null renderer, touch input on.
struct HudFixture : ShellFixture {
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};
    Orvo::Camera* camera = nullptr;

    // The shipped HUD, made on first use.
    UiLevel& Hud() {
        UiLevel* hud = UiLevel::Protoform.Instance();
        EXPECT_NE(hud, nullptr) << "the shipped template \"UiLevel\"";
        return *hud;
    }

    HudFixture() {
        renderer.AddTo(engine);
        Orvo::RegisterPhysicsTypes();
        Level::RegisterLevelTypes();
        RegisterPlayTypes();
        Orvo::Screen::SetSize(1280, 720);
        engine.AddFrameSystem(ui);
        Core::InputTouch::SetEnable(true);
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 2.0f, -12.0f});
        camera = &cameraObject.AddComponent<Orvo::Camera>();
        camera->nearClipPlane = 0.5f;
    }
    ~HudFixture() override {
        UiLastChanceProjectilesAdding::Protoform.DestroyInstance();
        AutoaimTutorialUi::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Step();
        engine.RemoveFrameSystem(ui);
        Orvo::Time::SetTimeScale(1.0f);
    }

    // Frames of 1/50 s of real time up to `seconds`, then the global events raised meanwhile.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02)
            Step(0.02);
        Deliver();
    }
    static std::string Text(const Orvo::Ref<Orvo::UiLabel>& label) {
        return label.Get() ? label.Get()->text() : std::string("<none>");
    }
    template <class T>
    static bool Shown(const Orvo::Ref<T>& component) {
        return component.Get() && component.Get()->sceneObject().activeInHierarchy();
    }
    // Where a UI element stands on the screen, in pixels.
    static Orvo::Vector2 ScreenOf(const Orvo::Transform& element, const Orvo::UiCanvas& canvas) {
        return Orvo::UiRect::WorldToScreenPoint(canvas.eventCamera(), element.position());
    }
};

} // namespace Tumblix::Testing
