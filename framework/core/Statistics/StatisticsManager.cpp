/*
 * Reads and writes player settings and progress straight through CustomPrefstore, with no copy in
 * memory. Getters supply the declared default for a missing key. Switches and the country code are
 * written on every set, while the number setters first compare with the current value, and only a
 * level change is announced.
 */
#include "framework/core/Statistics/StatisticsManager.h"

#include "framework/core/Storage/CustomPrefstore.h"

#include <cctype>

namespace Modules::General {

namespace {

// A missing key reads as the default, so setting the default on a fresh store writes nothing: a
// keys count of 0 leaves the key absent. Getter and setter must pass the same default for this to
// hold.
void SetIntIfChanged(const char* key, int value, int defaultValue) {
    if (CustomPrefstore::GetInt(key, defaultValue) != value)
        CustomPrefstore::SetInt(key, value);
}

} // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    return CustomPrefstore::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}

void StatisticsManager::SetIsVibrationEnabled(bool value) {
    CustomPrefstore::SetBool(SettingsVibrationState, value);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPrefstore::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}

void StatisticsManager::SetIsMusicEnabled(bool value) {
    CustomPrefstore::SetBool(SettingsMusicState, value);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPrefstore::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}

void StatisticsManager::SetIsSoundEnabled(bool value) {
    CustomPrefstore::SetBool(SettingsSoundState, value);
}

int StatisticsManager::CurrentLevelNumber() const {
    return CustomPrefstore::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}

void StatisticsManager::SetCurrentLevelNumber(int value) {
    // On a fresh store the level reads as 1, so setting 1 does nothing, while setting 2 stores it
    // and raises the event with 2.
    if (value == CurrentLevelNumber())
        return;
    CustomPrefstore::SetInt(CurrentLevelNumberKey, value);
    // Raised after the write, so a listener that reads CurrentLevelNumber() already gets the new
    // value.
    onCurrentLevelChanged.Invoke(value);
}

int StatisticsManager::CurrentKeysCount() const {
    return CustomPrefstore::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}

void StatisticsManager::SetCurrentKeysCount(int value) {
    SetIntIfChanged(CurrentKeysCountKey, value, CurrentKeysCountByDefault);
}

int StatisticsManager::CurrentStarsCount() const {
    return CustomPrefstore::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}

void StatisticsManager::SetCurrentStarsCount(int value) {
    SetIntIfChanged(CurrentStarsCountKey, value, CurrentStarsCountByDefault);
}

int StatisticsManager::SoftCurrency() const {
    return CustomPrefstore::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}

void StatisticsManager::SetSoftCurrency(int value) {
    SetIntIfChanged(SoftCurrencyKey, value, SoftCurrencyDefault);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPrefstore::GetString(CountryCodeKey);
}

void StatisticsManager::SetCountryCode(std::string_view value) {
    CustomPrefstore::SetString(CountryCodeKey, value);
}

bool StatisticsManager::IsLocatedInChina() const {
    std::string code = CountryCode();
    std::string_view china = ChinaCountryCode;
    // Only an exact two-letter code can match: "CHN" fails here, while "CN" goes on to the letter
    // comparison.
    if (code.size() != china.size())
        return false;
    // Only the stored side is lowered, so the constant must stay lower case. The cast to unsigned
    // char is needed because tolower is undefined for negative values other than EOF.
    for (size_t i = 0; i < code.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(code[i])) != china[i])
            return false;
    return true;
}

} // namespace Modules::General
