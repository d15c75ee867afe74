#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Orvo {
class Transform;
}

namespace Modules::UaMenu {

class WidgetView;

// A view template: builds the view's UI objects under a parent and returns the view (null when it failed).
using WidgetProtoform = std::function<WidgetView*(Orvo::Transform& parent)>;

// The view template of each widget model type. Our templates are code that builds the UI, registered by
// name the way content resources are; other modules add kinds through RegisterWidget.
class WidgetsConfigStorage {
public:
    static WidgetsConfigStorage& Instance();

    template <class T>
    void RegisterWidget(WidgetProtoform protoform) {
        protoforms[std::type_index(typeid(T))] = std::move(protoform);
    }
    // Looked up by the static type given to AddWidget, not by the model's run-time type.
    template <class T>
    WidgetProtoform GetProtoform() const {
        return GetProtoform(std::type_index(typeid(T)));
    }
    WidgetProtoform GetProtoform(std::type_index type) const;

    // The named templates ("ButtonWidget", "DevMenu", ...).
    static void RegisterTemplate(const std::string& name, WidgetProtoform protoform);
    static WidgetProtoform LoadProtoform(const std::string& path);

private:
    WidgetsConfigStorage();
    std::map<std::type_index, WidgetProtoform> protoforms;
};

} // namespace Modules::UaMenu
