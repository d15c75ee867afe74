/*
 * Builds the menus' controls in code out of plain scene objects. Element makes a stretched
 * rectangle; Image and Text put a graphic on it, and the buttons, fields, dropdowns, sliders and
 * toggles are assembled from those and then wired to their parts. Size attaches the layout wishes
 * that the Row, Column and ToggleStrip layouts work with. The functions return references to
 * components owned by the scene, and the optional pointer arguments hand back inner labels.
 * Sliders get an extra gesture component that decides between sliding and scrolling.
 */
#include "tools/devmenu/Widgets/UiKit.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvents.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"

#include <cmath>

namespace Modules::UaMenu::UiKit {

using namespace Orvo;

SceneObject& Element(Transform& parent, const std::string& name) {
    SceneObject& o = parent.sceneObject().engine().CreateObject(name, &parent);
    UiRect& r = o.AddComponent<UiRect>();
    // Anchors at opposite corners with a zero size delta make the element exactly as large as its
    // parent. Callers wanting another shape change the anchors or offsets afterwards.
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    return o;
}

void Size(SceneObject& element, float width, float height, bool flexibleWidth) {
    // Reuses an existing layout element, so calling Size again replaces the earlier wishes instead
    // of adding a second component.
    UiLayoutElement* e = element.GetComponent<UiLayoutElement>();
    if (!e)
        e = &element.AddComponent<UiLayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    // Negative means no wish, as with the two preferred sizes, so the element claims no share of
    // spare width.
    e->flexibleWidth = flexibleWidth ? 1.0f : -1.0f;
}

SceneObject& Row(Transform& parent, const std::string& name, float height) {
    SceneObject& o = Element(parent, name);
    o.AddComponent<UiImage>().SetColor(RowColor);
    UiHorizontalLayout& h = o.AddComponent<UiHorizontalLayout>();
    h.padding = {14, 10, 6, 6};
    h.spacing = 10;
    h.childControlWidth = true;
    h.childControlHeight = true;
    h.childForceExpandHeight = true;
    h.childAlignment = UiAlignment::MiddleLeft;
    // Only the height is fixed; the width is left to the parent's layout.
    Size(o, -1, height);
    return o;
}

SceneObject& Column(Transform& parent, const std::string& name, float spacing) {
    SceneObject& o = Element(parent, name);
    UiVerticalLayout& v = o.AddComponent<UiVerticalLayout>();
    v.spacing = spacing;
    v.childControlWidth = true;
    v.childControlHeight = true;
    v.childForceExpandWidth = true;
    return o;
}

UiImage& Image(Transform& parent, const std::string& name, Color color) {
    UiImage& image = Element(parent, name).AddComponent<UiImage>();
    image.SetColor(color);
    return image;
}

UiLabel& Text(Transform& parent, const std::string& text, int fontSize, UiAlignment alignment) {
    UiLabel& label = Element(parent, "Text").AddComponent<UiLabel>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(TextColor);
    // Markup characters in captions and values are shown as they are.
    label.SetRichText(false);
    // Labels sit on top of the controls they describe; taking the pointer here would keep presses
    // from the button or field beneath.
    label.raycastTarget = false;
    return label;
}

UiButton& Button(Transform& parent, const std::string& text, float width, UiLabel** caption) {
    UiImage& face = Image(parent, "Button", ControlColor);
    SceneObject& o = face.sceneObject();
    Size(o, width, -1);
    UiButton& button = o.AddComponent<UiButton>();
    // The background image is the graphic the button works on, so the image and the button share
    // one object.
    button.targetGraphic = &face;
    UiLabel& label = Text(o.transform(), text, FontSize, UiAlignment::MiddleCenter);
    label.SetWrap(false);
    if (caption)
        *caption = &label;
    return button;
}

namespace {

// Takes the pointer for a slider in a scrolling menu: a tap sets the value where it lands, a sideways drag
// moves it, and an upward or downward drag scrolls the menu instead of grabbing the slider.
class SliderGesture : public Behaviour,
                      public IUiPointerDownHandler,
                      public IUiPointerClickHandler,
                      public IUiDragHandler {
public:
    // Set by Slider(). Each handler fetches it anew and does nothing if the slider is gone.
    Ref<UiSlider> slider;

    // The press alone changes nothing: it may be the start of a scroll.
    void OnPointerDown(const UiPointerEvent&) override {}
    // The slider never saw the press, so the finished tap is passed to it as one, which sets the
    // value at the pointer.
    void OnPointerClick(const UiPointerEvent& e) override {
        if (UiSlider* s = slider.Get())
            s->OnPointerDown(e);
    }
    void OnBeginDrag(const UiPointerEvent& e) override {
        // Measured from where the press began, and decided once for the whole drag. A move of (12,
        // 5) slides and (5, 12) scrolls; a tie such as (8, 8) scrolls too, as the comparison is
        // strict.
        const Vector2 moved = e.position - e.pressPosition;
        scroll = Ref<UiScrollView>();
        sliding = std::abs(moved.x) > std::abs(moved.y);
        if (sliding) {
            // The withheld press is delivered now, so the slider has had its press before the
            // first OnDrag reaches it.
            if (UiSlider* s = slider.Get())
                s->OnPointerDown(e);
            return;
        }
        // Climbs to the nearest enclosing scroll view and stops there, so in nested views the
        // inner one moves. With none above, scroll stays null and the drag has no effect.
        for (Transform* t = transform().parent(); t && !scroll.Get(); t = t->parent())
            scroll = t->sceneObject().GetComponent<UiScrollView>();
        if (UiScrollView* v = scroll.Get()) {
            // The scroll view also missed the press, so it gets press and drag start in their
            // usual order.
            v->OnPointerDown(e);
            v->OnBeginDrag(e);
        }
    }
    void OnDrag(const UiPointerEvent& e) override {
        if (sliding) {
            if (UiSlider* s = slider.Get())
                s->OnDrag(e);
        } else if (UiScrollView* v = scroll.Get()) {
            v->OnDrag(e);
        }
    }
    // Only the scroll view is told that the drag ended; the slider is sent presses and drags
    // alone. Both fields are then cleared so the next drag chooses afresh.
    void OnEndDrag(const UiPointerEvent& e) override {
        if (!sliding)
            if (UiScrollView* v = scroll.Get())
                v->OnEndDrag(e);
        sliding = false;
        scroll = Ref<UiScrollView>();
    }

private:
    Ref<UiScrollView> scroll;
    bool sliding = false;
};

} // namespace

UiSlider& Slider(Transform& parent, float width) {
    SceneObject& o = Element(parent, "Slider");
    Size(o, width, -1);
    UiImage& hit = o.AddComponent<UiImage>();
    // Fully transparent: it serves as the slider's target graphic without being seen.
    hit.SetColor({0, 0, 0, 0});
    hit.raycastTarget = false; // the gesture's cover below takes the pointer
    UiRect& track = Image(o.transform(), "Track", ControlColor).rectTransform();
    // The visible bar fills the middle fifth of the height, from 0.4 to 0.6, while the touch area
    // keeps the full height.
    track.SetAnchorMin({0, 0.4f});
    track.SetAnchorMax({1, 0.6f});
    track.GetComponent<UiImage>()->raycastTarget = false;
    UiImage& fill = Image(track.transform(), "Fill", AccentColor);
    fill.raycastTarget = false;
    UiImage& handle = Image(o.transform(), "Handle", TextColor);
    handle.raycastTarget = false;
    UiRect& handleRect = handle.rectTransform();
    // Both anchors are the same point, so the size delta is the handle's real size, 16 by 30,
    // whatever the slider's width.
    handleRect.SetAnchorMin({0, 0.5f});
    handleRect.SetAnchorMax({0, 0.5f});
    handleRect.SetSizeDelta({16, 30});
    UiSlider& slider = o.AddComponent<UiSlider>();
    slider.targetGraphic = &hit;
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handleRect;
    // The whole row height takes the pointer, through the gesture.
    UiImage& cover = Image(o.transform(), "Touch", {0, 0, 0, 0});
    UiRect& coverRect = cover.rectTransform();
    coverRect.SetAnchorMin({0, 0});
    coverRect.SetAnchorMax({1, 1});
    coverRect.SetSizeDelta({0, 0});
    // The gesture sits on the cover, a child of the slider's object, and calls the slider's
    // handlers itself. Putting it on the slider's own object would let the slider receive the same
    // events directly.
    cover.sceneObject().AddComponent<SliderGesture>().slider = &slider;
    return slider;
}

UiTextField& Field(Transform& parent, float width, UiLabel** placeholder) {
    UiImage& back = Image(parent, "Field", ControlColor);
    SceneObject& o = back.sceneObject();
    Size(o, width, -1);
    // The hint is two sizes smaller than the typed text, 20 against 22, and dimmer. Both labels
    // get the same left inset of 8, so the typed text starts where the hint did.
    UiLabel& hint = Text(o.transform(), "", FontSize - 2);
    hint.SetColor(DimTextColor);
    hint.rectTransform().SetOffsetMin({8, 0});
    UiLabel& text = Text(o.transform(), "", FontSize);
    text.rectTransform().SetOffsetMin({8, 0});
    // Keeps long input on one line instead of wrapping out of the row.
    text.SetWrap(false);
    UiTextField& field = o.AddComponent<UiTextField>();
    field.targetGraphic = &back;
    field.textComponent = &text;
    field.placeholder = &hint;
    if (placeholder)
        *placeholder = &hint;
    return field;
}

UiDropdown& Dropdown(Transform& parent, float width) {
    UiImage& back = Image(parent, "Dropdown", ControlColor);
    SceneObject& o = back.sceneObject();
    Size(o, width, -1);
    UiLabel& caption = Text(o.transform(), "", FontSize);
    caption.rectTransform().SetOffsetMin({10, 0});
    caption.SetWrap(false);
    UiDropdown& dropdown = o.AddComponent<UiDropdown>();
    dropdown.targetGraphic = &back;
    // The caption starts empty, and no options are added here; filling the list is up to the
    // caller.
    dropdown.captionText = &caption;
    dropdown.listColor = {0.2f, 0.22f, 0.28f, 1.0f};
    dropdown.itemTextColor = TextColor;
    return dropdown;
}

UiLabel& Caption(Transform& row, float width) {
    UiLabel& label = Text(row, "");
    // The width is a preferred size; being flexible, the caption also takes what the row has left,
    // which pushes the controls after it to the far end.
    Size(label.sceneObject(), width, -1, true);
    return label;
}

SceneObject& SeparatorRow(Transform& parent, UiLabel** caption) {
    SceneObject& row = Row(parent, "SeparatorWidget", 36);
    // Row always paints a background, so it is made transparent here while the row's layout and
    // padding stay in use.
    row.GetComponent<UiImage>()->SetColor({0, 0, 0, 0});
    UiLabel& text = Text(row.transform(), "", FontSize - 2, UiAlignment::MiddleCenter);
    text.SetColor(DimTextColor);
    Size(text.sceneObject(), 200, -1, true);
    if (caption)
        *caption = &text;
    return row;
}

UiToggleGroup& ToggleStrip(Transform& row, float width) {
    SceneObject& group = Element(row, "Toggles");
    UiHorizontalLayout& h = group.AddComponent<UiHorizontalLayout>();
    h.spacing = 8;
    h.childControlWidth = true;
    // Together with the forced expansion below, this gives each choice the strip's full height;
    // widths come from the choices' own Size.
    h.childControlHeight = true;
    h.childForceExpandHeight = true;
    // The width has to cover the gaps as well: three choices of 100 need 316, that is 300 plus two
    // gaps of 8.
    Size(group, width, -1);
    return group.AddComponent<UiToggleGroup>();
}

UiToggle& ChoiceToggle(Transform& parent, float width, int fontSize) {
    UiImage& box = Image(parent, "Toggle", ControlColor);
    Size(box.sceneObject(), width, -1);
    // The check fills the whole box, so a chosen toggle shows as a box in the accent colour.
    UiImage& check = Image(box.transform(), "On", AccentColor);
    check.raycastTarget = false;
    // The caption starts empty and is not handed back, so callers look it up under the returned
    // toggle. Joining a toggle group is likewise left to them.
    UiLabel& text = Text(box.transform(), "", fontSize, UiAlignment::MiddleCenter);
    text.SetWrap(false);
    UiToggle& toggle = box.sceneObject().AddComponent<UiToggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

} // namespace Modules::UaMenu::UiKit
