#pragma once

#include "engine/json/Json.h"
#include "framework/core/Initialization/ServiceSources.h"
#include "framework/core/Initialization/SupportedPlarforms.h"
#include "framework/core/Reflection/Type.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

// The authored list of queue services: class names with an optional template or settings asset and the stores
// each runs on. A settings asset: Instance() reads content/InitializationQueueConfiguration.json once;
// DoesInstanceExist() tells whether there is one (a broken file is logged and counts as none):
//
//     {"serviceBindings": [{"serviceClass": "Modules.General.Scheduler", "serviceProtoform": "",
//                           "serviceAsset": "", "supportedPlarforms": 31}]}
//
// where a template or an asset is named by its resource path (empty for none).
class InitializationQueueConfiguration : public AssetSingleton<InitializationQueueConfiguration> {
public:
    struct ServiceBinding {
        // The class's full name as the type registry knows it.
        std::string serviceClass;
        std::shared_ptr<IServiceProtoform> serviceProtoform;
        std::shared_ptr<IServiceAsset> serviceAsset;
        SupportedPlarforms supportedPlarforms = SupportedPlarforms::All;
    };

    const std::vector<ServiceBinding>& ServiceBindings() const { return serviceBindings; }

    // The first binding of the class with that full name, or null.
    const ServiceBinding* GetBinding(Reflection::Type serviceInterface) const;
    void RemoveBinding(Reflection::Type serviceInterface);
    // Overwrites the binding of the class, or appends one for a class that is not empty.
    void AddBinding(std::string serviceClass, std::shared_ptr<IServiceProtoform> serviceProtoform,
                    std::shared_ptr<IServiceAsset> serviceAsset, SupportedPlarforms supportedPlarforms);

    // Malformed text, or a member of the wrong kind, is Orvo::JsonError naming the member.
    static InitializationQueueConfiguration FromJsonText(std::string_view text);
    friend void from_json(const Orvo::Json& json, InitializationQueueConfiguration& configuration);

private:
    std::vector<ServiceBinding> serviceBindings;
};

} // namespace Modules::General
