#include "framework/core/Initialization/InitializationQueue.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/Services.h"

#include <algorithm>
#include <atomic>

namespace Modules::General {

using Abstraction::IInitializableService;
using Abstraction::InitializationStatus;

namespace {

// The store flag a build's target needs; targets without one accept no binding.
SupportedPlarforms RequiredFlag(AndroidTarget target) {
    switch (target) {
    case AndroidTarget::GooglePlay:
        return SupportedPlarforms::Google;
    case AndroidTarget::Amazon:
        return SupportedPlarforms::Amazon;
    case AndroidTarget::Huawei:
        return SupportedPlarforms::Huawei;
    default:
        return SupportedPlarforms::None;
    }
}

bool RunsOn(SupportedPlarforms supported, AndroidTarget target) {
    const SupportedPlarforms flag = RequiredFlag(target);
    return flag != SupportedPlarforms::None && HasFlag(supported, flag);
}

} // namespace

InitializationQueue& InitializationQueue::Instance() {
    // Never destroyed: services may still report while other statics go at exit.
    static auto* instance = new InitializationQueue(Services::Container());
    return *instance;
}

InitializationQueue::InitializationQueue(ServiceLocator::IServiceContainer& defaultContainer,
                                         AndroidTarget storeTarget)
    : defaultContainer(&defaultContainer), storeTarget(storeTarget) {
    InitQueueServiceRegistry::RegisterFrameworkServices();
}

InitializationQueue& InitializationQueue::SetOnComplete(CompleteCallback callback) {
    onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    onError = std::move(callback);
    return *this;
}

void InitializationQueue::ThrowMissingAttribute(Type type) {
    throw ArgumentException("Type " + type.Name() +
                            " must implement by InitQueueServiceAttribute attribute!");
}

void InitializationQueue::Add(Type type, std::shared_ptr<IServiceProtoform> protoform,
                              std::shared_ptr<IServiceAsset> asset) {
    auto known = InitQueueServiceRegistry::Find(type);
    if (!known)
        ThrowMissingAttribute(type);
    services.push_back({known->attribute.BindTo(), known->attribute.Order(), std::move(asset),
                        std::move(protoform), type, nullptr});
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    // Every binding is checked before any is added, so a class without the attribute changes nothing.
    std::vector<InitializableService> added;
    for (const auto& binding : configuration.ServiceBindings()) {
        if (!RunsOn(binding.supportedPlarforms, storeTarget))
            continue;
        const Type type = InitQueueServiceRegistry::Resolve(binding.serviceClass);
        if (!type) {
            CustomDebug::LogError("Type " + binding.serviceClass +
                                  " doesn't exists. Check your Initialization Queue Configurator");
            continue;
        }
        auto known = InitQueueServiceRegistry::Find(type);
        if (!known)
            ThrowMissingAttribute(type);
        added.push_back({known->attribute.BindTo(), known->attribute.Order(), binding.serviceAsset,
                         binding.serviceProtoform, type, nullptr});
    }
    services.insert(services.end(), added.begin(), added.end());
    Apply();
}

InitializationQueue::Object InitializationQueue::Create(const InitializableService& entry) const {
    auto known = InitQueueServiceRegistry::Find(entry.serviceType);
    if (entry.serviceProtoform) {
        Orvo::SceneObject* clone = entry.serviceProtoform->Instantiate();
        if (!clone)
            return nullptr;
        clone->engine().DontDestroyOnLoad(*clone);
        return known ? known->componentOf(*clone) : nullptr;
    }
    if (entry.serviceAsset)
        return entry.serviceAsset->Load(entry.serviceType);
    return known->create();
}

void InitializationQueue::Apply() {
    queue.clear();
    // Everything is made before anything starts: a failing constructor leaves Apply with nothing started.
    std::vector<InitializableService> created;
    for (const InitializableService& entry : services) {
        Object object = Create(entry);
        if (!object)
            continue;
        InitializableService item = entry;
        item.registerable = std::move(object);
        created.push_back(std::move(item));
    }
    std::stable_sort(
        created.begin(), created.end(),
        [](const InitializableService& a, const InitializableService& b) { return a.order < b.order; });
    queue = std::move(created);
    if (queue.empty()) {
        if (onComplete)
            onComplete();
        return;
    }
    StartNext();
}

void InitializationQueue::StartNext() {
    InitializableService entry = std::move(queue.front());
    queue.erase(queue.begin());
    OnServicePreInit(entry.registerable);

    auto service = entry.registerable.As<IInitializableService>();
    if (!service) {
        Complete(entry);
        return;
    }
    // A service answers once; a second answer would start the next entry twice.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    try {
        service->InitializeService(
            *defaultContainer,
            [this, entry, answered] {
                if (!answered->exchange(true))
                    Complete(entry);
            },
            [this, entry, answered](IInitializableService&, InitializationStatus status) {
                if (!answered->exchange(true))
                    Error(entry, status);
            });
    } catch (const std::exception& failure) {
        // What a later step throws has been answered already and belongs to whoever called it.
        if (answered->exchange(true))
            throw;
        CustomDebug::LogError("Service " + entry.serviceType.FullName() +
                              " failed to start: " + failure.what());
        Error(entry, InitializationStatus::Failed);
    }
}

void InitializationQueue::Complete(const InitializableService& entry) {
    if (entry.bindTo) {
        try {
            auto known = InitQueueServiceRegistry::Find(entry.serviceType);
            std::function<Object()> whileAlive =
                known && known->whileAlive ? known->whileAlive(entry.registerable) : nullptr;
            auto descriptor = ServiceLocator::CreateService(*defaultContainer);
            descriptor.SetImplementationType(entry.serviceType)
                .BindTo(entry.bindTo, ServiceLocator::ServiceBindingOptions::None);
            if (whileAlive) {
                // A component belongs to its scene object: asked anew each time, it reads null once
                // destroyed.
                descriptor
                    .SetImplementationFactory(
                        [whileAlive](ServiceLocator::IServiceProvider&) { return whileAlive(); })
                    .AsTransient();
            } else {
                descriptor.SetImplementationInstance(entry.registerable).AsSingleton();
            }
        } catch (const std::exception& failure) {
            // The queue stops here, and says so through its error callback rather than to the service.
            CustomDebug::LogError(failure.what());
            queue.clear();
            if (onError)
                onError(entry.registerable, InitializationStatus::Failed);
            return;
        }
    }
    OnServicePostInit();
    if (!queue.empty())
        StartNext();
    else if (onComplete)
        onComplete();
}

void InitializationQueue::Error(const InitializableService& entry, InitializationStatus status) {
    if (onError)
        onError(entry.registerable, status);
    if (status == InitializationStatus::Warning) {
        Complete(entry);
        return;
    }
    queue.clear();
}

} // namespace Modules::General
