/*
 * Builds the rows of the general widget kinds and binds them to their models. A registered
 * template creates the controls, puts a view component on the row and fills the view's references;
 * Init then casts the model to the view's kind, copies its state into the controls and subscribes
 * to their events. Input flows from a control through its handler into a model setter, which in
 * turn refreshes the view and raises the callbacks. Handlers for value controls compare with the
 * model first, which keeps such a refresh from circling back as new input. Handlers hold raw
 * pointers to the model or view, so a bound model has to outlive its controls.
 */
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include "engine/base/Format.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"
#include "tools/devmenu/UaMenu/Labels.h"
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Modules::UaMenu {

using namespace Orvo;

namespace {}

// The shortest text that reads back to the same float.
std::string FloatText(float value) {
    // 32 bytes hold the shortest form of any float, sign and exponent included, so the error code
    // needs no check.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the returned end pointer sets the length. 0.1f
    // becomes "0.1".
    return std::string(text, result.ptr);
}

namespace {

// For display next to the slider and not read back. Text longer than the buffer is cut by
// snprintf, which still terminates it.
std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Accepts the text only as a whole number of characters used up: " +1.5" gives 1.5, while "1.5x",
// "1,5" and empty text give nullopt. The decimal point is a dot whatever the locale.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    // from_chars refuses a leading plus, so one is skipped by hand; a minus it reads itself.
    if (begin < end && *begin == '+')
        ++begin;
    auto [ptr, error] = std::from_chars(begin, end, value);
    // An empty or non-numeric text stops at begin, trailing characters stop before end, and a
    // value out of range sets the error code.
    if (error != std::errc() || ptr == begin || ptr != end)
        return std::nullopt;
    return value;
}

// Stricter than ParseFloat: leading spaces are not skipped, so " 5" gives nullopt. "+7" gives 7,
// "7.5" stops at the dot and is refused, and a number too large for int is refused as well.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin < end && *begin == '+')
        ++begin;
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr == begin || ptr != end)
        return std::nullopt;
    return value;
}

// Forwards drags on an element (an axis caption) to a handler.
class DragForwarder : public Behaviour, public IUiDragHandler {
public:
    // Assigned after the component is added; while it is empty, drags are ignored.
    std::function<void(const UiPointerEvent&)> onDrag;
    void OnDrag(const UiPointerEvent& e) override {
        if (onDrag)
            onDrag(e);
    }
};

// The template rows with an ordinary caption share this one call, so a change to the number alters
// them together.
UiLabel& RowLabel(Transform& row) {
    return UiKit::Caption(row, 200);
}

template <class V>
V& MakeView(SceneObject& root) {
    V& view = root.AddComponent<V>();
    return view;
}

} // namespace

// ---- button

void ButtonView::Init(WidgetModel* model) {
    // A null model or one of another kind gives null here, and the view stays as the template
    // built it, with no handlers attached. The other Init methods treat a wrong kind the same way.
    auto* m = dynamic_cast<ButtonModel*>(model);
    if (!m)
        return;
    SetLabel(m->Label());
    if (buttonText)
        buttonText->SetText(m->Button());
    if (button) {
        button->SetInteractable(m->Interactable());
        // The callback is looked up at click time, so one assigned or replaced after Init is still
        // used. The handler is added to the event, so a second Init on the same view would make
        // one click call it twice.
        button->onClick += [m] {
            if (m->onClick)
                m->onClick();
        };
    }
}

void DoubleButtonView::Init(WidgetModel* model) {
    auto* m = dynamic_cast<DoubleButtonModel*>(model);
    if (!m)
        return;
    if (buttonText)
        buttonText->SetText(m->MainButton());
    if (secondaryButtonText)
        secondaryButtonText->SetText(m->SecondaryButton());
    // The two buttons are checked separately; a view that has just one of them still works.
    if (button)
        button->onClick += [m] {
            if (m->onMainButtonClick)
                m->onMainButtonClick();
        };
    if (secondaryButton)
        secondaryButton->onClick += [m] {
            if (m->onSecondaryButtonClick)
                m->onSecondaryButtonClick();
        };
}

// ---- dropdown

