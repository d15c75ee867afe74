#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Orvo {

// Column-major 4x4 matrix (m[column * 4 + row]); points are column vectors, so A * B applies B first.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Zero() {
        Matrix4x4 r;
        for (float& v : r.m)
            v = 0.0f;
        return r;
    }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);

    // With the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transforms only: no divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Transpose() const;
    // General inverse; the zero matrix when singular.
    Matrix4x4 Inverse() const;
    float Determinant() const;
};

} // namespace Orvo
