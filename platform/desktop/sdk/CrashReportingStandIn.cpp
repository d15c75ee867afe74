/*
 * Collects log lines until an exception is recorded, then bundles them with the current custom
 * keys and user id into one report held in memory. The data sits in one State behind one mutex,
 * and the getters hand out copies taken under that lock, so callers can go through them without
 * holding it. Engine metadata is stored apart and does not enter the reports.
 */
#include "platform/desktop/sdk/CrashReportingStandIn.h"

#include <mutex>

namespace Orvo {

struct CrashReportingStandIn::State {
    mutable std::mutex mutex;
    std::vector<Report> reports;
    std::map<std::string, std::string> customKeys;
    std::map<std::string, std::string> engineMetadata;
    std::string userId;
    std::vector<std::string> pending;
};

CrashReportingStandIn::CrashReportingStandIn() : state(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
CrashReportingStandIn::~CrashReportingStandIn() = default;

CrashReportingStandIn& CrashReportingStandIn::Default() {
    // Allocated and never deleted, so code that runs during static destruction can still use it.
    static auto* service = new CrashReportingStandIn();
    return *service;
}

void CrashReportingStandIn::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(state->mutex);
    state->customKeys[key] = value;
}

void CrashReportingStandIn::SetUserId(const std::string& userId) {
    std::lock_guard lock(state->mutex);
    state->userId = userId;
}

void CrashReportingStandIn::Log(const std::string& line) {
    std::lock_guard lock(state->mutex);
    state->pending.push_back(line);
}

void CrashReportingStandIn::RecordException(const std::string& message) {
    std::lock_guard lock(state->mutex);
    // The pending lines move into this report; keys and user id are copied, because they stay in
    // force for later reports. After Log a, RecordException x, Log b, RecordException y, report x
    // holds a and report y holds b.
    state->reports.push_back({message, std::move(state->pending), state->customKeys, state->userId});
    // A moved-from vector is valid but not guaranteed empty, so it is cleared before new lines
    // arrive.
    state->pending.clear();
}

void CrashReportingStandIn::SetEngineMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(state->mutex);
    state->engineMetadata[key] = value;
}

std::vector<CrashReportingStandIn::Report> CrashReportingStandIn::Reports() const {
    std::lock_guard lock(state->mutex);
    return state->reports;
}

std::map<std::string, std::string> CrashReportingStandIn::CustomKeys() const {
    std::lock_guard lock(state->mutex);
    return state->customKeys;
}

std::map<std::string, std::string> CrashReportingStandIn::EngineMetadata() const {
    std::lock_guard lock(state->mutex);
    return state->engineMetadata;
}

std::string CrashReportingStandIn::UserId() const {
    std::lock_guard lock(state->mutex);
    return state->userId;
}

std::vector<std::string> CrashReportingStandIn::PendingLog() const {
    std::lock_guard lock(state->mutex);
    return state->pending;
}

void CrashReportingStandIn::Reset() {
    std::lock_guard lock(state->mutex);
    state->reports.clear();
    state->customKeys.clear();
    state->engineMetadata.clear();
    state->userId.clear();
    state->pending.clear();
}

} // namespace Orvo
