/*
 * Starts an application host and feeds it the application's lifecycle. A builder gathers a service
 * container, an event aggregator, lifecycle handlers and plug-ins, and Build hands these shared
 * objects to a CommonAppHost. Running the host attaches it process-wide, creates an engine object
 * that reports pause and destruction, and queues the start-up steps with the launch as the last
 * one. From then on the flags isLaunched and isPaused decide which lifecycle calls take effect.
 * Launch and resume reach the dispatcher before the host's own events; pause and quit go the other
 * way round. Quitting detaches the host, which gives up the process-wide ownership.
 */
#include "framework/host/AppHost.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Events/EventAggregator.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "framework/host/MainThreadContext.h"
#include "framework/host/Storage/StorageService.h"
#include "framework/platform/Bridge/NxJavaBridge.h"

#include "platform/desktop/android/JavaRuntime.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace Modules::Vrex {

using General::CustomDebug;

// ---- plug-ins hub

AppHostPluginPtr AppHostPluginsHub::Chunk::Get(const std::type_info* type) const {
    if (!type)
        return nullptr;
    // typeid on the dereferenced pointer gives the dynamic type, so a plug-in merely derived from
    // the wanted type does not match.
    for (const auto& plugin : plugins)
        if (typeid(*plugin) == *type)
            return plugin;
    return nullptr;
}

bool AppHostPluginsHub::Chunk::RemoveFirstOf(const std::type_info& type) {
    auto found =
        std::find_if(plugins.begin(), plugins.end(), [&](const auto& p) { return typeid(*p) == type; });
    if (found == plugins.end())
        return false;
    // Erasing from the vector keeps the order of the rest, which is the order RunAsync configures
    // and runs them in.
    plugins.erase(found);
    return true;
}

// Records the plug-in twice: by concrete type for lookup and by layer for the start order. The
// duplicate check comes before either is touched, so a refused plug-in leaves the hub unchanged.
void AppHostPluginsHub::AddPlugin(AppHostPluginPtr plugin) {
    if (!plugin)
        return;
    const std::type_index type(typeid(*plugin));
    if (uniquePlugins.count(type))
        throw InvalidOperationException("Failed to add plugin of type '" + DisplayTypeName(typeid(*plugin)) +
                                        "' because it already exists.");
    uniquePlugins.emplace(type, plugin);
    Chunk* chunk = FindChunk(plugin->Layer());
    if (!chunk) {
        // The new chunk goes to the end whatever its layer; Chunks() moves it into place on its
        // next call.
        chunks.push_back(std::make_unique<Chunk>(plugin->Layer()));
        chunk = chunks.back().get();
        isSorted = false;
    }
    // Moved from last, because Layer() is still read through plugin above.
    chunk->plugins.push_back(std::move(plugin));
}

AppHostPluginPtr AppHostPluginsHub::GetPlugin(const std::type_info& type) const {
    auto found = uniquePlugins.find(std::type_index(type));
    return found == uniquePlugins.end() ? nullptr : found->second;
}

// Compares instances: a different plug-in of the same concrete type answers false.
bool AppHostPluginsHub::ContainsPlugin(const AppHostPluginPtr& plugin) const {
    return plugin && GetPlugin(typeid(*plugin)) == plugin;
}

bool AppHostPluginsHub::ContainsPlugin(const std::type_info& type) const {
    return uniquePlugins.count(std::type_index(type)) != 0;
}

bool AppHostPluginsHub::RemovePlugin(const AppHostPluginPtr& plugin) {
    if (!plugin)
        return false;
    uniquePlugins.erase(std::type_index(typeid(*plugin)));
    Chunk* chunk = FindChunk(plugin->Layer());
    if (!chunk)
        return false;
    auto found = std::find(chunk->plugins.begin(), chunk->plugins.end(), plugin);
    const bool removed = found != chunk->plugins.end();
    if (removed)
        chunk->plugins.erase(found);
    DropChunkIfEmpty(chunk);
    return removed;
}

