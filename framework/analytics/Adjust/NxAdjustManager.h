#pragma once

#include "engine/base/Delegate.h"
#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/core/Abstraction/AnalyticsLoggers.h"
#include "framework/core/Abstraction/InstallData.h"

#include <optional>
#include <string>

namespace Modules::Adjust {

using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

// The campaign data the attribution SDK reports for the installation.
struct AdjustAttribution {
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
};

// The facade over the attribution SDK: consent first, one start per run, named events to the SDK's event
// tokens, ad revenue, the background state, and the attribution id published to Firebase. Consent, start
// and background steps run on the main thread; events may come from a worker.
class NxAdjustManager {
public:
    static constexpr const char* AdjustIdKey = "adjustIdKey";

    static Orvo::MulticastDelegate<bool>& OnAdjustInit();

    static std::string GetVendorId() { return "2822"; }
    static void SetUserConsent(bool isConsentAvailable);
    static void SetInstallData(const General::Abstraction::InstallData& data);
    // `adjustSettings` null: the settings asset.
    static void Initialize(const NxAdjustSettings* adjustSettings, const std::string& deviceId);
    static void Initialize();

    static void LogEvent(const std::string& eventName, const std::optional<std::string>& value);
    static void LogRichEvent(const std::string& eventName, const EventParameters& parameters);
    static void TrackAdRevenue(const std::string& eventName, const ConversionParameters& parameters);

    static std::string GetAdjustUID();
    static std::optional<AdjustAttribution> GetConversionData();
    static std::string GetCampaignName();
    static void SetAjIdToFirebase();

    static bool IsInitializationStarted();
};

} // namespace Modules::Adjust
