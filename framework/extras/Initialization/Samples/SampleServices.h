#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Reflection/TypeDeclaration.h"

namespace Modules::General::Samples {

// Small queue services that show how a class takes part in the start-up queue. Each logs its start and
// completes at once. Nothing in the game runs them.

class IServiceA {
public:
    virtual ~IServiceA() = default;
};
class IServiceB {
public:
    virtual ~IServiceB() = default;
};
class IServiceC {
public:
    virtual ~IServiceC() = default;
};

class ServiceA : public IServiceA, public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<10, IServiceA>;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

// Stands in for ServiceA where the real one cannot run.
class ServiceAMock : public IServiceA, public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<10, IServiceA>;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

class ServiceB : public IServiceB, public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<1, IServiceB>;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

// A queue service that lives on a scene object.
class ServiceC : public Orvo::Behaviour, public IServiceC, public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<-1, IServiceC>;
    using ServiceConstructors = Reflection::Constructors<>;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

// Queues the samples in code on its Start, runs the queue and logs what the container then holds.
class InitializationQueueSample : public Orvo::Behaviour {
public:
    void Start() override;
};

} // namespace Modules::General::Samples
