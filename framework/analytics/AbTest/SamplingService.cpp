/*
 * Loads the stored draws, refreshes the event lists from the A/B record, draws for the modules
 * that need it and answers queries from memory. InitializeService drives the whole pass: it reads
 * the storage, then SetupSampling fills both lookup maps and saves when something has to persist.
 * The stored draw outlives a change of the drop percentage, so a device keeps its side between
 * starts. The one exception is a single migration redraw for a stored false.
 */
#include "framework/analytics/AbTest/SamplingService.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/core/DataState/DataStateService.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::AbTest {

using General::Abstraction::InitializationStatus;

Orvo::OrderedJson SamplingServiceStorage::ToJson() const {
    Orvo::OrderedJson json = Orvo::OrderedJson::object();
    json["IsEventSamplingMigrated"] = IsEventSamplingMigrated;
    json["DataPerModule"] = Orvo::OrderedJson::object();
    for (const auto& [module, datum] : DataPerModule) {
        Orvo::OrderedJson entry = Orvo::OrderedJson::object();
        entry["EventSamplingData"] = datum.EventSamplingData;
        // An undrawn module is written as null, which FromJsonText skips, so it comes back as
        // undrawn and not as a drawn false.
        entry["IsEventSamplingEnabled"] = datum.IsEventSamplingEnabled
                                              ? Orvo::OrderedJson(*datum.IsEventSamplingEnabled)
                                              : Orvo::OrderedJson();
        json["DataPerModule"][module] = std::move(entry);
    }
    return json;
}

// Missing or null members keep their defaults, so "{}" gives an empty storage. Parsing happens
// outside the try block, so what ParseJson throws reaches the caller unchanged.
SamplingServiceStorage SamplingServiceStorage::FromJsonText(const std::string& text) {
    Orvo::Json json = Orvo::ParseJson(text);
    SamplingServiceStorage storage;
    try {
        if (!json.is_object())
            throw Orvo::JsonError("not an object");
        if (auto it = json.find("IsEventSamplingMigrated"); it != json.end() && !it->is_null())
            storage.IsEventSamplingMigrated = it->get<bool>();
        if (auto it = json.find("DataPerModule"); it != json.end() && !it->is_null()) {
            for (auto module = it->begin(); module != it->end(); ++module) {
                SamplingServiceStorageDatum datum;
                const Orvo::Json& entry = module.value();
                if (auto events = entry.find("EventSamplingData");
                    events != entry.end() && !events->is_null())
                    datum.EventSamplingData = events->get<std::vector<std::string>>();
                if (auto flag = entry.find("IsEventSamplingEnabled"); flag != entry.end() && !flag->is_null())
                    datum.IsEventSamplingEnabled = flag->get<bool>();
                storage.DataPerModule[module.key()] = std::move(datum);
            }
        }
    } catch (const Orvo::JsonError&) {
        // Rethrown as it is, so the handler below does not wrap a JsonError in a second message.
        throw;
    } catch (const std::exception& error) {
        // Turns other failures, such as a member of the wrong type, into the one exception type
        // the header promises.
        throw Orvo::JsonError(std::string("Sampling storage: ") + error.what());
    }
    return storage;
}

