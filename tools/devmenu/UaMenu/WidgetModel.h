#pragma once

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvo {
class UiLabel;
}

namespace Modules::UaMenu {

class WidgetView;

// The half of a widget that callers make and configure: label, value and callbacks. The menu shows it
// through a view made from the template registered for the model's type.
class WidgetModel {
public:
    virtual ~WidgetModel() = default;
    WidgetModel(const WidgetModel&) = delete;
    WidgetModel& operator=(const WidgetModel&) = delete;

    // The persistence key; generated when empty at the time the widget is added.
    std::string id;
    Orvo::Ref<WidgetView> widgetInstance;
    // Raised after every effective value change, after the kind's own callbacks (the nullable widget).
    std::function<void()> onWidgetValueChanged;

    virtual bool ShouldBeSerialized() const { return true; }
    virtual void SetShouldBeSerialized(bool value) { (void)value; }
    // Called after stored values were applied.
    virtual void OnDataPopulated() {}

    // The stored members of the kind, in their stored order ("ua_data.json").
    virtual Orvo::OrderedJson ToJson() const { return Orvo::OrderedJson::object(); }
    // Sets one stored member through its property setter. False when the kind has no such member; a value
    // of the wrong JSON type throws the reader's error.
    virtual bool SetMember(const std::string& name, const Orvo::Json& value) {
        (void)name;
        (void)value;
        return false;
    }

protected:
    WidgetModel() = default;

    // The view when it is of the kind's own view type.
    template <class V>
    V* ViewAs() const {
        return dynamic_cast<V*>(widgetInstance.Get());
    }
    void RaiseValueChanged() const {
        if (onWidgetValueChanged)
            onWidgetValueChanged();
    }
};

// The kinds that hold no user value: not stored unless a caller asks for it.
class UnstoredWidgetModel : public WidgetModel {
public:
    bool ShouldBeSerialized() const override { return shouldBeSerialized; }
    void SetShouldBeSerialized(bool value) override { shouldBeSerialized = value; }

private:
    bool shouldBeSerialized = false;
};

// The half of a widget that shows it; made from a template and bound to its model by Init.
class WidgetView : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> label;
    // Keeps the model alive as long as the view can still call into it.
    std::shared_ptr<WidgetModel> boundModel;

    // Binds the view to its model and fills its controls; the general kinds ignore a model of another kind.
    virtual void Init(WidgetModel* model) = 0;
    // Our labels carry no outline effect, so there is nothing to set.
    virtual void SetOutline(Orvo::Color color, Orvo::Vector2 distance) {
        (void)color;
        (void)distance;
    }

    void SetLabel(const std::string& text);
};

} // namespace Modules::UaMenu
