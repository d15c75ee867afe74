/*
 * Holds the settings that the Firebase modules receive in Initialize, with member initializers as
 * the values used until the asset supplies others. The JSON field lists tie the members to the
 * asset.
 */
#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Firebase {

// One remote-config default value.
struct DefaultValueStruct {
    std::string key;
    // Kept as text for numbers and booleans too; the typed remote-config reads hand out float, int
    // or bool.
    std::string value;
    std::string description;

    ORVO_JSON_FIELDS(DefaultValueStruct, key, value, description)
};

// The settings asset of the Firebase modules ("NxFirebaseSettings" in the content folder).
struct NxFirebaseSettings : General::AssetSingleton<NxFirebaseSettings> {
    int64_t cacheExpiration = 3600;
    std::vector<DefaultValueStruct> defaultValues;
    int firebaseIdFetchRetryDelay = 250;
    std::string firebaseMessagingTopic = "default";

    const std::vector<DefaultValueStruct>& DefaultValues() const { return defaultValues; }
    int64_t CacheExpiration() const { return cacheExpiration; }
    int FirebaseIdFetchRetryDelay() const { return firebaseIdFetchRetryDelay; }
    const std::string& FirebaseMessagingTopic() const { return firebaseMessagingTopic; }

    // A new member has to be named here as well, or the JSON mapping does not know it.
    ORVO_JSON_FIELDS(NxFirebaseSettings, cacheExpiration, defaultValues, firebaseIdFetchRetryDelay,
                     firebaseMessagingTopic)
};

} // namespace Modules::Firebase
