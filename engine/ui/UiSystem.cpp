/*
 * Turns one pointer and typed text into UI events, and draws the overlay canvases. BeginFrame lays
 * out the canvases, routes the pointer, then hands queued text to the focused text field; Render
 * lays out again and submits one orthographic pass. RoutePointer keeps the hover chain and the
 * press, click and drag targets between frames, and Release ends a press by telling those targets
 * and clearing them. Targets are held as Ref and looked up at each use, and a null result is
 * skipped.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/input/PointerOverlay.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/backend/TextInputWatch.h"

#include <algorithm>

namespace Orvo {

namespace {

// One switch for the whole process, not per UiSystem. RoutePointer also compares it with its last
// value, so a flip under a resting pointer still causes a new hit test.
bool hitTesting = true;

// The first object from `start` up whose enabled components include a handler of type I.
template <class I>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o;
         o = o->transform().parent() ? &o->transform().parent()->sceneObject() : nullptr) {
        for (I* handler : o->GetComponents<I>()) {
            // A handler that is not a Behaviour has no enabled state and counts as enabled.
            auto* b = dynamic_cast<Behaviour*>(handler);
            if (!b || b->isActiveAndEnabled())
                return o;
        }
    }
    return nullptr;
}

// Every enabled handler of type I on the object, each behind the usual guard.
template <class I, class F>
void Execute(SceneObject* object, const char* what, F&& call) {
    // The target may have been deactivated since the press or hover was recorded; it then hears
    // nothing, not even the up or exit event.
    if (!object || !object->activeInHierarchy())
        return;
    for (I* handler : object->GetComponents<I>()) {
        auto* b = dynamic_cast<Behaviour*>(handler);
        if (b && !b->isActiveAndEnabled())
            continue;
        if (b)
            Engine::Guard(*b, what, [&] { call(*handler); });
        else
            call(*handler);
    }
}

// Walks the ancestors only, so a clip on the graphic's own object does not limit that graphic. An
// ancestor without a UiRect does not restrict the point.
bool InsideClips(const UiGraphic& g, Vector2 point, const CameraView* camera) {
    for (Transform* t = g.transform().parent(); t; t = t->parent()) {
        UiClip* clip = t->GetComponent<UiClip>();
        UiRect* r = t->GetComponent<UiRect>();
        if (clip && clip->enabled() && r && !r->ContainsScreenPoint(point, camera))
            return false;
    }
    return true;
}

std::vector<Ref<SceneObject>> ChainOf(SceneObject* top) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->sceneObject());
    return chain;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

} // namespace

UiSystem::UiSystem(RenderSystem& renderer, Input& input) : renderer(renderer), input(input) {
    input.SetPointerOverUiQuery([this](int pointerId) { return IsPointerOverUi(pointerId); });
    textFeed = std::make_unique<TextInputWatch>([this](const char* text) { PushText(text); });
}

UiSystem::~UiSystem() {
    input.SetPointerOverUiQuery(nullptr);
    // RemovedFrom sets engine to null, so a system already taken out is not removed twice.
    if (engine)
        engine->RemoveFrameSystem(*this);
}

void UiSystem::AddedTo(Engine& to) {
    engine = &to;
    // Remembers the UI system it displaces, so that RemovedFrom can hand the engine back to it.
    previous = to.uiSystem;
    to.uiSystem = this;
}

void UiSystem::RemovedFrom(Engine& from) {
    if (from.uiSystem == this)
        from.uiSystem = previous;
    engine = nullptr;
    previous = nullptr;
}

bool UiSystem::hitTestingEnabled() {
    return hitTesting;
}

void UiSystem::SetHitTestingEnabled(bool value) {
    hitTesting = value;
}

void UiSystem::UpdateLayout() {
    for (UiCanvas* canvas : UiCanvas::allCanvases()) {
        canvas->UpdateGeometry();
        canvas->RunLayout();
    }
}

std::vector<UiHit> UiSystem::RaycastAll(Vector2 point) const {
    std::vector<UiHit> hits;
    if (!hitTesting)
        return hits;
    for (UiCanvas* canvas : UiCanvas::SortedFrontToBack()) {
        UiHitTester* tester = canvas->GetComponent<UiHitTester>();
        if (!tester || !tester->isActiveAndEnabled())
            continue;
        const CameraView* camera = canvas->eventCamera();
        std::vector<UiGraphic*> graphics = canvas->CollectGraphics();
        // Walked backwards because later graphics lie on top, which puts the topmost hit first.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            UiGraphic* g = *it;
            if (!g->raycastTarget || !UiGroup::BlocksRaycastsAt(g->sceneObject()))
                continue;
            if (!g->rectTransform().ContainsScreenPoint(point, camera) || !InsideClips(*g, point, camera))
                continue;
            hits.push_back({g, canvas, camera});
        }
    }
    return hits;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    // A developer window counts as UI: the game must not act on a touch meant for it.
    if (PointerOverlay::WantsPointer())
        return true;
    if (pointerId == Input::MousePointerId)
        return !RaycastAll(input.MousePosition()).empty();
    // Tests the finger asked about, not the one RoutePointer follows. An id that no current touch
    // has gives false.
    for (const Touch& t : input.Touches())
        if (t.fingerId == pointerId)
            return !RaycastAll(t.position).empty();
    return false;
}

void UiSystem::SetSelected(SceneObject* object) {
    Ref<SceneObject> next(object);
    if (next == focus)
        return;
    // The focus changes before the old element hears of it. A text field clears the selection in
    // OnDeselect if it is still the selected one, so with the old value in place it would call
    // back in here and be sent OnDeselect twice.
    SceneObject* old = focus.Get();
    focus = next;
    Execute<IUiDeselectHandler>(old, "OnDeselect", [](IUiDeselectHandler& h) { h.OnDeselect(); });
}

void UiSystem::PushText(const std::string& utf8) {
    typed.push_back(utf8);
}

// Layout comes first so the hit tests use current rectangles. The pointer comes before the text so
// that a press that drops the focus, or a click that moves it, decides where this frame's
// characters go.
void UiSystem::BeginFrame() {
    UpdateLayout();
    RoutePointer();
    std::vector<std::string> text;
    // The queue is emptied even with nothing focused, so stray typing is dropped. Text pushed by a
    // handler during delivery waits for the next frame.
    text.swap(typed);
    if (SceneObject* f = focus.Get())
        for (UiTextField* field : f->GetComponents<UiTextField>())
            for (const std::string& t : text)
                field->AppendText(t);
}

// Sends up, then click, then end of drag. The press is null if another element took over the drag,
// and the up event then goes to nobody.
void UiSystem::Release(const UiPointerEvent& e, bool overSameTarget) {
    SceneObject* wasPressed = press.Get();
    Execute<IUiPointerUpHandler>(wasPressed, "OnPointerUp",
                                 [&](IUiPointerUpHandler& h) { h.OnPointerUp(e); });
    if (overSameTarget)
        Execute<IUiPointerClickHandler>(clickable.Get(), "OnPointerClick",
                                        [&](IUiPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging)
        Execute<IUiDragHandler>(dragTarget.Get(), "OnEndDrag", [&](IUiDragHandler& h) { h.OnEndDrag(e); });
    press = nullptr;
    clickable = nullptr;
    dragTarget = nullptr;
    dragging = false;
    pointerDown = false;
    pressCamera = nullptr;
}

void UiSystem::RoutePointer() {
    const Touch* touch = input.TouchCount() > 0 ? &input.GetTouch(0) : nullptr;
    Vector2 position = touch ? touch->position : input.MousePosition();
    // A pointer that is up and has not moved keeps what it was over: no hit test for it. Over a developer
    // window the game's UI hears nothing.
    const bool overDebugGui = PointerOverlay::WantsPointer();
    const bool still = !touch && !pointerDown && haveLastHit && position == lastPosition &&
                       hitTesting == lastHitTesting && overDebugGui == lastOverDebugGui &&
                       !input.GetMouseButtonDown(0) && !input.GetMouseButton(0) && !input.GetMouseButtonUp(0);
    SceneObject* top = nullptr;
    const CameraView* hitCamera = nullptr;
    if (still) {
        top = hover.Get();
        hitCamera = top ? lastHitCamera : nullptr;
    } else {
        std::vector<UiHit> hits = overDebugGui ? std::vector<UiHit>() : RaycastAll(position);
        top = hits.empty() ? nullptr : &hits.front().graphic->sceneObject();
        hitCamera = hits.empty() ? nullptr : hits.front().camera;
        haveLastHit = true;
        lastHitTesting = hitTesting;
        lastOverDebugGui = overDebugGui;
        lastHitCamera = hitCamera;
    }

    UiPointerEvent e;
    e.pointerId = touch ? touch->fingerId : Input::MousePointerId;
    e.position = position;
    e.delta = position - lastPosition;
    e.hovered = top;
    lastPosition = position;

    // Hover: the objects the pointer left hear the exit before the new ones hear the enter.
    std::vector<Ref<SceneObject>> chain = ChainOf(top);
    e.camera = hitCamera;
    for (const Ref<SceneObject>& o : hoverChain)
        if (!Contains(chain, o))
            Execute<IUiPointerExitHandler>(o.Get(), "OnPointerExit",
                                           [&](IUiPointerExitHandler& h) { h.OnPointerExit(e); });
    // Enters run from the outermost object inwards, exits from the innermost outwards. Moving from
    // button A to button B in one panel sends A an exit and B an enter; the panel is in both
    // chains and hears nothing.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!Contains(hoverChain, *it))
            Execute<IUiPointerEnterHandler>(it->Get(), "OnPointerEnter",
                                            [&](IUiPointerEnterHandler& h) { h.OnPointerEnter(e); });
    hoverChain = std::move(chain);
    hover = top;

    // Without a touch (the game may stop the mouse acting as a finger) the left button presses.
    bool began = touch ? touch->phase == TouchStage::Began : input.GetMouseButtonDown(0);
    bool ended = touch ? touch->phase == TouchStage::Ended : input.GetMouseButtonUp(0);
    // For the mouse, a press is canceled when the button is no longer held and no release was
    // seen. It ends without a click.
    bool canceled =
        touch ? touch->phase == TouchStage::Canceled : pointerDown && !ended && !input.GetMouseButton(0);

    if (pointerDown) {
        e.pressPosition = pressPosition;
        // Events of a press keep the camera it started under, even if the pointer is now over
        // another canvas.
        e.camera = pressCamera;
        e.pressed = press;
        // The threshold is inclusive: a press at (100, 100) moved to (106, 108) is exactly 10
        // pixels away and begins a drag.
        if (!dragging && dragTarget && !ended && !canceled &&
            Vector2::Distance(position, pressPosition) >= DragThreshold) {
            dragging = true;
            e.dragging = true;
            Execute<IUiDragHandler>(dragTarget.Get(), "OnBeginDrag",
                                    [&](IUiDragHandler& h) { h.OnBeginDrag(e); });
            // A drag taken over by another element releases the press without a click.
            if (press != dragTarget) {
                Execute<IUiPointerUpHandler>(press.Get(), "OnPointerUp",
                                             [&](IUiPointerUpHandler& h) { h.OnPointerUp(e); });
                press = nullptr;
            }
            // An element that handles both the drag and the click can still be clicked after
            // dragging.
            if (clickable != dragTarget)
                clickable = nullptr;
        }
        e.dragging = dragging;
        if (dragging && (e.delta.x != 0 || e.delta.y != 0))
            Execute<IUiDragHandler>(dragTarget.Get(), "OnDrag", [&](IUiDragHandler& h) { h.OnDrag(e); });
        if (ended || canceled) {
            // Compares click handlers, not the elements hit: pressing a button's label and
            // releasing over its icon both lead up to the button, so it is clicked.
            bool same = ended && clickable && FindHandler<IUiPointerClickHandler>(top) == clickable.Get();
            Release(e, same);
        }
    }

    if (began) {
        // Pressing the focused element or a descendant keeps the focus; pressing elsewhere drops
        // it before the new press is delivered.
        if (SceneObject* f = focus.Get()) {
            bool inside = false;
            for (Transform* t = top ? &top->transform() : nullptr; t && !inside; t = t->parent())
                inside = &t->sceneObject() == f;
            if (!inside)
                SetSelected(nullptr);
        }
        pointerDown = true;
        dragging = false;
        pressPosition = position;
        pressCamera = hitCamera;
        // Each role goes to the nearest object upwards that handles it, so they can differ: in a
        // scrolling list a row may take the press while the list takes the drag.
        press = FindHandler<IUiPointerDownHandler>(top);
        clickable = FindHandler<IUiPointerClickHandler>(top);
        dragTarget = FindHandler<IUiDragHandler>(top);
        // An element that hears the release but not the press still counts as pressed.
        if (!press)
            press = FindHandler<IUiPointerUpHandler>(top);
        e.pressPosition = position;
        e.camera = hitCamera;
        e.pressed = press;
        Execute<IUiPointerDownHandler>(press.Get(), "OnPointerDown",
                                       [&](IUiPointerDownHandler& h) { h.OnPointerDown(e); });
        if (ended) // pressed and released in one frame
            Release(e, clickable && FindHandler<IUiPointerClickHandler>(top) == clickable.Get());
    }
}

void UiSystem::Render() {
    UpdateLayout();
    // Headless without a journal nothing would see the draw lists.
    if (!renderer.TakesDraws())
        return;
    std::vector<UiCanvas*> canvases = UiCanvas::SortedFrontToBack();
    std::vector<RenderItem> items;
    // One counter is passed through the overlay canvases, back to front, instead of restarting for
    // each.
    int order = 0;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if ((*it)->isOverlay())
            (*it)->BuildItems(items, &order);
    if (items.empty())
        return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    CameraView view;
    view.label = "UI";
    view.orthographic = true;
    // One unit is one pixel. For a 1920 by 1080 screen the half height is 540 and the centre (960,
    // 540), so the view spans 0 to 1920 by 0 to 1080. Clearing only depth keeps the 3D scene
    // behind the UI.
    view.orthographicSize = h * 0.5f;
    view.nearClipPlane = 1.0f;
    view.farClipPlane = 20000.0f;
    view.clearFlags = CameraClear::Depth;
    view.SetAspect(h > 0 ? w / h : 1.0f);
    view.SetPose({w * 0.5f, h * 0.5f, -10000.0f}, Quaternion());
    renderer.RenderCamera(view, items);
}

} // namespace Orvo
