#pragma once

#include "framework/host/Storage/DataSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Modules::Vrex::Storage {

class IDataSourceHub {
public:
    virtual ~IDataSourceHub() = default;
    virtual void Add(std::shared_ptr<IDataSource> source) = 0;
    virtual bool Contains(const std::string& identifier) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    virtual std::shared_ptr<IDataSource> GetDataSource(const std::string& identifier) const = 0;
    // std::out_of_range when absent.
    virtual IDataSource& operator[](const std::string& identifier) const = 0;
    // Each walk calls every source, then throws one AggregateException of their faults.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;
};

// Sources by identifier, walked in identifier order. Main thread only.
class DataSourceHub : public IDataSourceHub {
public:
    // A second source of one identifier fails (InvalidOperationException).
    void Add(std::shared_ptr<IDataSource> source) override;
    bool Contains(const std::string& identifier) const override;
    bool Contains(const IDataSource& source) const;
    bool Remove(const std::string& identifier) override;
    bool Remove(const IDataSource& source);
    std::shared_ptr<IDataSource> GetDataSource(const std::string& identifier) const override;
    IDataSource& operator[](const std::string& identifier) const override;
    void Clear() { dataSources.clear(); }
    int Count() const { return static_cast<int>(dataSources.size()); }
    bool IsReadOnly() const { return false; }
    std::vector<std::shared_ptr<IDataSource>> Sources() const;
    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

private:
    template <class Action>
    void Walk(const char* name, Action&& action);

    std::map<std::string, std::shared_ptr<IDataSource>> dataSources;
};

namespace DataSourceHubExtensions {

// Null when absent; InvalidCastException when the source holds another model type.
template <class T>
std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& hub, const std::string& identifier) {
    auto source = hub.GetDataSource(identifier);
    if (!source)
        return nullptr;
    if (auto typed = std::dynamic_pointer_cast<IDataSourceOf<T>>(source))
        return typed;
    throw InvalidCastException("Unable to reinterpret a data source of type " +
                               DisplayTypeName(typeid(*source)) + " as data source of type " +
                               DisplayTypeName(typeid(T)));
}

template <class T>
std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& hub) {
    return GetDataSource<T>(hub, DataSourceUtilities::GetIdentifierFromType<T>());
}

} // namespace DataSourceHubExtensions

class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;
};

// The default sources: BSON files with the previous copy kept, or JSON text in the stored settings.
class DataSourceFactory : public IDataSourceFactory {
public:
    // Read by nothing; kept for configurations that set it.
    bool AllowFallbackToPrefstore = false;

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultDataSource(std::string identifier = {}) {
        if (identifier.empty())
            identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        return CreateDefaultFileSystemDataSource<T>(
            identifier, DataSourceUtilities::GetPathFromIdentifier(identifier), StorageScope::Roaming);
    }
    template <class T>
    std::shared_ptr<IDataSourceOf<T>>
    CreateDefaultFileSystemDataSource(std::string identifier, std::string path, StorageScope scope) {
        if (identifier.empty())
            identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        return std::make_shared<FileSystemDataSource<T>>(
            std::move(identifier), std::move(path), std::make_shared<CommonFileSystemStorage>(),
            std::make_shared<Serialization::QuillsonBsonSerializer>(), scope,
            DataSourceBackupMode::KeepPreviousCopy);
    }
    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultKeyValueDataSource(std::string identifier,
                                                                      std::string key) {
        if (identifier.empty())
            identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        return std::make_shared<KeyValueDataSource<T>>(
            std::move(identifier), std::move(key), std::make_shared<PrefstoreStorage>(),
            std::make_shared<Serialization::QuillsonJsonSerializer>());
    }
};

} // namespace Modules::Vrex::Storage
