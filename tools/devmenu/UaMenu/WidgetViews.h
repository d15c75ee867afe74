/*
 * Declares the views behind the menu's widget rows. Each view holds references to the UI objects
 * of its row and overrides Init, which receives the model the row stands for. Views whose later
 * calls need the model, such as the input, radio, vector, colour and group views, also keep a
 * plain pointer to it. The colour and transform views have a folded and an unfolded height and
 * switch through SetEditorState. The template functions registered at the end are what build these
 * views.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvents.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/Widgets/HsvColorPicker.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvo {
class SceneObject;
class UiButton;
class UiDropdown;
class UiImage;
class UiSlider;
class UiTextField;
class UiToggle;
class UiToggleGroup;
} // namespace Orvo

namespace Modules::UaMenu {

class ButtonView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiLabel> buttonText;
    Orvo::Ref<Orvo::UiButton> button;
    void Init(WidgetModel* model) override;
};

class DoubleButtonView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiLabel> buttonText, secondaryButtonText;
    Orvo::Ref<Orvo::UiButton> button, secondaryButton;
    void Init(WidgetModel* model) override;
};

class DropdownView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiDropdown> dropdown;
    void Init(WidgetModel* model) override;
    // Keeps the control's selected index across the change.
    void SetOptions(const std::vector<std::string>& options);
};

// Serves the text, integer and float inputs.
class InputView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiTextField> inputField;
    Orvo::Ref<Orvo::UiLabel> placeholder;
    void Init(WidgetModel* model) override;
    // Takes the field's text into the model, as the end of an edit does.
    void EndEdit(const std::string& text);

private:
    // A plain pointer that owns nothing, kept because EndEdit receives just the text and still has
    // to reach the model. It is null until it has been set.
    WidgetModel* model = nullptr;
};

class RadioView : public WidgetView {
public:
    // Builds one choice under the given parent. It returns a reference, so it has no way to report
    // failure, and calling it while it is empty throws std::bad_function_call.
    std::function<Orvo::UiToggle&(Orvo::Transform& parent)> toggleProtoform;
    Orvo::Ref<Orvo::UiToggleGroup> toggleGroup;
    std::vector<Orvo::Ref<Orvo::UiToggle>> toggles;
    RadioModel* radioModel = nullptr;
    void Init(WidgetModel* model) override;
    void SetOptions(const std::vector<std::string>& options);
    void SetToggleOn(int index);

private:
    void OnToggleChanged();
};

class SeparatorView : public WidgetView {
public:
    void Init(WidgetModel* model) override;
};

class SliderView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiLabel> currentValue;
    Orvo::Ref<Orvo::UiSlider> slider;
    void Init(WidgetModel* model) override;
};

class SwitchView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiLabel> value;
    Orvo::Ref<Orvo::UiButton> leftButton, rightButton;
    void Init(WidgetModel* model) override;
};

class TumblerView : public WidgetView {
public:
    Orvo::Ref<Orvo::SceneObject> onIndicator, offIndicator;
    Orvo::Ref<Orvo::UiButton> button;
    void Init(WidgetModel* model) override;
    void SetState(bool state);
};

// Two or three float fields; dragging an axis caption sideways moves that component in steps.
template <class V, int N>
class VectorViewOf : public WidgetView {
public:
    // Public and per instance, so the drag feel of one row can be tuned without touching the
    // others.
    float dragMultiplier = 0.5f;
    float dragStep = 1.0f;
    Orvo::Ref<Orvo::UiTextField> fields[N];
    VectorModelOf<V>* widget = nullptr;
    // Indexed like fields: 0 for X, 1 for Y and, with three components, 2 for Z. Each axis has its
    // own slot, so dragging one caption leaves the others' amounts alone.
    float currentDrag[N] = {};

    void Init(WidgetModel* model) override;
    void SetFieldsValues(V vector);
    void DropToDefault();
    // Horizontal pointer movement along one axis's caption.
    void OnDrag(int axis, const Orvo::UiPointerEvent& e);
    void OnXDrag(const Orvo::UiPointerEvent& e) { OnDrag(0, e); }
    void OnYDrag(const Orvo::UiPointerEvent& e) { OnDrag(1, e); }

private:
    void CheckFields();
};

class Vector2View : public VectorViewOf<Orvo::Vector2, 2> {};
// The Z handler lives here and not in the template because index 2 exists only when N is 3; with
// two components it would run past fields and currentDrag.
class Vector3View : public VectorViewOf<Orvo::Vector3, 3> {
public:
    void OnZDrag(const Orvo::UiPointerEvent& e) { OnDrag(2, e); }
};

class ColorView : public WidgetView {
public:
    Orvo::Ref<HsvColorPicker> colorPicker;
    Orvo::Ref<Orvo::UiSlider> alphaSlider;
    Orvo::Ref<Orvo::SceneObject> colorEditorObject;
    Orvo::Ref<Orvo::UiImage> preview;
    // The folded height equals UiKit::RowHeight, so a closed editor lines up with plain rows;
    // unfolding adds 178 units (230 - 52). Change it together with RowHeight.
    float initialHeight = 52, expandedHeight = 230;
    ColorModel* model = nullptr;
    void Init(WidgetModel* model) override;
    void SetEditorState(bool state);
    void RevertColor();
};

class TransformView : public WidgetView {
public:
    Orvo::Ref<Vector3View> positionView, rotationView, scaleView;
    Orvo::Ref<Orvo::SceneObject> editorObject;
    float initialHeight = 52, expandedHeight = 230;
    // Shared ownership: the three part models live at least as long as this view holds them,
    // unlike the plain model pointers kept by other views.
    std::shared_ptr<Vector3Model> positionModel, rotationModel, scaleModel;
    void Init(WidgetModel* model) override;
    void SetEditorState(bool state);
    void SetPosition(Orvo::Vector3 v);
    void SetRotation(Orvo::Vector3 v);
    void SetScale(Orvo::Vector3 v);

private:
    bool expanded = false;
};

class WidgetGroupView : public WidgetView {
public:
    Orvo::Ref<Orvo::Transform> container;
    Orvo::Ref<Orvo::SceneObject> groupObject;
    WidgetGroupModel* groupModel = nullptr;
    void Init(WidgetModel* model) override;
    void SetActive(bool state);
};

// The shortest text that reads back to the same float.
std::string FloatText(float value);

// The templates of the general kinds, registered with WidgetsConfigStorage.
void RegisterGeneralWidgetTemplates();

} // namespace Modules::UaMenu
