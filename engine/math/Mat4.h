#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Orvo {

// Column-major 4x4 matrix (m[column * 4 + row]); points are column vectors, so A * B applies B first.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 Zero() {
        Mat4 r;
        for (float& v : r.m)
            v = 0.0f;
        return r;
    }
    static Mat4 Translate(Vector3 t);
    static Mat4 Rotate(Quaternion q);
    static Mat4 Scale(Vector3 s);
    static Mat4 TRS(Vector3 t, Quaternion r, Vector3 s);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend Vector4 operator*(const Mat4& a, Vector4 v);

    // With the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transforms only: no divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Mat4 Transpose() const;
    // General inverse; the zero matrix when singular.
    Mat4 Inverse() const;
    float Determinant() const;
};

} // namespace Orvo
