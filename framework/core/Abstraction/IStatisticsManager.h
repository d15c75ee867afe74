/*
 * Abstract access to a player's sound and vibration switches, progress counts, currency and
 * country. Values are read and written through getter and setter pairs, while the location check
 * is read-only. Of these values the level alone has a change event, so code that depends on
 * another one has to read it again when needed.
 */
#pragma once

#include "engine/base/Delegate.h"

#include <string>
#include <string_view>

namespace Modules::General::Abstraction {

// A few player facts that framework modules read without knowing the game.
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;

    // Raised with the new level number when it changes.
    virtual Orvo::MulticastDelegate<int>& OnCurrentLevelChanged() = 0;

    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int value) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int value) = 0;
    virtual int SoftCurrency() const = 0;
    virtual void SetSoftCurrency(int value) = 0;
    virtual std::string CountryCode() const = 0;
    // The view does not own its characters, so an implementation that keeps the code must copy it
    // into its own string.
    virtual void SetCountryCode(std::string_view value) = 0;
    virtual bool IsLocatedInChina() const = 0;
};

} // namespace Modules::General::Abstraction
