#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Orvo {

class CameraView;
class SceneObject;

// What a UI element hears about the pointer (touch 0, or the mouse).
struct UiPointerEvent {
    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // movement since the last frame
    Vector2 pressPosition; // where the press began
    // The camera of the canvas the press (or the current hit) is on; null for an overlay canvas.
    const CameraView* camera = nullptr;
    Ref<SceneObject> pressed;
    Ref<SceneObject> hovered;
    bool dragging = false;
};

// Pointer handlers: a component implements the ones it wants. An event goes to the nearest object, from
// the one hit up through its ancestors, with a component that handles it; every such component of that
// object hears it.
class IUiPointerDownHandler {
public:
    virtual ~IUiPointerDownHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent& e) = 0;
};
class IUiPointerUpHandler {
public:
    virtual ~IUiPointerUpHandler() = default;
    virtual void OnPointerUp(const UiPointerEvent& e) = 0;
};
class IUiPointerEnterHandler {
public:
    virtual ~IUiPointerEnterHandler() = default;
    virtual void OnPointerEnter(const UiPointerEvent& e) = 0;
};
class IUiPointerExitHandler {
public:
    virtual ~IUiPointerExitHandler() = default;
    virtual void OnPointerExit(const UiPointerEvent& e) = 0;
};
// A press and a release over the same element.
class IUiPointerClickHandler {
public:
    virtual ~IUiPointerClickHandler() = default;
    virtual void OnPointerClick(const UiPointerEvent& e) = 0;
};
// A press that moved past the drag threshold. Starting a drag on another element than the one pressed
// releases the press without a click (a scroll view dragged from one of its buttons).
class IUiDragHandler {
public:
    virtual ~IUiDragHandler() = default;
    virtual void OnBeginDrag(const UiPointerEvent& e) { (void)e; }
    virtual void OnDrag(const UiPointerEvent& e) = 0;
    virtual void OnEndDrag(const UiPointerEvent& e) { (void)e; }
};
// The focused element when focus moves away from it (a text field ends its edit).
class IUiDeselectHandler {
public:
    virtual ~IUiDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Orvo
