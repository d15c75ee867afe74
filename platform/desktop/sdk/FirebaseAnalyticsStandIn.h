#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orvo {

// The analytics service of the desktop build: every event, parameter, user property and user id it takes
// is kept in memory and appended as one JSON line to "firebase_analytics.jsonl" in the data folder, so a
// developer can read what the game sent. Like the real service it records nothing while collection is off
// (the default until consent switches it on). A switch makes the service unavailable: calls are dropped.
// Thread-safe: events come from worker threads.
class FirebaseAnalyticsStandIn {
public:
    static constexpr const char* LogFileName = "firebase_analytics.jsonl";

    // The SDK's parameter kinds: whole number, floating-point number, text.
    using Value = std::variant<int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    struct Event {
        std::string name;
        Parameters parameters;
        bool operator==(const Event&) const = default;
    };

    FirebaseAnalyticsStandIn();
    ~FirebaseAnalyticsStandIn();
    FirebaseAnalyticsStandIn(const FirebaseAnalyticsStandIn&) = delete;
    FirebaseAnalyticsStandIn& operator=(const FirebaseAnalyticsStandIn&) = delete;

    // The process's service; never destroyed.
    static FirebaseAnalyticsStandIn& Default();

    void SetAvailable(bool available);
    bool IsAvailable() const;
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsAnalyticsCollectionEnabled() const;
    // Where the log goes; empty: beside the stored settings (or in the data folder).
    void SetLogDirectory(std::filesystem::path directory);
    std::filesystem::path LogFile() const;
    // On by default; off keeps the records in memory only.
    void SetLogFileEnabled(bool enabled);

    void LogEvent(const std::string& name, const Parameters& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& userId);

    std::vector<Event> Events() const;
    // In the order they were set; a property set twice appears twice.
    std::vector<std::pair<std::string, std::string>> UserProperties() const;
    // The last value of the property, or none.
    std::optional<std::string> UserProperty(const std::string& name) const;
    std::string UserId() const;
    // Forgets what was recorded and keeps everything else.
    void ClearRecords();
    // Forgets what was recorded (not the log file) and puts back the defaults: available, collection off.
    void Reset();

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
