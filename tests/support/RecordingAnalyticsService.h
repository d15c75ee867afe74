/*
 * Writes down what an analytics service is sent, so a test can compare it as text. Events,
 * conversions, impressions and user properties become lines of one list in order of arrival, while
 * consent, device id and install data stay in public fields. The outcome of a start goes out
 * through the initialized event, either from inside Initialize or when the test calls Report.
 */
#pragma once

#include "framework/core/Abstraction/IAnalyticsService.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// An analytics back end that writes down everything it receives, as lines ("event level_start{a=1}").
// How its start ends is set by `status` (reported from Initialize unless `reportLater`), and `async`
// asks for a worker start. Thread-safe.
class RecordingAnalyticsService : public Modules::General::Abstraction::IAnalyticsService {
public:
    using InitializationStatus = Modules::General::Abstraction::InitializationStatus;
    using EventParameters = Modules::General::Abstraction::EventParameters;
    using ConversionParameters = Modules::General::Abstraction::ConversionParameters;

    InitializationStatus status = InitializationStatus::Success;
    bool async = false;
    // When set, Initialize only counts the call, and the start stays open until the test calls
    // Report with a status of its choice.
    bool reportLater = false;

    // Returns a copy made under the lock, so a test can walk through it while other threads still
    // add lines.
    std::vector<std::string> Records() const {
        std::lock_guard lock(mutex);
        return records;
    }
    std::vector<ConversionParameters> Conversions() const {
        std::lock_guard lock(mutex);
        return conversions;
    }
    Modules::General::Abstraction::InstallData installData;
    std::string deviceId;
    // Empty until SetUserConsent is called, which keeps "never told" apart from a refusal.
    std::optional<bool> consent;
    int initializeCalls = 0;

    void Report(InitializationStatus result) { initialized(this, result); }

    InitializedEvent& OnServiceInitialized() override { return initialized; }
    bool IsAsyncInitializationEnabled() const override { return async; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override { consent = isConsentAvailable; }
    void Initialize() override {
        ++initializeCalls;
        if (!reportLater)
            Report(status);
    }
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }
    void SetInstallData(const Modules::General::Abstraction::InstallData& data) override {
        installData = data;
    }

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override {
        // A comma goes before each pair but the first: a=1 and b=2 give "{a=1,b=2}", and no
        // parameters give "{}".
        std::string text;
        for (const auto& [key, value] : parameters)
            text += (text.empty() ? "" : ",") + key + "=" + value;
        Add("event " + eventName + "{" + text + "}");
    }
    void SendConversionEvent(const std::string& eventName, const ConversionParameters& parameters) override {
        // Both lists grow under one lock, so the n-th entry of conversions belongs to the n-th
        // "conversion" line. Calling Add here would lock the same non-recursive mutex twice.
        std::lock_guard lock(mutex);
        records.push_back("conversion " + eventName);
        conversions.push_back(parameters);
    }
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override {
        // std::to_string writes six decimals, so a revenue of 0.5 is recorded as "0.500000".
        Add("impression " + eventName + " " + impressionJsonData + " " + adIdentifier + " " +
            std::to_string(revenue) + " " + sessionId);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Add("property " + name + "=" + value);
    }

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        records.push_back(std::move(line));
    }

    mutable std::mutex mutex;
    std::vector<std::string> records;
    std::vector<ConversionParameters> conversions;
    InitializedEvent initialized;
};

// Back ends of distinct classes, as the processor tells them apart by class.
struct FirstBackEnd : RecordingAnalyticsService {};
struct SecondBackEnd : RecordingAnalyticsService {};
struct ThirdBackEnd : RecordingAnalyticsService {};

} // namespace TestSupport
