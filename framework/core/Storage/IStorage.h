#pragma once

#include <string>
#include <string_view>

namespace Modules::General {

// A text storage back end.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    // Empty text when the key is missing.
    virtual std::string Load(std::string_view key) = 0;
    // Does not flush.
    virtual void Save(std::string_view key, std::string_view value) = 0;
    // Deletes and flushes.
    virtual void Remove(std::string_view key) = 0;
};

// Over the stored settings; the back end of every run.
class AndroidPrefstoreStorage : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override;
    void Save(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};

// The same, for editor runs.
class EditorStorage : public AndroidPrefstoreStorage {};

} // namespace Modules::General
