#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo {

class Input;
class RenderSystem;
class SceneObject;
class UiCanvas;
class UiGraphic;
class TextInputWatch;

// One raycast target under a screen point.
struct UiHit {
    UiGraphic* graphic = nullptr;
    UiCanvas* canvas = nullptr;
    const CameraView* camera = nullptr; // null for an overlay canvas
};

// The UI's frame system. At BeginFrame (added after Input) it lays out the canvases and routes the pointer
// (touch 0, else the mouse and its left button) to the topmost element hit, and answers Input's "pointer over
// UI" question; at Render (added after the scene renderer) it draws the overlay canvases over the 3D scene.
// Camera canvases draw in their camera's pass. Main thread only.
class UiSystem : public IFrameSystem {
public:
    // Pixels a press must move before it becomes a drag.
    static constexpr float DragThreshold = 10.0f;

    UiSystem(RenderSystem& renderer, Input& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Added to an engine, it is the engine's `ui()`.
    void AddedTo(Engine& engine) override;
    void RemovedFrom(Engine& engine) override;

    // The global hit-test switch: off, the pointer reaches no UI element (screens turn it off while they
    // animate). Hover ends at once; a press in progress is released without a click.
    static bool hitTestingEnabled();
    static void SetHitTestingEnabled(bool value);

    void BeginFrame() override;
    void Render() override;

    // Sizes the canvases and runs their layouts now.
    void UpdateLayout();
    // Raycast targets under the point, the topmost first.
    std::vector<UiHit> RaycastAll(Vector2 screenPoint) const;
    // Also true over a window of the debug GUI (which then keeps the pointer from the game's UI too).
    bool IsPointerOverUi(int pointerId) const;

    // The focused element (a text field being edited); null for none.
    SceneObject* selected() const { return focus.Get(); }
    void SetSelected(SceneObject* object);
    // Text typed this frame, for the focused text field (the window feeds it; tests push it).
    void PushText(const std::string& utf8);

    // The element under the pointer now, and the one pressed.
    SceneObject* hovered() const { return hover.Get(); }
    SceneObject* pressed() const { return press.Get(); }

private:
    void RoutePointer();
    void Release(const UiPointerEvent& e, bool overSameTarget);

    RenderSystem& renderer;
    Input& input;
    Engine* engine = nullptr;
    UiSystem* previous = nullptr;

    Ref<SceneObject> hover;
    std::vector<Ref<SceneObject>> hoverChain;
    Ref<SceneObject> press;      // heard the pointer-down
    Ref<SceneObject> clickable;  // would hear the click
    Ref<SceneObject> dragTarget; // would hear the drag
    Ref<SceneObject> focus;
    const CameraView* pressCamera = nullptr;
    bool pointerDown = false;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool lastOverUi = false;
    // The last hit test, kept while the pointer stays up and still.
    bool haveLastHit = false;
    bool lastHitTesting = true;
    bool lastOverDebugGui = false;
    const CameraView* lastHitCamera = nullptr;
    std::vector<std::string> typed;
    std::unique_ptr<TextInputWatch> textFeed;
};

} // namespace Orvo
