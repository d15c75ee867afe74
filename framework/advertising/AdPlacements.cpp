/*
 * Decides whether an advert may be shown at a named placement. AdPlacementBuilder looks up a
 * model's rules in the parameter library and its parent in the controller, and makes a spec from
 * them; the controller stores specs by module and name and answers availability questions, making
 * specs from "Default" for names it lacks. The library must therefore be filled, and parents
 * added, before a dependent placement is built. CrossPromoDailyData keeps its own small count in
 * stored settings, apart from the placements.
 */
#include "framework/advertising/AdPlacements.h"

#include "framework/advertising/AdsImplementors.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Modules::Advertising {

using General::CustomDebug;

void AdAvailabilityParametersLib::Add(const AdAvailabilityParameter& parameter) {
    auto& byName = adParameters[parameter.ParameterModule];
    auto found = byName.find(parameter.ParameterName);
    if (found != byName.end()) {
        CustomDebug::LogWarning(std::string("Update ") + ToString(parameter.ParameterModule) + " placement " +
                                parameter.ParameterName + " availability");
        found->second = parameter;
        return;
    }
    byName.emplace(parameter.ParameterName, parameter);
}

// Added in order, so of two with the same module and name the later one stays.
void AdAvailabilityParametersLib::Add(const std::vector<AdAvailabilityParameter>& parameters) {
    for (const auto& parameter : parameters)
        Add(parameter);
}

const AdAvailabilityParameter&
AdAvailabilityParametersLib::GetAdAvailabilityParameter(AdModule adModule, const std::string& key) const {
    return adParameters.at(adModule).at(key);
}

AdPlacementSpec::AdPlacementSpec(AdModule placementModule, std::string placementName,
                                 std::vector<AdAvailabilityParameter> availabilityParameters,
                                 PlacementCheck placementAvailabilityChecker)
    : placementModule(placementModule), placementName(std::move(placementName)),
      parameters(std::move(availabilityParameters)), checker(std::move(placementAvailabilityChecker)) {
    Sort();
}

// The parent must not be null: its module is read at once. Its rules are put after the child's
// own, and the stable sort keeps that order within a priority: own {2} with parent {1, 2} is
// tested as parent 1, own 2, parent 2.
AdPlacementSpec::AdPlacementSpec(std::string placementName, const std::shared_ptr<AdPlacementSpec>& parent,
                                 std::vector<AdAvailabilityParameter> availabilityParameters,
                                 PlacementCheck placementAvailabilityChecker)
    : placementModule(parent->placementModule), placementName(std::move(placementName)),
      parameters(std::move(availabilityParameters)) {
    parameters.insert(parameters.end(), parent->parameters.begin(), parent->parameters.end());
    Sort();
    // Both halves are always asked; the parent's check is read at each test.
    std::weak_ptr<AdPlacementSpec> weakParent = parent;
    checker = [own = std::move(placementAvailabilityChecker), weakParent](const std::string& name) {
        // Stored in a variable rather than joined with && directly, so a refusal here does not
        // keep the parent's check from running.
        const bool ownResult = own ? own(name) : true;
        bool parentResult = true;
        // The weak pointer does not keep the parent alive. A parent that is gone, or has no check,
        // counts as agreeing. Its check is given the child's name, not its own.
        if (auto p = weakParent.lock(); p && p->checker)
            parentResult = p->checker(name);
        return ownResult && parentResult;
    };
}

void AdPlacementSpec::AddParameter(const AdAvailabilityParameter& parameter) {
    parameters.push_back(parameter);
    // A new rule goes behind those of equal priority. Children made earlier have their own copy
    // and do not get it.
    Sort();
}

