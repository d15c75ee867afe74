#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvo {
class UiLabel;
}

namespace Modules::UaMenu {

class TumblerModel;
class TumblerView;

// The menu's message box with a don't-show-again switch.
class Popup : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> text;
    Orvo::Ref<TumblerView> dontShowTumbler;
    std::shared_ptr<TumblerModel> tumblerModel;
    std::function<void(bool)> callback;

    void Show(const std::string& message, std::function<void(bool)> onClosed);
    // Hides the box, then tells the callback whether the user asked not to see the message again.
    void Hide();
    bool IsShown() const;
};

// Keeps the menu's main panel inside the screen's safe area.
class SafeArea : public Orvo::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    bool applied = false;
    float lastX = 0, lastY = 0, lastW = 0, lastH = 0, lastScreenW = 0, lastScreenH = 0;
};

} // namespace Modules::UaMenu
