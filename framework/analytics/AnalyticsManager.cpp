/*
 * Fronts the analytics processor and keeps what cannot be delivered yet. Events, conversions,
 * impressions and user properties each have a list in memory, mirrored as JSON in preferences so
 * that it survives a restart. Without a processor a call only adds to its list; with one, it first
 * flushes the list of its own kind and then sends the new record, so older records go ahead. A
 * cached record with no service type is finished once handed over, while a typed one stays until
 * the processor has that service.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <algorithm>
#include <atomic>

namespace Modules::Analytics {

using General::CustomDebug;
using General::CustomPrefstore;
using General::Abstraction::IAnalyticsManager;

namespace {

// The manager that Instance returns; atomic, so one thread may read it while another replaces or
// resets it.
std::atomic<std::shared_ptr<IAnalyticsManager>> instance;

// Registered once a manager is first kept.
void RegisterReset() {
    // A static local, so repeated calls register the reset just once.
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { instance.store(nullptr); });
}

} // namespace

// Passes on a function rather than a processor, so nothing is looked up during construction and
// the manager can be made first.
AnalyticsManager::AnalyticsManager()
    : AnalyticsManager([] { return General::Services::AnalyticsProcessor(); }) {}

AnalyticsManager::AnalyticsManager(ProcessorSource processorSource)
    : processorSource(std::move(processorSource)) {
    // Records left by an earlier run are loaded but not sent; they wait for a flush of their own
    // kind.
    cachedEvents = ReadCache<CachedEvent>(AnalyticsEventCache);
    cachedConversionEvents = ReadCache<CachedConversionEvent>(AnalyticsConversionEventCache);
    cachedImpressionEvents = ReadCache<CachedImpressionEvent>(AnalyticsImpressionEventCache);
    cachedUserProperties = ReadCache<CachedUserProperty>(AnalyticsPropertyCache);
}

std::shared_ptr<IAnalyticsManager> AnalyticsManager::Instance() {
    // A failed lookup is not kept: a call made before the service exists returns null, and the
    // next call looks again.
    std::shared_ptr<IAnalyticsManager> found = instance.load();
    if (!found) {
        found = General::Services::AnalyticsManager();
        if (found) {
            RegisterReset();
            instance.store(found);
        }
    }
    return found;
}

void AnalyticsManager::SetInstance(std::shared_ptr<IAnalyticsManager> manager) {
    RegisterReset();
    // Storing null drops the kept manager, after which Instance asks the services again.
    instance.store(std::move(manager));
}

template <class Record>
std::vector<Record> AnalyticsManager::ReadCache(const char* key) {
    std::string text = CustomPrefstore::GetString(key);
    if (text.empty())
        return {};
    std::string failure;
    // Strict parsing comes first and lenient parsing only after it fails. The conversion to
    // records sits inside the try as well, so well-formed JSON of the wrong shape, such as an
    // object in place of the array, also counts as a failure. The error text kept is that of the
    // last attempt.
    for (bool lenient : {false, true}) {
        try {
            Orvo::OrderedJson json =
                lenient ? Orvo::ParseOrderedJsonLenient(text) : Orvo::ParseOrderedJson(text);
            if (!json.is_array())
                throw Orvo::JsonError("the cache is no array");
            return json.get<std::vector<Record>>();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // Kept aside for whoever looks into it; the cache starts afresh.
    const std::string aside = std::string(key) + UnreadableSuffix;
    Orvo::Log::Error("Stored analytics cache \"" + std::string(key) + "\" is unreadable (" + failure +
                     "); it starts empty and the stored text is kept under \"" + aside + "\"");
    // The copy is written before the original key is deleted, so the text is under at least one
    // key at each step. A text set aside earlier for the same cache is overwritten.
    CustomPrefstore::SetString(aside, text);
    CustomPrefstore::DeleteKey(key);
    return {};
}

template <class Record>
void AnalyticsManager::SyncCacheStorage(const std::vector<Record>& list, const char* key) {
    // An empty list removes its key rather than storing an empty array, so nothing is left behind
    // once all records are delivered.
    if (list.empty()) {
        CustomPrefstore::DeleteKey(key);
        return;
    }
    CustomPrefstore::SetString(key, Orvo::OrderedJson(list).dump());
}

template <class Record, class Deliver>
void AnalyticsManager::Process(std::vector<Record>& list, const char* key, bool& flushing,
                               Deliver&& deliver) {
    // The flag stops re-entry. A back end that logs while it is being called would otherwise start
    // a second pass over the same list and send the current record again, since it is marked only
    // after deliver returns.
    if (flushing || list.empty())
        return;
    std::shared_ptr<IAnalyticsProcessor> processor = Processor();
    if (!processor)
        return;
    flushing = true;
    try {
        // By index, re-reading the size: a back end may add records while it is called.
        for (size_t i = 0; i < list.size(); ++i) {
            // A copy, because a record added during delivery may reallocate the list and leave a
            // reference into it dangling.
            Record record = list[i];
            if (deliver(*processor, record))
                list[i].Complete = true;
        }
    } catch (...) {
        // Lowered before the exception leaves, or this list would never be flushed again.
        flushing = false;
        throw;
    }
    flushing = false;
    const size_t before = list.size();
    // Erasing waits until the loop is done, so the indices stay valid. Storage is rewritten only
    // if something went: of three records with one delivered, two are written back; with none
    // delivered, nothing is written.
    std::erase_if(list, [](const Record& record) { return record.Complete; });
    if (list.size() != before)
        SyncCacheStorage(list, key);
}

// --- caching

void AnalyticsManager::CacheEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                  const EventParameters& parameters) {
    cachedEvents.push_back({false, type, eventName, parameters});
    // The whole list is written on each addition, so the stored text already holds this record if
    // the process ends right after.
    CustomPrefstore::SetString(AnalyticsEventCache, Orvo::OrderedJson(cachedEvents).dump());
}

void AnalyticsManager::CacheConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                            const ConversionParameters& parameters) {
    cachedConversionEvents.push_back({false, type, eventName, parameters});
    CustomPrefstore::SetString(AnalyticsConversionEventCache,
                               Orvo::OrderedJson(cachedConversionEvents).dump());
}

void AnalyticsManager::CacheImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                            const std::string& impressionJsonData,
                                            const std::string& adIdentifier, float revenue,
                                            const std::string& sessionId) {
    cachedImpressionEvents.push_back(
        {false, type, eventName, impressionJsonData, adIdentifier, revenue, sessionId});
    CustomPrefstore::SetString(AnalyticsImpressionEventCache,
                               Orvo::OrderedJson(cachedImpressionEvents).dump());
}

void AnalyticsManager::CacheUserProperty(const AnalyticsServiceType& type, const std::string& name,
                                         const std::string& value) {
    // Values are appended, not merged by name: setting a property to 1 and then 2 keeps both
    // records, and the flush sends 1 before 2.
    cachedUserProperties.push_back({false, type, name, value});
    CustomPrefstore::SetString(AnalyticsPropertyCache, Orvo::OrderedJson(cachedUserProperties).dump());
}

// --- flushing

void AnalyticsManager::ProcessEvents() {
    Process(cachedEvents, AnalyticsEventCache, flushingEvents,
            [](IAnalyticsProcessor& processor, CachedEvent& r) {
                if (!r.type) {
                    processor.SendEvent(r.eventName, r.parameters);
                    return true;
                }
                // Asked before the send, so the record's fate rests on the state at that moment.
                // The send is made either way; the answer only decides whether the record is
                // dropped or kept for the next flush.
                const bool available = processor.HasService(r.type);
                processor.SendEvent(r.type, r.eventName, r.parameters);
                return available;
            });
}

// Follows the same delivery rule as ProcessEvents but with its own list, key and flag, so
// conversions can be flushed even while an event flush is under way.
void AnalyticsManager::ProcessConversionEvents() {
    Process(cachedConversionEvents, AnalyticsConversionEventCache, flushingConversionEvents,
            [](IAnalyticsProcessor& processor, CachedConversionEvent& r) {
                if (!r.type) {
                    processor.SendConversionEvent(r.eventName, r.parameters);
                    return true;
                }
                const bool available = processor.HasService(r.type);
                processor.SendConversionEvent(r.type, r.eventName, r.parameters);
                return available;
            });
}

void AnalyticsManager::ProcessImpressionEvents() {
    Process(cachedImpressionEvents, AnalyticsImpressionEventCache, flushingImpressionEvents,
            [](IAnalyticsProcessor& processor, CachedImpressionEvent& r) {
                if (!r.type) {
                    processor.SendImpressionEvent(r.eventName, r.impressionJsonData, r.adIdentifier,
                                                  r.revenue, r.sessionId);
                    return true;
                }
                const bool available = processor.HasService(r.type);
                processor.SendImpressionEvent(r.type, r.eventName, r.impressionJsonData, r.adIdentifier,
                                              r.revenue, r.sessionId);
                return available;
            });
}

void AnalyticsManager::ProcessUserProperties() {
    Process(cachedUserProperties, AnalyticsPropertyCache, flushingUserProperties,
            [](IAnalyticsProcessor& processor, CachedUserProperty& r) {
                if (!r.type) {
                    processor.SetUserProperty(r.name, r.value);
                    return true;
                }
                const bool available = processor.HasService(r.type);
                processor.SetUserProperty(r.type, r.name, r.value);
                return available;
            });
}

// --- the logger operations

void AnalyticsManager::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    auto processor = Processor();
    if (!processor) {
        // The empty type marks the record as untyped, which later sends it through the processor's
        // untyped call.
        CacheEvent({}, eventName, parameters);
        return;
    }
    // Cached events go first to keep their order. During a flush this returns at once, so an event
    // sent by a back end from inside the flush overtakes the records still waiting.
    ProcessEvents();
    processor->SendEvent(eventName, parameters);
}

void AnalyticsManager::SendEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                 const EventParameters& parameters) {
    if (auto processor = Processor()) {
        ProcessEvents();
        // Only typed events check for the service here. The typed conversion, impression and
        // property calls hand their record to whatever processor there is.
        if (processor->HasService(type)) {
            processor->SendEvent(type, eventName, parameters);
            return;
        }
    }
    // Reached both without a processor and with one that lacks this service.
    CacheEvent(type, eventName, parameters);
}

void AnalyticsManager::SendEvent(const Types* types, const std::string& eventName,
                                 const EventParameters& parameters) {
    if (!types)
        return;
    // Each type is sent or cached on its own: with two types and one service missing, one event
    // goes out and one record is cached.
    for (const AnalyticsServiceType& type : *types)
        SendEvent(type, eventName, parameters);
}

void AnalyticsManager::SendConversionEvent(const std::string& eventName,
                                           const ConversionParameters& parameters) {
    auto processor = Processor();
    if (!processor) {
        CacheConversionEvent({}, eventName, parameters);
        return;
    }
    ProcessConversionEvents();
    processor->SendConversionEvent(eventName, parameters);
}

void AnalyticsManager::SendConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                           const ConversionParameters& parameters) {
    auto processor = Processor();
    if (!processor) {
        CacheConversionEvent(type, eventName, parameters);
        return;
    }
    ProcessConversionEvents();
    // With a processor present the record is passed on and not cached, whichever services it has.
    processor->SendConversionEvent(type, eventName, parameters);
}

void AnalyticsManager::SendImpressionEvent(const std::string& eventName,
                                           const std::string& impressionJsonData,
                                           const std::string& adIdentifier, float revenue,
                                           const std::string& sessionId) {
    auto processor = Processor();
    if (!processor) {
        CacheImpressionEvent({}, eventName, impressionJsonData, adIdentifier, revenue, sessionId);
        return;
    }
    // Flushes impressions alone; the other kinds wait for calls of their own.
    ProcessImpressionEvents();
    processor->SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
}

void AnalyticsManager::SendImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                           const std::string& impressionJsonData,
                                           const std::string& adIdentifier, float revenue,
                                           const std::string& sessionId) {
    auto processor = Processor();
    if (!processor) {
        CacheImpressionEvent(type, eventName, impressionJsonData, adIdentifier, revenue, sessionId);
        return;
    }
    ProcessImpressionEvents();
    processor->SendImpressionEvent(type, eventName, impressionJsonData, adIdentifier, revenue, sessionId);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    auto processor = Processor();
    if (!processor) {
        CacheUserProperty({}, name, value);
        return;
    }
    ProcessUserProperties();
    processor->SetUserProperty(name, value);
}

void AnalyticsManager::SetUserProperty(const AnalyticsServiceType& type, const std::string& name,
                                       const std::string& value) {
    auto processor = Processor();
    if (!processor) {
        CacheUserProperty(type, name, value);
        return;
    }
    // Flushing first keeps an older cached value of the same property from arriving after this
    // one.
    ProcessUserProperties();
    processor->SetUserProperty(type, name, value);
}

void AnalyticsManager::SetUserProperty(const Types* types, const std::string& name,
                                       const std::string& value) {
    if (!types)
        return;
    // Without a processor this caches one record per type, each stored separately.
    for (const AnalyticsServiceType& type : *types)
        SetUserProperty(type, name, value);
}

// --- maintenance

void AnalyticsManager::ClearEventsCache() {
    // Both copies have to go: a list left in memory would be written back by the next addition,
    // and a key left in storage would be loaded at the next start.
    CustomPrefstore::DeleteKey(AnalyticsEventCache);
    cachedEvents.clear();
}

void AnalyticsManager::ClearConversionEventsCache() {
    CustomPrefstore::DeleteKey(AnalyticsConversionEventCache);
    cachedConversionEvents.clear();
}

void AnalyticsManager::ClearImpressionEventsCache() {
    CustomPrefstore::DeleteKey(AnalyticsImpressionEventCache);
    cachedImpressionEvents.clear();
}

void AnalyticsManager::ClearUserPropertiesCache() {
    CustomPrefstore::DeleteKey(AnalyticsPropertyCache);
    cachedUserProperties.clear();
}

// Drops the cached records whose service type is not in the set. Untyped records stay, as they
// wait for no particular service: with only Firebase in the set, a Firebase record and an untyped
// one remain and an Adjust record goes.
void AnalyticsManager::ValidateCacheForTypes(const std::set<AnalyticsServiceType>& types) {
    auto validate = [&types](auto& list, const char* key) {
        const size_t before = list.size();
        std::erase_if(list,
                      [&types](const auto& record) { return record.type && !types.contains(record.type); });
        // A list that lost nothing is not written again.
        if (list.size() != before)
            SyncCacheStorage(list, key);
    };
    validate(cachedEvents, AnalyticsEventCache);
    validate(cachedImpressionEvents, AnalyticsImpressionEventCache);
    validate(cachedConversionEvents, AnalyticsConversionEventCache);
    validate(cachedUserProperties, AnalyticsPropertyCache);
}

} // namespace Modules::Analytics
