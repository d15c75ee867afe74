/*
 * Starts a group of providers one at a time and turns their separate reports into one status for
 * the whole group. Initialize records the group, and Continue walks it, starting each provider on
 * the current thread or on a worker whose end is posted to the scheduler, which calls Continue
 * again. Reports and caught start exceptions meet in Service_OnServiceInitialized, which updates
 * the shared lists under serviceInitializationLock. The report that empties the pending list
 * schedules the combined status through Report.
 */
#include "framework/core/Initialization/ServicesInitializer.h"

#include "framework/core/Debug/AssertionException.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Reflection/TypeName.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/Services.h"

#include <algorithm>
#include <atomic>
#include <cxxabi.h>

namespace Modules::General {

using Abstraction::IScheduler;

namespace {

// Shared by all initialisers in the process, so a task number in the log is not repeated from one
// instance to another.
std::atomic<int> nextTaskId{1};

// The provider's run-time class, as the logs name it.
std::string RunTimeTypeName(const Abstraction::IInitializable& service) {
    const std::type_info& type = typeid(service);
    if (Reflection::Type known = Reflection::TypeRegistry::Find(type))
        return known.FullName();
    // The demangler allocates its result with malloc, hence std::free as the deleter. A non-zero
    // status means there is no usable buffer, and the raw type name is taken instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return Reflection::Detail::ToDisplayName(status == 0 ? demangled.get() : type.name());
}

// Rethrowing is the way to get at the exception behind the pointer. stackTrace is written only for
// a std::exception; for anything else it keeps what the caller put in.
std::string Message(std::exception_ptr failure, std::string& stackTrace) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        stackTrace = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(e);
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// Progress through one Initialize call. It is held by shared_ptr because worker and scheduler
// callbacks use it after Initialize has returned.
struct ServicesInitializer::GroupStart {
    std::vector<std::shared_ptr<IInitializable>> providers;
    // Index of the first provider not yet taken by Continue.
    std::size_t next = 0;
    bool isConsentShouldBeSet = true;
};

ServicesInitializer::ServicesInitializer() {
    // The lambda makes a virtual call at the time of each change, so an override in a derived
    // class is reached although the subscription is made in the base constructor.
    availableServices.CollectionChanged +=
        [this](const ProviderList& sender, const ProviderList::Args& args) {
            AvailableServices_OnCollectionChanged(sender, args);
        };
}

// The order matters: a running worker can still add a subscription and post a callback. Joining
// first means the later steps see all of them, and no callback holding this object stays
// scheduled.
ServicesInitializer::~ServicesInitializer() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(workersLock);
        running.swap(workers);
    }
    for (std::thread& worker : running)
        worker.join();
    {
        std::lock_guard lock(serviceInitializationLock);
        for (const auto& service : subscribed)
            service->OnServiceInitialized().Remove(
                {this, &ServicesInitializer::Service_OnServiceInitialized});
    }
    if (IScheduler* scheduler = Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(SchedulerIdentity());
}

void ServicesInitializer::BeforeInitializationCallback(InitializationStatus) {}
void ServicesInitializer::AfterInitializationCallback(InitializationStatus) {}
void ServicesInitializer::AvailableServices_OnCollectionChanged(const ProviderList&,
                                                                const ProviderList::Args&) {}

void ServicesInitializer::Initialize(const std::vector<std::shared_ptr<IInitializable>>& services) {
    // Nothing to start: no after-step either (it follows the start of providers, and none was started).
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        onInitialized(InitializationStatus::None);
        return;
    }
    // The hand-over to the main thread needs the scheduler; make sure it exists while we are on this thread.
    Scheduler::Instance();

    auto group = std::make_shared<GroupStart>();
    {
        std::lock_guard lock(serviceInitializationLock);
        // The whole group is entered as pending before any provider starts. Otherwise a first
        // provider that reports from inside its own start would empty the list and end the group
        // early. Example: {A, null, A, B} gives the providers A, B, as the second A is already
        // pending.
        for (const auto& service : services) {
            if (!service || std::find(initializingServices.begin(), initializingServices.end(), service) !=
                                initializingServices.end())
                continue;
            if (std::find(group->providers.begin(), group->providers.end(), service) !=
                group->providers.end())
                continue;
            group->providers.push_back(service);
            initializingServices.push_back(service);
        }
    }
    // With no privacy manager to ask, each provider is given consent just before it starts; with
    // one, consent is left untouched here.
    group->isConsentShouldBeSet = Services::PrivacyManager() == nullptr;
    Continue(group);
}

// Runs on the calling thread or on a worker. Consent and the subscription both come before
// Initialize, so the provider starts with its consent set and a report made during Initialize is
// not missed.
void ServicesInitializer::Start(const std::shared_ptr<IInitializable>& service, bool isConsentShouldBeSet) {
    if (isConsentShouldBeSet)
        service->SetUserConsent(true);
    {
        // One subscription per provider, however often it is started: each report is handled once.
        std::lock_guard lock(serviceInitializationLock);
        if (std::find(subscribed.begin(), subscribed.end(), service) == subscribed.end()) {
            subscribed.push_back(service);
            service->OnServiceInitialized().Add({this, &ServicesInitializer::Service_OnServiceInitialized});
        }
    }
    // Called after the lock is released, so a slow start does not hold up reports from other
    // threads.
    service->Initialize();
}

