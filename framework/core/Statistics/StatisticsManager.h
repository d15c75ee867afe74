/*
 * Declares the statistics service together with the storage keys and defaults its accessors share.
 * The object itself carries only the level event, so two instances would read the same values but
 * notify separate listeners.
 */
#pragma once

#include "framework/core/Abstraction/IStatisticsManager.h"
#include "framework/core/Reflection/TypeDeclaration.h"

namespace Modules::General {

// Every value lives in stored settings under a fixed key (never flushed here); only the change event is
// held in memory. Values belong to the main thread; the event may be joined from any thread.
class StatisticsManager : public Abstraction::IStatisticsManager {
public:
    using ServiceBases = Reflection::Bases<Abstraction::IStatisticsManager>;
    static constexpr int InitQueueOrder = -10;
    using InitQueueBindTo = Abstraction::IStatisticsManager;

    // The defaults are what a getter answers until something is stored. Changing one also changes
    // what existing players see wherever no value was ever written.
    static constexpr bool IsVibrationEnabledByDefault = true;
    static constexpr bool IsMusicEnabledByDefault = true;
    static constexpr bool IsSoundEnabledByDefault = true;
    // Level numbering starts at 1 on a fresh store, unlike the counters below, which start at 0.
    static constexpr int CurrentLevelNumberByDefault = 1;
    static constexpr int CurrentKeysCountByDefault = 0;
    static constexpr int CurrentStarsCountByDefault = 0;
    static constexpr int SoftCurrencyDefault = 0;
    // These strings are the stored names. Renaming one leaves the old value behind unread, and the
    // setting falls back to its default.
    static constexpr const char* SettingsVibrationState = "settings_vibration_state";
    static constexpr const char* SettingsMusicState = "settings_music_state";
    static constexpr const char* SettingsSoundState = "settings_sound_state";
    static constexpr const char* CurrentLevelNumberKey = "current_level_number";
    static constexpr const char* CurrentKeysCountKey = "current_keys_count";
    static constexpr const char* CurrentStarsCountKey = "current_stars_count";
    static constexpr const char* SoftCurrencyKey = "soft_currency";
    static constexpr const char* CountryCodeKey = "country_code";
    // ISO 3166 code of China; compared without regard to case.
    static constexpr const char* ChinaCountryCode = "cn";

    // Hands out the member itself, so the reference is valid only as long as this manager lives.
    // Listeners receive the new level number.
    Orvo::MulticastDelegate<int>& OnCurrentLevelChanged() override { return onCurrentLevelChanged; }

    bool IsVibrationEnabled() const override;
    void SetIsVibrationEnabled(bool value) override;
    bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    int CurrentLevelNumber() const override;
    // Setting the level it already has neither writes nor raises the event.
    void SetCurrentLevelNumber(int value) override;
    int CurrentKeysCount() const override;
    // No range check is made here or in the other number setters; negative values are stored as
    // given.
    void SetCurrentKeysCount(int value) override;
    int CurrentStarsCount() const override;
    void SetCurrentStarsCount(int value) override;
    int SoftCurrency() const override;
    void SetSoftCurrency(int value) override;
    std::string CountryCode() const override;
    void SetCountryCode(std::string_view value) override;
    // Worked out from the stored country code on each call, so it follows SetCountryCode at once.
    bool IsLocatedInChina() const override;

private:
    Orvo::MulticastDelegate<int> onCurrentLevelChanged;
};

} // namespace Modules::General
