#include "framework/core/Initialization/InitializationQueueConfiguration.h"

#include <algorithm>

namespace Modules::General {

const InitializationQueueConfiguration::ServiceBinding*
InitializationQueueConfiguration::GetBinding(Reflection::Type serviceInterface) const {
    if (!serviceInterface)
        return nullptr;
    for (const ServiceBinding& binding : serviceBindings)
        if (binding.serviceClass == serviceInterface.FullName())
            return &binding;
    return nullptr;
}

void InitializationQueueConfiguration::RemoveBinding(Reflection::Type serviceInterface) {
    if (const ServiceBinding* binding = GetBinding(serviceInterface))
        serviceBindings.erase(serviceBindings.begin() + (binding - serviceBindings.data()));
}

void InitializationQueueConfiguration::AddBinding(std::string serviceClass,
                                                  std::shared_ptr<IServiceProtoform> serviceProtoform,
                                                  std::shared_ptr<IServiceAsset> serviceAsset,
                                                  SupportedPlarforms supportedPlarforms) {
    auto found = std::find_if(serviceBindings.begin(), serviceBindings.end(),
                              [&](const ServiceBinding& b) { return b.serviceClass == serviceClass; });
    if (found != serviceBindings.end()) {
        *found = {std::move(serviceClass), std::move(serviceProtoform), std::move(serviceAsset),
                  supportedPlarforms};
    } else if (!serviceClass.empty()) {
        serviceBindings.push_back({std::move(serviceClass), std::move(serviceProtoform),
                                   std::move(serviceAsset), supportedPlarforms});
    }
}

namespace {

template <class T>
T Member(const Orvo::Json& binding, const char* name, T fallback, std::size_t index) {
    auto it = binding.find(name);
    if (it == binding.end() || it->is_null())
        return fallback;
    try {
        return it->get<T>();
    } catch (const std::exception& error) {
        throw Orvo::JsonError("serviceBindings[" + std::to_string(index) + "]." + name + ": " + error.what());
    }
}

} // namespace

void from_json(const Orvo::Json& json, InitializationQueueConfiguration& configuration) {
    using ServiceBinding = InitializationQueueConfiguration::ServiceBinding;
    if (!json.is_object())
        throw Orvo::JsonError("InitializationQueueConfiguration: the text is no JSON object");
    configuration.serviceBindings.clear();
    auto list = json.find("serviceBindings");
    if (list == json.end() || list->is_null())
        return;
    if (!list->is_array())
        throw Orvo::JsonError("serviceBindings: an array was expected");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Orvo::Json& item = (*list)[i];
        if (!item.is_object())
            throw Orvo::JsonError("serviceBindings[" + std::to_string(i) + "]: an object was expected");
        ServiceBinding binding;
        binding.serviceClass = Member<std::string>(item, "serviceClass", "", i);
        const std::string protoform = Member<std::string>(item, "serviceProtoform", "", i);
        const std::string asset = Member<std::string>(item, "serviceAsset", "", i);
        if (!protoform.empty())
            binding.serviceProtoform = ServiceSources::Protoform(protoform);
        if (!asset.empty())
            binding.serviceAsset = ServiceSources::Asset(asset);
        binding.supportedPlarforms = static_cast<SupportedPlarforms>(
            Member<int32_t>(item, "supportedPlarforms", static_cast<int32_t>(SupportedPlarforms::All), i));
        configuration.serviceBindings.push_back(std::move(binding));
    }
}

InitializationQueueConfiguration InitializationQueueConfiguration::FromJsonText(std::string_view text) {
    return Orvo::FromJsonText<InitializationQueueConfiguration>(text);
}

} // namespace Modules::General
