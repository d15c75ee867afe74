#pragma once

#include "framework/core/Abstraction/IAnalyticsProcessor.h"
#include "framework/core/Abstraction/IEventsSamplingService.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Abstraction/InstallData.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Initialization/ServicesInitializer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Modules::Analytics {

using General::Abstraction::AnalyticsServiceType;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

// Starts the analytics back ends of the settings as one group and routes every record to each available
// back end, or to the one asked for, unless the event-sampling service drops that event for that back end.
// Start-up result: Success when every back end came up (or skipped), Warning when some failed and others
// came up (the queue goes on and registers the processor), Failed when none came up.
// Routing runs on the caller's (main) thread; back ends may come up on any thread.
class AnalyticsProcessor : public General::ServicesInitializer,
                           public General::Abstraction::IInitializableService,
                           public General::Abstraction::IAnalyticsProcessor {
public:
    using QueueService = General::InitQueueService<1, General::Abstraction::IAnalyticsProcessor>;
    using IAnalyticsService = General::Abstraction::IAnalyticsService;
    using ServiceList = std::vector<std::shared_ptr<IAnalyticsService>>;

    static constexpr const char* InstallUidKey = "kc_uid";
    static constexpr const char* InstallDateKey = "kc_install_date";

    AnalyticsProcessor() = default;
    ~AnalyticsProcessor() override;

    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    void Initialize(const ServiceList& analyticsServices) override;

    InitializedEvent& OnInitialized() override { return ServicesInitializer::OnInitialized(); }

    std::shared_ptr<IAnalyticsService> GetService(const AnalyticsServiceType& type) override;
    bool HasService(const AnalyticsServiceType& type) override;
    using IAnalyticsProcessor::GetService;
    using IAnalyticsProcessor::HasService;

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    void SendEvent(const AnalyticsServiceType& type, const std::string& eventName,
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

    // The install id and date kept in the persistent storage; made and kept on first use, and made anew
    // when one half is missing.
    static General::Abstraction::InstallData GetInstallData();

protected:
    void AfterInitializationCallback(InitializationStatus initializationStatus) override;
    void AvailableServices_OnCollectionChanged(
        const ProviderList& sender, const ProviderList::Args& notifyCollectionChangedEventArgs) override;

private:
    using Available = std::vector<std::pair<AnalyticsServiceType, std::shared_ptr<IAnalyticsService>>>;

    std::shared_ptr<const Available> Snapshot() const;
    std::shared_ptr<IAnalyticsService> Find(const AnalyticsServiceType& type) const;
    bool IsEventSendingAvailable(const AnalyticsServiceType& type, const std::string& eventName);
    std::shared_ptr<General::Abstraction::IEventsSamplingService> EventsSamplingService();

    // Replaced whole on each change, so routing reads a stable list without holding a lock.
    mutable std::mutex availableLock;
    std::shared_ptr<const Available> availableAnalyticsServices = std::make_shared<Available>();
    std::shared_ptr<General::Abstraction::IEventsSamplingService> eventsSamplingService;
    General::ServiceLocator::IServiceContainer* container = nullptr;
    Orvo::Delegate<void(InitializationStatus)> startHandler;
};

} // namespace Modules::Analytics
