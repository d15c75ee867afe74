#pragma once

#include "engine/input/KeyId.h"
#include "engine/math/Vector2.h"
#include "engine/scene/FrameSystem.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Orvo {

enum class TouchStage { Began, Moved, Stationary, Ended, Canceled };

std::string_view ToString(TouchStage phase);

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels from the bottom-left corner, y up
    Vector2 deltaPosition; // movement since the previous frame; zero in the frame it began
    TouchStage phase = TouchStage::Began;
};

// Touch, mouse and keyboard state of one frame. Raw events (the window's feeder, tests, scripted runs) queue
// up between frames and BeginFrame() turns them into the state every reader sees for the whole frame.
// A press and its release that arrive between the same two frames are spread over two frames, so every
// press is seen down in one frame and up in a later one. Added to the Engine as its first frame system
// after the window's (stage 1 of the frame). Main thread only.
class Input : public IFrameSystem {
public:
    // The pointer id of the mouse when asking whether it is over the UI; fingers use their finger id.
    static constexpr int MousePointerId = -1;
    static constexpr int MouseButtonCount = 3;

    enum class TouchEvent { Down, Move, Up, Cancel };

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Added to an engine, it is the engine's `input()`.
    void AddedTo(Engine& engine) override;
    void RemovedFrom(Engine& engine) override;

    // Frame boundary: drops what ended last frame and applies the events queued since.
    void BeginFrame() override;

    // Touches of this frame, oldest first. With mouse touch on (the default), the left mouse button is a
    // finger too: press begins it, a drag moves it, a still button keeps it stationary, release ends it.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Throws std::out_of_range outside [0, TouchCount()).
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches; }

    // Off: while a finger is down, further fingers are not reported at all.
    bool MultiTouchEnabled() const { return multiTouchEnabled; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled = value; }
    bool MouseTouchEnabled() const { return mouseTouchEnabled; }
    void SetMouseTouchEnabled(bool value) { mouseTouchEnabled = value; }

    // Mouse buttons: 0 left, 1 right, 2 middle. Other buttons read as up.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const; // went down this frame
    bool GetMouseButtonUp(int button) const;   // went up this frame
    Vector2 MousePosition() const { return mousePosition; }

    bool GetKey(KeyId key) const;     // held
    bool GetKeyDown(KeyId key) const; // went down this frame
    bool GetKeyUp(KeyId key) const;   // went up this frame
    bool AnyKey() const { return keysHeld.any(); }
    bool AnyKeyDown() const { return keysDown.any(); }

    // Whether a pointer is over a UI element, answered by the UI toolkit once it installs its query.
    // Without a query there is no UI and nothing is over it.
    using PointerOverUiQuery = std::function<bool(int pointerId)>;
    void SetPointerOverUiQuery(PointerOverUiQuery query) { pointerOverUi = std::move(query); }
    bool HasPointerOverUiQuery() const { return static_cast<bool>(pointerOverUi); }
    bool IsPointerOverUi(int pointerId = MousePointerId) const;

    // Raw events, applied at the next BeginFrame(). Positions are pixels from the bottom-left corner.
    // `finger` is the device's own id of a contact; reported finger ids are small numbers handed out
    // lowest free first.
    void PushMouseButton(int button, bool pressed, Vector2 position);
    void PushMouseMotion(Vector2 position);
    void PushTouch(std::int64_t finger, TouchEvent event, Vector2 position = {});
    // Cancels every contact (the window lost focus, the system took the screen).
    void PushCancelTouches();
    void PushKey(KeyId key, bool pressed);

private:
    enum class RawKind { MouseButton, MouseMotion, Touch, CancelTouches, Key };
    struct RawEvent {
        explicit RawEvent(RawKind kind) : kind(kind) {}
        RawKind kind;
        bool pressed = false;
        int button = 0;
        KeyId key = KeyId::None;
        std::int64_t finger = 0;
        TouchEvent touchEvent = TouchEvent::Move;
        Vector2 position;
    };
    struct Contact {
        std::int64_t source = 0;
        int fingerId = 0;
        Vector2 position;
        Vector2 previous;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    // False when the event must wait for the next frame.
    bool Apply(const RawEvent& e);
    bool ApplyMouseButton(const RawEvent& e);
    bool ApplyTouch(std::int64_t source, TouchEvent event, Vector2 position);
    bool ApplyKey(const RawEvent& e);
    Contact* FindContact(std::int64_t source);
    int FreeFingerId() const;

    std::vector<RawEvent> queue;
    std::vector<Contact> contacts;
    std::vector<std::int64_t> ignoredSources; // fingers left out while multi-touch is off
    std::vector<Touch> touches;

    bool multiTouchEnabled = true;
    bool mouseTouchEnabled = true;
    bool mouseTouchCanceled = false; // the mouse finger was cancelled; it stays out until the button is up

    bool mouseHeld[MouseButtonCount] = {};
    bool mouseDown[MouseButtonCount] = {};
    bool mouseUp[MouseButtonCount] = {};
    Vector2 mousePosition;

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyId::Count);
    std::bitset<KeyCount> keysHeld, keysDown, keysUp;

    PointerOverUiQuery pointerOverUi;

    Engine* engine = nullptr;
    Input* previous = nullptr;
};

} // namespace Orvo
