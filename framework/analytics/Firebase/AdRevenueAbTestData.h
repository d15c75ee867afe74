#pragma once

#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Modules::Firebase {

// The countries of one revenue group and its revenue thresholds, in US dollars.
struct CountryGroup {
    std::vector<std::string> CountryCode;
    std::vector<float> RevenueValue;

    ORVO_JSON_FIELDS(CountryGroup, CountryCode, RevenueValue)
};

// Revenue groups by name, filled by the A/B test service from "CountriesGroups". Groups are looked at in
// name order.
struct AdRevenueAbTestData : General::Abstraction::IAbTestData {
    std::map<std::string, CountryGroup> CountriesGroups;

    AdRevenueAbTestData() = default;
    explicit AdRevenueAbTestData(std::map<std::string, CountryGroup> groups)
        : CountriesGroups(std::move(groups)) {}

    ORVO_JSON_FIELDS(AdRevenueAbTestData, CountriesGroups)
};

// The same map as an authored settings asset; nothing reads it at run time.
struct CountriesGroupsSettings : General::AssetSingleton<CountriesGroupsSettings> {
    std::map<std::string, CountryGroup> CountriesGroups;

    ORVO_JSON_FIELDS(CountriesGroupsSettings, CountriesGroups)
};

} // namespace Modules::Firebase
