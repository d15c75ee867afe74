#include "framework/core/Initialization/ServiceSources.h"

#include "engine/scene/Template.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/ServiceLocator/OrvoResources.h"

#include <mutex>

namespace Modules::General {

namespace {

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}
ServiceSources::TemplateHook& Hook() {
    static ServiceSources::TemplateHook hook;
    return hook;
}

class PathProtoform final : public IServiceProtoform {
public:
    explicit PathProtoform(std::string path) : path(std::move(path)) {}

    Orvo::SceneObject* Instantiate() override {
        ServiceSources::TemplateHook hook;
        {
            std::lock_guard lock(HookLock());
            hook = Hook();
        }
        if (hook)
            return hook(path);
        auto source = Orvo::Template::Load(path);
        return source ? Orvo::Instantiate(*source) : nullptr;
    }

private:
    std::string path;
};

class PathAsset final : public IServiceAsset {
public:
    explicit PathAsset(std::string path) : path(std::move(path)) {}

    Reflection::Object Load(Reflection::Type serviceType) override {
        std::lock_guard lock(loading);
        if (!loaded) {
            auto known = InitQueueServiceRegistry::Find(serviceType);
            loaded = known && known->loadAsset ? known->loadAsset(path)
                                               : ServiceLocator::OrvoResources::Load(path, serviceType);
        }
        return loaded;
    }

private:
    std::string path;
    std::mutex loading;
    Reflection::Object loaded; // the asset is one object, however often the queue runs
};

class GivenAsset final : public IServiceAsset {
public:
    explicit GivenAsset(Reflection::Object asset) : asset(std::move(asset)) {}

    Reflection::Object Load(Reflection::Type) override { return asset; }

private:
    Reflection::Object asset;
};

} // namespace

ServiceSources::TemplateHook ServiceSources::SetTemplateHook(TemplateHook hook) {
    std::lock_guard lock(HookLock());
    return std::exchange(Hook(), std::move(hook));
}

std::shared_ptr<IServiceProtoform> ServiceSources::Protoform(std::string path) {
    return std::make_shared<PathProtoform>(std::move(path));
}

std::shared_ptr<IServiceAsset> ServiceSources::Asset(std::string path) {
    return std::make_shared<PathAsset>(std::move(path));
}

std::shared_ptr<IServiceAsset> ServiceSources::Asset(Reflection::Object asset) {
    return std::make_shared<GivenAsset>(std::move(asset));
}

} // namespace Modules::General
