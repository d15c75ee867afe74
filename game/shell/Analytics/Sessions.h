#pragma once

#include "engine/base/DateTime.h"

#include <atomic>
#include <cstdint>

namespace Tumblix {

// Application starts and total play time. Starts itself when the application loads.
class Sessions {
public:
    static constexpr const char* SessionsCountKey = "sessions_count";
    static constexpr const char* TimeInGameKey = "time_in_game";

    static void Init();
    static int Current();
    // Seconds played: the stored total up to the last pause and the running stretch since.
    static float Time();

private:
    static void OnApplicationPause();
    static void OnApplicationResume();
    // Ticks of the local clock, 0 while no stretch runs; the pause report may come from another thread.
    static inline std::atomic<int64_t> calculationStartTime{0};
    static inline bool initialized = false;
};

} // namespace Tumblix
