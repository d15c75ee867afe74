#pragma once

#include <string>

namespace Modules::Vrex::Storage {

enum class StorageScope : int { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };

class IDataSourceHub;
class DataSourceFactory;

class IStorageService {
public:
    virtual ~IStorageService() = default;
    virtual IDataSourceHub& DataSources() = 0;
    virtual class DataSourceFactory& DataSourceFactory() = 0;
    // The root directory of a scope.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;
};

} // namespace Modules::Vrex::Storage
