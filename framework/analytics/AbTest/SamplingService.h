/*
 * Keeps two kinds of state: serviceStorage, which is written to the data storage and carries the
 * draws across starts, and two maps rebuilt from the A/B record at each initialization, which
 * answer the queries. InitializeService has to run first; until then no module is blocked and the
 * lists are empty.
 */
#pragma once

#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Abstraction/IAnalyticsManager.h"
#include "framework/core/Abstraction/IEventsSamplingService.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/DataState/IDataStateService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Platform/RequiredAbDataStorage.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Modules::AbTest {

struct SamplingServiceStorageDatum {
    // A stored copy of the record's drop list, overwritten at each setup. Queries read
    // blockedEventsPerModule instead.
    std::vector<std::string> EventSamplingData;
    // Null until drawn.
    std::optional<bool> IsEventSamplingEnabled;
};

// Stored under "app.sampling.new".
struct SamplingServiceStorage {
    // Set when the one migration redraw is spent; it covers the whole storage, not a single
    // module.
    bool IsEventSamplingMigrated = false;
    // Modules the record no longer lists stay here, so their draw still holds if they are listed
    // again.
    std::map<std::string, SamplingServiceStorageDatum> DataPerModule;

    Orvo::OrderedJson ToJson() const;
    // Throws Orvo::JsonError.
    static SamplingServiceStorage FromJsonText(const std::string& text);
};

// Draws once per installation and analytics back end whether that back end's listed events are dropped on
// this device; the shares and lists come from the A/B record ModulesSamplingAbTestData. Main thread only.
class SamplingService final : public General::Abstraction::IEventsSamplingService,
                              public General::Abstraction::IInitializableService {
public:
    using QueueService =
        General::InitQueueService<3, General::Abstraction::IEventsSamplingService,
                                  General::Abstraction::IAnalyticsManager,
                                  General::Abstraction::IAbTestService, General::IDataStateService>;
    static constexpr const char* StorageKey = "app.sampling.new";

    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    bool IsBlockingEventsEnabledForModule(const std::string& moduleName) override;
    // Returns the list whatever the draw was, so callers must also ask
    // IsBlockingEventsEnabledForModule before dropping an event. Empty for an unknown module.
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) override;

    // Draws in [0, 100); the engine's random generator unless a test sets one.
    std::function<int()> drawPercent;

private:
    void SetupSampling();
    bool PopulateSamplingData();
    // The first value is whether events are blocked, the second whether the caller has a new draw
    // to save.
    std::pair<bool, bool>
    TryJoinEventsSamplingForModule(const General::Abstraction::SamplingAbTestData& testData,
                                   bool isSamplingMigrationAllowed, const std::string& moduleName);
    void Save();

    [[maybe_unused]] General::RequiredAbData requiredAbData;
    // Null when the A/B service has no such record, which leaves sampling off.
    std::shared_ptr<General::Abstraction::ModulesSamplingAbTestData> samplingData;
    // Holds only modules in the current record, unlike serviceStorage.
    std::map<std::string, std::optional<bool>> blockingEventsStatusPerModule;
    std::map<std::string, std::vector<std::string>> blockedEventsPerModule;
    std::shared_ptr<General::Abstraction::IAnalyticsManager> eventLogger;
    std::shared_ptr<General::Abstraction::IAbTestService> abTest;
    std::shared_ptr<General::IDataStateService> dataStorage;
    // Change it before calling Save, which writes its content at that moment.
    SamplingServiceStorage serviceStorage;
};

} // namespace Modules::AbTest
