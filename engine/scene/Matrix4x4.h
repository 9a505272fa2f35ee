#pragma once
#include "engine/core/Math.h"

namespace engine {

// An affine transform for the scene: points are column vectors, p' = M p,
// m[row][col]. Rotations are euler angles in degrees applied about z, then
// x, then y, as the engine's transforms do.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Vector3 eulerDegrees);
    static Matrix4x4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of the affine part; the zero matrix when it is singular.
    Matrix4x4 Inverse() const;

    Vector3 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    Vector3 GetPosition() const { return GetColumn(3); }
    // Scale along each local axis (lengths of the columns; x negative when
    // the matrix mirrors).
    Vector3 LossyScale() const;
    // Euler angles (0..360) of the rotation left after removing the scale.
    Vector3 EulerAngles() const;
};

// Angles wrapped into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