bool AppHostPluginsHub::RemovePlugin(const std::type_info& type) {
    auto found = uniquePlugins.find(std::type_index(type));
    if (found == uniquePlugins.end())
        return false;
    // Read the layer now, since the erase below invalidates the iterator.
    const int layer = found->second->Layer();
    uniquePlugins.erase(found);
    Chunk* chunk = FindChunk(layer);
    if (!chunk)
        return false;
    const bool removed = chunk->RemoveFirstOf(type);
    DropChunkIfEmpty(chunk);
    return removed;
}

// A linear search, because the list may be unsorted between calls to Chunks().
AppHostPluginsHub::Chunk* AppHostPluginsHub::FindChunk(int layer) const {
    for (const auto& chunk : chunks)
        if (chunk->Layer() == layer)
            return chunk.get();
    return nullptr;
}

// May destroy the chunk, so a caller must not use its pointer afterwards.
void AppHostPluginsHub::DropChunkIfEmpty(Chunk* chunk) {
    if (chunk->Count() != 0)
        return;
    chunks.erase(std::find_if(chunks.begin(), chunks.end(), [&](const auto& c) { return c.get() == chunk; }));
    isSorted = false;
}

AppHostPluginsHub::Chunk* AppHostPluginsHub::GetChunk(int layer) {
    return FindChunk(layer);
}
bool AppHostPluginsHub::ContainsChunk(int layer) const {
    return FindChunk(layer) != nullptr;
}

void AppHostPluginsHub::Clear() {
    chunks.clear();
    uniquePlugins.clear();
    isSorted = true;
}

// Sorts only when a chunk was added or dropped since the last call. The reference is to the live
// list, so adding or removing plug-ins while walking it can invalidate the walk.
const std::vector<std::unique_ptr<AppHostPluginsHub::Chunk>>& AppHostPluginsHub::Chunks() {
    // Layers 10, 30, 20 become 30, 10, 20 in the first pass and 30, 20, 10 in the second.
    if (!isSorted) {
        // Insertion sort: the list is short and nearly sorted.
        for (std::size_t i = 1; i < chunks.size(); ++i)
            for (std::size_t j = i; j > 0 && chunks[j - 1]->Layer() < chunks[j]->Layer(); --j)
                std::swap(chunks[j - 1], chunks[j]);
        isSorted = true;
    }
    return chunks;
}

// ---- events

int AppHostEvent::Add(Handler handler) {
    // The token is handed out and advanced under one lock, so threads adding at the same time get
    // different tokens.
    std::lock_guard lock(mutex);
    handlers.emplace_back(nextToken, std::move(handler));
    return nextToken++;
}

// A token that is unknown or already removed changes nothing.
void AppHostEvent::Remove(int token) {
    std::lock_guard lock(mutex);
    std::erase_if(handlers, [&](const auto& entry) { return entry.first == token; });
}

bool AppHostEvent::HasSubscribers() const {
    std::lock_guard lock(mutex);
    return !handlers.empty();
}

void AppHostEvent::Raise() const {
    // The lock is released before the calls, so a handler may add or remove handlers on this same
    // event without deadlocking. One removed during the raise still runs from the copy; one added
    // waits for the next raise.
    std::vector<std::pair<int, Handler>> copy;
    {
        std::lock_guard lock(mutex);
        copy = handlers;
    }
    // Empty functions are skipped, as calling one would throw. An exception from a handler leaves
    // the loop, and the later handlers are not called.
    for (const auto& [token, handler] : copy)
        if (handler)
            handler();
}

// ---- behaviour

void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    // The host is held weakly, so an engine object that outlives it does nothing here.
    auto host = appHost.lock();
    if (!host)
        return;
    if (paused)
        host->ProcessAppPause();
    else
        host->ProcessAppResume();
}

