#pragma once

#include "framework/core/Reflection/Type.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvo {
class SceneObject;
}

namespace Modules::General {

// A scene-object template that carries a service as a component. The queue clones it and takes the clone's
// component of the service class.
class IServiceProtoform {
public:
    virtual ~IServiceProtoform() = default;
    // A new object from the template in the running scene, or null when none can be made.
    virtual Orvo::SceneObject* Instantiate() = 0;
};

// A settings asset that is the service itself.
class IServiceAsset {
public:
    virtual ~IServiceAsset() = default;
    // The asset as an object of (or viewable as) `serviceType`, or null when it cannot be had.
    virtual Reflection::Object Load(Reflection::Type serviceType) = 0;
};

// Templates and assets named by content path in authored data. A template is loaded from content and built in
// the active scene; a settings asset is read from content into its class (loaded once per reference).
// A missing or broken file is logged by the loader, and the queue skips the entry.
class ServiceSources {
public:
    using TemplateHook = std::function<Orvo::SceneObject*(const std::string& path)>;

    // Replaces how templates are cloned (tests); an empty hook puts back the content loader. Answers the
    // hook in force before.
    static TemplateHook SetTemplateHook(TemplateHook hook);

    static std::shared_ptr<IServiceProtoform> Protoform(std::string path);
    static std::shared_ptr<IServiceAsset> Asset(std::string path);
    // An object given in code.
    static std::shared_ptr<IServiceAsset> Asset(Reflection::Object asset);
};

} // namespace Modules::General
