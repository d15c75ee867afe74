/*
 * Keeps a running total of ad revenue and works out which threshold of the user's country group it
 * has reached. AddRevenue queues a Step through the scheduler; Step updates the stored total,
 * looks up the thresholds once, and calls back when the reached value changes. The constructor
 * loads the total and the last reached value from preferences, so counting goes on across runs.
 */
#include "framework/analytics/Firebase/AdRevenueTracker.h"

#include "engine/base/Format.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Modules::Firebase {

using General::CustomDebug;
using General::CustomPrefstore;

namespace {

// The tolerance scales with the larger value, so near 10 it is about 0.00001. The small floor
// keeps it above zero, which lets two zeros count as equal under the strict comparison.
bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string FloatText(float value) {
    return Orvo::Format("{0}", value);
}

} // namespace

AdRevenueTracker::AdRevenueTracker(std::shared_ptr<const AdRevenueAbTestData> abTestData) {
    // Without data countriesGroups stays unset, so revenue is still added up but no threshold can
    // be reached.
    if (abTestData)
        countriesGroups = abTestData->CountriesGroups;
    totalRevenue = CustomPrefstore::GetFloat(TotalAdRevenueKey, 0.0f);
    reachedRevenue = CustomPrefstore::GetFloat(ReachedAdRevenueKey, 0.0f);
}

AdRevenueTracker::~AdRevenueTracker() = default;

void AdRevenueTracker::AddRevenue(float revenue, const std::string& countryCode,
                                  ReachedCallback onReachedCallback) {
    // A weak hold: a tracker dropped before the step runs adds nothing.
    std::weak_ptr<AdRevenueTracker> weak = weak_from_this();
    General::Scheduler::Instance().CallMethodFromOrvoThread(
        this, [weak, revenue, countryCode, onReachedCallback = std::move(onReachedCallback)] {
            if (auto self = weak.lock())
                self->Step(revenue, countryCode, onReachedCallback);
        });
}

void AdRevenueTracker::Step(float revenue, const std::string& countryCode,
                            const ReachedCallback& onReachedCallback) {
    // Written as a negated test so that NaN is turned away along with zero and negative amounts;
    // one NaN would otherwise spoil the stored total for good.
    if (!(revenue > 0.0f))
        return;
    totalRevenue += revenue;
    CustomPrefstore::SetFloat(TotalAdRevenueKey, totalRevenue);
    CustomDebug::Log("Ad Revenue Tracker: total revenue " + FloatText(totalRevenue));

    // Looked up on the first positive revenue and kept for this tracker's lifetime, even when
    // empty, so country codes passed later have no effect.
    if (!revenueValues)
        revenueValues = ComputeRevenueValues(countryCode);
    const std::vector<float>& values = *revenueValues;

    // The highest threshold at or below the total.
    auto above = std::upper_bound(values.begin(), values.end(), totalRevenue);
    if (above == values.begin()) {
        CustomDebug::Log("Ad Revenue Tracker: NO reached revenue out of " + std::to_string(values.size()) +
                         " values");
        return;
    }
    // With thresholds 1, 5 and 10 and a total of 5, above points at 10 and the value is 5. A jump
    // from 0.5 to 12 gives 10 alone; 1 and 5 are skipped.
    const float value = *(above - 1);
    CustomDebug::Log("Ad Revenue Tracker: reached revenue " + FloatText(value));
    if (ApproximatelyEqual(value, reachedRevenue))
        return;
    // Stored before the callback, so the next Step or the next run already sees this threshold as
    // reported.
    reachedRevenue = value;
    CustomPrefstore::SetFloat(ReachedAdRevenueKey, reachedRevenue);
    if (onReachedCallback)
        onReachedCallback(countryGroup, reachedRevenue);
}

std::vector<float> AdRevenueTracker::ComputeRevenueValues(const std::string& countryCode) {
    if (!countriesGroups)
        return {};
    // The stored group wins over the stored country code, which wins over the code passed in.
    if (countryGroup.empty()) {
        std::string stored = CustomPrefstore::GetString(CountryGroupKey);
        if (stored.empty()) {
            std::string code = CustomPrefstore::GetString(CountryCodeKey);
            if (code.empty()) {
                code = countryCode;
                CustomPrefstore::SetString(CountryCodeKey, code);
            }
            // The first group in name order that lists the code is taken, whatever the letter
            // case, so "us" matches "US".
            for (const auto& [name, group] : *countriesGroups) {
                if (std::any_of(group.CountryCode.begin(), group.CountryCode.end(),
                                [&](const std::string& listed) { return EqualIgnoringCase(listed, code); })) {
                    stored = name;
                    break;
                }
            }
            if (stored.empty())
                return {};
            CustomPrefstore::SetString(CountryGroupKey, stored);
        }
        countryGroup = stored;
    }
    auto group = countriesGroups->find(countryGroup);
    if (group == countriesGroups->end()) {
        // A group kept from earlier A/B data that the current data no longer has: no thresholds this run.
        CustomDebug::LogWarning("Ad Revenue Tracker: country group " + countryGroup +
                                " is not in the A/B data");
        return {};
    }
    // Step's binary search needs ascending values, and the A/B data may list them in another
    // order.
    std::vector<float> values = group->second.RevenueValue;
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace Modules::Firebase
