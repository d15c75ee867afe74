#pragma once

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/ShownUnits.h"
#include "tests/game/runtime/RuntimeFixture.h"

#include <filesystem>

namespace Core::Testing {

// A runtime with a main camera, touch input on and an empty shown-units list.
struct UnitsFixture : RuntimeFixture {
    std::filesystem::path previousRoot = Orvo::Resources::contentRoot();
    Orvo::Camera* camera = nullptr;

    UnitsFixture() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        InputTouch::SetEnable(true);
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Orvo::Camera>();
        camera->nearClipPlane = 0.5f;
    }
    ~UnitsFixture() override { Orvo::Resources::SetContentRoot(previousRoot); }

    // A screen object with a canvas and its hit tester, inactive as screens wait to be shown.
    template <class U>
    U& MakeUnit(const char* name) {
        Orvo::SceneObject& object = engine.CreateObject(name);
        object.AddComponent<Orvo::UiCanvas>().renderMode = Orvo::UiRenderMode::Camera;
        object.AddComponent<Orvo::UiHitTester>();
        U& unit = object.AddComponent<U>();
        object.SetActive(false);
        return unit;
    }

    void PressBack() {
        input.PushKey(Orvo::KeyId::Escape, true);
        Step();
        input.PushKey(Orvo::KeyId::Escape, false);
        Step();
    }
};

} // namespace Core::Testing