void DropdownView::Init(WidgetModel* model) {
    auto* m = dynamic_cast<DropdownModel*>(model);
    if (!m || !dropdown)
        return;
    SetLabel(m->Label());
    // Options go in before the value so that the index has entries to point at. Subscribing comes
    // last, so filling the control cannot reach the model.
    SetOptions(m->Options());
    dropdown->SetValueWithoutNotify(m->Value());
    // Setting the model refreshes this dropdown; the comparison stops an event for an index the
    // model already holds.
    dropdown->onValueChanged += [m](int index) {
        if (index != m->Value())
            m->SetValue(index);
    };
}

// Replaces the list but keeps the selected index, not the selected text: with index 1 chosen,
// going from A, B, C to X, Y shows Y. The index is read before ClearOptions, which may disturb it,
// and put back silently.
void DropdownView::SetOptions(const std::vector<std::string>& options) {
    if (!dropdown)
        return;
    int selected = dropdown->value();
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(selected);
    // The index can be the same as before while the text behind it has changed, so the shown text
    // is refreshed explicitly.
    dropdown->RefreshShownValue();
}

// ---- inputs

void InputView::Init(WidgetModel* m) {
    model = m;
    UiTextField* field = inputField.Get();
    std::string hint, text;
    // The three input kinds are separate template instances without a common typed value, so the
    // kind is found by trying each cast. None derives from another, so the order of the tests does
    // not matter.
    if (auto* s = dynamic_cast<InputModel*>(m)) {
        SetLabel(s->Label());
        hint = s->Placeholder();
        text = s->Value();
        if (field)
            field->contentType = UiContentType::Standard;
    } else if (auto* i = dynamic_cast<IntInputModel*>(m)) {
        SetLabel(i->Label());
        hint = i->Placeholder();
        text = std::to_string(i->Value());
        if (field)
            field->contentType = UiContentType::IntegerNumber;
    } else if (auto* f = dynamic_cast<FloatInputModel*>(m)) {
        // No content type is set for floats: the InputWidget template already creates the field
        // with DecimalNumber.
        SetLabel(f->Label());
        hint = f->Placeholder();
        text = FloatText(f->Value());
    } else {
        // With no matching kind the pointer is cleared again, so the view does not keep a model it
        // cannot edit.
        model = nullptr;
        return;
    }
    if (placeholder)
        placeholder->SetText(hint);
    if (field) {
        field->SetTextWithoutNotify(text);
        // The value is handed over when editing ends, not at each keystroke, so half-typed numbers
        // do not reach the model.
        field->onEndEdit += [this](const std::string& t) { EndEdit(t); };
    }
}

// Turns the finished text into the model's type. Text that does not parse, such as "12a" for an
// integer, leaves the model's value as it was and raises no callback.
void InputView::EndEdit(const std::string& text) {
    if (auto* s = dynamic_cast<InputModel*>(model)) {
        if (text != s->Value())
            s->SetValue(text);
    } else if (auto* i = dynamic_cast<IntInputModel*>(model)) {
        if (std::optional<int> v = ParseInt(text); v && *v != i->Value())
            i->SetValue(*v);
    } else if (auto* f = dynamic_cast<FloatInputModel*>(model)) {
        // A tolerant comparison: retyping 0.1 as "0.10" counts as no change.
        if (std::optional<float> v = ParseFloat(text); v && !Approximately(*v, f->Value()))
            f->SetValue(*v);
    }
}

// ---- radio

void RadioView::Init(WidgetModel* model) {
    radioModel = dynamic_cast<RadioModel*>(model);
    if (!radioModel)
        return;
    SetLabel(radioModel->Label());
    // SetOptions creates the toggles that SetToggleOn needs; in the other order the index would be
    // out of range and ignored. The initial switch-on matches the model's value, so it does not
    // change it.
    SetOptions(radioModel->Options());
    SetToggleOn(radioModel->Value());
}

