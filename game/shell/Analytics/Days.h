#pragma once

namespace Tumblix {

// The calendar days (local clock) on which the game was started. Starts itself when the application loads.
class Days {
public:
    static constexpr const char* EnteredDaysKey = "EnteredDays";
    static constexpr const char* LastEntryDateKey = "LastEntryDate";

    static void Init();
    static int Current();
};

} // namespace Tumblix
