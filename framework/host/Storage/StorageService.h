#pragma once

#include "framework/host/AppHost.h"
#include "framework/host/Storage/DataSourceHub.h"
#include "framework/host/Storage/IStorageService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::Vrex::Storage {

struct StorageServiceConfig {
    std::shared_ptr<DataSourceHub> DataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<Storage::DataSourceFactory> DataSourceFactory =
        std::make_shared<Storage::DataSourceFactory>();
};

// Storage roots, the hub of data sources and the default factory; saves every source when the application
// pauses. Main thread only.
class StorageServiceBase : public IStorageService, public IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    using ServiceBases = General::Reflection::Bases<IStorageService, IAppLifecycleHandler>;

    IDataSourceHub& DataSources() override { return *dataSources; }
    Storage::DataSourceFactory& DataSourceFactory() override { return *dataSourceFactory; }

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override { dataSources->SaveAll(); }
    void OnAppQuit() override {}

    virtual Task RunAsync(const StorageServiceConfig& config);

    // `rootPath` joined with the scope's directory; NotImplementedException for any other scope.
    static std::string GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope);
    static NotImplementedException UnknownScope(StorageScope scope);

private:
    std::shared_ptr<IDataSourceHub> dataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<Storage::DataSourceFactory> dataSourceFactory =
        std::make_shared<Storage::DataSourceFactory>();
};

// Roots under the Java side's internal storage and cache directories.
class StorageServiceAndroid final : public StorageServiceBase {
public:
    static constexpr const char* StorageServiceClass = "org.vrex.foundation.storage.StorageService";

    std::string GetScopeLocation(StorageScope scope) override;
    // A null answer is not kept, so the next use asks again; InvalidOperationException meanwhile.
    const std::string& InternalStoragePath();
    const std::string& CacheStoragePath();

private:
    std::optional<std::string> internalStoragePath;
    std::optional<std::string> cacheStoragePath;
};

// Roots under the engine's data directory and the system's temporary directory.
class StorageServiceGeneric final : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) override;
};

class StorageServicePlugin final : public IAppHostPlugin {
public:
    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config) : config(std::move(config)) {}

    StorageServiceConfig& Config() { return *config; }
    int Layer() const override { return static_cast<int>(AppHostLayer::PostInternal); }
    void Setup(IAppHostBuilder&) override {}
    Task ConfigureAsync(IAppHost& host) override;
    Task RunAsync(IAppHost& host) override;

private:
    std::shared_ptr<StorageServiceConfig> config;
};

namespace StorageServicePluginExtension {

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder);
// The storage plug-in must have been added.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const std::function<void(StorageServiceConfig&)>& action);

} // namespace StorageServicePluginExtension

// A data model with one live copy, loaded from the attached host's storage on first use.
template <class T>
class DataModelSingleton : public DataModel {
public:
    static std::shared_ptr<T> Instance() {
        auto& instance = Slot();
        if (instance)
            return instance;
        const auto identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        IAppHost* host = AppHost::Instance();
        if (!host)
            throw InvalidOperationException("There is no attached application host.");
        auto& storage = host->StorageService();
        auto source = DataSourceHubExtensions::GetDataSource<T>(storage.DataSources(), identifier);
        if (!source) {
            source = storage.DataSourceFactory().template CreateDefaultDataSource<T>(identifier);
            storage.DataSources().Add(source);
        }
        source->Load();
        instance = source->DataModel();
        return instance;
    }

    // Removes the source from the hub, saves and unloads, and forgets the instance.
    void Close() override {
        auto source = DataSource.lock();
        if (source)
            if (IAppHost* host = AppHost::Instance())
                host->StorageService().DataSources().Remove(source->Identifier());
        DataModel::Close();
        Slot().reset();
    }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

} // namespace Modules::Vrex::Storage
