#pragma once

#include <cstdint>

namespace Orvo {

// The emitters' own generator (xorshift32): tiny, fast and the same on every platform, so an effect
// replays identically for a seed.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed) { state_ = seed != 0 ? seed : 0x9E3779B9u; }

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // [0, 1)
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t state_ = 1;
};

} // namespace Orvo
