#pragma once

struct NumericExtension {
    // The lower bound is tested first, so Clamp(5, 10, 0) is 10 and Clamp(15, 10, 0) is 0.
    template <typename T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min)
            return min;
        if (value <= max)
            return value;
        return max;
    }

    // Truncated toward zero to `tail` decimal places, in 32-bit floating point.
    static float Cut(float value, int tail);

    static bool IsEven(int value) { return (value & 1) == 0; }
    static bool IsOdd(int value) { return (value & 1) == 1; }
};
