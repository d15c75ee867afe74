/*
 * Keeps named events in a list that callers can read back or empty. One mutex guards each access,
 * so threads can share the instance, and Events() returns a copy that the caller reads without the
 * lock.
 */
#include "engine/sdk/EngineAnalyticsStandIn.h"

#include "engine/base/Log.h"

namespace Orvo {

EngineAnalyticsStandIn& EngineAnalyticsStandIn::Default() {
    static EngineAnalyticsStandIn instance;
    return instance;
}

void EngineAnalyticsStandIn::CustomEvent(std::string_view name) {
    std::lock_guard<std::mutex> guard(lock);
    events.emplace_back(name);
    Log::Info("Engine analytics event: " + std::string(name));
}

std::vector<std::string> EngineAnalyticsStandIn::Events() const {
    std::lock_guard<std::mutex> guard(lock);
    return events;
}

void EngineAnalyticsStandIn::Clear() {
    std::lock_guard<std::mutex> guard(lock);
    events.clear();
}

} // namespace Orvo
