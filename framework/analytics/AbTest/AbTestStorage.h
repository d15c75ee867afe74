#pragma once

#include <string>

namespace Modules::AbTest {

// The A/B keys in stored settings, through the data-state service. Main thread only.
struct AbTestStorage {
    static constexpr const char* ServiceDataKey = "ab_service_data_storage";
    static constexpr const char* TestUrlToggleState = "test_url_toggle_state";
    // Unreadable stored text is moved here ("<key>_unreadable") before defaults replace it, for inspection.
    static constexpr const char* UnreadableSuffix = "_unreadable";

    // The empty text when nothing is stored.
    static std::string Read(const std::string& key);
    // Written to stored settings at once.
    static void Write(const std::string& key, const std::string& text);
    static void Remove(const std::string& key);
    static void KeepUnreadable(const std::string& key, const std::string& text);
    static bool ShouldUseTestUrl();
    static void SetShouldUseTestUrl(bool value);
};

} // namespace Modules::AbTest
