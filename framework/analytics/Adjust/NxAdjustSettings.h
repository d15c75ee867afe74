#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <map>
#include <string>
#include <vector>

namespace Modules::Adjust {

// One event name and the attribution SDK's token for it.
struct EventTokenStruct {
    std::string eventName;
    std::string eventToken;

    ORVO_JSON_FIELDS(EventTokenStruct, eventName, eventToken)
};

// The settings asset of the attribution SDK ("NxAdjustSettings" in the content folder).
struct NxAdjustSettings : General::AssetSingleton<NxAdjustSettings> {
    std::string appToken;
    bool isDesignedForFamilies = false;
    std::vector<EventTokenStruct> eventTokenList;
    std::string universalLinkURLSchemes;
    std::string universalLinkAssociatedDomains;
    std::string facebookAppID;

    // Event name -> token, built from eventTokenList on first use; the first token of a name wins.
    const std::map<std::string, std::string>& EventTokensMap() const;

    static const std::string& AppToken() { return Instance().appToken; }
    static bool IsDesignedForFamilies() { return Instance().isDesignedForFamilies; }
    static const std::map<std::string, std::string>& EventTokens() { return Instance().EventTokensMap(); }
    static const std::string& UniversalLinkURLSchemes() { return Instance().universalLinkURLSchemes; }
    static const std::string& UniversalLinkAssociatedDomains() {
        return Instance().universalLinkAssociatedDomains;
    }
    static const std::string& FacebookAppID() { return Instance().facebookAppID; }

    ORVO_JSON_FIELDS(NxAdjustSettings, appToken, isDesignedForFamilies, eventTokenList,
                     universalLinkURLSchemes, universalLinkAssociatedDomains, facebookAppID)

private:
    mutable std::map<std::string, std::string> eventTokens;
    mutable bool eventTokensBuilt = false;
};

} // namespace Modules::Adjust
