#include "engine/base/Random.h"

#include <chrono>
#include <mutex>

namespace Orvo {
namespace {

// xorshift128: small, fast and the same on every platform and compiler (std distributions are not).
struct State {
    uint32_t x, y, z, w;

    void Seed(uint32_t seed) {
        // Spread the seed with the classic multiplier so nearby seeds give unrelated streams.
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
        if ((x | y | z | w) == 0)
            w = 1;
    }
    uint32_t Next() {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

State& Global() {
    static State state = [] {
        State s{};
        s.Seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return s;
    }();
    return state;
}

} // namespace

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(Mutex());
    Global().Seed(seed);
}

uint32_t Random::NextUInt() {
    std::lock_guard lock(Mutex());
    return Global().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive)
        return min;
    uint64_t span =
        min < maxExclusive ? uint64_t(int64_t(maxExclusive) - min) : uint64_t(int64_t(min) - maxExclusive);
    uint64_t offset = NextUInt() % span;
    if (min < maxExclusive)
        return static_cast<int>(int64_t(min) + int64_t(offset));
    return static_cast<int>(int64_t(min) - int64_t(offset));
}

float Random::Value() {
    // 23 bits over 2^23 - 1 so that both ends can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float maxInclusive) {
    float t = Value();
    float result = min + (maxInclusive - min) * t;
    // Guard the ends against rounding past them.
    if (min <= maxInclusive)
        return result < min ? min : (result > maxInclusive ? maxInclusive : result);
    return result > min ? min : (result < maxInclusive ? maxInclusive : result);
}

} // namespace Orvo
