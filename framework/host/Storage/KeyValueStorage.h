#pragma once

#include <map>
#include <optional>
#include <string>

namespace Modules::Vrex::Storage {

class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual bool ContainsKey(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
    // The value when stored, else nullopt.
    virtual std::optional<std::string> TryGetValue(const std::string& key) = 0;
    virtual void Save() = 0;
    // The stored text, the empty text when missing.
    virtual std::string Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

// Over the engine's stored settings. Set and Remove change them in memory; Save writes them.
class PrefstoreStorage : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    std::optional<std::string> TryGetValue(const std::string& key) override;
    void Save() override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

class InMemoryKeyValueStorage : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override { return values.count(key) != 0; }
    bool Remove(const std::string& key) override { return values.erase(key) != 0; }
    std::optional<std::string> TryGetValue(const std::string& key) override {
        auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Save() override {}
    std::string Get(const std::string& key) override { return TryGetValue(key).value_or(std::string()); }
    void Set(const std::string& key, const std::string& value) override { values[key] = value; }

private:
    std::map<std::string, std::string> values;
};

} // namespace Modules::Vrex::Storage
