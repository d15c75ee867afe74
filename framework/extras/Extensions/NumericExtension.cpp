#include "framework/extras/Extensions/NumericExtension.h"

#include <cmath>
#include <cstdint>

float NumericExtension::Cut(float value, int tail) {
    float scale = std::pow(10.0f, static_cast<float>(tail));
    float scaled = value * scale;
    // A scaled value beyond the 32-bit range (or not a number) cannot go through the integer; truncate it
    // directly instead of relying on an undefined conversion.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return std::trunc(scaled) / scale;
    return static_cast<float>(static_cast<int32_t>(scaled)) / scale;
}
