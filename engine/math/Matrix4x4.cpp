/*
 * Builds, inverts and applies 4x4 matrices held column by column, with translation in the last
 * column. The builders fill in entries directly, the products are written out by hand, and
 * inversion and transposition pass through glm.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

// A raw copy is enough because glm::mat4 is also stored column by column; changing the layout of m
// would break both converters.
glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 g;
    std::memcpy(glm::value_ptr(g), &a.m[0][0], sizeof(a.m));
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 a;
    std::memcpy(&a.m[0][0], glm::value_ptr(g), sizeof(a.m));
    return a;
}

} // namespace

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    std::memset(&r.m[0][0], 0, sizeof(r.m));
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    // Each column is the image of one scaled axis, so scale acts before rotation. With scale.x = 2
    // and 90 degrees about Y, cx is (0, 0, -2).
    Vector3 cx = q * Vector3(scale.x, 0.0f, 0.0f);
    Vector3 cy = q * Vector3(0.0f, scale.y, 0.0f);
    Vector3 cz = q * Vector3(0.0f, 0.0f, scale.z);
    Matrix4x4 r;
    r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z; r.m[0][3] = 0.0f;
    r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z; r.m[1][3] = 0.0f;
    r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z; r.m[2][3] = 0.0f;
    r.m[3][0] = position.x; r.m[3][1] = position.y; r.m[3][2] = position.z; r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // Starting from identity would leave 1 in m[3][3] and spoil the divide.
    Matrix4x4 r = zero();
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    // Clip w becomes -z, so the view looks down -Z. With zNear 1 and zFar 3, z = -1 gives depth -1
    // and z = -3 gives 3 / 3 = 1.
    r.m[2][3] = -1.0f;
    r.m[3][2] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity default supplies m[3][3] = 1, so w stays 1.
    Matrix4x4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 g = ToGlm(*this);
    float det = glm::determinant(g);
    // Only an exactly zero or non-finite determinant counts as singular; a tiny one is still
    // inverted.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // Needs a non-zero r.w, which under Perspective means a point off the plane z = 0.
    float w = 1.0f / r.w;
    return {r.x * w, r.y * w, r.z * w};
}

// Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1, as TRS makes it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Column c of the result is a applied to column c of b, so b acts first on a vector.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] = a.m[0][row] * b.m[c][0] + a.m[1][row] * b.m[c][1] + a.m[2][row] * b.m[c][2] +
                          a.m[3][row] * b.m[c][3];
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0][0] * v.x + a.m[1][0] * v.y + a.m[2][0] * v.z + a.m[3][0] * v.w,
            a.m[0][1] * v.x + a.m[1][1] * v.y + a.m[2][1] * v.z + a.m[3][1] * v.w,
            a.m[0][2] * v.x + a.m[1][2] * v.y + a.m[2][2] * v.z + a.m[3][2] * v.w,
            a.m[0][3] * v.x + a.m[1][3] * v.y + a.m[2][3] * v.z + a.m[3][3] * v.w};
}

} // namespace Engine
