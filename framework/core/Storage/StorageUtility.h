#pragma once

#include "framework/core/Storage/IStorage.h"

#include <memory>
#include <string>
#include <string_view>

namespace Modules::General {

// Text storage behind a back end chosen once; made on first use and kept for the process. Main thread.
class StorageUtility {
public:
    static StorageUtility& Instance();

    std::string Load(std::string_view key) { return concreteStorage->Load(key); }
    void Save(std::string_view key, std::string_view value) { concreteStorage->Save(key, value); }
    void Remove(std::string_view key) { concreteStorage->Remove(key); }

private:
    StorageUtility();

    std::unique_ptr<IStorage> concreteStorage;
};

} // namespace Modules::General
