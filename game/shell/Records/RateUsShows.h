#pragma once

namespace Tumblix {

// How many times the rating popup has been shown, stored under "RateUsShowCount": the rating rules count the
// shows and the game's analytics report the count, so it sits below both.
struct RateUsShows {
    static constexpr const char* Key = "RateUsShowCount";

    static int Count();
    static void Add();
};

} // namespace Tumblix
