/*
 * Adapts the static attribution facade to the analytics service interface. Named events are posted
 * to the analytics worker, while consent and conversion events reach the facade on the caller's
 * thread.
 */
#include "framework/analytics/Adjust/AdjustAnalyticsServiceImplementor.h"

#include "framework/analytics/Adjust/NxAdjustManager.h"
#include "framework/analytics/AnalyticsWorker.h"

namespace Modules::Adjust {

using General::Abstraction::InitializationStatus;

AdjustAnalyticsServiceImplementor::AdjustAnalyticsServiceImplementor(
    std::shared_ptr<const NxAdjustSettings> adjustSettings)
    : adjustSettings(std::move(adjustSettings)) {}

AdjustAnalyticsServiceImplementor::~AdjustAnalyticsServiceImplementor() {
    // The handler is still set only when no result has arrived; dropping it keeps the facade's
    // process-wide delegate from calling a destroyed object.
    if (initHandler)
        NxAdjustManager::OnAdjustInit() -= initHandler;
}

void AdjustAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    NxAdjustManager::SetUserConsent(isConsentAvailable);
}

void AdjustAnalyticsServiceImplementor::Initialize() {
    initHandler = Orvo::Delegate<void(bool)>(this, &AdjustAnalyticsServiceImplementor::OnAdjustInit);
    // Subscribed before the facade starts, because the facade raises its result inside Initialize
    // and a later subscriber would miss it.
    NxAdjustManager::OnAdjustInit() += initHandler;
    NxAdjustManager::SetInstallData(installData);
    NxAdjustManager::Initialize(adjustSettings.get(), deviceId);
}

void AdjustAnalyticsServiceImplementor::OnAdjustInit(bool result) {
    // One result is enough: unsubscribing and emptying the handler leaves the destructor nothing
    // to remove.
    NxAdjustManager::OnAdjustInit() -= initHandler;
    initHandler = {};
    onServiceInitialized(this, result ? InitializationStatus::Success : InitializationStatus::Failed);
}

void AdjustAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                  const EventParameters& parameters) {
    // Captured by value, since the job may run after the caller's references are gone.
    Analytics::AnalyticsWorker::Instance().Post(
        [eventName, parameters] { NxAdjustManager::LogRichEvent(eventName, parameters); });
}

void AdjustAnalyticsServiceImplementor::SendConversionEvent(const std::string& eventName,
                                                            const ConversionParameters& parameters) {
    NxAdjustManager::TrackAdRevenue(eventName, parameters);
}

std::string AdjustAnalyticsServiceImplementor::GetAdjustUID() const {
    return NxAdjustManager::GetAdjustUID();
}

} // namespace Modules::Adjust
