/*
 * Runs the message box and fits a panel to the screen's safe area. Show fills the box and stores
 * the callback; Hide closes it and passes on the switch's value. SafeArea checks the screen on
 * each update but moves its anchors only after a change.
 */
#include "tools/devmenu/UaMenu/Popup.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "tools/devmenu/UaMenu/Labels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

namespace Modules::UaMenu {

void Popup::Show(const std::string& message, std::function<void(bool)> onClosed) {
    if (Orvo::UiLabel* t = text.Get())
        t->SetText(message);
    callback = std::move(onClosed);
    // Model and view are bound on the first showing only; later ones reuse them.
    if (!tumblerModel) {
        tumblerModel = std::make_shared<TumblerModel>();
        tumblerModel->SetLabel(Labels::DontShowAgain);
        if (TumblerView* view = dontShowTumbler.Get()) {
            tumblerModel->widgetInstance = view;
            view->Init(tumblerModel.get());
        }
    }
    // Cleared for each showing, so an earlier answer does not carry over.
    tumblerModel->SetValue(false);
    sceneObject().SetActive(true);
}

void Popup::Hide() {
    sceneObject().SetActive(false);
    if (callback) {
        // Moved out before the call, so a callback that calls Show again can store a new one
        // without losing it.
        auto call = std::move(callback);
        callback = nullptr;
        call(tumblerModel && tumblerModel->Value());
    }
}

bool Popup::IsShown() const {
    return sceneObject().activeSelf();
}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::Update() {
    Apply();
}

void SafeArea::Apply() {
    Orvo::Rect area = Orvo::Screen::safeArea();
    float w = static_cast<float>(Orvo::Screen::width()), h = static_cast<float>(Orvo::Screen::height());
    if (applied && area.x == lastX && area.y == lastY && area.width == lastW && area.height == lastH &&
        w == lastScreenW && h == lastScreenH)
        return;
    Orvo::UiRect* panel = GetComponent<Orvo::UiRect>();
    // Leaves before anything is recorded, so the next update tries again.
    if (!panel || w <= 0 || h <= 0)
        return;
    applied = true;
    lastX = area.x, lastY = area.y, lastW = area.width, lastH = area.height, lastScreenW = w, lastScreenH = h;
    // Anchors are fractions of the parent: an area at x 100, 1800 wide, on a 2000 wide screen
    // gives 0.05 and 0.95.
    panel->SetAnchorMin({area.x / w, area.y / h});
    panel->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

} // namespace Modules::UaMenu
