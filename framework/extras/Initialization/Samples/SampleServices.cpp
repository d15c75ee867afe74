/*
 * Each sample service logs one line and reports completion before its initializer returns, leaving
 * the container and the error callback unused. Start queues A, B and C, and once the queue
 * completes it looks each one up by its interface; ServiceAMock is not queued there.
 */
#include "framework/extras/Initialization/Samples/SampleServices.h"

#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::General::Samples {

void ServiceA::InitializeService(ServiceLocator::IServiceContainer&, CompleteCallback onCompleteCallback,
                                 ErrorCallback) {
    CustomDebug::Log("ServiceA initialized");
    onCompleteCallback();
}

void ServiceAMock::InitializeService(ServiceLocator::IServiceContainer&, CompleteCallback onCompleteCallback,
                                     ErrorCallback) {
    CustomDebug::Log("ServiceAMock initialized");
    onCompleteCallback();
}

void ServiceB::InitializeService(ServiceLocator::IServiceContainer&, CompleteCallback onCompleteCallback,
                                 ErrorCallback) {
    CustomDebug::Log("ServiceB initialized");
    onCompleteCallback();
}

void ServiceC::InitializeService(ServiceLocator::IServiceContainer&, CompleteCallback onCompleteCallback,
                                 ErrorCallback) {
    CustomDebug::Log("ServiceC initialized");
    onCompleteCallback();
}

namespace {

template <class T>
void LogFound(const char* name) {
    // The std::string is needed because two C strings cannot be joined with +. A lookup that gives
    // null logs "IServiceA not found".
    CustomDebug::Log(std::string(name) + (Services::GetService<T>() ? " found" : " not found"));
}

} // namespace

void InitializationQueueSample::Start() {
    InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>()
        .SetOnComplete([] {
            // Looking the services up in the completion callback makes the result independent of
            // whether Apply returns before they are ready.
            LogFound<IServiceA>("IServiceA");
            LogFound<IServiceB>("IServiceB");
            LogFound<IServiceC>("IServiceC");
        })
        .Apply();
}

} // namespace Modules::General::Samples
