#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// The engine's own analytics service on a desktop: custom events by name, without parameters, kept in memory
// and written to the log. Thread-safe.
class EngineAnalyticsStandIn {
public:
    static EngineAnalyticsStandIn& Default();

    // Dropped while the service is switched off (until the player's consent is settled).
    void CustomEvent(std::string_view name);
    void SetEnabled(bool value);
    bool IsEnabled() const;
    std::vector<std::string> Events() const;
    void Clear();

private:
    mutable std::mutex lock;
    std::vector<std::string> events;
    bool enabled = true;
};

} // namespace Orvo
