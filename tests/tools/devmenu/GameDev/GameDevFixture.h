#pragma once

#include "engine/physics/PhysicsRegistration.h"
#include "engine/platform/ApplicationQuit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiTextField.h"
#include "game/level/LevelTypes.h"
#include "game/play/PlayTypes.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "tests/game/shell/Popups/PopupsFixture.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/GameDev/GameDevBootstrap.h"
#include "tools/devmenu/GameDev/TumblixDevContent.h"

#include <memory>
#include <string>

namespace Tumblix::Testing {

// The shell's popups over a stopped level in a development build, with the game's developer page built into
// the menu and quitting recorded instead of done.
struct GameDevFixture : PopupsFixture {
    std::unique_ptr<GameDev::TumblixDevContent> page;
    int quitRequests = 0;

    GameDevFixture() {
        // Every type the shipped screens are made of, as the game registers them.
        Orvo::RegisterPhysicsTypes();
        Level::RegisterLevelTypes();
        RegisterPlayTypes();
        GameDev::RegisterGameDevTypes();
        Orvo::ApplicationQuit::SetHandler([this] { ++quitRequests; });
        Orvo::Time::SetTimeScale(1.0f);
        page = std::make_unique<GameDev::TumblixDevContent>();
        Modules::DevMenu::DevMenuManager::Initialize(*page);
    }
    ~GameDevFixture() override {
        Deliver();
        page.reset();
        TumblixDevContent::ShouldShowWinEffect = true;
        TumblixDevContent::AreModesUnlocked = false;
    }

    template <class V>
    V& View(const std::string& label) {
        for (const auto& w : page->Widgets)
            if (w->Label == label && w->InstantiatedWidget())
                if (V* view = w->InstantiatedWidget()->GetComponent<V>())
                    return *view;
        ADD_FAILURE() << "no view for " << label;
        throw std::runtime_error(label);
    }
    void Press(const std::string& label) {
        View<Modules::DevMenu::UIButtonWidget>(label).button->onClick.Invoke();
    }
    // A switch of the page moved by the user; its events are delivered.
    void Toggle(const std::string& label) {
        View<Modules::DevMenu::UITumblerWidget>(label).button->onClick.Invoke();
        Deliver();
    }
    void Type(const std::string& label, const std::string& text) {
        View<Modules::DevMenu::UIInputWidget>(label).inputField->onEndEdit.Invoke(text);
        Deliver();
    }
};

} // namespace Tumblix::Testing
