/*
 * Toggles the debug overlay on a gesture and runs its drawing callbacks. Each Update records a
 * click, tests the gestures and flips needShowDebugGui once per gesture; OnGui then draws from a
 * snapshot of the callback list. Published lists are never altered: subscribing and unsubscribing
 * copy the current one and swap the copy in. The flags and the list are static and return to their
 * defaults on a process state reset.
 */
#include "framework/core/Utils/CustomGUI.h"

#include "engine/base/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/BuildInfo.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Modules::General {

namespace {
std::optional<bool> devicePlatform;
// Not restarted on a reset, so a token kept from before it does not match an entry added
// afterwards.
std::atomic<int> nextToken{1};
} // namespace

bool CustomGUI::needShowDebugGui = false;
bool CustomGUI::needShowDebugSwitch = false;
// Made at static initialisation, when the flags above are; all of it goes with the process state.
std::atomic<std::shared_ptr<const CustomGUI::List>> CustomGUI::onDebugGUI{[] {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        devicePlatform.reset();
        needShowDebugGui = false;
        needShowDebugSwitch = false;
        // An empty list, not a null pointer, because the readers dereference it without a check.
        onDebugGUI.store(std::make_shared<const List>());
    });
    return std::make_shared<const List>();
}()};

int CustomGUI::SubscribeOnDebugGUI(DrawCallback callback) {
    const int token = nextToken++;
    std::shared_ptr<const List> current = onDebugGUI.load();
    std::shared_ptr<const List> updated;
    // A failed exchange reloads `current`, so the next round copies the newest list and no other
    // thread's change is lost. The callback is copied, not moved, because the loop may need it
    // again.
    do {
        auto copy = std::make_shared<List>(*current);
        copy->push_back({token, callback});
        updated = std::move(copy);
    } while (!onDebugGUI.compare_exchange_weak(current, updated));
    return token;
}

// A token that is not in the list leaves the entries as they were. A pass already drawing from an
// older snapshot can still call the removed entry.
void CustomGUI::UnsubscribeOnDebugGUI(int token) {
    std::shared_ptr<const List> current = onDebugGUI.load();
    std::shared_ptr<const List> updated;
    do {
        auto copy = std::make_shared<List>(*current);
        std::erase_if(*copy, [&](const Entry& e) { return e.token == token; });
        updated = std::move(copy);
    } while (!onDebugGUI.compare_exchange_weak(current, updated));
}

bool CustomGUI::IsDevicePlatform() {
    if (!devicePlatform)
        devicePlatform = false; // neither an Android nor an iPhone build
    return *devicePlatform;
}

void CustomGUI::SetDevicePlatform(bool isDevice) {
    devicePlatform = isDevice;
}

void CustomGUI::OnCreated() {
    SingletonBehaviour<CustomGUI>::OnCreated();
    if (!BuildInfo::IsDebugBuild()) {
        SetEnabled(false);
        Orvo::Destroy(*this);
        return;
    }
    // A clicksCount of zero or less leaves the list empty, which switches the click gesture off.
    clickTimes.assign(static_cast<size_t>(std::max(clicksCount, 0)), 0.0f);
    ResetClicks();
}

void CustomGUI::ResetClicks() {
    // The lowest float makes `now - time` enormous, so an unused slot fails the window test. Zero
    // would look like a recent click during the first seconds after start-up.
    std::fill(clickTimes.begin(), clickTimes.end(), std::numeric_limits<float>::lowest());
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() const {
    Orvo::Input* input = sceneObject().engine().input();
    return IsDevicePlatform() && input && input->TouchCount() == 4;
}

bool CustomGUI::IsRightMouseButtonSwitchAvailable() const {
    Orvo::Input* input = sceneObject().engine().input();
    return !IsDevicePlatform() && input && input->GetMouseButtonDown(1);
}

bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    // Needed because all_of is true for an empty range.
    if (clickTimes.empty())
        return false;
    const float now = Orvo::Time::realtimeSinceStartup();
    // With five slots and a 2 second window, clicks at 10.0, 10.4, 10.8, 11.2 and 11.6 pass at
    // 11.6, where the oldest is 1.6 seconds old. Had the last come at 12.1, the oldest would be
    // 2.1 and the test would fail.
    return std::all_of(clickTimes.begin(), clickTimes.end(),
                       [&](float time) { return now - time <= secondsForClicks; });
}

// The bounds are fractions of the screen size, with both edges included: on a width of 1000, a
// range of 0 to 0.25 accepts x from 0 to 250.
bool CustomGUI::IsClickInClicksRect(Orvo::Vector2 clickPosition) const {
    const float width = static_cast<float>(Orvo::Screen::width());
    const float height = static_cast<float>(Orvo::Screen::height());
    return clickPosition.x >= clicksRectMinRelativePosition.x * width &&
           clickPosition.x <= clicksRectMaxRelativePosition.x * width &&
           clickPosition.y >= clicksRectMinRelativePosition.y * height &&
           clickPosition.y <= clicksRectMaxRelativePosition.y * height;
}

void CustomGUI::CheckClicksCount() {
    Orvo::Input* input = sceneObject().engine().input();
    if (!input || clickTimes.empty())
        return;
    std::optional<Orvo::Vector2> click;
    if (IsDevicePlatform()) {
        if (input->TouchCount() > 0 && input->GetTouch(0).phase == Orvo::TouchStage::Began)
            click = input->GetTouch(0).position;
    } else if (input->GetMouseButtonDown(0)) {
        click = input->MousePosition();
    }
    if (click && IsClickInClicksRect(*click)) {
        clickTimes[static_cast<size_t>(clickTimesIndex)] = Orvo::Time::realtimeSinceStartup();
        // The list is a ring: with five slots, index 4 is followed by 0, so a new click overwrites
        // the oldest.
        clickTimesIndex = (clickTimesIndex + 1) % static_cast<int>(clickTimes.size());
    }
}

void CustomGUI::Update() {
    // Comes before the gesture test so that the click completing a series counts in the same
    // frame.
    CheckClicksCount();
    const bool gesture = IsSimultaneousTouchesSwitchAvailable() || IsRightMouseButtonSwitchAvailable() ||
                         IsMultipleClicksSwitchAvailable();
    // needShowDebugSwitch acts as a latch: a gesture held over many frames toggles once, and the
    // next toggle needs a frame without any gesture first. Clearing the clicks keeps the same
    // series from counting as a gesture for the rest of its window.
    if (gesture && !needShowDebugSwitch) {
        needShowDebugSwitch = true;
        needShowDebugGui = !needShowDebugGui;
        ResetClicks();
    } else if (!gesture) {
        needShowDebugSwitch = false;
    }
    if (needShowDebugGui && shouldStopTouches)
        if (Orvo::Input* input = sceneObject().engine().input())
            input->PushCancelTouches();
}

void CustomGUI::OnGui() {
    if (!needShowDebugGui)
        return;
    // Holding the snapshot lets a callback subscribe or unsubscribe during the loop; the change
    // shows from the next pass.
    std::shared_ptr<const List> callbacks = onDebugGUI.load();
    for (const Entry& entry : *callbacks)
        if (entry.callback)
            entry.callback();
}

} // namespace Modules::General
