/*
 * Connects the text storage interface to CustomPrefstore, with StorageUtility as the single shared
 * entry that forwards to the back end.
 */
#include "framework/core/Storage/StorageUtility.h"

#include "framework/core/Storage/CustomPrefstore.h"

namespace Modules::General {

std::string AndroidPrefstoreStorage::Load(std::string_view key) {
    return CustomPrefstore::GetString(key);
}

void AndroidPrefstoreStorage::Save(std::string_view key, std::string_view value) {
    CustomPrefstore::SetString(key, value, false);
}

void AndroidPrefstoreStorage::Remove(std::string_view key) {
    CustomPrefstore::DeleteKey(key);
}

StorageUtility::StorageUtility() : concreteStorage(std::make_unique<AndroidPrefstoreStorage>()) {
    // Runs inside the constructor, so the back end is initialised before Instance hands out the
    // object for the first time.
    concreteStorage->Initialize();
}

StorageUtility& StorageUtility::Instance() {
    static StorageUtility instance;
    return instance;
}

} // namespace Modules::General