// Destruction of the engine object counts as quitting the application.
void CommonAppHostBehaviour::OnDestroy() {
    auto host = appHost.lock();
    if (!host)
        return;
    try {
        host->ProcessAppQuit();
    } catch (const AggregateException& error) {
        // The engine is tearing the object down; the faults can only be reported.
        for (const auto& inner : error.InnerExceptions()) {
            // Rethrowing is how the message is reached: an exception_ptr gives no direct access to
            // the exception it holds.
            try {
                std::rethrow_exception(inner);
            } catch (const std::exception& fault) {
                CustomDebug::LogError(std::string(fault.what()));
            } catch (...) {
                CustomDebug::LogError(std::string("Unknown exception while quitting the application host"));
            }
        }
    }
}

// ---- host

CommonAppHost::CommonAppHost(std::shared_ptr<IServiceContainer> container,
                             std::shared_ptr<IEventAggregator> aggregator,
                             std::shared_ptr<Vrex::AppLifecycleDispatcher> dispatcher,
                             std::shared_ptr<AppHostPluginsHub> plugins)
    : appLifecycleDispatcher(std::move(dispatcher)), plugins(std::move(plugins)),
      serviceContainer(std::move(container)), eventAggregator(std::move(aggregator)) {}

// A shared_ptr with an empty owner neither counts references nor deletes. An owning one would
// close a cycle, host to container to host, and neither would be freed. What the container hands
// out is therefore valid only while the host lives.
void CommonAppHost::RegisterInContainer() {
    // The container refers to the host without owning it: the host owns the container, and whoever built
    // the host owns the host.
    std::shared_ptr<CommonAppHost> unowned(std::shared_ptr<void>(), this);
    General::ServiceLocator::AddSingletonService<CommonAppHost, IAppHost>(*serviceContainer, unowned);
}

// Looked up on first use and then cached, so the service may be registered after the host is
// built. The cached pointer keeps the returned reference valid for the host's lifetime.
Storage::IStorageService& CommonAppHost::StorageService() {
    if (!storageService)
        storageService =
            General::ServiceLocator::GetRequiredService<Storage::IStorageService>(*serviceContainer);
    return *storageService;
}

Task CommonAppHost::RunAsync() {
    // Attaching comes first because it throws when another host is active, before an engine object
    // has been created.
    AppHost::AttachAppHost(shared_from_this());

    // The host is attached process-wide and run from a builder, which knows no engine: its object goes where
    // the singletons live.
    Orvo::Engine* engine = General::SingletonEngine();
    if (!engine)
        throw InvalidOperationException("There is no engine to create the application host object in.");
    Orvo::SceneObject& object = engine->CreateObject("VrexAppHost");
    engine->DontDestroyOnLoad(object);
    auto& behaviour = object.AddComponent<CommonAppHostBehaviour>();
    behaviour.appHost = weak_from_this();
    appHostBehaviour = Orvo::Ref<CommonAppHostBehaviour>(&behaviour);

    std::weak_ptr<CommonAppHost> weak = weak_from_this();
    // With A and B on layer 2 and C on layer 1 the steps are: RunAsyncImpl, configure A, configure
    // B, run A, run B, configure C, run C, launch.
    std::vector<std::function<Task()>> steps;
    steps.emplace_back([this] { return RunAsyncImpl(); });
    // A chunk's plug-ins are all configured before any of them runs; the whole chunk has run before the next
    // lower layer is configured.
    for (const auto& chunk : plugins->Chunks()) {
        // The steps hold their plug-ins by shared pointer, so a later change to the hub does not
        // affect them. A plug-in added once the steps are running is not started by this run.
        const auto members = chunk->Plugins();
        for (const auto& plugin : members)
            steps.emplace_back([this, plugin] { return plugin->ConfigureAsync(*this); });
        for (const auto& plugin : members)
            steps.emplace_back([this, plugin] { return plugin->RunAsync(*this); });
    }
    // Does nothing when the host is gone. The steps above capture this directly and need the host
    // alive until they finish, which BuildAndRunAsync sees to.
    steps.emplace_back([weak] {
        if (auto host = weak.lock())
            host->ProcessAppLaunch();
        return Task::CompletedTask();
    });
    return RunSequentially(std::move(steps));
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched)
        return;
    // Set before the handlers run, so a nested launch call returns at once and the resume below
    // passes its check.
    isLaunched = true;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    // isPaused starts out true, so a launch is followed by a first resume.
    ProcessAppResume();
}

