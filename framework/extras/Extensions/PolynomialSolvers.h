#pragma once

#include <vector>

// Closed-form solvers in 32-bit floats, as the trajectory code expects them.
class CubicFunction {
public:
    // Real roots of a*x^3 + b*x^2 + c*x + d = 0 (a must not be 0): one, two or three values.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

// Despite the name this solves quartics: x^4 + b*x^3 + c*x^2 + d*x + e = 0 (a is ignored; callers divide by
// their leading coefficient first). Always four values; a root that is not real comes out as NaN.
class QuadraticFunction {
public:
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};
