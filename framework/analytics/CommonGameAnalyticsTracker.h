#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Ref.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Modules::Analytics {

class PlaytimeTimer;

// The framework's automatic analytics, started once the analytics back ends have answered: a one-time
// retention event on days 1, 2, 3, 5 and 7 after the first launch (checked at start-up only), session start
// and finish around each stay in the foreground, and play time every five minutes. Main thread.
class CommonGameAnalyticsTracker {
public:
    static constexpr int FirstDayRetentionHoursOffset = 4;
    static constexpr const char* RetentionEventFormat = "retention_{0}";
    static constexpr const char* FirstLaunchKey = "first_launch";

    static const std::vector<int64_t>& RetentionsDays();

    static void Initialize();

    // The first launch's local date-time; the minimum value while none is stored.
    static Orvo::DateTime FirstLaunchDate();
    static void SetFirstLaunchDate(Orvo::DateTime value);
    // The retention day of now, or -1.
    static int64_t CurrentRetentionDay();

    // The play-time counter started by Initialize, or null.
    static PlaytimeTimer* Timer();

    // Local time from `now`; null puts back the device clock.
    static void SetClock(std::function<Orvo::DateTime()> now);

private:
    static void TrySendRetentionEvent();
    static void OnApplicationEnteredBackground(bool isInBackground);
    static const General::NxApplicationStateRegister::Handler& BackgroundHandler();
};

} // namespace Modules::Analytics
