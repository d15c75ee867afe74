/*
 * Values that arrive ahead of the start are only stored here, and Initialize hands them to the
 * facade together. Device id and install data must therefore be set before Initialize, while
 * consent goes straight through.
 */
#pragma once

#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/core/Abstraction/IAnalyticsService.h"

#include <memory>
#include <string>

namespace Modules::Adjust {

using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;
using General::Abstraction::InstallData;

// The attribution back end: starts the attribution facade, sends named events on the analytics worker and
// conversion events as ad revenue; impressions and user properties are not its business.
class AdjustAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    // `adjustSettings` null: the settings asset.
    explicit AdjustAnalyticsServiceImplementor(std::shared_ptr<const NxAdjustSettings> adjustSettings);
    ~AdjustAnalyticsServiceImplementor() override;

    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    bool IsAsyncWorkAvailable() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    // An id set after Initialize stays in this object, as the facade receives it only at the
    // start.
    void SetDeviceId(const std::string& id) override { deviceId = id; }
    void SetInstallData(const InstallData& data) override { installData = data; }

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName, const ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}

    std::string GetAdjustUID() const;

private:
    void OnAdjustInit(bool result);

    // Raised from OnAdjustInit with this service and its Success or Failed status.
    InitializedEvent onServiceInitialized;
    std::string deviceId;
    InstallData installData;
    // Shared ownership keeps the record alive while Initialize lends the facade a raw pointer to
    // it.
    std::shared_ptr<const NxAdjustSettings> adjustSettings;
    // Filled from Initialize until the result arrives and empty otherwise, which tells the
    // destructor whether a subscription remains.
    Orvo::Delegate<void(bool)> initHandler;
};

} // namespace Modules::Adjust
