/*
 * Turns queued raw events into state that stays fixed for a frame. The Push calls only append;
 * BeginFrame clears the one-frame flags, hands events in order to the Apply functions, then
 * rebuilds the touch list from the contacts. A contact lasts from press to the frame after its
 * end, and is the working record behind a reported touch. An Apply function returns false to hold
 * an event back, and it must do so before changing anything the retry depends on.
 */
#include "engine/input/Input.h"

#include "engine/scene/Engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Orvo {

namespace {

// The contact source of the mouse's finger; device fingers never use it.
constexpr std::int64_t MouseSource = std::numeric_limits<std::int64_t>::min();

bool ValidButton(int button) {
    return button >= 0 && button < Input::MouseButtonCount;
}

} // namespace

std::string_view ToString(TouchStage phase) {
    switch (phase) {
    case TouchStage::Began:
        return "Began";
    case TouchStage::Moved:
        return "Moved";
    case TouchStage::Stationary:
        return "Stationary";
    case TouchStage::Ended:
        return "Ended";
    case TouchStage::Canceled:
        return "Canceled";
    }
    return "Unknown";
}

Input::Input() = default;

Input::~Input() {
    // `engine` is set only between AddedTo and RemovedFrom, so an Input that was never added, or
    // was already removed, skips this.
    if (engine)
        engine->RemoveFrameSystem(*this);
}

void Input::AddedTo(Engine& to) {
    engine = &to;
    // The input that was current is remembered so that RemovedFrom can put it back.
    previous = to.inputSystem;
    to.inputSystem = this;
}

void Input::RemovedFrom(Engine& from) {
    if (from.inputSystem == this)
        from.inputSystem = previous;
    engine = nullptr;
    previous = nullptr;
}

void Input::BeginFrame() {
    // Ended and cancelled contacts stay through one whole frame so that readers see their last
    // stage. Dropping them here also frees their finger ids and lets the same source press again.
    std::erase_if(contacts, [](const Contact& c) { return c.ended || c.canceled; });
    // This has to precede the queue: `previous` must hold last frame's final position for the
    // delta, and a lift is refused while `began` is still set.
    for (Contact& c : contacts) {
        c.previous = c.position;
        c.began = false;
    }
    std::fill(std::begin(mouseDown), std::end(mouseDown), false);
    std::fill(std::begin(mouseUp), std::end(mouseUp), false);
    keysDown.reset();
    keysUp.reset();

    std::size_t applied = 0;
    // The first refused event stops the loop, and everything behind it waits too, which keeps the
    // order. With a left press, its release and a key press queued together, this frame takes the
    // press and the next one takes the release and the key.
    while (applied < queue.size() && Apply(queue[applied]))
        ++applied;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));

    touches.clear();
    for (const Contact& c : contacts) {
        Touch t;
        t.fingerId = c.fingerId;
        t.position = c.position;
        t.deltaPosition = c.began ? Vector2() : c.position - c.previous;
        // `began` never coincides with the two end flags, because lifts and cancels are held back
        // while it is set. The end flags are tested before movement, so a finger that moves as it
        // lifts reports Ended and still carries its delta.
        if (c.canceled)
            t.phase = TouchStage::Canceled;
        else if (c.ended)
            t.phase = TouchStage::Ended;
        else if (c.began)
            t.phase = TouchStage::Began;
        else
            t.phase = c.position == c.previous ? TouchStage::Stationary : TouchStage::Moved;
        touches.push_back(t);
    }
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Index out of bounds.");
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && mouseUp[button];
}

bool Input::GetKey(KeyId key) const {
    auto i = static_cast<std::size_t>(key);
    // std::bitset::test throws on an index outside the set, so the bound is checked first and such
    // a key reads as up.
    return i < KeyCount && keysHeld.test(i);
}
bool Input::GetKeyDown(KeyId key) const {
    auto i = static_cast<std::size_t>(key);
    return i < KeyCount && keysDown.test(i);
}
bool Input::GetKeyUp(KeyId key) const {
    auto i = static_cast<std::size_t>(key);
    return i < KeyCount && keysUp.test(i);
}

bool Input::IsPointerOverUi(int pointerId) const {
    // Calling an empty std::function throws, hence the test before the call.
    return pointerOverUi && pointerOverUi(pointerId);
}

void Input::PushMouseButton(int button, bool pressed, Vector2 position) {
    RawEvent e(RawKind::MouseButton);
    e.button = button;
    e.pressed = pressed;
    e.position = position;
    queue.push_back(e);
}

void Input::PushMouseMotion(Vector2 position) {
    RawEvent e(RawKind::MouseMotion);
    e.position = position;
    queue.push_back(e);
}

void Input::PushTouch(std::int64_t finger, TouchEvent event, Vector2 position) {
    RawEvent e(RawKind::Touch);
    e.finger = finger;
    e.touchEvent = event;
    e.position = position;
    queue.push_back(e);
}

void Input::PushCancelTouches() {
    queue.push_back(RawEvent(RawKind::CancelTouches));
}

void Input::PushKey(KeyId key, bool pressed) {
    RawEvent e(RawKind::Key);
    e.key = key;
    e.pressed = pressed;
    queue.push_back(e);
}