// Calls one of the two callbacks, if set: the error one when a service is missing, before anything
// is read, otherwise the complete one after SetupSampling, so queries already have their answers
// by then.
void SamplingService::InitializeService(General::ServiceLocator::IServiceContainer&,
                                        CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    eventLogger = General::Services::AnalyticsManager();
    dataStorage = General::DataStateService::Instance();
    abTest = General::Services::AbTestService();
    if (!eventLogger || !dataStorage || !abTest) {
        if (onErrorCallback)
            onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    std::string stored = dataStorage->Get<std::string>(StorageKey, std::string());
    // Starts from empty, so a second initialization carries nothing over and unreadable text
    // leaves no half-read draws: the assignment below takes place only when the whole text was
    // read.
    serviceStorage = {};
    if (!stored.empty()) {
        try {
            serviceStorage = SamplingServiceStorage::FromJsonText(stored);
        } catch (const std::exception& error) {
            Orvo::Log::Error(std::string("The stored event sampling is unreadable; drawing again: ") +
                             error.what());
            // Must come before SetupSampling, whose Save can overwrite the same key.
            AbTestStorage::KeepUnreadable(StorageKey, stored);
        }
    }
    SetupSampling();
    if (onCompleteCallback)
        onCompleteCallback();
}

// Writes the whole storage, not just one module. Needs dataStorage, so it may run only after
// InitializeService has found its services.
void SamplingService::Save() {
    dataStorage->Set<std::string>(StorageKey, Orvo::JsonDetail::Dump(serviceStorage.ToJson(), -1), true);
}

void SamplingService::SetupSampling() {
    samplingData = abTest->GetTestData<General::Abstraction::ModulesSamplingAbTestData>();
    // Runs before the draws because it creates the storage entry of each listed module, still
    // undrawn if the module is new.
    if (PopulateSamplingData())
        Save();
    blockingEventsStatusPerModule.clear();
    // Without a record both maps stay empty, so no module is blocked; the stored draws are left
    // untouched.
    if (!samplingData)
        return;
    for (const auto& [moduleName, testData] : samplingData->SamplingTestDataPerModule) {
        auto [blocking, drawnNow] =
            TryJoinEventsSamplingForModule(testData, samplingData->IsSamplingMigrationAllowed, moduleName);
        // Set before the event goes out, so a query for this module made while it is being sent
        // already gets the new answer.
        blockingEventsStatusPerModule[moduleName] = blocking;
        if (drawnNow) {
            // Joining is reported once per draw, and only for a module whose events are kept; a
            // stored result sends nothing on later starts.
            if (!blocking)
                eventLogger->SendEvent("analytics_join", {{"module_name", moduleName}});
            Save();
        }
    }
}

// Returns whether the caller should save at once, which is so only for the group "hardcoded"; an
// absent group name compares unequal and gives false. In other groups the refreshed lists reach
// the storage with the next Save.
bool SamplingService::PopulateSamplingData() {
    blockedEventsPerModule.clear();
    if (!samplingData)
        return false;
    for (const auto& [moduleName, testData] : samplingData->SamplingTestDataPerModule) {
        blockedEventsPerModule[moduleName] = testData.SamplingDropEvents;
        serviceStorage.DataPerModule[moduleName].EventSamplingData = testData.SamplingDropEvents;
    }
    return abTest->CurrentGroupName() == std::optional<std::string>("hardcoded");
}

// Returns {blocking, drawn now}. A stored true always stands. A stored false stands too, unless
// migration is allowed and has not been used yet; then the module is drawn again.
std::pair<bool, bool>
SamplingService::TryJoinEventsSamplingForModule(const General::Abstraction::SamplingAbTestData& testData,
                                                bool isSamplingMigrationAllowed,
                                                const std::string& moduleName) {
    if (!samplingData)
        return {false, false};
    SamplingServiceStorageDatum& datum = serviceStorage.DataPerModule[moduleName];
    if (datum.IsEventSamplingEnabled) {
        if (*datum.IsEventSamplingEnabled || !isSamplingMigrationAllowed ||
            serviceStorage.IsEventSamplingMigrated)
            return {*datum.IsEventSamplingEnabled, false};
        // One flag serves all modules, so this branch is taken at most once per storage.
        serviceStorage.IsEventSamplingMigrated = true;
        Save();
    }
    bool blocking = false;
    // With 30 percent, draws 0 to 29 block and 30 to 99 do not; 100 blocks on every draw. Zero
    // skips the generator, yet false is still stored below as a finished draw, so raising the
    // percentage later does not by itself cause a new one.
    if (testData.SamplingDropPercent != 0)
        blocking = (drawPercent ? drawPercent() : Orvo::Random::Range(0, 100)) < testData.SamplingDropPercent;
    datum.IsEventSamplingEnabled = blocking;
    return {blocking, true};
}

bool SamplingService::IsBlockingEventsEnabledForModule(const std::string& moduleName) {
    auto it = blockingEventsStatusPerModule.find(moduleName);
    // An unknown module and an empty status both count as not blocked.
    return it != blockingEventsStatusPerModule.end() && it->second.value_or(false);
}

std::vector<std::string> SamplingService::FindBlockedEventsListForModule(const std::string& moduleName) {
    auto it = blockedEventsPerModule.find(moduleName);
    return it == blockedEventsPerModule.end() ? std::vector<std::string>() : it->second;
}

} // namespace Modules::AbTest
