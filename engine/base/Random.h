#pragma once

#include <cstdint>

namespace Orvo {

// The engine's one global random source. Seeded from the clock at start; InitState makes every later
// draw repeat exactly for a seed (tests, replays). Thread-safe, but meant for the main thread.
class Random {
public:
    static void InitState(uint32_t seed);
    // min <= result < maxExclusive; min when the range is empty; with max < min, max < result <= min.
    static int Range(int min, int maxExclusive);
    // min <= result <= maxInclusive.
    static float Range(float min, float maxInclusive);
    // 0 <= result <= 1.
    static float Value();
    // The raw 32-bit draw the others are built on.
    static uint32_t NextUInt();
};

} // namespace Orvo
