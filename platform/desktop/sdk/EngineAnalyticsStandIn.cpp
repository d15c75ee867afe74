/*
 * Keeps the names of custom events in a list and echoes them to the log while the service is
 * enabled. One mutex guards both the list and the switch. The shared instance registers a reset
 * callback on first use, which empties the list and switches the service on again.
 */
#include "platform/desktop/sdk/EngineAnalyticsStandIn.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace Orvo {

EngineAnalyticsStandIn& EngineAnalyticsStandIn::Default() {
    static EngineAnalyticsStandIn instance;
    // Being static, the registration happens once, on the first call. It is built after the
    // instance and so destroyed before it.
    static const ProcessState::Registration reset = ProcessState::OnReset([] {
        instance.Clear();
        instance.SetEnabled(true);
    });
    return instance;
}

void EngineAnalyticsStandIn::CustomEvent(std::string_view name) {
    std::lock_guard<std::mutex> guard(lock);
    if (!enabled)
        return;
    events.emplace_back(name);
    Log::Info("Engine analytics event: " + std::string(name));
}

std::vector<std::string> EngineAnalyticsStandIn::Events() const {
    std::lock_guard<std::mutex> guard(lock);
    return events;
}

void EngineAnalyticsStandIn::SetEnabled(bool value) {
    std::lock_guard<std::mutex> guard(lock);
    enabled = value;
}

bool EngineAnalyticsStandIn::IsEnabled() const {
    std::lock_guard<std::mutex> guard(lock);
    return enabled;
}

void EngineAnalyticsStandIn::Clear() {
    std::lock_guard<std::mutex> guard(lock);
    events.clear();
}

} // namespace Orvo
