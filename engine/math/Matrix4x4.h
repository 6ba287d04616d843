#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// A 4x4 single-precision matrix for column vectors (p' = M p), stored column by column.
struct Matrix4x4 {
    /// Entries, m[column][row].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// The identity matrix.
    static Matrix4x4 identity() { return {}; }
    /// The all-zero matrix.
    static Matrix4x4 zero();
    /// Translation, then rotation, then scale applied to a point in that order reversed (scale first).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// A translation.
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    /// A rotation.
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    /// A scale.
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
    /// Perspective projection (vertical field of view in degrees), OpenGL clip space.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// Orthographic projection, OpenGL clip space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// Entry at row and column.
    float Get(int row, int column) const { return m[column][row]; }
    /// Sets the entry at row and column.
    void Set(int row, int column, float value) { m[column][row] = value; }
    /// A column as a 4-vector.
    Vector4 GetColumn(int column) const { return {m[column][0], m[column][1], m[column][2], m[column][3]}; }
    /// A row as a 4-vector.
    Vector4 GetRow(int row) const { return {m[0][row], m[1][row], m[2][row], m[3][row]}; }
    /// The inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    /// The transpose.
    Matrix4x4 transpose() const;
    /// The translation part.
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

    /// The point transformed, with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// The point transformed by the affine part (no perspective divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// The direction transformed (translation ignored).
    Vector3 MultiplyVector(Vector3 v) const;

    /// Matrix product.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// Matrix times column vector.
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};

} // namespace Engine