void ServicesInitializer::Continue(const std::shared_ptr<GroupStart>& group) {
    while (group->next < group->providers.size()) {
        // The index moves on before the start, so whichever way this provider ends, the next pass
        // or the next Continue call takes the one after it.
        const std::shared_ptr<IInitializable> service = group->providers[group->next++];
        if (!service->IsAsyncInitializationEnabled()) {
            try {
                Start(service, group->isConsentShouldBeSet);
            } catch (...) {
                FailStart(service, "", std::current_exception());
            }
            continue;
        }
        try {
            // Runs on the current thread, before the worker exists. If it throws, the provider is
            // failed without ever being subscribed, and the loop goes on.
            service->PreInitialize();
        } catch (...) {
            FailStart(service, "", std::current_exception());
            continue;
        }
        StartOnWorker(group, service);
        return; // the worker's end brings us back, on the main thread
    }
}

// The exception is carried from the worker to the scheduler callback, so FailStart and the next
// Continue run there and not on the worker. The thread object stays in the workers list until the
// destructor joins it.
void ServicesInitializer::StartOnWorker(const std::shared_ptr<GroupStart>& group,
                                        const std::shared_ptr<IInitializable>& service) {
    const std::string taskId = std::to_string(nextTaskId.fetch_add(1));
    IScheduler& scheduler = Scheduler::Instance();
    try {
        std::lock_guard lock(workersLock);
        workers.emplace_back([this, group, service, taskId, &scheduler] {
            std::exception_ptr failure;
            try {
                Start(service, group->isConsentShouldBeSet);
            } catch (...) {
                failure = std::current_exception();
            }
            scheduler.CallMethodFromOrvoThread(SchedulerIdentity(), [this, group, service, taskId, failure] {
                // The failure is recorded before the next provider is started.
                if (failure)
                    FailStart(service, taskId, failure);
                Continue(group);
            });
        });
    } catch (...) {
        // Reached when the thread could not be created, for example on a std::system_error. No
        // callback will come in that case, so the group is moved on from here.
        FailStart(service, "", std::current_exception());
        Continue(group);
    }
}

// Feeds a thrown start into the same path as a reported failure, so the provider leaves the
// pending list and the group can still finish. taskId is empty when the start did not fail on a
// worker.
void ServicesInitializer::FailStart(const std::shared_ptr<IInitializable>& service, const std::string& taskId,
                                    std::exception_ptr failure) {
    std::string stackTrace;
    const std::string message = Message(failure, stackTrace);
    CustomDebug::Log("Task " + taskId + " Exception Message" + " " + message + "with StackTrace " +
                     stackTrace);
    Service_OnServiceInitialized(service.get(), InitializationStatus::Failed);
}

void ServicesInitializer::Service_OnServiceInitialized(IInitializable* service,
                                                       InitializationStatus initializationStatus) {
    if (!service)
        return;
    bool groupDone = false;
    InitializationStatus combined = InitializationStatus::Success;
    {
        std::lock_guard lock(serviceInitializationLock);
        std::shared_ptr<IInitializable> provider;
        // Turns the raw pointer into the owning one. Both lists are needed: a provider that threw
        // in PreInitialize is only pending, and one that has already reported is only subscribed.
        // A pointer found in neither is ignored.
        for (const auto* list : {&initializingServices, &subscribed})
            for (const auto& known : *list)
                if (known.get() == service)
                    provider = known;
        if (!provider)
            return;

        switch (initializationStatus) {
        case InitializationStatus::Failed:
            isAnyServiceInitializationFailed = true;
            CustomDebug::LogError(Orvo::Format("Service {0} initialized ", RunTimeTypeName(*service)) +
                                  Orvo::Format("with status {0}", ToString(initializationStatus)));
            availableServices.Remove(provider);
            break;
        // Skipped takes the provider off the list without marking a failure: Success and Skipped
        // combine to Success, while Success, Skipped and Failed combine to Failed.
        case InitializationStatus::Skipped:
            availableServices.Remove(provider);
            break;
        default:
            // A provider that reports again is still listed once.
            if (!availableServices.Contains(provider))
                availableServices.Add(provider);
            break;
        }

        // Only its first report counts toward the group: a second one must not report the group again.
        auto pending = std::find(initializingServices.begin(), initializingServices.end(), provider);
        if (pending != initializingServices.end()) {
            initializingServices.erase(pending);
            if (initializingServices.empty()) {
                groupDone = true;
                combined = isAnyServiceInitializationFailed ? InitializationStatus::Failed
                                                            : InitializationStatus::Success;
            }
        }
    }
    // The status was fixed under the lock; the scheduling itself is done after releasing it.
    if (groupDone)
        Report(combined);
}

void ServicesInitializer::Report(InitializationStatus status) {
    // Scheduled under this object's identity, which lets the destructor cancel it before the
    // captured pointer goes stale.
    Scheduler::Instance().CallMethodWithDelay(
        SchedulerIdentity(),
        [this, status] {
            BeforeInitializationCallback(status);
            onInitialized(status);
            AfterInitializationCallback(status);
        },
        0.0f, false);
}

} // namespace Modules::General
