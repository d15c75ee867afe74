/*
 * Builds 4x4 transforms, combines them and applies them to points and directions. The builders
 * start from the identity that a new Mat4 holds and overwrite just the elements they need, with
 * translation in m[12] to m[14]. Inverse and Determinant both go through Compute, which works on
 * the raw column-major array.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace Orvo {

Mat4 Mat4::Translate(Vector3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion and does not normalise it; another length would bring scale and skew
// into the result. Row 3 and column 3 keep their identity values.
Mat4 Mat4::Rotate(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - w * z);
    r(0, 2) = 2 * (x * z + w * y);
    r(1, 0) = 2 * (x * y + w * z);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - w * x);
    r(2, 0) = 2 * (x * z - w * y);
    r(2, 1) = 2 * (y * z + w * x);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::Scale(Vector3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Mat4 r = Rotate(q);
    // Multiplying each column by one scale factor equals Rotate(q) * Scale(s) without a full
    // product. Scale acts first, then rotation, then translation: with s = (2, 1, 1), 90 degrees
    // about z and t = (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5,
    // 2, 0).
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The result is built in a separate matrix, so assigning it back to an operand, as in m = m *
    // n, does not disturb the inputs halfway through.
    Mat4 r = Mat4::Zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector4 operator*(const Mat4& a, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

Vector3 Mat4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // An affine matrix leaves w at 1, so the divide is skipped. A w of 0 has no finite point, and
    // x, y and z are returned undivided.
    if (r.w != 0.0f && r.w != 1.0f)
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

// The bottom row is ignored, so the result matches MultiplyPoint only when that row is (0, 0, 0,
// 1).
Vector3 Mat4::MultiplyPoint3x4(Vector3 p) const {
    const Mat4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Column 3 is left out because a direction has no position to translate. Scale still changes its
// length, and the result is not normalised.
Vector3 Mat4::MultiplyVector(Vector3 v) const {
    const Mat4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Mat4 Mat4::Transpose() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r(row, c) = (*this)(c, row);
    return r;
}

namespace {
// Cofactor expansion over 2x2 sub-determinants; shared by Inverse and Determinant.
struct Cofactors {
    // The adjugate, in the same column-major layout as the matrix and not yet divided by det.
    float inv[16];
    float det;
};

Cofactors Compute(const float* a) {
    Cofactors c{};
    float* inv = c.inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the adjugate, so the determinant
    // reuses entries already computed above.
    c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return c;
}
} // namespace

float Mat4::Determinant() const {
    return Compute(m).det;
}

Mat4 Mat4::Inverse() const {
    Cofactors c = Compute(m);
    // Only an exact zero counts as singular; a very small determinant still divides and gives very
    // large entries. For Scale({2, 2, 2}) det is 8 and inv[0] is 4, so the first element becomes
    // 0.5.
    if (c.det == 0.0f)
        return Zero();
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = c.inv[i] / c.det;
    return r;
}

} // namespace Orvo
