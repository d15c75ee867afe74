#pragma once

#include "framework/analytics/CachedRecords.h"
#include "framework/core/Abstraction/IAnalyticsManager.h"
#include "framework/core/Abstraction/IAnalyticsProcessor.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Modules::Analytics {

// The front door of analytics. Until the analytics processor is registered, every record goes into one of
// four caches kept in stored settings; once it is, the first record of a kind first delivers that kind's
// cache, in arrival order, and is then passed on. Records cached in a run whose back ends never start are
// delivered in a later run. A stored cache that cannot be read is logged, set aside under
// "<key>.unreadable" and replaced by an empty cache.
// Main thread only, no lock.
class AnalyticsManager : public General::Abstraction::IAnalyticsManager {
public:
    using QueueService = General::InitQueueService<-999, General::Abstraction::IAnalyticsManager>;
    using IAnalyticsProcessor = General::Abstraction::IAnalyticsProcessor;
    using ProcessorSource = std::function<std::shared_ptr<IAnalyticsProcessor>()>;
    using Types = std::vector<AnalyticsServiceType>;

    static constexpr const char* AnalyticsEventCache = "analytics_event_cache";
    static constexpr const char* AnalyticsConversionEventCache = "analytics_conversion_event_cache";
    static constexpr const char* AnalyticsImpressionEventCache = "analytics_impression_event_cache";
    static constexpr const char* AnalyticsPropertyCache = "analytics_property_cache";
    // Appended to a cache's key for the text that could not be read.
    static constexpr const char* UnreadableSuffix = ".unreadable";

    // Reads the four caches; the processor is looked up in the process's services.
    AnalyticsManager();
    // The processor comes from `processorSource` (tests, or a container of one's own).
    explicit AnalyticsManager(ProcessorSource processorSource);

    // The manager registered in the process's services, kept once found.
    static std::shared_ptr<General::Abstraction::IAnalyticsManager> Instance();

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    void SendEvent(const AnalyticsServiceType& type, const std::string& eventName,
                   const EventParameters& parameters) override;
    void SendEvent(const Types* types, const std::string& eventName,
                   const EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName, const ConversionParameters& parameters) override;
    void SendConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                             const ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override;
    void SendImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                             const std::string& impressionJsonData, const std::string& adIdentifier,
                             float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserProperty(const AnalyticsServiceType& type, const std::string& name,
                         const std::string& value) override;
    void SetUserProperty(const Types* types, const std::string& name, const std::string& value) override;

    void ClearEventsCache();
    void ClearConversionEventsCache();
    void ClearImpressionEventsCache();
    void ClearUserPropertiesCache();
    // Drops every typed record whose back end is not among `types`.
    void ValidateCacheForTypes(const std::set<AnalyticsServiceType>& types);

    const std::vector<CachedEvent>& CachedEvents() const { return cachedEvents; }
    const std::vector<CachedConversionEvent>& CachedConversionEvents() const {
        return cachedConversionEvents;
    }
    const std::vector<CachedImpressionEvent>& CachedImpressionEvents() const {
        return cachedImpressionEvents;
    }
    const std::vector<CachedUserProperty>& CachedUserProperties() const { return cachedUserProperties; }

    // Puts another manager in the place of the one Instance() keeps (null: Instance() looks it up again).
    static void SetInstance(std::shared_ptr<General::Abstraction::IAnalyticsManager> manager);

private:
    void CacheEvent(const AnalyticsServiceType& type, const std::string& eventName,
                    const EventParameters& parameters);
    void CacheConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                              const ConversionParameters& parameters);
    void CacheImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                              const std::string& impressionJsonData, const std::string& adIdentifier,
                              float revenue, const std::string& sessionId);
    void CacheUserProperty(const AnalyticsServiceType& type, const std::string& name,
                           const std::string& value);
    void ProcessEvents();
    void ProcessConversionEvents();
    void ProcessImpressionEvents();
    void ProcessUserProperties();

    template <class Record>
    static void SyncCacheStorage(const std::vector<Record>& list, const char* key);
    template <class Record>
    static std::vector<Record> ReadCache(const char* key);
    template <class Record, class Deliver>
    void Process(std::vector<Record>& list, const char* key, bool& flushing, Deliver&& deliver);

    std::shared_ptr<IAnalyticsProcessor> Processor() const { return processorSource(); }

    ProcessorSource processorSource;
    std::vector<CachedEvent> cachedEvents;
    std::vector<CachedConversionEvent> cachedConversionEvents;
    std::vector<CachedImpressionEvent> cachedImpressionEvents;
    std::vector<CachedUserProperty> cachedUserProperties;
    // A back end that logs through the manager while a flush runs must not start that flush again.
    bool flushingEvents = false;
    bool flushingConversionEvents = false;
    bool flushingImpressionEvents = false;
    bool flushingUserProperties = false;
};

} // namespace Modules::Analytics
