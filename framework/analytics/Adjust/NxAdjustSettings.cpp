/*
 * Builds the event token lookup once; changes to eventTokenList after the first call are not
 * picked up.
 */
#include "framework/analytics/Adjust/NxAdjustSettings.h"

#include "framework/core/Debug/CustomDebug.h"

namespace Modules::Adjust {

const std::map<std::string, std::string>& NxAdjustSettings::EventTokensMap() const {
    if (eventTokensBuilt)
        return eventTokens;
    eventTokensBuilt = true;
    for (const EventTokenStruct& entry : eventTokenList) {
        // emplace keeps the existing entry: tokens 1 and 2 under one name leave 1 and log an
        // error.
        if (!eventTokens.emplace(entry.eventName, entry.eventToken).second)
            General::CustomDebug::LogError("[AdjustManager] eventToken with name: " + entry.eventName +
                                           " already exists!");
    }
    return eventTokens;
}

} // namespace Modules::Adjust
