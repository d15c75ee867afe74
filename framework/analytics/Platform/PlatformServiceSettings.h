#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <string>

namespace Modules::General {

// Where the platform services of the start-up queue look: authored content, so no host is built in.
struct ServerTimeSettings : AssetSingleton<ServerTimeSettings> {
    // The start of the request URL, up to and including "?build=".
    std::string ServerUrl;
    ORVO_JSON_FIELDS(ServerTimeSettings, ServerUrl)
};

struct GeoServiceSettings : AssetSingleton<GeoServiceSettings> {
    // Base URL of the lookup, ending in "/api".
    std::string Endpoint;
    // The Basic credential of the lookup; never logged, sent to the endpoint only.
    std::string AuthKey;
    ORVO_JSON_FIELDS(GeoServiceSettings, Endpoint, AuthKey)
};

struct InAppUpdateSettings : AssetSingleton<InAppUpdateSettings> {
    // The store's application page, without its query.
    std::string StorePageUrl;
    ORVO_JSON_FIELDS(InAppUpdateSettings, StorePageUrl)
};

} // namespace Modules::General
