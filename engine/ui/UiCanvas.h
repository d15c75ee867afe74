#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Orvo {

class Camera;
class CameraView;
class TypeRegistry;
class UiGraphic;
class UiLayoutElement;
class UiLayoutGroup;
class UiRect;
class UiSizeFitter;

enum class UiRenderMode { Overlay, Camera };
// ConstantPixelSize: one canvas unit is `scaleFactor` pixels. ScaleWithScreenSize: the canvas keeps the
// reference resolution's proportions, matching the width (0), the height (1) or a blend of the two.
enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI: everything below it with a UiGraphic is drawn, in hierarchy order (later on top).
// Overlay canvases lie over the whole screen in pixel space, after the 3D scene; camera canvases stand
// `planeDistance` in front of `worldCamera`, facing it and filling its view, and draw in that camera's pass
// (so 3D objects nearer the camera cover them). A camera canvas without a camera draws as an overlay.
// The canvas sizes its own UiRect to the screen divided by the scale factor. Its sorting layer and order
// (the Renderer's) put canvases in front of one another; overlay canvases are always in front of camera ones.
class UiCanvas final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    UiRenderMode renderMode = UiRenderMode::Overlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    UiScaleMode scaleMode = UiScaleMode::ScaleWithScreenSize;
    // The landscape screen the game is authored for.
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    // ConstantPixelSize only.
    float constantScaleFactor = 1.0f;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The camera the canvas is seen through; null when it draws as an overlay.
    const CameraView* eventCamera() const;
    bool isOverlay() const { return eventCamera() == nullptr; }
    UiRect& rectTransform() const;

    // Places and sizes the canvas for the current screen and camera (the UI system does it every frame).
    void UpdateGeometry();
    // Graphics to draw, in draw order (active in the hierarchy and enabled).
    std::vector<UiGraphic*> CollectGraphics() const;
    // What UiLayout::Rebuild does for the canvas's tree (its size fitters, children first, then its layout
    // groups, parents first), from the lists the canvas keeps until its tree changes. It runs only when
    // something it reads changed since its last run, or that run itself changed something.
    void RunLayout();
    // How many times RunLayout has laid the tree out.
    std::uint64_t layoutPasses() const { return passes; }
    // Appends this canvas's draw items; `order` numbers them when the caller sorts by it.
    void BuildItems(std::vector<RenderItem>& out, int* order);

    // Enabled root canvases (those with no canvas above them), in the order they were enabled.
    static std::vector<UiCanvas*> allCanvases();
    // Front to back as hits see them: overlays first (highest sorting first), then camera canvases
    // (highest sorting first, then nearest).
    static std::vector<UiCanvas*> SortedFrontToBack();

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsRoot() const;
    // Walks the tree again when it has changed since the last walk (UiTree::Version).
    void RefreshLists() const;

    // Everything below, active or not, in walk order; read through live checks of each element's state.
    mutable std::uint64_t listsVersion = 0;
    mutable std::vector<Ref<UiGraphic>> graphics;
    mutable std::vector<Ref<UiSizeFitter>> fitters; // children first
    mutable std::vector<Ref<UiLayoutGroup>> groups; // parents first
    mutable std::vector<Ref<UiLayoutElement>> elements;
    mutable std::vector<Ref<UiCanvas>> nested;

    // What the last layout ran from: the change counts, the canvases' scales, the fields of the fitters,
    // groups and layout elements (which game code sets directly) and where the groups' children stand.
    struct LayoutInputs {
        std::uint64_t counts[3] = {};
        std::vector<float> values;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs ReadLayoutInputs() const;
    bool laidOut = false;
    LayoutInputs laidOutFrom;
    std::uint64_t passes = 0;
};

} // namespace Orvo
