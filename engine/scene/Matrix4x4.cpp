/*
 * Composes, inverts and takes apart the affine matrices that place scene objects. Each builder
 * starts from the identity a default matrix holds, so it writes just the cells that differ.
 * LossyScale and EulerAngles go the other way: the scale is measured first, then divided out of
 * the columns to leave a rotation whose angles can be read. Both rely on the cell layout that
 * Rotate writes, so a change to the rotation order must be made in Rotate and EulerAngles
 * together.
 */
#include "engine/scene/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Vector3 e) {
    float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    // Ry * Rx * Rz
    Matrix4x4 r;
    // The product written out. For e = (0, 0, 90) it gives m[0][1] = -1 and m[1][0] = 1, turning
    // (1, 0, 0) into (0, 1, 0).
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = -cy * sz + sy * sx * cz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    // Equals Translate * Rotate * Scale without the two products: scaling first means multiplying
    // each rotation column by its axis's factor. Unrotated objects skip the trigonometry.
    Matrix4x4 r = (e.x == 0 && e.y == 0 && e.z == 0) ? Matrix4x4{} : Rotate(e);
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The right operand acts on a point first, so a parent's matrix belongs on the left of its
// child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// For directions and offsets: the translation column is left out.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Matrix4x4 r;
    // The determinant shrinks with the cube of a uniform scale, so a scale of 1e-7 (about 1e-21)
    // already counts as singular. The result is zero throughout, including the bottom-right cell.
    if (std::fabs(det) < 1e-20f) {
        for (auto& row : r.m)
            for (auto& v : row) v = 0;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    Vector3 t{a[0][3], a[1][3], a[2][3]};
    // Undoes the translation in the inverted axes. With scale 2 and translation 6, the inverse has
    // scale 0.5 and translation -3.
    for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * t.x + r.m[i][1] * t.y + r.m[i][2] * t.z);
    return r;
}

Vector3 Matrix4x4::LossyScale() const {
    Vector3 s{GetColumn(0).Magnitude(), GetColumn(1).Magnitude(), GetColumn(2).Magnitude()};
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // A matrix does not tell which axis was mirrored, so x takes the sign: Scale({1, -1, 1}) reads
    // back as (-1, 1, 1).
    if (det < 0) s.x = -s.x;
    return s;
}

Vector3 Matrix4x4::EulerAngles() const {
    Vector3 s = LossyScale();
    auto at = [&](int r, int c) {
        float k = c == 0 ? s.x : c == 1 ? s.y : s.z;
        // An axis scaled to zero has no direction left; its cells read as 0 rather than dividing
        // by zero.
        return k != 0 ? m[r][c] / k : 0.0f;
    };
    // Rotate stores -sin(x) in this cell. Rounding can push it just past 1, where asin would
    // return NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: fold z into y
        // Near x = 90 only y - z can be recovered, and near -90 only y + z. Angles (90, 30, 10)
        // therefore come back as (90, 20, 0), the same rotation.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;  // keeps -0.00001 from reading as 359.99999
    return r;
}

}  // namespace engine
