#pragma once

#include "engine/json/Json.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <vector>

namespace Modules::General {

// A map stored in authored content as two parallel lists (keys, values) and rebuilt from them after
// loading. Changes made at run time live in the map only: the lists, and so what is stored, stay as
// they were loaded.
template <typename TKey, typename TValue>
class SerializableDictionary {
public:
    using Map = std::map<TKey, TValue>;

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : dictionary)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& entry : dictionary)
            values.push_back(entry.second);
        return values;
    }
    size_t Count() const { return dictionary.size(); }

    // std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return dictionary.at(key); }
    const TValue& Get(const TKey& key) const { return dictionary.at(key); }
    TValue Get(const TKey& key, const TValue& defaultValue) const {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? defaultValue : it->second;
    }
    void Set(const TKey& key, TValue value) { dictionary[key] = std::move(value); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dictionary.find(key);
        if (it == dictionary.end())
            return false;
        value = it->second;
        return true;
    }
    // std::invalid_argument for a key already present.
    void Add(const TKey& key, TValue value) {
        if (!dictionary.emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    void Clear() { dictionary.clear(); }
    bool Remove(const TKey& key) { return dictionary.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return dictionary.count(key) > 0; }
    bool ContainsValue(const TValue& value) const {
        for (const auto& entry : dictionary)
            if (entry.second == value)
                return true;
        return false;
    }
    typename Map::const_iterator begin() const { return dictionary.begin(); }
    typename Map::const_iterator end() const { return dictionary.end(); }

    // Before storing: nothing to do, the lists are what was loaded.
    void OnBeforeSerialize() {}
    // A repeated key takes its last value; keys without a value entry are left out.
    void OnAfterDeserialize() {
        dictionary = Map();
        for (size_t i = 0; i < keysList.size(); ++i)
            if (i < valuesList.size())
                dictionary[keysList[i]] = valuesList[i];
    }

    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void to_json(BasicJson& json, const SerializableDictionary& value) {
        json = BasicJson::object();
        json["keysList"] = value.keysList;
        json["valuesList"] = value.valuesList;
    }
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void from_json(const BasicJson& json, SerializableDictionary& value) {
        ::Orvo::JsonDetail::RequireObject(json.is_object(), "SerializableDictionary");
        value.keysList.clear();
        value.valuesList.clear();
        ::Orvo::JsonDetail::ReadField(json, "keysList", value.keysList);
        ::Orvo::JsonDetail::ReadField(json, "valuesList", value.valuesList);
        value.OnAfterDeserialize();
    }

private:
    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;
    Map dictionary;
};

} // namespace Modules::General