// Reuses the toggles already there, adds missing ones and drops the surplus from the end. With
// three toggles and two options, the first two get new texts and the third is removed.
void RadioView::SetOptions(const std::vector<std::string>& options) {
    UiToggleGroup* group = toggleGroup.Get();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (i >= toggles.size()) {
            // This return also skips the trimming loop below, which loses nothing: it is reached
            // only when there are more options than toggles.
            if (!toggleProtoform || !group)
                return;
            UiToggle& toggle = toggleProtoform(group->transform());
            // The toggle is switched off silently, joined to the group and only then given its
            // handler, so creating it cannot be taken for a choice by the user.
            toggle.SetIsOnWithoutNotify(false);
            toggle.SetGroup(group);
            group->Register(toggle);
            toggles.push_back(&toggle);
            toggle.onValueChanged += [this](bool) { OnToggleChanged(); };
        }
        if (UiToggle* t = toggles[i].Get())
            if (UiLabel* text = t->sceneObject().GetComponentInChildren<UiLabel>(true))
                text->SetText(options[i]);
    }
    while (toggles.size() > options.size()) {
        // The reference may be empty if the toggle is already gone. The entry is popped in either
        // case, or the loop would not end.
        if (UiToggle* t = toggles.back().Get()) {
            // The group has to let go of the toggle before its object is destroyed.
            if (group)
                group->Unregister(*t);
            Destroy(t->sceneObject());
            t->sceneObject().SetActive(false); // out of the layout at once
        }
        toggles.pop_back();
    }
}

// An index without a toggle, such as -1 or one equal to the number of toggles, changes nothing.
// The size is cast to int so that the comparison with the index stays signed.
void RadioView::SetToggleOn(int index) {
    if (index < 0 || index >= static_cast<int>(toggles.size()))
        return;
    UiToggle* t = toggles[index].Get();
    if (!t)
        return;
    t->SetIsOn(true);
    if (UiToggleGroup* group = toggleGroup.Get())
        group->NotifyToggleOn(*t, true);
}

// The event does not say which toggle changed, so the whole list is searched for one that is on at
// an index other than the model's. With 0 stored and toggle 2 switched on, SetValue(2) is called;
// once 2 is stored, toggle 0 going off finds nothing to change.
void RadioView::OnToggleChanged() {
    if (!radioModel)
        return;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        UiToggle* t = toggles[i].Get();
        if (t && t->isOn() && static_cast<int>(i) != radioModel->Value())
            radioModel->SetValue(static_cast<int>(i));
    }
}

void SeparatorView::Init(WidgetModel* model) {
    if (auto* m = dynamic_cast<SeparatorModel*>(model))
        SetLabel(m->Label());
}

// ---- slider

void SliderView::Init(WidgetModel* model) {
    auto* m = dynamic_cast<SliderModel*>(model);
    if (!m)
        return;
    SetLabel(m->Label());
    UiSlider* s = slider.Get();
    if (!s)
        return;
    // The range goes in before the value, so the value is placed within the model's range and not
    // the slider's earlier one. The handler is attached after all of this, so the setup cannot
    // write back to the model.
    s->SetMinValue(m->Min());
    s->SetMaxValue(m->Max());
    s->SetValueWithoutNotify(m->Value());
    s->SetWholeNumbers(m->WholeNumbers());
    // Read from the slider rather than the model, so the text agrees with what the control holds
    // after its range and whole-number setting are applied.
    if (currentValue)
        currentValue->SetText(TwoDecimals(s->value()));
    // The text is updated even when the model already has the value, because the change may have
    // come from the model's side. The comparison guards only the write to the model.
    s->onValueChanged += [this, m](float v) {
        if (currentValue)
            currentValue->SetText(TwoDecimals(v));
        if (!Approximately(v, m->Value()))
            m->SetValue(v);
    };
}

// ---- switch

void SwitchView::Init(WidgetModel* model) {
    auto* m = dynamic_cast<SwitchModel*>(model);
    if (!m)
        return;
    SetLabel(m->Label());
    const auto& options = m->Options();
    // An empty list or an index outside it leaves the text as the template made it.
    if (value && m->Value() >= 0 && m->Value() < static_cast<int>(options.size()))
        value->SetText(options[m->Value()]);
    // The buttons may ask for an index outside the list and rely on the model's SetValue to wrap
    // it. With three options, left from 0 asks for -1 and lands on 2; right from 2 asks for 3 and
    // lands on 0.
    if (leftButton)
        leftButton->onClick += [m] { m->SetValue(m->Value() - 1); };
    if (rightButton)
        rightButton->onClick += [m] { m->SetValue(m->Value() + 1); };
}

// ---- tumbler

void TumblerView::Init(WidgetModel* model) {
    auto* m = dynamic_cast<TumblerModel*>(model);
    if (!m)
        return;
    SetLabel(m->Label());
    SetState(m->Value());
    // The click changes only the model; the indicators follow when its setter updates the view.
    if (button)
        button->onClick += [m] { m->SetValue(!m->Value()); };
}

