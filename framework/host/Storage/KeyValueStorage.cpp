#include "framework/host/Storage/KeyValueStorage.h"

#include "engine/prefs/Prefs.h"

namespace Modules::Vrex::Storage {

using Orvo::Prefs;

bool PrefstoreStorage::ContainsKey(const std::string& key) {
    return Prefs::HasKey(key);
}

bool PrefstoreStorage::Remove(const std::string& key) {
    if (!Prefs::HasKey(key))
        return false;
    Prefs::DeleteKey(key);
    return true;
}

std::optional<std::string> PrefstoreStorage::TryGetValue(const std::string& key) {
    if (!Prefs::HasKey(key))
        return std::nullopt;
    return Prefs::GetString(key);
}

void PrefstoreStorage::Save() {
    Prefs::Save();
}

std::string PrefstoreStorage::Get(const std::string& key) {
    return Prefs::GetString(key);
}

void PrefstoreStorage::Set(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
}

} // namespace Modules::Vrex::Storage