void AdPlacementSpec::Sort() {
    std::stable_sort(parameters.begin(), parameters.end(),
                     [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
}

bool AdPlacementSpec::IsAvailable() const {
    if (!IsAvailableByConfig())
        return false;
    // Without a check, passing the rules is enough.
    return checker ? checker(placementName) : true;
}

bool AdPlacementSpec::IsAvailableByConfig() const {
    // Inherited rules are also asked with this placement's name. An empty list passes.
    for (const auto& parameter : parameters)
        if (!parameter.IsAvailable(placementName))
            return false;
    return true;
}

void AdPlacementsController::AddPlacement(std::shared_ptr<AdPlacementSpec> placementSpec) {
    auto& byName = advertisingPlacements[placementSpec->PlacementModule()];
    // A placement of the same name is replaced without a warning. The name is still readable here,
    // since the pointer is emptied inside the assignment.
    byName[placementSpec->PlacementName()] = std::move(placementSpec);
}

std::shared_ptr<AdPlacementSpec>
AdPlacementsController::GetPlacement(AdModule adModule, const std::string& placementName) const {
    auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end())
        return nullptr;
    auto found = module->second.find(placementName);
    return found == module->second.end() ? nullptr : found->second;
}

// Not const, because an unknown name may add a placement to the map.
bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule,
                                                            const std::string& placementName) {
    auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) {
        CustomDebug::LogError(std::string("Can't find ") + ToString(adModule) + " placement for " +
                              placementName);
        return false;
    }
    auto& byName = module->second;
    if (auto found = byName.find(placementName); found != byName.end())
        return found->second->IsAvailable();
    // Logged once per name, as the copy stored below is found by the next call. Other modules fall
    // back silently.
    if (adModule == AdModule::Interstitial)
        CustomDebug::LogWarning(std::string("Can't find ") + ToString(adModule) + " placement for " +
                                placementName + ". " + "Default placements configuration will be used");
    auto fallback = byName.find("Default");
    if (fallback == byName.end()) {
        CustomDebug::LogError(std::string("Can't find ") + ToString(adModule) + " placement for Default");
        return false;
    }
    // The copy has no rules or check of its own: it takes over the rules "Default" has now and
    // keeps asking that placement's current check.
    auto copy = std::make_shared<AdPlacementSpec>(placementName, fallback->second,
                                                  std::vector<AdAvailabilityParameter>{}, PlacementCheck{});
    byName[placementName] = copy;
    return copy->IsAvailable();
}

// Leaves out the extra check and makes no fallback: an unknown name gives false, until
// IsAdModuleByPlacementAvailable has stored a copy for it.
bool AdPlacementsController::IsAdModuleByPlacementConfigAvailable(AdModule adModule,
                                                                  const std::string& placementName) const {
    auto placement = GetPlacement(adModule, placementName);
    return placement && placement->IsAvailableByConfig();
}

std::shared_ptr<AdPlacementSpec>
AdPlacementBuilder::CreatePlacementSpec(const AdPlacementModel& model) const {
    std::vector<AdAvailabilityParameter> parameters;
    // Rules are looked up before the parent, so with both missing the exception is the one for the
    // rule.
    for (const auto& key : model.AvailabilityParametersKeys())
        parameters.push_back(
            availabilityParametersLib.GetAdAvailabilityParameter(model.PlacementModule(), key));
    // An empty parent name means a placement that stands alone.
    if (model.ExistedPlacementName().empty())
        return std::make_shared<AdPlacementSpec>(model.PlacementModule(), model.PlacementName(),
                                                 std::move(parameters), model.PlacementAvailabilityChecker());
    // The parent is sought in the model's own module, so a placement cannot inherit from another
    // module.
    auto parent = placementsController.GetPlacement(model.PlacementModule(), model.ExistedPlacementName());
    if (!parent)
        throw std::invalid_argument(std::string(ToString(model.PlacementModule())) + " placement with name " +
                                    model.ExistedPlacementName() + " doesn't exist");
    return std::make_shared<AdPlacementSpec>(model.PlacementName(), parent, std::move(parameters),
                                             model.PlacementAvailabilityChecker());
}

int CrossPromoDailyData::CountInterstitialShownPerDay() {
    return General::CustomPrefstore::GetInt(TimesShownKey, 0);
}
void CrossPromoDailyData::SetCountInterstitialShownPerDay(int value) {
    General::CustomPrefstore::SetInt(TimesShownKey, value);
}
int CrossPromoDailyData::FirstInterstitialShownDataInSeconds() {
    // With nothing stored the -1 lies so far back that Roll sees any present time as past the
    // window.
    return General::CustomPrefstore::GetInt(FirstShownKey, -1);
}
void CrossPromoDailyData::SetFirstInterstitialShownDataInSeconds(int value) {
    General::CustomPrefstore::SetInt(FirstShownKey, value);
}
void CrossPromoDailyData::Roll(int64_t nowSeconds) {
    // Exactly a day is still inside the window: with a first show at 1000000, time 1086400 keeps
    // the count and 1086401 clears it. The stored first-show time is not touched, so later calls
    // go on clearing until a newer time is set.
    if (nowSeconds - FirstInterstitialShownDataInSeconds() > WindowSeconds)
        SetCountInterstitialShownPerDay(0);
}
int64_t CrossPromoDailyData::NowSeconds() {
    // Wall-clock time, since it is compared with a value stored in an earlier run; a steady clock
    // would have no common starting point.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Modules::Advertising
