#include "framework/extras/Extensions/PolynomialSolvers.h"

#include <cmath>

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    float bn = b / a, cn = c / a, dn = d / a;
    float q = (std::pow(bn, 2.0f) - 3.0f * cn) / 9.0f;
    float r = (2.0f * std::pow(bn, 3.0f) - 9.0f * bn * cn + 27.0f * dn) / 54.0f;
    float q3 = std::pow(q, 3.0f);
    float shift = bn / 3.0f;
    if (r * r < q3) {
        constexpr float twoThirdsPi = 2.0943952f;
        float theta = std::acos(r / std::sqrt(q3)) / 3.0f;
        float k = -2.0f * std::sqrt(q);
        return {k * std::cos(theta) - shift, k * std::cos(theta + twoThirdsPi) - shift,
                k * std::cos(theta - twoThirdsPi) - shift};
    }
    float s = r >= 0.0f ? -1.0f : 1.0f;
    float A = s * std::pow(std::fabs(r) + std::sqrt(r * r - q3), 0.33333334f);
    float B = A == 0.0f ? 0.0f : q / A;
    std::vector<float> roots{A + B - shift};
    if (A > 0.0f && A == B)
        roots.push_back(-A - shift);
    return roots;
}

std::vector<float> QuadraticFunction::Solutions(float /*a*/, float b, float c, float d, float e) {
    float q = b * b * b / 8.0f - b * c / 2.0f + d;
    if (q != 0.0f) {
        float y = CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e))[0];
        float R = std::sqrt(b * b / 4.0f - c + y);
        float D = std::sqrt(b * b / 2.0f - c - y - 2.0f * q / R);
        float E = std::sqrt(b * b / 2.0f - c - y + 2.0f * q / R);
        return {(-b / 2.0f + R + D) / 2.0f, (-b / 2.0f + R - D) / 2.0f, (-b / 2.0f - R + E) / 2.0f,
                (-b / 2.0f - R - E) / 2.0f};
    }
    // With no odd term left after shifting x = t - b/4 the quartic is biquadratic in t:
    // t^4 + p*t^2 + r = 0. For b = 0 this is the equation itself.
    float shift = b / 4.0f;
    float b2 = b * b;
    float p = c - 3.0f * b2 / 8.0f;
    float r = -3.0f * b2 * b2 / 256.0f + b2 * c / 16.0f - b * d / 4.0f + e;
    float s = std::sqrt(p * p - 4.0f * r);
    float outer = std::sqrt((s - p) / 2.0f);
    float inner = std::sqrt((-p - s) / 2.0f);
    return {outer - shift, -outer - shift, inner - shift, -inner - shift};
}
