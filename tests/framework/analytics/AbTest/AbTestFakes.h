#pragma once

#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/analytics/AbTest/ApiClient.h"
#include "framework/core/Abstraction/IAnalyticsManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AbTestTesting {

// An analytics manager that only records the untyped events it is sent.
struct RecordingAnalytics : Modules::General::Abstraction::IAnalyticsManager {
    using Type = Modules::General::Abstraction::AnalyticsServiceType;
    using Types = std::vector<Type>;
    using EventParameters = Modules::General::Abstraction::EventParameters;
    using ConversionParameters = Modules::General::Abstraction::ConversionParameters;

    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        events.emplace_back(name, std::map<std::string, std::string>(parameters.begin(), parameters.end()));
    }
    void SendEvent(const Type&, const std::string&, const EventParameters&) override {}
    void SendEvent(const Types*, const std::string&, const EventParameters&) override {}
    void SendConversionEvent(const std::string&, const ConversionParameters&) override {}
    void SendConversionEvent(const Type&, const std::string&, const ConversionParameters&) override {}
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SendImpressionEvent(const Type&, const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const Type&, const std::string&, const std::string&) override {}
    void SetUserProperty(const Types*, const std::string&, const std::string&) override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.first);
        return names;
    }
};

// The data-state tree outlives a test; every key the A/B client and sampling keep goes.
inline void ForgetAbKeys() {
    using Modules::AbTest::AbTestStorage;
    for (std::string key :
         {std::string(AbTestStorage::ServiceDataKey),
          std::string(Modules::AbTest::ApiClient::AbTestManifestStorage),
          std::string(AbTestStorage::TestUrlToggleState), std::string("app.sampling.new")}) {
        AbTestStorage::Remove(key);
        AbTestStorage::Remove(key + AbTestStorage::UnreadableSuffix);
    }
}

} // namespace AbTestTesting
