#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvo {

// The attribution service of the desktop build: records the configuration it was started with, every
// tracked event (token and callback parameters) and ad-revenue record, pauses and resumes. It records
// nothing while measurement consent is off. The attribution id appears a set delay after the start, as the
// real service's answer from its server would (1 second by default); "adid-" and a GUID unless a test
// scripts one. Thread-safe: events come from worker threads.
class AttributionStandIn {
public:
    using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

    struct Config {
        std::string appToken;
        std::string environment; // "production" or "sandbox"
        bool allowSuppressLogLevel = false;
        std::string logLevel;
        bool sendInBackground = false;
        CallbackParameters sessionCallbackParameters;
        std::string facebookAppId;
        std::string urlStrategy;
    };
    struct Event {
        std::string token;
        CallbackParameters callbackParameters;
    };
    struct AdRevenue {
        std::string source;
        double revenue = 0;
        std::string currency;
        std::string network;
        std::string unit;
        std::string placement;
        CallbackParameters callbackParameters;
    };
    struct Attribution {
        std::string trackerName;
        std::string network;
        std::string campaign;
        std::string adgroup;
    };

    static constexpr const char* AdRevenueSourceMediation = "ad_mediation_sdk";
    static constexpr const char* EnvironmentProduction = "production";
    static constexpr const char* EnvironmentSandbox = "sandbox";

    AttributionStandIn();
    ~AttributionStandIn();
    static AttributionStandIn& Default();

    void Start(const Config& config);
    bool IsStarted() const;
    std::optional<Config> StartedWith() const;
    void SetMeasurementConsent(bool consent);
    std::optional<bool> MeasurementConsent() const;
    void TrackEvent(const Event& event);
    void TrackAdRevenue(const AdRevenue& revenue);
    void Pause();
    void Resume();
    bool IsPaused() const;

    // Empty until the delay after the start has passed.
    std::string Adid() const;
    // None until the attribution id has arrived, or when no attribution is scripted.
    std::optional<Attribution> GetAttribution() const;

    // Scripting (tests, or a developer trying a campaign).
    void SetAttributionIdDelay(std::chrono::milliseconds delay);
    void SetAttributionId(std::string adid);
    void SetAttribution(std::optional<Attribution> attribution);

    std::vector<Event> Events() const;
    std::vector<AdRevenue> AdRevenues() const;
    int PauseCount() const;
    int ResumeCount() const;
    // Forgets what was recorded and keeps everything else.
    void ClearRecords();
    // Not started, nothing recorded, defaults back.
    void Reset();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Orvo
