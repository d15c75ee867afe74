/*
 * Declares the application host, its builder and plug-ins, and the helpers that start them.
 * Plug-ins given to the builder are set up at once and kept by layer in a hub, which the built
 * host shares and walks when it runs. The host turns engine notifications into launch, resume,
 * pause and quit, passing each to a dispatcher and to its own events. One host at a time is
 * attached to the process and owned there until detached. ConfigurationQueue stands apart: it runs
 * queued steps one after another over a caller's object.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/core/Events/ISubscribersCollection.h"
#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/Tasks/Task.h"
#include "framework/host/AppHostLayer.h"
#include "framework/host/AppLifecycleDispatcher.h"
#include "framework/host/TaskSequence.h"
#include "framework/host/VrexExceptions.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Modules::Vrex {

namespace Storage {
// A forward declaration is enough, since the interfaces below use the type only by reference and
// pointer.
class IStorageService;
}

using General::Task;
using IServiceContainer = General::ServiceLocator::IServiceContainer;
using IEventAggregator = General::Ioc::IEventAggregator;

class IAppHost;
class IAppHostBuilder;

// One unit of start-up work. The hub reads Layer() when adding a plug-in and again when removing
// it, so the value must not change in between, or its chunk is not found.
class IAppHostPlugin {
public:
    virtual ~IAppHostPlugin() = default;
    // An AppHostLayer value or any other int; higher layers start earlier.
    virtual int Layer() const = 0;
    // Called by the builder as soon as the plug-in is added, when there is no host yet.
    virtual void Setup(IAppHostBuilder& builder) = 0;
    // Runs before RunAsync of the plug-ins on the same layer, so what they need from each other
    // belongs here.
    virtual Task ConfigureAsync(IAppHost& host) = 0;
    virtual Task RunAsync(IAppHost& host) = 0;
};

using AppHostPluginPtr = std::shared_ptr<IAppHostPlugin>;

// What plug-ins see of the running host. The references it returns are to objects the host shares
// in owning, so they should not be kept beyond its life.
class IAppHost {
public:
    virtual ~IAppHost() = default;
    virtual IServiceContainer& ServiceContainer() = 0;
    virtual IEventAggregator& EventAggregator() = 0;
    virtual Vrex::AppLifecycleDispatcher& AppLifecycleDispatcher() = 0;
    virtual Storage::IStorageService& StorageService() = 0;
    virtual Task RunAsync() = 0;
};

class IAppHostPluginsHubChunk {
public:
    virtual ~IAppHostPluginsHubChunk() = default;
    virtual int Layer() const = 0;
    virtual int Count() const = 0;
    virtual AppHostPluginPtr Get(const std::type_info* type) const = 0;
    virtual const std::vector<AppHostPluginPtr>& Plugins() const = 0;

    // The downcast needs no run-time check, because the lookup matches the dynamic type exactly.
    // Asking for a base class or interface yields null.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(&typeid(T)));
    }
};

// The plug-ins of a host by layer, one per concrete type. Main thread only.
class AppHostPluginsHub {
public:
    class Chunk final : public IAppHostPluginsHubChunk {
    public:
        explicit Chunk(int layer) : layer(layer) {}
        int Layer() const override { return layer; }
        int Count() const override { return static_cast<int>(plugins.size()); }
        // The first plug-in of exactly that type.
        AppHostPluginPtr Get(const std::type_info* type) const override;
        const std::vector<AppHostPluginPtr>& Plugins() const override { return plugins; }
        using IAppHostPluginsHubChunk::Get;
        template <class T>
        bool Remove() {
            return RemoveFirstOf(typeid(T));
        }

    private:
        // The hub fills and empties the plug-in list directly, which keeps it in step with its
        // lookup by type.
        friend class AppHostPluginsHub;
        bool RemoveFirstOf(const std::type_info& type);

        int layer;
        // In the order added, which is also the start order within the layer.
        std::vector<AppHostPluginPtr> plugins;
    };

    // Null is ignored; a second plug-in of one concrete type is refused.
    void AddPlugin(AppHostPluginPtr plugin);
    AppHostPluginPtr GetPlugin(const std::type_info& type) const;
    // Finds T only as the concrete type of a plug-in, not as one of its bases.
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    bool ContainsPlugin(const AppHostPluginPtr& plugin) const;
    bool ContainsPlugin(const std::type_info& type) const;
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }
    // Both overloads that do the work answer whether a plug-in was taken out of its chunk, and
    // drop a chunk left empty.
    bool RemovePlugin(const AppHostPluginPtr& plugin);
    bool RemovePlugin(const std::type_info& type);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }
    // Null when the layer has no plug-ins. The pointer becomes invalid once the layer's last
    // plug-in is removed through the hub, or on Clear.
    Chunk* GetChunk(int layer);
    bool ContainsChunk(int layer) const;
    void Clear();
    // Highest layer first.
    const std::vector<std::unique_ptr<Chunk>>& Chunks();

private:
    Chunk* FindChunk(int layer) const;
    void DropChunkIfEmpty(Chunk* chunk);

    // Held by pointer so that a chunk keeps its address when the vector grows or is sorted.
    std::vector<std::unique_ptr<Chunk>> chunks;
    // Shares ownership with the chunks; adding and removing must update both.
    std::map<std::type_index, AppHostPluginPtr> uniquePlugins;
    // Cleared when a chunk is added or dropped, set again by Chunks().
    bool isSorted = true;
};

// A multicast event without arguments; handlers run on the raising thread from a copy of the list.
class AppHostEvent {
public:
    using Handler = std::function<void()>;
    // Answers the token to pass to Remove; std::function objects cannot be compared, so the
    // handler itself would not do.
    int Add(Handler handler);
    void Remove(int token);
    bool HasSubscribers() const;
    void Raise() const;

private:
    // Mutable so that the const members can lock it.
    mutable std::mutex mutex;
    std::vector<std::pair<int, Handler>> handlers;
    // Tokens count up from 1 and are not reused after a removal.
    int nextToken = 1;
};

class CommonAppHost;

// Feeds a host the engine's pause, resume and destruction of its object.
class CommonAppHostBehaviour final : public Orvo::Behaviour {
public:
    // Set by RunAsync right after the component is added; until then the callbacks find no host
    // and do nothing.
    std::weak_ptr<CommonAppHost> appHost;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

// Keeps the lifecycle state and the order of start-up. It must be owned by a shared_ptr, since
// RunAsync calls shared_from_this, which throws otherwise.
class CommonAppHost : public IAppHost, public std::enable_shared_from_this<CommonAppHost> {
public:
    AppHostEvent AppLaunch;
    AppHostEvent AppResume;
    AppHostEvent AppPause;
    AppHostEvent AppQuit;

    IServiceContainer& ServiceContainer() override { return *serviceContainer; }
    IEventAggregator& EventAggregator() override { return *eventAggregator; }
    Vrex::AppLifecycleDispatcher& AppLifecycleDispatcher() override { return *appLifecycleDispatcher; }
    Storage::IStorageService& StorageService() override;
    Task RunAsync() override;

    bool IsLaunched() const { return isLaunched; }
    bool IsPaused() const { return isPaused; }
    Orvo::Ref<CommonAppHostBehaviour> Behaviour() const { return appHostBehaviour; }

    // Has an effect once until a quit, and goes straight on to the first resume.
    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    // Throws AggregateException of what the quit event and the handlers threw, after all have run.
    void ProcessAppQuit();
    void ProcessUpdate() {}

    // Makes a host and registers it in its container, bound to IAppHost.
    template <class T>
    static std::shared_ptr<T> Create(std::shared_ptr<IServiceContainer> container,
                                     std::shared_ptr<IEventAggregator> aggregator,
                                     std::shared_ptr<Vrex::AppLifecycleDispatcher> dispatcher,
                                     std::shared_ptr<AppHostPluginsHub> plugins) {
        // Uses new because make_shared could not reach a protected constructor; the concrete hosts
        // befriend this class for that purpose. Registration waits until the host has an owner.
        std::shared_ptr<T> host(
            new T(std::move(container), std::move(aggregator), std::move(dispatcher), std::move(plugins)));
        host->RegisterInContainer();
        return host;
    }

protected:
    CommonAppHost(std::shared_ptr<IServiceContainer> container, std::shared_ptr<IEventAggregator> aggregator,
                  std::shared_ptr<Vrex::AppLifecycleDispatcher> dispatcher,
                  std::shared_ptr<AppHostPluginsHub> plugins);

    // The platform's own start, queued ahead of the plug-ins' steps.
    virtual Task RunAsyncImpl() = 0;
    // These hooks raise the public events, so an override that does not call the base version
    // silences its event.
    virtual void OnAppLaunch() { AppLaunch.Raise(); }
    virtual void OnAppResume() { AppResume.Raise(); }
    virtual void OnAppPause() { AppPause.Raise(); }
    virtual void OnAppQuit() { AppQuit.Raise(); }

private:
    void RegisterInContainer();

    Orvo::Ref<CommonAppHostBehaviour> appHostBehaviour;
    std::shared_ptr<Vrex::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
    // Empty until the first call of StorageService().
    std::shared_ptr<Storage::IStorageService> storageService;
    std::shared_ptr<IServiceContainer> serviceContainer;
    std::shared_ptr<IEventAggregator> eventAggregator;
    bool isLaunched = false;
    // True from the start, so the launch can go through the ordinary resume.
    bool isPaused = true;
};

// Starts the Java side of the host ("org.vrex.foundation.apphost.AppHost.run").
class CommonAppHostAndroid final : public CommonAppHost {
protected:
    using CommonAppHost::CommonAppHost;
    Task RunAsyncImpl() override;
    friend class CommonAppHost;
};

// Has no platform work of its own; attachment, plug-ins and lifecycle run as in the other host.
class CommonAppHostDummy final : public CommonAppHost {
protected:
    using CommonAppHost::CommonAppHost;
    Task RunAsyncImpl() override { return Task::CompletedTask(); }
    friend class CommonAppHost;
};

// Collects what a host needs. The setters return the builder so that calls can be chained; a
// replacement container has to come before the first registration.
class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    virtual IServiceContainer& ServiceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<IServiceContainer> container) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) = 0;
    virtual IAppHostBuilder& AddPlugin(AppHostPluginPtr plugin) = 0;
    virtual AppHostPluginPtr GetPlugin(const std::type_info& type) const = 0;
    virtual std::shared_ptr<IAppHost> Build() = 0;

    // Relies on the virtual lookup matching the concrete type exactly, which makes the unchecked
    // downcast valid.
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
};

class CommonAppHostBuilder : public IAppHostBuilder {
public:
    CommonAppHostBuilder();

    IServiceContainer& ServiceContainer() override;
    IEventAggregator& EventAggregator();
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<IServiceContainer> container) override;
    CommonAppHostBuilder& SetEventAggregator(std::shared_ptr<IEventAggregator> aggregator);
    IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) override;
    IAppHostBuilder& AddPlugin(AppHostPluginPtr plugin) override;
    AppHostPluginPtr GetPlugin(const std::type_info& type) const override;
    using IAppHostBuilder::GetPlugin;
    // The host shares the builder's container, aggregator, dispatcher and hub.
    std::shared_ptr<IAppHost> Build() override;

    AppHostPluginsHub& Plugins() { return *plugins; }

private:
    // This and the aggregator stay null until first asked for, while the dispatcher and hub exist
    // from construction.
    std::shared_ptr<IServiceContainer> serviceContainer;
    std::shared_ptr<IEventAggregator> eventAggregator;
    std::shared_ptr<Vrex::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
};

// The one attached host of the process. Main thread only.
class AppHost {
public:
    // Null while no host is attached. The pointer does not own the host, so it should not be kept
    // across a detach.
    static IAppHost* Instance();
    // The attached host is kept alive until it is detached.
    static void SetInstance(std::shared_ptr<IAppHost> host);
    // Null detaches. Another attached host: InvalidOperationException.
    static void AttachAppHost(std::shared_ptr<IAppHost> host);
    // Logs a warning and changes nothing when the given host is not the attached one.
    static void DetachAppHost(const IAppHost* host);
    // A builder with the storage service added.
    static std::unique_ptr<CommonAppHostBuilder> CreateDefault();
};

namespace AppHostBuilderExtension {

// The returned task ends once the outcome has been logged and does not carry the fault itself.
Task BuildAndRunAsync(IAppHostBuilder& builder);
Task BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppLifecycleHandler> handler);
// Logs the thread and, when the task faulted, its exception, on the main thread; answers that continuation.
Task ApplyOrvoExceptionLogger(const Task& task);

} // namespace AppHostBuilderExtension

// First-in first-out configuration steps over a T.
template <class T>
class ConfigurationQueue {
public:
    using Step = std::function<Task(T&)>;

    // A step returning a task, or an action whose step completes at once.
    template <class F>
    void Add(F step) {
        // The kind of step is chosen at compile time from what calling it with a T& returns, so
        // plain actions and task-returning steps share one queue.
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            steps.push_back([action = std::move(step)](T& config) {
                action(config);
                return Task::CompletedTask();
            });
        } else {
            steps.push_back(Step(std::move(step)));
        }
    }
    // Steps not yet started; the one in progress is no longer counted.
    int Count() const { return static_cast<int>(steps.size()); }

    // A step that throws or faults ends processing; the later steps stay queued.
    Task Process(T& config) {
        // The runner keeps plain pointers, so the queue and config must both stay alive and in
        // place until the returned task completes.
        auto state = std::make_shared<Runner>(this, &config);
        return state->Next();
    }

private:
    // The state of one Process call, kept alive between steps by the continuation it leaves on a
    // pending task.
    struct Runner : std::enable_shared_from_this<Runner> {
        Runner(ConfigurationQueue* queue, T* config) : queue(queue), config(config) {}
        Task Next() {
            General::TaskCompletionSource done;
            Continue(done);
            return done.GetTask();
        }
        void Continue(General::TaskCompletionSource done) {
            // Looping over finished steps avoids deeper recursion for each. With A finished at
            // once, B pending and C queued, the loop runs A and B and returns; when B completes,
            // its continuation calls Continue again, which runs C.
            while (!queue->steps.empty()) {
                // Taken off the queue before it runs, so a step may add further steps, which this
                // same pass then reaches, and a failing step is not run again.
                Step step = std::move(queue->steps.front());
                queue->steps.pop_front();
                Task running;
                try {
                    running = step(*config);
                } catch (...) {
                    done.TrySetException(std::current_exception());
                    return;
                }
                // An empty task counts as finished, so a step may return a default-constructed
                // one.
                if (!running || (running.IsCompleted() && !running.IsFaulted()))
                    continue;
                if (running.IsFaulted()) {
                    done.TrySetException(running.Exception());
                    return;
                }
                // Holding self keeps the runner alive after Process has returned.
                running.OnCompleted([self = this->shared_from_this(), done](const Task& finished) mutable {
                    if (finished.IsFaulted())
                        done.TrySetException(finished.Exception());
                    else
                        self->Continue(done);
                });
                return;
            }
            // Reached when the queue is empty, and so at once when there were no steps at all.
            done.TrySetResult();
        }
        ConfigurationQueue* queue;
        T* config;
    };

    std::deque<Step> steps;
};

} // namespace Modules::Vrex
