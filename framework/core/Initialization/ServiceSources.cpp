#include "framework/core/Initialization/ServiceSources.h"

#include "engine/base/Log.h"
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
        if (!hook) {
            Orvo::Log::Warning("Template '" + path + "' cannot be cloned: no template loader is installed.");
            return nullptr;
        }
        return hook(path);
    }

private:
    std::string path;
};

class PathAsset final : public IServiceAsset {
public:
    explicit PathAsset(std::string path) : path(std::move(path)) {}

    Reflection::Object Load(Reflection::Type serviceType) override {
        return ServiceLocator::OrvoResources::Load(path, serviceType);
    }

private:
    std::string path;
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
