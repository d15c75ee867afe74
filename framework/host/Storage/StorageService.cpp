/*
 * Maps each storage scope to a root directory and plugs the storage service into the application
 * host. AddStorageService creates one shared configuration, ConfigureStorageService edits it
 * through the plugin, and the plugin's RunAsync hands it to the service that ConfigureAsync
 * registered. Order therefore matters: the plugin must be added before it is configured, and the
 * service must be registered before RunAsync resolves it. On Android the roots come from Java and
 * are remembered per service instance; the generic variant derives them from the engine's data
 * directory and the temporary directory.
 */
#include "framework/host/Storage/StorageService.h"

#include "engine/prefs/Prefs.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <filesystem>

namespace Modules::Vrex::Storage {

namespace {

// Null means the value has no name here; UnknownScope then prints the number instead.
const char* ScopeName(StorageScope scope) {
    switch (scope) {
    case StorageScope::Undefined:
        return "Undefined";
    case StorageScope::Roaming:
        return "Roaming";
    case StorageScope::Local:
        return "Local";
    case StorageScope::Cache:
        return "Cache";
    }
    return nullptr;
}

} // namespace

NotImplementedException StorageServiceBase::UnknownScope(StorageScope scope) {
    const char* name = ScopeName(scope);
    // StorageScope::Undefined ends up as '$Undefined' in the message, while a value without a case
    // above, say 9, ends up as '$9'.
    return NotImplementedException("Unable to determine a root path for storage scope '$" +
                                   (name ? std::string(name) : std::to_string(static_cast<int>(scope))) +
                                   "'");
}

// Only builds the path and creates nothing on disk: "/data/app" with Local gives
// "/data/app/Local". Undefined and unnamed values throw, so directory is never null at the join.
std::string StorageServiceBase::GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope) {
    const char* directory = nullptr;
    switch (scope) {
    case StorageScope::Roaming:
        directory = RoamingDirectory;
        break;
    case StorageScope::Local:
        directory = LocalDirectory;
        break;
    case StorageScope::Cache:
        directory = CacheDirectory;
        break;
    default:
        throw UnknownScope(scope);
    }
    return (std::filesystem::path(rootPath) / directory).string();
}

// Shares the configured hub and factory instead of copying them, and lets go of the default ones
// made at construction. A source added to the default hub before this call is no longer reachable
// through DataSources() or saved on pause. Both pointers must be set, because the accessors
// dereference them without a check.
Task StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    dataSources = config.DataSources;
    dataSourceFactory = config.DataSourceFactory;
    return Task::CompletedTask();
}

std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
    case StorageScope::Roaming:
    case StorageScope::Local:
        return GetScopeDefaultLocation(InternalStoragePath(), scope);
    case StorageScope::Cache:
        // The Java cache path is already the root, so no "Cache" directory is appended, unlike the
        // two scopes above.
        return CacheStoragePath();
    default:
        throw UnknownScope(scope);
    }
}

namespace {

// Asks Java once per optional and then answers from it. The returned reference points into the
// caller's optional, so it stays valid as long as the service that owns it.
const std::string& AskJava(std::optional<std::string>& kept, const char* method) {
    if (!kept) {
        auto& java = General::NxJavaBridge::Runtime();
        auto answer = java.FindClass(StorageServiceAndroid::StorageServiceClass)
                          .CallStatic(method, Orvo::JavaKind::String)
                          .AsNullableString();
        // Only null counts as missing; an empty string would be kept as a valid answer.
        if (!answer)
            throw InvalidOperationException(std::string("The storage path is not available: ") + method);
        kept = std::move(answer);
    }
    return *kept;
}

} // namespace

const std::string& StorageServiceAndroid::InternalStoragePath() {
    return AskJava(internalStoragePath, "getInternalStoragePath");
}

const std::string& StorageServiceAndroid::CacheStoragePath() {
    return AskJava(cacheStoragePath, "getCacheStoragePath");
}

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    if (scope == StorageScope::Cache)
        return (std::filesystem::temp_directory_path() / "tumblix-cache").string();
    // Roaming and Local become subdirectories of the data directory; anything else throws inside
    // the helper.
    return GetScopeDefaultLocation(Orvo::Prefs::DataDirectory().string(), scope);
}

Task StorageServicePlugin::ConfigureAsync(IAppHost& host) {
    // Bound under IStorageService, which is the type RunAsync asks for.
    General::ServiceLocator::AddSingletonService<StorageServiceAndroid, IStorageService>(
        host.ServiceContainer(), General::ServiceLocator::ServiceBindingOptions::Exclusive);
    return Task::CompletedTask();
}

Task StorageServicePlugin::RunAsync(IAppHost& host) {
    auto service = General::ServiceLocator::GetRequiredService<IStorageService>(host.ServiceContainer());
    // Configuration and lifecycle handling live on the base class, so an IStorageService that does
    // not derive from it is rejected before anything is hooked up.
    auto* base = dynamic_cast<StorageServiceBase*>(service.get());
    if (!base)
        throw InvalidOperationException("The storage service does not take a configuration.");
    // Aliasing constructor: the handler points at the lifecycle side of the object but shares
    // ownership with service, so holding the handler keeps the whole service alive.
    std::shared_ptr<IAppLifecycleHandler> handler(service, base);
    AppLifecycleDispatcherExtensions::Add(host.AppLifecycleDispatcher(), handler, AppHostLayer::PostInternal,
                                          -1000);
    return base->RunAsync(*config);
}

namespace StorageServicePluginExtension {

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder) {
    auto config = std::make_shared<StorageServiceConfig>();
    builder.AddPlugin(std::make_shared<StorageServicePlugin>(config));
    return builder;
}

// The action runs immediately on the plugin's configuration. Replacing the hub or factory has an
// effect only before the plugin runs, since the service takes over the pointers at that moment.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const std::function<void(StorageServiceConfig&)>& action) {
    auto plugin = builder.GetPlugin<StorageServicePlugin>();
    if (!plugin)
        throw InvalidOperationException("The storage service plugin has not been added.");
    action(plugin->Config());
    return builder;
}

} // namespace StorageServicePluginExtension

} // namespace Modules::Vrex::Storage
