#pragma once

#include "framework/analytics/Firebase/AdRevenueAbTestData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Modules::Firebase {

// Adds up the installation's ad revenue and reports, once each, the highest threshold of the user's
// country group that the total has passed. The total, the last reported threshold and the group are
// stored, so a threshold is reported once per installation and the group chosen first is kept.
// AddRevenue may be called from any thread; every step runs on the main thread.
class AdRevenueTracker : public std::enable_shared_from_this<AdRevenueTracker> {
public:
    static constexpr const char* TotalAdRevenueKey = "total_ad_revenue";
    static constexpr const char* ReachedAdRevenueKey = "reached_ad_revenue";
    static constexpr const char* CountryGroupKey = "country_group";
    static constexpr const char* CountryCodeKey = "country_code";

    using ReachedCallback = std::function<void(const std::string& countryGroup, float reachedRevenue)>;

    explicit AdRevenueTracker(std::shared_ptr<const AdRevenueAbTestData> abTestData);
    ~AdRevenueTracker();

    void AddRevenue(float revenue, const std::string& countryCode, ReachedCallback onReachedCallback);

    float TotalRevenue() const { return totalRevenue; }
    float ReachedRevenue() const { return reachedRevenue; }

private:
    void Step(float revenue, const std::string& countryCode, const ReachedCallback& onReachedCallback);
    std::vector<float> ComputeRevenueValues(const std::string& countryCode);

    std::optional<std::map<std::string, CountryGroup>> countriesGroups;
    std::string countryGroup;
    std::optional<std::vector<float>> revenueValues;
    float totalRevenue = 0;
    float reachedRevenue = 0;
};

} // namespace Modules::Firebase
