#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {

// The crash-reporting service of the desktop build: records the non-fatal reports it is given, each with
// the log lines added since the previous report, the custom keys and the user id of that moment. The engine's
// own crash-report metadata is kept beside it. Thread-safe.
class CrashReportingStandIn {
public:
    struct Report {
        std::string message;
        std::vector<std::string> logLines;
        std::map<std::string, std::string> customKeys;
        std::string userId;
    };

    static CrashReportingStandIn& Default();

    void SetCustomKey(const std::string& key, const std::string& value);
    void SetUserId(const std::string& userId);
    void Log(const std::string& line);
    void RecordException(const std::string& message);
    // The engine's crash-report user metadata.
    void SetEngineMetadata(const std::string& key, const std::string& value);

    std::vector<Report> Reports() const;
    std::map<std::string, std::string> CustomKeys() const;
    std::map<std::string, std::string> EngineMetadata() const;
    std::string UserId() const;
    // Lines waiting for the next report.
    std::vector<std::string> PendingLog() const;
    void Reset();

    CrashReportingStandIn();
    ~CrashReportingStandIn();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Orvo
