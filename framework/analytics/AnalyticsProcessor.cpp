#include "framework/analytics/AnalyticsProcessor.h"

#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Guid.h"
#include "framework/analytics/CommonGameAnalyticsTracker.h"
#include "framework/core/Abstraction/IAnalyticsManagerSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/DeviceInfo.h"
#include "framework/platform/Storage/PersistentStorage.h"

#include <algorithm>
#include <cstdio>

namespace Modules::Analytics {

using General::CustomDebug;
using General::Abstraction::IEventsSamplingService;
using General::Abstraction::InitializationStatus;
using General::Abstraction::InstallData;
using Vrex::Storage::PersistentStorage;

namespace {

// "MM/dd/yyyy HH:mm:ss"
std::string InvariantGeneralForm(const Orvo::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(), time.Year(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

} // namespace

AnalyticsProcessor::~AnalyticsProcessor() {
    if (startHandler)
        ServicesInitializer::OnInitialized() -= startHandler;
}

void AnalyticsProcessor::InitializeService(General::ServiceLocator::IServiceContainer& serviceContainer,
                                           CompleteCallback onCompleteCallback,
                                           ErrorCallback onErrorCallback) {
    container = &serviceContainer;
    auto settings = General::ServiceLocator::GetService<General::Abstraction::IAnalyticsManagerSettings>(
        serviceContainer);
    if (!settings) {
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    startHandler = Orvo::Delegate<void(InitializationStatus)>(
        [this, onCompleteCallback, onErrorCallback](InitializationStatus status) {
            ServicesInitializer::OnInitialized() -= startHandler; // one start, one answer
            // The base says Failed as soon as one back end failed; the rest may still serve.
            if (status == InitializationStatus::Failed && !Snapshot()->empty())
                status = InitializationStatus::Warning;
            if (status == InitializationStatus::Warning)
                onErrorCallback(*this, InitializationStatus::Warning);
            else if (status == InitializationStatus::Failed)
                onErrorCallback(*this, InitializationStatus::Failed);
            else
                onCompleteCallback();
        });
    ServicesInitializer::OnInitialized() += startHandler;
    Initialize(settings->Services());
}

InstallData AnalyticsProcessor::GetInstallData() {
    InstallData data{PersistentStorage::Get(InstallUidKey), PersistentStorage::Get(InstallDateKey)};
    if (!data.uid.empty() && !data.date.empty())
        return data;
    data.uid = Orvo::Guid::NewGuid().ToString("D");
    data.date = InvariantGeneralForm(Orvo::DateTime::UtcNow());
    PersistentStorage::Set(InstallUidKey, data.uid);
    PersistentStorage::Set(InstallDateKey, data.date);
    return data;
}

void AnalyticsProcessor::Initialize(const ServiceList& analyticsServices) {
    const InstallData data = GetInstallData();
    CustomDebug::Log("Install Data: uid " + data.uid + ", date " + data.date);
    for (const auto& service : analyticsServices)
        if (service)
            service->SetInstallData(data);
    General::DeviceInfo::RequestDeviceId([this, analyticsServices](const std::string& id) {
        std::vector<std::shared_ptr<General::Abstraction::IInitializable>> providers;
        for (const auto& service : analyticsServices) {
            if (!service)
                continue;
            service->SetDeviceId(id);
            providers.push_back(service);
        }
        ServicesInitializer::Initialize(providers);
    });
}

void AnalyticsProcessor::AfterInitializationCallback(InitializationStatus initializationStatus) {
    ServicesInitializer::AfterInitializationCallback(initializationStatus);
    CommonGameAnalyticsTracker::Initialize();
}

void AnalyticsProcessor::AvailableServices_OnCollectionChanged(const ProviderList& sender,
                                                               const ProviderList::Args& args) {
    ServicesInitializer::AvailableServices_OnCollectionChanged(sender, args);
    using Action = General::Collections::NotifyCollectionChangedAction;
    std::lock_guard lock(availableLock);
    if (args.Action == Action::Add && !args.NewItems.empty()) {
        auto service = std::dynamic_pointer_cast<IAnalyticsService>(args.NewItems.front());
        if (!service)
            return;
        const AnalyticsServiceType type = AnalyticsServiceType::OfObject(*service);
        auto next = std::make_shared<Available>(*availableAnalyticsServices);
        auto same =
            std::find_if(next->begin(), next->end(), [&](const auto& entry) { return entry.first == type; });
        if (same != next->end())
            same->second = service;
        else
            next->emplace_back(type, service);
        availableAnalyticsServices = std::move(next);
    } else if (args.Action == Action::Remove && !args.OldItems.empty() && args.OldItems.front()) {
        const AnalyticsServiceType type = AnalyticsServiceType::OfObject(*args.OldItems.front());
        auto next = std::make_shared<Available>(*availableAnalyticsServices);
        std::erase_if(*next, [&](const auto& entry) { return entry.first == type; });
        availableAnalyticsServices = std::move(next);
    }
}

std::shared_ptr<const AnalyticsProcessor::Available> AnalyticsProcessor::Snapshot() const {
    std::lock_guard lock(availableLock);
    return availableAnalyticsServices;
}

std::shared_ptr<AnalyticsProcessor::IAnalyticsService>
AnalyticsProcessor::Find(const AnalyticsServiceType& type) const {
    auto available = Snapshot();
    for (const auto& [known, service] : *available)
        if (known == type)
            return service;
    return nullptr;
}

std::shared_ptr<AnalyticsProcessor::IAnalyticsService>
AnalyticsProcessor::GetService(const AnalyticsServiceType& type) {
    auto service = Find(type);
    if (!service)
        CustomDebug::LogWarningFormat("Service with type {0} is empty", type.FullName());
    return service;
}

bool AnalyticsProcessor::HasService(const AnalyticsServiceType& type) {
    return Find(type) != nullptr;
}

std::shared_ptr<IEventsSamplingService> AnalyticsProcessor::EventsSamplingService() {
    if (!eventsSamplingService)
        eventsSamplingService = container
                                    ? General::ServiceLocator::GetService<IEventsSamplingService>(*container)
                                    : General::Services::EventsSamplingService();
    return eventsSamplingService;
}

bool AnalyticsProcessor::IsEventSendingAvailable(const AnalyticsServiceType& type,
                                                 const std::string& eventName) {
    auto sampling = EventsSamplingService();
    if (!sampling)
        return true;
    const std::string& module = type.FullName();
    if (!sampling->IsBlockingEventsEnabledForModule(module))
        return true;
    const std::vector<std::string> blocked = sampling->FindBlockedEventsListForModule(module);
    return std::find(blocked.begin(), blocked.end(), eventName) == blocked.end();
}

// --- untyped: every available back end the sampling lets through, in the order they came up

void AnalyticsProcessor::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    for (const auto& [type, service] : *Snapshot())
        if (IsEventSendingAvailable(type, eventName))
            service->SendEvent(eventName, parameters);
}

void AnalyticsProcessor::SendConversionEvent(const std::string& eventName,
                                             const ConversionParameters& parameters) {
    for (const auto& [type, service] : *Snapshot())
        if (IsEventSendingAvailable(type, eventName))
            service->SendConversionEvent(eventName, parameters);
}

void AnalyticsProcessor::SendImpressionEvent(const std::string& eventName,
                                             const std::string& impressionJsonData,
                                             const std::string& adIdentifier, float revenue,
                                             const std::string& sessionId) {
    for (const auto& [type, service] : *Snapshot())
        if (IsEventSendingAvailable(type, eventName))
            service->SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
}

void AnalyticsProcessor::SetUserProperty(const std::string& name, const std::string& value) {
    for (const auto& [type, service] : *Snapshot())
        if (IsEventSendingAvailable(type, name))
            service->SetUserProperty(name, value);
}

// --- typed: the one back end asked for

void AnalyticsProcessor::SendEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                   const EventParameters& parameters) {
    if (!IsEventSendingAvailable(type, eventName))
        return;
    if (auto service = Find(type))
        service->SendEvent(eventName, parameters);
    else
        CustomDebug::LogError(Orvo::Format("Can't send event to service with type {0}. ", type.FullName()) +
                              "Service is not available");
}

void AnalyticsProcessor::SendConversionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                             const ConversionParameters& parameters) {
    if (!IsEventSendingAvailable(type, eventName))
        return;
    if (auto service = Find(type))
        service->SendConversionEvent(eventName, parameters);
    else
        CustomDebug::LogError(
            Orvo::Format("Can't send conversion event to service with type {0}. ", type.FullName()) +
            "Service is not available");
}

void AnalyticsProcessor::SendImpressionEvent(const AnalyticsServiceType& type, const std::string& eventName,
                                             const std::string& impressionJsonData,
                                             const std::string& adIdentifier, float revenue,
                                             const std::string& sessionId) {
    if (!IsEventSendingAvailable(type, eventName))
        return;
    if (auto service = Find(type))
        service->SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    else
        CustomDebug::LogError(
            Orvo::Format("Can't send impression event to service with type {0}. ", type.FullName()) +
            "Service is not available");
}

void AnalyticsProcessor::SetUserProperty(const AnalyticsServiceType& type, const std::string& name,
                                         const std::string& value) {
    if (!IsEventSendingAvailable(type, name))
        return;
    if (auto service = Find(type))
        service->SetUserProperty(name, value);
    else
        CustomDebug::LogError(Orvo::Format("Can't set property in service with type {0}. ", type.FullName()) +
                              "Service is not available");
}

} // namespace Modules::Analytics
