#pragma once

#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/analytics/AbTest/ApiClient.h"
#include "framework/core/Abstraction/IAnalyticsManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AbTestTesting {

// An analytics manager that only records the events it is sent.
struct RecordingAnalytics : Modules::General::Abstraction::IAnalyticsManager {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        events.emplace_back(name, parameters);
    }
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
