#pragma once

#include "framework/core/Abstraction/IInitializable.h"
#include "framework/core/Abstraction/IInitializationResultNotifier.h"
#include "framework/core/Collections/ObservableCollection.h"

#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Modules::General {

// Base of a manager that starts a group of providers and reports one combined status for the group on the
// main thread, at the framework scheduler's next tick: Failed once any provider of this initialiser has
// failed, else Success. The providers that came up are listed in `availableServices`.
// Thread-safe: providers may report on any thread; the lists change only under the lock, and their change
// notifications run there, on the reporting thread.
class ServicesInitializer : public Abstraction::IInitializationResultNotifier {
public:
    using InitializationStatus = Abstraction::InitializationStatus;
    using IInitializable = Abstraction::IInitializable;
    using ProviderList = Collections::ObservableCollection<std::shared_ptr<IInitializable>>;

    ServicesInitializer();
    // Waits for worker starts still running and drops the pending group report.
    ~ServicesInitializer() override;
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;

    // Starts the providers in order: each on the calling thread, or on a worker thread that is waited for
    // before the next provider starts. Returns at the first such wait; the rest goes on from the main
    // thread's next scheduler tick. Providers still starting from an earlier call are not started again. A
    // provider that throws while starting counts as Failed. An empty group reports None at once, here.
    void Initialize(const std::vector<std::shared_ptr<IInitializable>>& services);

    InitializedEvent& OnInitialized() override { return onInitialized; }

protected:
    // Around the OnInitialized event, in this order, on the main thread.
    virtual void BeforeInitializationCallback(InitializationStatus initializationStatus);
    virtual void AfterInitializationCallback(InitializationStatus initializationStatus);
    // Every change of availableServices, inside the lock, on the reporting thread.
    virtual void
    AvailableServices_OnCollectionChanged(const ProviderList& sender,
                                          const ProviderList::Args& notifyCollectionChangedEventArgs);

    ProviderList availableServices;
    std::recursive_mutex serviceInitializationLock;
    std::vector<std::shared_ptr<IInitializable>> initializingServices;
    InitializedEvent onInitialized;
    bool isAnyServiceInitializationFailed = false;

private:
    struct GroupStart;

    void Continue(const std::shared_ptr<GroupStart>& group);
    void Start(const std::shared_ptr<IInitializable>& service, bool isConsentShouldBeSet);
    void StartOnWorker(const std::shared_ptr<GroupStart>& group,
                       const std::shared_ptr<IInitializable>& service);
    void FailStart(const std::shared_ptr<IInitializable>& service, const std::string& taskId,
                   std::exception_ptr failure);
    void Service_OnServiceInitialized(IInitializable* service, InitializationStatus initializationStatus);
    void Report(InitializationStatus status);
    // This base's own address: the same in the destructor as when the calls were scheduled, whatever class
    // derives from it.
    const void* SchedulerIdentity() const { return this; }

    std::vector<std::shared_ptr<IInitializable>> subscribed; // under the lock
    std::mutex workersLock;
    std::vector<std::thread> workers;
};

} // namespace Modules::General