// The indicators get opposite states, so one shows while the other is hidden.
void TumblerView::SetState(bool state) {
    if (SceneObject* on = onIndicator.Get())
        on->SetActive(state);
    if (SceneObject* off = offIndicator.Get())
        off->SetActive(!state);
}

// ---- vectors

template <class V, int N>
void VectorViewOf<V, N>::Init(WidgetModel* model) {
    widget = dynamic_cast<VectorModelOf<V>*>(model);
    if (!widget)
        return;
    SetLabel(widget->Label());
    SetFieldsValues(widget->Value());
    // One handler serves every axis, since CheckFields reads the complete vector again.
    for (int i = 0; i < N; ++i)
        if (UiTextField* f = fields[i].Get())
            f->onEndEdit += [this](const std::string&) { CheckFields(); };
}

// Written silently and in the shortest exact form. With rounded text, finishing an edit of X would
// read Y back slightly changed and store that too.
template <class V, int N>
void VectorViewOf<V, N>::SetFieldsValues(V vector) {
    for (int i = 0; i < N; ++i)
        if (UiTextField* f = fields[i].Get())
            f->SetTextWithoutNotify(FloatText(vector[i]));
}

// All or nothing: the model changes only if every axis has a field with a valid number. With "1",
// an empty Y and "3" it returns at Y, and the old vector stays.
template <class V, int N>
void VectorViewOf<V, N>::CheckFields() {
    if (!widget)
        return;
    V parsed;
    for (int i = 0; i < N; ++i) {
        UiTextField* f = fields[i].Get();
        std::optional<float> v = f ? ParseFloat(f->text()) : std::nullopt;
        if (!v)
            return;
        parsed[i] = *v;
    }
    // Exact equality is enough here, as FloatText reads back to the same floats.
    if (!(parsed == widget->Value()))
        widget->SetValue(parsed);
}

template <class V, int N>
void VectorViewOf<V, N>::DropToDefault() {
    if (widget)
        widget->SetValue(widget->DefaultValue());
}

template <class V, int N>
void VectorViewOf<V, N>::OnDrag(int axis, const UiPointerEvent& e) {
    // A step of zero would divide by zero below, so zero and negative steps turn dragging off.
    if (!widget || axis < 0 || axis >= N || dragStep <= 0)
        return;
    // Each axis keeps its own remainder between events, so slow drags add up until they reach a
    // step.
    float& accumulator = currentDrag[axis];
    accumulator += e.delta.x * dragMultiplier;
    float steps = std::floor(std::fabs(accumulator) / dragStep);
    if (steps <= 0)
        return;
    V value = widget->Value();
    // Steps are counted on the absolute amount and the sign is put back here, so both directions
    // need the same distance for a step.
    value[axis] += (accumulator >= 0 ? 1.0f : -1.0f) * dragStep * steps;
    // Only whole steps were spent: the rest of the drag stays for the next event.
    accumulator = std::fmod(accumulator, dragStep);
    // The model is set last, when the accumulator is already reduced, so callbacks run by the
    // setter see a finished state.
    widget->SetValue(value);
}

// The member templates are defined in this source file, so other files can link only against the
// sizes instantiated here. A new size needs its own line.
template class VectorViewOf<Vector2, 2>;
template class VectorViewOf<Vector3, 3>;

// ---- colour

void ColorView::Init(WidgetModel* m) {
    model = dynamic_cast<ColorModel*>(m);
    if (!model)
        return;
    SetLabel(model->Label());
    HsvColorPicker* picker = colorPicker.Get();
    if (picker) {
        picker->ListenToSliders();
        picker->SetCurrentColor(model->Value());
        // Set after the initial colour, so that loading it is not reported as a change. This is a
        // plain assignment, so unlike the added handlers it is replaced by a second Init. The
        // comparison ends the round from model to picker and back.
        picker->onValueChanged = [this](Color c) {
            if (!(c == model->Value()))
                model->SetValue(c);
        };
    }
    if (UiSlider* alpha = alphaSlider.Get()) {
        alpha->SetValueWithoutNotify(model->Value().a);
        // Alpha has a slider outside the picker's own three. Its value is put into the picker, and
        // the event sent afterwards takes the full colour to the model through the handler above.
        alpha->onValueChanged += [this](float a) {
            HsvColorPicker* p = colorPicker.Get();
            if (p && a != p->CurrentColor().a) {
                p->SetAlpha(a);
                p->SendChangedEvent();
            }
        };
    }
    SetEditorState(!model->IsCollapsed());
}

