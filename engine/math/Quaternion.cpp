/*
 * Creates, converts, blends and applies rotations stored as quaternions. Formulas here assume unit
 * length, so most results pass through Normalize. Since q and -q describe the same rotation,
 * comparison and blending first settle the sign to get the shorter arc. The Euler conversions
 * share one order, Ry * Rx * Rz, and must change together.
 */
#include "engine/math/Quaternion.h"

#include <numbers>

namespace Engine {

namespace {

// Wraps into [0, 360): -90 becomes 270. Adding 360 to a tiny negative value can round to exactly
// 360, which the last test folds to 0.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a = 0.0f;
    return a;
}

// Rotation from an orthonormal basis given as the columns right, up, forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, which avoids dividing by a
    // value near zero. Half a turn about X has diagonal 1, -1, -1 and trace -1, so the second
    // branch runs with s = 4 and x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion holds the sine and cosine of half the angle, hence the 0.5.
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ
    return {cy * sx * cz + sy * cx * sz,
            sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float len = axis.magnitude();
    if (len < 1e-6f) return identity();
    Vector3 n = axis / len;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = Vector3::Normalize(forward);
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // When upwards is zero or parallel to f, the cross product gives no usable right axis, so the
    // roll is left to FromToRotation.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = Vector3::Normalize(r);
    // f and r are perpendicular unit vectors, so u is already unit length. This order keeps the
    // basis right-handed.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 a = Vector3::Normalize(fromDirection);
    Vector3 b = Vector3::Normalize(toDirection);
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions both the cross product and 1 + d vanish, leaving the general formula
    // below nothing to normalise.
    if (d <= -1.0f + 1e-6f) {
        // Half a turn about an axis perpendicular to the start direction.
        Vector3 axis = Vector3::Cross(a, Vector3::up());
        // The start direction runs along Y here, so X is used to find a perpendicular.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::right());
        axis = Vector3::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is the tangent
    // of half the angle. At 90 degrees both are 1, and normalising gives 0.7071 each.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Entries of the rotation matrix R = Ry * Rx * Rz, computed in double for stable angles.
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    // In this order m12 equals -sin(x).
    double sx = -m12;
    double ex, ey, ez;
    // Near x = 90 degrees, Y and Z turn about the same axis and cannot be told apart, so z is set
    // to 0 and y takes the whole turn. Euler (90, 30, 10) comes back as (90, 20, 0).
    if (sx >= 0.999999) {
        ex = std::numbers::pi / 2.0;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else if (sx <= -0.999999) {
        ex = -std::numbers::pi / 2.0;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    constexpr double toDeg = 180.0 / std::numbers::pi;
    return {NormalizeAngle(static_cast<float>(ex * toDeg)), NormalizeAngle(static_cast<float>(ey * toDeg)),
            NormalizeAngle(static_cast<float>(ez * toDeg))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Choosing the sign with w >= 0 keeps the angle within [0, 180]: 270 degrees about +Y is
    // reported as 90 about -Y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // With almost no rotation the axis is undefined, so a fixed unit axis is returned.
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // The negated comparison also sends NaN lengths to identity.
    if (!(m > 1e-30f)) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
    // about 0.16 degrees read as exactly 0.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears zero for close rotations and would make the weights below unstable, while a
    // linear blend is nearly identical there.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    // The straight line between two unit quaternions passes inside the unit sphere, so the result
    // is scaled back out.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Snaps onto the target and also prevents a division by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// Applies the rotation matrix expanded from q. q must be unit length, or the result is distorted
// as well as turned.
Vector3 operator*(Quaternion q, Vector3 p) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

} // namespace Engine