// Ignored before launch and when already resumed, so handlers see resume and pause alternate even
// if the engine repeats a notification.
void CommonAppHost::ProcessAppResume() {
    if (!isLaunched || !isPaused)
        return;
    isPaused = false;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

// Mirrors the resume: the event comes first, then the handlers in reverse order.
void CommonAppHost::ProcessAppPause() {
    if (!isLaunched || isPaused)
        return;
    isPaused = true;
    OnAppPause();
    appLifecycleDispatcher->EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched)
        return;
    // Detaching may drop the last owner of this host.
    auto self = weak_from_this().lock();
    // Must run while isLaunched is still true, or it would return early. It does nothing when the
    // host is already paused.
    ProcessAppPause();
    // Faults are collected instead of thrown at once, so a failing event subscriber does not keep
    // the lifecycle handlers from hearing of the quit.
    std::vector<std::exception_ptr> exceptions;
    try {
        OnAppQuit();
    } catch (...) {
        exceptions.push_back(std::current_exception());
    }
    appLifecycleDispatcher->EnumerateBackwardSafely(
        [](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, exceptions);
    // The host is now not launched and paused, the same state it was constructed in.
    isLaunched = false;
    AppHost::DetachAppHost(this);
    // Thrown after detaching, so a fault while quitting does not leave the host attached.
    if (!exceptions.empty())
        throw AggregateException(std::move(exceptions));
}

// Reports completion as soon as the static Java call returns. RunAsync queues this step ahead of
// the plug-ins.
Task CommonAppHostAndroid::RunAsyncImpl() {
    auto& java = General::NxJavaBridge::Runtime();
    auto appHostClass = java.FindClass("org.vrex.foundation.apphost.AppHost");
    appHostClass.CallStatic("run", Orvo::JavaKind::Void);
    return Task::CompletedTask();
}

// ---- builder

CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher(std::make_shared<Vrex::AppLifecycleDispatcher>()),
      plugins(std::make_shared<AppHostPluginsHub>()) {}

// Created on first use, which leaves SetServiceContainer free to supply another one before that.
IServiceContainer& CommonAppHostBuilder::ServiceContainer() {
    if (!serviceContainer)
        serviceContainer = std::make_shared<General::ServiceLocator::ServiceContainer>();
    return *serviceContainer;
}

IEventAggregator& CommonAppHostBuilder::EventAggregator() {
    if (!eventAggregator)
        eventAggregator = std::make_shared<General::Ioc::EventAggregator>();
    return *eventAggregator;
}

// Asking ServiceContainer() creates the default when there is none, so there is a count to check;
// a container without registrations may be replaced. Null empties the field, and the next use
// creates a default again.
IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(std::shared_ptr<IServiceContainer> container) {
    if (ServiceContainer().Count() > 0)
        throw InvalidOperationException(
            "Failed to change a ServiceContainer implementation because current implementation is already in "
            "use. To avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    serviceContainer = std::move(container);
    return *this;
}

// The same rule as for the container, judged by subscribers instead of registrations.
CommonAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(std::shared_ptr<IEventAggregator> aggregator) {
    if (EventAggregator().SubscribersCount() > 0)
        throw InvalidOperationException(
            "Failed to change a EventAggregator implementation because current implementation is already in "
            "use. To avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    eventAggregator = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) {
    if (handler)
        AppLifecycleDispatcherExtensions::Add(*appLifecycleDispatcher, std::move(handler),
                                              AppHostLayer::Application, 0);
    return *this;
}

// The plug-in joins the hub before its Setup, so Setup can already find it through GetPlugin, and
// a duplicate throws without being set up.
IAppHostBuilder& CommonAppHostBuilder::AddPlugin(AppHostPluginPtr plugin) {
    if (!plugin)
        return *this;
    plugins->AddPlugin(plugin);
    plugin->Setup(*this);
    return *this;
}

AppHostPluginPtr CommonAppHostBuilder::GetPlugin(const std::type_info& type) const {
    return plugins->GetPlugin(type);
}

// The two calls create whichever default is still absent; otherwise the fields passed below could
// be null.
std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    ServiceContainer();
    EventAggregator();
    return CommonAppHost::Create<CommonAppHostAndroid>(serviceContainer, eventAggregator,
                                                       appLifecycleDispatcher, plugins);
}

// ---- attachment

namespace {
// A function-local static is built on first use, so it is ready even for a caller running during
// static initialisation.
std::shared_ptr<IAppHost>& Attached() {
    static std::shared_ptr<IAppHost> instance;
    return instance;
}
} // namespace

IAppHost* AppHost::Instance() {
    return Attached().get();
}
// Replaces the current host without the conflict check that AttachAppHost makes.
void AppHost::SetInstance(std::shared_ptr<IAppHost> host) {
    Attached() = std::move(host);
}

// Attaching the same host again does nothing. Null passes the conflict check, which needs a host
// on both sides, and clears the slot.
void AppHost::AttachAppHost(std::shared_ptr<IAppHost> host) {
    if (Attached() == host)
        return;
    if (Attached() && host)
        throw InvalidOperationException("Another application host is already active.");
    Attached() = std::move(host);
}

// Compares addresses, so a host quitting late cannot detach one that has since taken its place.
void AppHost::DetachAppHost(const IAppHost* host) {
    if (Attached().get() != host) {
        CustomDebug::LogWarning(std::string("Failed to detach application host because it is not attached."));
        return;
    }
    Attached().reset();
}

std::unique_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_unique<CommonAppHostBuilder>();
    Storage::StorageServicePluginExtension::AddStorageService(*builder);
    return builder;
}

// ---- extensions

namespace AppHostBuilderExtension {

// Exceptions from Build reach the caller directly; those from running the host end up in the log.
Task BuildAndRunAsync(IAppHostBuilder& builder) {
    auto host = builder.Build();
    Task running;
    try {
        running = host->RunAsync();
    } catch (...) {
        // Turns an exception thrown before there is a task, such as the one for a missing engine,
        // into a faulted task, so both kinds of failure take the same way to the logger.
        running = Task::FromException(std::current_exception());
    }
    // The caller holds the builder, not the host: keep the host alive until it has run.
    General::TaskCompletionSource kept;
    running.OnCompleted([host, kept](const Task& finished) mutable {
        if (finished.IsFaulted())
            kept.TrySetException(finished.Exception());
        else
            kept.TrySetResult();
    });
    // The caller gets the logger's task, which completes without a fault even when the run failed.
    return ApplyOrvoExceptionLogger(kept.GetTask());
}

// The handler is added before the host is built, so it is in the dispatcher by the time the launch
// step runs.
Task BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppLifecycleHandler> handler) {
    builder.AddAppLifecycleHandler(std::move(handler));
    return BuildAndRunAsync(builder);
}

Task ApplyOrvoExceptionLogger(const Task& task) {
    General::TaskCompletionSource logged;
    task.OnCompleted([logged](const Task& finished) mutable {
        // The task is captured by copy, because the reference may no longer be valid when the
        // posted work runs.
        MainThreadContext::Post([logged, finished]() mutable {
            std::ostringstream id;
            id << std::this_thread::get_id();
            CustomDebug::Log("Thread Id = " + id.str());
            if (auto error = finished.Exception()) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& fault) {
                    CustomDebug::LogError(std::string(fault.what()));
                } catch (...) {
                    CustomDebug::LogError(std::string("Unknown exception"));
                }
            }
            // Set after logging whatever the outcome, so a waiter continues once the message is
            // written but must ask the original task about a fault.
            logged.TrySetResult();
        });
    });
    return logged.GetTask();
}

} // namespace AppHostBuilderExtension

} // namespace Modules::Vrex