void ColorView::SetEditorState(bool state) {
    if (SceneObject* editor = colorEditorObject.Get())
        editor->SetActive(state);
    // The height changes together with the editor's visibility; otherwise a folded widget would
    // keep the space of an open one.
    UiKit::Size(sceneObject(), -1, state ? expandedHeight : initialHeight);
}

// Goes through the model's setter, so a revert raises the same callbacks as a colour picked by
// hand.
void ColorView::RevertColor() {
    if (model)
        model->SetValue(model->DefaultColor());
}

// ---- transform

void TransformView::Init(WidgetModel* m) {
    auto* model = dynamic_cast<TransformModel*>(m);
    if (!model)
        return;
    SetLabel(model->Label());
    // Makes the model for one of the three vector rows. The values are set before onChange is
    // assigned and before a view is linked, so building it triggers no callback.
    auto make = [model](const char* caption, Vector3 value, Vector3 defaultValue, auto set, auto get) {
        auto sub = std::make_shared<Vector3Model>();
        sub->SetLabel(caption);
        sub->SetValue(value);
        sub->SetDefaultValue(defaultValue);
        // Passes an edit of the row on to the matching setter of the transform model. When the
        // value came from that model in the first place, the comparison finds it equal and the
        // exchange stops.
        sub->onChange = [model, set, get](Vector3 v) {
            if (!((model->*get)() == v))
                (model->*set)(v);
        };
        return sub;
    };
    positionModel = make(Labels::LocalPosition, model->LocalPosition(), {}, &TransformModel::SetLocalPosition,
                         &TransformModel::LocalPosition);
    rotationModel = make(Labels::LocalRotation, model->LocalRotation(), {}, &TransformModel::SetLocalRotation,
                         &TransformModel::LocalRotation);
    // Scale resets to 1 on every axis, unlike position and rotation, whose default is an
    // empty-initialised vector.
    scaleModel = make(Labels::LocalScale, model->LocalScale(), {1, 1, 1}, &TransformModel::SetLocalScale,
                      &TransformModel::LocalScale);
    std::pair<Vector3View*, Vector3Model*> parts[] = {{positionView.Get(), positionModel.get()},
                                                      {rotationView.Get(), rotationModel.get()},
                                                      {scaleView.Get(), scaleModel.get()}};
    for (auto [view, sub] : parts) {
        if (!view)
            continue;
        // These models are linked to their views by hand. Without a view of its own kind a model
        // only stores a new value, so neither the fields nor the onChange above would follow.
        sub->widgetInstance = view;
        view->Init(sub);
    }
    // The fold state lives in the view, as the transform model has no such flag; Init applies
    // whatever state the view holds.
    SetEditorState(expanded);
}

void TransformView::SetEditorState(bool state) {
    expanded = state;
    if (SceneObject* editor = editorObject.Get())
        editor->SetActive(state);
    UiKit::Size(sceneObject(), -1, state ? expandedHeight : initialHeight);
}
// Takes a value from outside into the row's model, which updates the fields. Before Init there is
// no such model and the call does nothing. Rotation and scale work alike.
void TransformView::SetPosition(Vector3 v) {
    if (positionModel)
        positionModel->SetValue(v);
}
void TransformView::SetRotation(Vector3 v) {
    if (rotationModel)
        rotationModel->SetValue(v);
}
void TransformView::SetScale(Vector3 v) {
    if (scaleModel)
        scaleModel->SetValue(v);
}

// ---- group

void WidgetGroupView::Init(WidgetModel* model) {
    groupModel = dynamic_cast<WidgetGroupModel*>(model);
    if (!groupModel)
        return;
    SetLabel(groupModel->Label());
    // The object is switched directly, not through SetActive. That would write to the model, whose
    // SetIsCollapsed has no equality check and would raise onChange just for showing the group.
    if (SceneObject* g = groupObject.Get())
        g->SetActive(!groupModel->IsCollapsed());
}

