/*
 * Turns the first touch, or the left mouse button in the mouse variant, into began, move and ended
 * events. While enabled, Step runs on the scheduler's frame event and passes the input to
 * ProcessTouch or MouseStep, which filter out positions over the UI. Both end in Update and End,
 * which share the isBegan flag and call the handlers at once rather than through the event queue.
 */
#include "game/runtime/Input/InputTouch.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"

#include "game/runtime/Scheduler/Scheduler.h"

#include <stdexcept>
#include <string>

namespace Core {

namespace {
// Anyone may subscribe, engine or not: cleared from static initialisation on.
const Orvo::ProcessState::Registration handlersReset = Orvo::ProcessState::OnReset([] {
    InputTouch::OnEnable.Clear();
    InputTouch::OnBegan.Clear();
    InputTouch::OnMove.Clear();
    InputTouch::OnEnded.Clear();
});
} // namespace

void InputTouch::Init(Orvo::Engine& engine) {
    if (Orvo::Input* input = engine.input())
        input->SetMultiTouchEnabled(false);
    SetEnable(true);
}

void InputTouch::SetEnable(bool value) {
    // Stands before the early return, so even a first call that changes nothing registers the
    // reset.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        Scheduler::EventUpdate.Remove(&InputTouch::Step);
        enable = false;
        isBegan = false;
        useMouse = false;
    });
    if (value == enable)
        return;
    // Stored before the handlers run, so one that reads Enable() or calls SetEnable again meets
    // the new value.
    enable = value;
    if (value)
        Scheduler::EventUpdate.Add(&InputTouch::Step);
    else
        Scheduler::EventUpdate.Remove(&InputTouch::Step);
    OnEnable.Invoke(value);
}

void InputTouch::Step() {
    // Stepped by the game scheduler's frame event: the touches are those of the scheduler's engine.
    Orvo::Engine* engine = Scheduler::HostEngine();
    const Orvo::Input* input = engine ? engine->input() : nullptr;
    if (!input)
        return;
    if (useMouse) {
        MouseStep(*input);
        return;
    }
    if (input->TouchCount() == 0)
        return;
    const Orvo::Touch& touch = input->GetTouch(0);
    bool hasEventSystem = input->HasPointerOverUiQuery();
    ProcessTouch(touch, hasEventSystem, hasEventSystem && input->IsPointerOverUi(touch.fingerId));
}

void InputTouch::ProcessTouch(const Orvo::Touch& touch, bool hasEventSystem, bool overUi) {
    switch (touch.phase) {
    case Orvo::TouchStage::Began:
        // The UI's own hit test at the touch position: the same answer the event system gives here.
        if (!(hasEventSystem && overUi))
            Update(touch.position);
        return;
    case Orvo::TouchStage::Moved:
    case Orvo::TouchStage::Stationary:
        // A finger that went down on the UI and slides off it begins its gesture here, with
        // OnBegan at the first position outside.
        if (!overUi)
            Update(touch.position);
        return;
    case Orvo::TouchStage::Ended:
        End(!overUi, touch.position);
        return;
    case Orvo::TouchStage::Canceled:
        End(false, touch.position);
        return;
    }
    // Each case above returns, so only a value outside the five phases gets here; one without a
    // name is reported by its number.
    std::string_view name = Orvo::ToString(touch.phase);
    throw std::invalid_argument("Invalid touch phase: " + (name == "Unknown"
                                                               ? std::to_string(static_cast<int>(touch.phase))
                                                               : std::string(name)));
}

void InputTouch::MouseStep(const Orvo::Input& input) {
    bool overUi = input.HasPointerOverUiQuery() && input.IsPointerOverUi(Orvo::Input::MousePointerId);
    Orvo::Vector2 position = input.MousePosition();
    // The press is handled before the release, so a click that goes down and up within one frame
    // off the UI gives OnBegan, then OnEnded.
    if (!overUi && (input.GetMouseButtonDown(leftMouseButton) || input.GetMouseButton(leftMouseButton)))
        Update(position);
    if (input.GetMouseButtonUp(leftMouseButton))
        End(!overUi, position);
}

void InputTouch::Update(Orvo::Vector2 position) {
    // The flag, not the touch phase, picks the event: positions a, b, c in turn give OnBegan(a),
    // OnMove(b), OnMove(c).
    if (!isBegan) {
        isBegan = true;
        OnBegan.Invoke(position);
    } else {
        OnMove.Invoke(position);
    }
}

void InputTouch::End(bool success, Orvo::Vector2 position) {
    // A touch that stayed on the UI never began, so lifting it raises nothing.
    if (!isBegan)
        return;
    isBegan = false;
    OnEnded.Invoke(success, position);
}

} // namespace Core
