/*
 * Puts the shell into a known state for screen tests and lets them reach into a screen's object
 * tree by path. The constructor sets state that outlives the fixture, and the destructor puts the
 * menu hooks and the network reachability back, so a test may change either freely. The lookups
 * record a missing path as a failure but let the test run on.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/NetworkAvailability.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Modes/ModesInfo.h"
#include "game/shell/Screens/MenuScreens.h"
#include "tests/game/shell/ShellFixture.h"

#include <string>
#include <vector>

namespace Tumblix::Testing {

// The shell with a main camera, a 16:9 screen, the network up and the menu hooks recording what they are
// asked for.
struct ScreensFixture : ShellFixture {
    std::vector<std::string> infos;

    ScreensFixture() {
        Orvo::Screen::SetSize(1280, 720);
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
        Core::InputTouch::SetEnable(true);
        MenuScreenHooks::Current() = {};
        // The hook captures this fixture, so the destructor has to replace the hooks before infos
        // goes away.
        MenuScreenHooks::Current().showInfo = [this](const std::string& type) { infos.push_back(type); };
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Orvo::Camera>().nearClipPlane = 0.5f;
    }
    ~ScreensFixture() override {
        MenuScreenHooks::Current() = {};
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    template <class T>
    T* Find(Orvo::SceneObject& root, const std::string& path) {
        Orvo::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        // Only a missing path is recorded as a failure. An object that exists without a T gives
        // null silently, and then Click does nothing and Text returns "<missing>".
        return t ? t->GetComponent<T>() : nullptr;
    }
    Orvo::SceneObject* Object(Orvo::SceneObject& root, const std::string& path) {
        Orvo::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->sceneObject() : nullptr;
    }
    std::string Text(Orvo::SceneObject& root, const std::string& path) {
        Orvo::UiLabel* label = Find<Orvo::UiLabel>(root, path);
        return label ? label->text() : std::string("<missing>");
    }
    // Voices in the mix of the last frame whose clip's name holds `name`.
    int Voices(const std::string& name) {
        int n = 0;
        // The cast is unchecked: it relies on the fixture's audio running on the silent backend.
        for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
            n += v.clip && v.clip->Name().find(name) != std::string::npos;
        return n;
    }
    void Click(Orvo::SceneObject& root, const std::string& path) {
        if (Orvo::UiButton* button = Find<Orvo::UiButton>(root, path))
            button->onClick.Invoke();
    }
};

} // namespace Tumblix::Testing