// Only tells the model, with the meaning reversed: active is not collapsed. The group object is
// not touched here.
void WidgetGroupView::SetActive(bool state) {
    if (groupModel)
        groupModel->SetIsCollapsed(!state);
}

// ---- templates

namespace {

// A vector row: caption, then per axis a draggable axis letter and a field, then a reset control.
template <class View, int N>
View* BuildVectorRow(Transform& parent, const char* name) {
    SceneObject& row = UiKit::Row(parent, name);
    View& view = row.AddComponent<View>();
    view.label = &RowLabel(row.transform());
    // Three names, so N may be at most 3.
    static const char* axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < N; ++i) {
        UiLabel& axis = UiKit::Text(row.transform(), axes[i], UiKit::FontSize, UiAlignment::MiddleCenter);
        axis.SetColor(UiKit::DimTextColor);
        axis.raycastTarget = true; // dragged sideways to change the value
        UiKit::Size(axis.sceneObject(), 24, -1);
        View* target = &view;
        // The axis index is captured by value, so each letter keeps its own axis after the loop
        // has moved on.
        axis.sceneObject().AddComponent<DragForwarder>().onDrag = [target, i](const UiPointerEvent& e) {
            target->OnDrag(i, e);
        };
        view.fields[i] = &UiKit::Field(row.transform(), N == 3 ? 96 : 130);
        view.fields[i]->contentType = UiContentType::DecimalNumber;
    }
    // The captured reference names the component on the row, not a local object, so it stays valid
    // after this function returns.
    UiKit::Button(row.transform(), "↺", 44).onClick += [&view] { view.DropToDefault(); };
    return &view;
}

// A header row with the caption and a fold control.
SceneObject& HeaderRow(Transform& parent, WidgetView& view, UiButton** fold) {
    SceneObject& row = UiKit::Row(parent, "Header");
    view.label = &RowLabel(row.transform());
    // A null fold means no fold control; ColorWidget asks for that and uses its swatch instead.
    if (fold)
        *fold = &UiKit::Button(row.transform(), "▾", 52);
    return row;
}

UiSlider& SliderRow(Transform& parent, const char* caption) {
    // The 44 is counted again in ColorWidget's expandedHeight, so the two have to change together.
    SceneObject& row = UiKit::Row(parent, caption, 44);
    // A fully transparent row lets the editor's own background show through. The image is used
    // unchecked, so UiKit::Row has to supply one.
    row.GetComponent<UiImage>()->SetColor({0, 0, 0, 0});
    UiLabel& text = UiKit::Text(row.transform(), caption);
    text.SetColor(UiKit::DimTextColor);
    UiKit::Size(text.sceneObject(), 50, -1);
    UiSlider& slider = UiKit::Slider(row.transform(), 200);
    UiKit::Size(slider.sceneObject(), 200, -1, true);
    return slider;
}

} // namespace

