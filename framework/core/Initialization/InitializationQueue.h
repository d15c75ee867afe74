#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/Initialization/InitializationQueueConfiguration.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/ServiceLocator/IServiceContainer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Modules::General {

// Starts the application's services in ascending order, strictly one at a time, and registers each started
// one in the container as the singleton of its binding. A `Warning` from a service lets the queue go on; any
// other error stops it for good. A run ends in exactly one of: onComplete, or onError for the entry that
// stopped it.
// No lock and no thread of its own: each step runs on the thread that called Apply or the previous
// service's callback. Events may be subscribed from any thread.
class InitializationQueue {
public:
    using Type = Reflection::Type;
    using Object = Reflection::Object;
    using InitializationStatus = Abstraction::InitializationStatus;
    using CompleteCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const Object& service, InitializationStatus status)>;

    struct InitializableService {
        Type bindTo;
        int order = 0;
        std::shared_ptr<IServiceAsset> serviceAsset;
        std::shared_ptr<IServiceProtoform> serviceProtoform;
        Type serviceType;
        Object registerable;
    };

    // After each service completed (and was registered).
    Orvo::MulticastDelegate<> OnServicePostInit;
    // Before each service is started, with the service object.
    Orvo::MulticastDelegate<const Object&> OnServicePreInit;

    // The process-wide queue over the Services container, for this build's store.
    static InitializationQueue& Instance();

    explicit InitializationQueue(ServiceLocator::IServiceContainer& defaultContainer,
                                 AndroidTarget storeTarget = PlatformInfo::AndroidTarget());
    InitializationQueue(const InitializationQueue&) = delete;
    InitializationQueue& operator=(const InitializationQueue&) = delete;

    InitializationQueue& SetOnComplete(CompleteCallback callback);
    InitializationQueue& SetOnError(ErrorCallback callback);

    // Adds the configuration's bindings for this store and runs the queue. A class name that names no
    // registered class is logged and skipped; a class without the attribute throws ArgumentException before
    // anything is created.
    void Apply(const InitializationQueueConfiguration& configuration);

    // Class T with its attribute's order and binding; ArgumentException when T carries none.
    template <class T>
    InitializationQueue& AddService() {
        return AddService<T>(nullptr, nullptr);
    }
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<IServiceProtoform> protoform) {
        return AddService<T>(std::move(protoform), nullptr);
    }
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<IServiceAsset> asset) {
        return AddService<T>(nullptr, std::move(asset));
    }

    // Creates every entry added so far anew, sorts them and starts the first.
    void Apply();

    int ServicesCount() const { return static_cast<int>(services.size()); }

private:
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<IServiceProtoform> protoform,
                                    std::shared_ptr<IServiceAsset> asset) {
        if constexpr (HasInitQueueService<T>) {
            InitQueueServiceRegistry::Register<T>();
            Add(Type::Of<T>(), std::move(protoform), std::move(asset));
        } else {
            ThrowMissingAttribute(Type::Of<T>());
        }
        return *this;
    }

    [[noreturn]] static void ThrowMissingAttribute(Type type);
    void Add(Type type, std::shared_ptr<IServiceProtoform> protoform, std::shared_ptr<IServiceAsset> asset);
    Object Create(const InitializableService& entry) const;
    void StartNext();
    void Complete(const InitializableService& entry);
    void Error(const InitializableService& entry, InitializationStatus status);

    ServiceLocator::IServiceContainer* defaultContainer;
    AndroidTarget storeTarget;
    CompleteCallback onComplete;
    ErrorCallback onError;
    std::vector<InitializableService> queue;
    std::vector<InitializableService> services;
};

} // namespace Modules::General
