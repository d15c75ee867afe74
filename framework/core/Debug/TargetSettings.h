/*
 * Describes the application's identity as JSON-mapped records, one per platform, plus a separate
 * record of internal settings. TargetSettings is the singleton that holds them, and its static
 * accessors fetch the shared instance and return references into it. Names and versions come from
 * the Android record, while the store identifier and the internal settings sit beside the platform
 * records.
 */
#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <string>

namespace Modules::General {

struct PlatformSettings {
    std::string applicationIdentifier;
    std::string applicationName;
    std::string applicationCompany;
    std::string orvoProjectId;
    std::string versionName;
    // The macro sees only the names it is given, so a field added to the struct has to be added to
    // this list as well.
    ORVO_JSON_FIELDS(PlatformSettings, applicationIdentifier, applicationName, applicationCompany,
                     orvoProjectId, versionName)
};

struct InternalPlatformSettings {
    // The accessors in this header do not consult this flag; they return the Android values
    // whether it is set or not. Code that wants the internal identifier has to read it through
    // InternalSettings().
    bool shouldUseInternalSettingsForLocalBuild = false;
    std::string applicationIdentifier;
    std::string additionalDefineSymbols;
    ORVO_JSON_FIELDS(InternalPlatformSettings, shouldUseInternalSettingsForLocalBuild, applicationIdentifier,
                     additionalDefineSymbols)
};

// Names the application per target platform; the game reads the Android entry.
struct TargetSettings : AssetSingleton<TargetSettings> {
    std::string applicationStoreIdentifier;
    InternalPlatformSettings internalSettings;
    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;
    PlatformSettings webGlSettings;
    ORVO_JSON_FIELDS(TargetSettings, applicationStoreIdentifier, internalSettings, iosSettings,
                     androidSettings, amazonSettings, huaweiSettings, webGlSettings)

    const PlatformSettings& Settings() const { return androidSettings; }

    static const std::string& ApplicationStoreIdentifier() { return Instance().applicationStoreIdentifier; }
    // This and the accessors below name androidSettings directly instead of calling Settings(), so
    // choosing another platform means changing both places.
    static const std::string& ApplicationIdentifier() {
        return Instance().androidSettings.applicationIdentifier;
    }
    static const std::string& ApplicationName() { return Instance().androidSettings.applicationName; }
    static const std::string& ApplicationCompany() { return Instance().androidSettings.applicationCompany; }
    static const std::string& OrvoProjectId() { return Instance().androidSettings.orvoProjectId; }
    static const std::string& VersionName() { return Instance().androidSettings.versionName; }
    static const InternalPlatformSettings& InternalSettings() { return Instance().internalSettings; }
};

} // namespace Modules::General