// Registers one builder per widget name. A builder has to fill the view's references before it
// returns, because Init skips controls that are not there. Texts and values are left to Init.
void RegisterGeneralWidgetTemplates() {
    using Storage = WidgetsConfigStorage;
    Storage::RegisterTemplate("ButtonWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "ButtonWidget");
        ButtonView& view = row.AddComponent<ButtonView>();
        view.label = &RowLabel(row.transform());
        UiLabel* caption = nullptr;
        view.button = &UiKit::Button(row.transform(), "", 280, &caption);
        view.buttonText = caption;
        return &view;
    });
    Storage::RegisterTemplate("DoubleButtonWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "DoubleButtonWidget");
        DoubleButtonView& view = row.AddComponent<DoubleButtonView>();
        UiLabel *main = nullptr, *second = nullptr;
        view.button = &UiKit::Button(row.transform(), "", 200, &main);
        UiKit::Size(view.button->sceneObject(), 200, -1, true);
        view.secondaryButton = &UiKit::Button(row.transform(), "", 200, &second);
        UiKit::Size(view.secondaryButton->sceneObject(), 200, -1, true);
        view.buttonText = main;
        view.secondaryButtonText = second;
        return &view;
    });
    Storage::RegisterTemplate("DropdownWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "DropdownWidget");
        DropdownView& view = row.AddComponent<DropdownView>();
        view.label = &RowLabel(row.transform());
        view.dropdown = &UiKit::Dropdown(row.transform(), 320);
        return &view;
    });
    Storage::RegisterTemplate("InputWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "InputWidget");
        InputView& view = row.AddComponent<InputView>();
        view.label = &RowLabel(row.transform());
        UiLabel* hint = nullptr;
        view.inputField = &UiKit::Field(row.transform(), 320, &hint);
        view.inputField->contentType = UiContentType::DecimalNumber;
        view.placeholder = hint;
        return &view;
    });
    Storage::RegisterTemplate("RadioWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "RadioWidget");
        RadioView& view = row.AddComponent<RadioView>();
        view.label = &RowLabel(row.transform());
        view.toggleGroup = &UiKit::ToggleStrip(row.transform(), 420);
        // The number of toggles depends on the model's options, so the template supplies a factory
        // that RadioView::SetOptions calls for each missing toggle.
        view.toggleProtoform = [](Transform& parent) -> UiToggle& {
            return UiKit::ChoiceToggle(parent, 130, UiKit::FontSize - 2);
        };
        return &view;
    });
    Storage::RegisterTemplate("SeparatorWidget", [](Transform& parent) -> WidgetView* {
        UiLabel* caption = nullptr;
        SeparatorView& view = UiKit::SeparatorRow(parent, &caption).AddComponent<SeparatorView>();
        view.label = caption;
        return &view;
    });
    Storage::RegisterTemplate("SliderWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "SliderWidget");
        SliderView& view = row.AddComponent<SliderView>();
        view.label = &RowLabel(row.transform());
        view.slider = &UiKit::Slider(row.transform(), 260);
        UiLabel& value = UiKit::Text(row.transform(), "", UiKit::FontSize, UiAlignment::MiddleRight);
        UiKit::Size(value.sceneObject(), 70, -1);
        view.currentValue = &value;
        return &view;
    });
    Storage::RegisterTemplate("SwitchWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "SwitchWidget");
        SwitchView& view = row.AddComponent<SwitchView>();
        view.label = &RowLabel(row.transform());
        view.leftButton = &UiKit::Button(row.transform(), "◀", 48);
        UiLabel& value = UiKit::Text(row.transform(), "", UiKit::FontSize, UiAlignment::MiddleCenter);
        value.SetWrap(false);
        UiKit::Size(value.sceneObject(), 200, -1);
        view.value = &value;
        view.rightButton = &UiKit::Button(row.transform(), "▶", 48);
        return &view;
    });
    Storage::RegisterTemplate("TumblerWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& row = UiKit::Row(parent, "TumblerWidget");
        TumblerView& view = row.AddComponent<TumblerView>();
        view.label = &RowLabel(row.transform());
        UiButton& button = UiKit::Button(row.transform(), "", 84);
        UiImage& on = UiKit::Image(button.transform(), "On", UiKit::AccentColor);
        // The images lie over the button, so they are taken out of hit testing and clicks reach
        // the button itself.
        on.raycastTarget = false;
        UiImage& onKnob = UiKit::Image(on.transform(), "Knob", UiKit::TextColor);
        onKnob.raycastTarget = false;
        // The knob spans 55 to 95 percent of the width here and 5 to 45 percent in the off image,
        // so swapping the two images looks like the knob changing sides.
        onKnob.rectTransform().SetAnchorMin({0.55f, 0.1f});
        onKnob.rectTransform().SetAnchorMax({0.95f, 0.9f});
        UiImage& off = UiKit::Image(button.transform(), "Off", UiKit::ControlColor);
        off.raycastTarget = false;
        UiImage& offKnob = UiKit::Image(off.transform(), "Knob", UiKit::DimTextColor);
        offKnob.raycastTarget = false;
        offKnob.rectTransform().SetAnchorMin({0.05f, 0.1f});
        offKnob.rectTransform().SetAnchorMax({0.45f, 0.9f});
        view.button = &button;
        view.onIndicator = &on.sceneObject();
        view.offIndicator = &off.sceneObject();
        return &view;
    });
    Storage::RegisterTemplate("Vector2Widget", [](Transform& parent) -> WidgetView* {
        return BuildVectorRow<Vector2View, 2>(parent, "Vector2Widget");
    });
    Storage::RegisterTemplate("Vector3Widget", [](Transform& parent) -> WidgetView* {
        return BuildVectorRow<Vector3View, 3>(parent, "Vector3Widget");
    });
    Storage::RegisterTemplate("ColorWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& root = UiKit::Column(parent, "ColorWidget", 2);
        ColorView& view = root.AddComponent<ColorView>();
        UiButton* fold = nullptr;
        SceneObject& header = HeaderRow(root.transform(), view, nullptr);
        UiImage& swatch = UiKit::Image(header.transform(), "Swatch", Color::white());
        UiKit::Size(swatch.sceneObject(), 120, -1);
        // The swatch doubles as the fold control, which is why the header was built without one.
        fold = &swatch.sceneObject().AddComponent<UiButton>();
        UiKit::Button(header.transform(), "↺", 44).onClick += [&view] { view.RevertColor(); };
        SceneObject& editor = UiKit::Column(root.transform(), "Editor", 0);
        editor.AddComponent<UiImage>().SetColor(UiKit::RowColor);
        editor.GetComponent<UiVerticalLayout>()->padding = {14, 10, 4, 4};
        HsvColorPicker& picker = editor.AddComponent<HsvColorPicker>();
        picker.hue = &SliderRow(editor.transform(), "H");
        picker.saturation = &SliderRow(editor.transform(), "S");
        picker.brightness = &SliderRow(editor.transform(), "V");
        view.alphaSlider = &SliderRow(editor.transform(), "A");
        // The picker uses the header's image, which lies outside the editor and so remains when
        // the editor is folded.
        picker.swatch = &swatch;
        view.colorPicker = &picker;
        view.colorEditorObject = &editor;
        view.initialHeight = UiKit::RowHeight;
        // The header row, the column gap of 2, the editor's 4 + 4 of padding and four slider rows
        // of 44: 186 more than RowHeight.
        view.expandedHeight = UiKit::RowHeight + 2 + 8 + 4 * 44;
        ColorView* target = &view;
        // The model is looked up at click time because Init has not run yet while the template is
        // built. Folding goes through the model, which holds the collapsed flag.
        fold->onClick += [target] {
            if (target->model)
                target->model->SetIsCollapsed(!target->model->IsCollapsed());
        };
        return &view;
    });
    Storage::RegisterTemplate("TransformWidget", [](Transform& parent) -> WidgetView* {
        SceneObject& root = UiKit::Column(parent, "TransformWidget", 2);
        TransformView& view = root.AddComponent<TransformView>();
        UiButton* fold = nullptr;
        HeaderRow(root.transform(), view, &fold);
        SceneObject& editor = UiKit::Column(root.transform(), "Editor", 2);
        view.positionView = BuildVectorRow<Vector3View, 3>(editor.transform(), "Position");
        view.rotationView = BuildVectorRow<Vector3View, 3>(editor.transform(), "Rotation");
        view.scaleView = BuildVectorRow<Vector3View, 3>(editor.transform(), "Scale");
        view.editorObject = &editor;
        view.initialHeight = UiKit::RowHeight;
        // The header and three vector rows, plus three gaps of 2: one under the header and two
        // between the rows.
        view.expandedHeight = UiKit::RowHeight * 4 + 6;
        TransformView* target = &view;
        // With no flag in the model, the editor's current visibility decides the new state.
        fold->onClick += [target] { target->SetEditorState(!target->editorObject->activeSelf()); };
        return &view;
    });
    Storage::RegisterTemplate("WidgetGroup", [](Transform& parent) -> WidgetView* {
        SceneObject& root = UiKit::Column(parent, "WidgetGroup", 4);
        WidgetGroupView& view = root.AddComponent<WidgetGroupView>();
        UiButton* fold = nullptr;
        HeaderRow(root.transform(), view, &fold);
        SceneObject& group = UiKit::Column(root.transform(), "Group", 4);
        group.GetComponent<UiVerticalLayout>()->padding = {24, 0, 0, 0};
        view.groupObject = &group;
        view.container = &group.transform();
        WidgetGroupView* target = &view;
        // The collapsed flag is passed as the new active state, which flips it: a collapsed group
        // calls SetActive(true), and that sets collapsed to false.
        fold->onClick += [target] {
            if (target->groupModel)
                target->SetActive(target->groupModel->IsCollapsed());
        };
        return &view;
    });
}

} // namespace Modules::UaMenu