bool Input::Apply(const RawEvent& e) {
    switch (e.kind) {
    case RawKind::MouseButton:
        return ApplyMouseButton(e);
    case RawKind::MouseMotion:
        mousePosition = e.position;
        // A released mouse contact stays listed until the next frame; requiring the held button
        // keeps later motion from shifting it. There may be no contact at all, for instance when
        // mouse touch was off at the press.
        if (mouseHeld[0] && !mouseTouchCanceled)
            if (Contact* c = FindContact(MouseSource))
                c->position = e.position;
        return true;
    case RawKind::Touch:
        return ApplyTouch(e.finger, e.touchEvent, e.position);
    case RawKind::CancelTouches:
        // All contacts are checked before one is changed, so a held-back cancel leaves nothing
        // half done.
        for (const Contact& c : contacts)
            if (c.began)
                return false; // a finger must be seen down before it is seen cancelled
        for (Contact& c : contacts)
            if (!c.ended && !c.canceled) {
                c.canceled = true;
                if (c.source == MouseSource)
                    mouseTouchCanceled = true;
            }
        // Later moves and lifts of these sources find no contact and change nothing, so they need
        // no entry any more.
        ignoredSources.clear();
        return true;
    case RawKind::Key:
        return ApplyKey(e);
    }
    return true;
}

bool Input::ApplyMouseButton(const RawEvent& e) {
    if (!ValidButton(e.button))
        return true;
    int b = e.button;
    if (mouseDown[b] || mouseUp[b])
        return false; // second change of the same button: next frame
    if (e.pressed == mouseHeld[b])
        return true;
    // The touch goes first: if it is refused, the button state is still untouched and the whole
    // event can be retried next frame.
    if (b == 0 && mouseTouchEnabled) {
        if (e.pressed) {
            mouseTouchCanceled = false;
            if (!ApplyTouch(MouseSource, TouchEvent::Down, e.position))
                return false;
        } else if (!mouseTouchCanceled) {
            // After a cancel this is skipped, as the finger was already reported Canceled; the
            // release then changes only the button state.
            if (!ApplyTouch(MouseSource, TouchEvent::Up, e.position))
                return false;
        }
    }
    mousePosition = e.position;
    mouseHeld[b] = e.pressed;
    (e.pressed ? mouseDown : mouseUp)[b] = true;
    return true;
}

bool Input::ApplyTouch(std::int64_t source, TouchEvent event, Vector2 position) {
    // A source left out at its press stays out until it lifts or is cancelled, even if the other
    // finger has gone by then. Removing the entry at that point lets its next press count.
    auto ignored = std::find(ignoredSources.begin(), ignoredSources.end(), source);
    if (ignored != ignoredSources.end()) {
        if (event == TouchEvent::Up || event == TouchEvent::Cancel)
            ignoredSources.erase(ignored);
        return true;
    }
    Contact* c = FindContact(source);
    switch (event) {
    case TouchEvent::Down:
        // The old contact must be dropped first, since FindContact expects at most one contact per
        // source.
        if (c && (c->ended || c->canceled))
            return false; // lifted and pressed again between two frames
        if (c) {
            c->position = position; // a repeated down is a move
            return true;
        }
        // Contacts that have ended do not count as down, so a new finger can begin in the same
        // frame another lifts.
        if (!multiTouchEnabled && std::any_of(contacts.begin(), contacts.end(),
                                              [](const Contact& k) { return !k.ended && !k.canceled; })) {
            ignoredSources.push_back(source);
            return true;
        }
        contacts.push_back(Contact{source, FreeFingerId(), position, position, true, false, false});
        return true;
    case TouchEvent::Move:
        if (c && !c->ended && !c->canceled)
            c->position = position;
        return true;
    case TouchEvent::Up:
    case TouchEvent::Cancel:
        if (!c || c->ended || c->canceled)
            return true;
        if (c->began)
            return false; // seen down for one frame first
        // A lift brings a final position that feeds the last delta; a cancel keeps the last known
        // one.
        if (event == TouchEvent::Up) {
            c->position = position;
            c->ended = true;
        } else {
            c->canceled = true;
        }
        return true;
    }
    return true;
}

bool Input::ApplyKey(const RawEvent& e) {
    auto i = static_cast<std::size_t>(e.key);
    if (i >= KeyCount || e.key == KeyId::None)
        return true;
    // One change per key and frame, so GetKeyDown and GetKeyUp are never both true for a key.
    if (keysDown.test(i) || keysUp.test(i))
        return false;
    if (keysHeld.test(i) == e.pressed)
        return true; // key repeat, or a release of a key never seen down
    keysHeld.set(i, e.pressed);
    (e.pressed ? keysDown : keysUp).set(i);
    return true;
}

// The pointer goes into a vector, so it is valid only until a contact is added or erased.
Input::Contact* Input::FindContact(std::int64_t source) {
    for (Contact& c : contacts)
        if (c.source == source)
            return &c;
    return nullptr;
}

// Contacts that ended this frame still hold their ids, so no two touches of a frame share one.
// With 0 and 2 in use the next finger gets 1. The loop ends because the contacts are finite.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(contacts.begin(), contacts.end(),
                         [id](const Contact& c) { return c.fingerId == id; }))
            return id;
}

} // namespace Orvo
