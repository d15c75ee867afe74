/*
 * Pairs a widget with a foldable group so that a tool can offer an optional value: unfolded means
 * the widget counts, folded means null. Folding and editing both end in the same onChange.
 */
#pragma once

#include "tools/devmenu/UaMenu/DevContent.h"

#include <functional>
#include <memory>
#include <string>

namespace Modules::UaMenu {

// A widget inside a foldable group whose folded state stands for "no value".
template <class T>
class NullableWidget {
public:
    std::shared_ptr<WidgetGroupModel> group;
    std::shared_ptr<T> widget;

    NullableWidget(std::string label, bool nullAtStart, std::shared_ptr<T> widgetModel,
                   std::function<void()> onChange, int tabIndex)
        : group(std::make_shared<WidgetGroupModel>()), widget(std::move(widgetModel)) {
        group->SetLabel(std::move(label));
        group->SetIsCollapsed(nullAtStart);
        // Attached after the starting state is set, so that first SetIsCollapsed cannot reach
        // onChange through this handler.
        group->onChange = [onChange](bool) {
            if (onChange)
                onChange();
        };
        if (DevContent* menu = DevContent::Instance())
            menu->AddWidget(group, tabIndex);
        if (onChange) {
            // Chained, not replaced: a handler the widget already had still runs, and runs first.
            auto previous = widget->onWidgetValueChanged;
            widget->onWidgetValueChanged = [previous, onChange] {
                if (previous)
                    previous();
                onChange();
            };
        }
        // The group must be on the menu by now, because its AddWidget places nothing without a
        // container.
        group->AddWidget(widget);
    }

    // False (and null) while the group is folded.
    bool TryGetWidget(std::shared_ptr<T>& outWidget) const {
        if (group->IsCollapsed()) {
            outWidget = nullptr;
            return false;
        }
        outWidget = widget;
        return true;
    }
};

} // namespace Modules::UaMenu
