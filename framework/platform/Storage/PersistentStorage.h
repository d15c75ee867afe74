#pragma once

#include <string>

namespace Modules::Vrex::Storage {

// A small string key/value store in the activity's shared preferences "persistent_storage" (private to the
// application), apart from the stored settings. Nothing is cached: every call opens the preferences
// afresh, and writes are committed before the call returns. The empty string reads as absent.
// Main thread only.
class PersistentStorage {
public:
    static constexpr const char* PreferencesName = "persistent_storage";
    static constexpr int PrivateMode = 0;

    // True when the write was committed; false, and nothing written, without preferences.
    static bool Set(const std::string& key, const std::string& value);
    // The stored value, or the empty string (also when the read fails on the Java side).
    static std::string Get(const std::string& key);
    // True when the removal was committed.
    static bool Remove(const std::string& key);
};

} // namespace Modules::Vrex::Storage
