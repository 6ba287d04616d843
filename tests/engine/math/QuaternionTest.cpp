/*
 * Fixes the rotation conventions: which way each axis turns, the order in which Euler angles
 * apply, and how rotations are built, blended, read back and placed in a matrix. Degrees are used
 * throughout. Vectors are compared per component within a tolerance, whole rotations with the
 * quaternion ==, because several Euler triples can describe one rotation.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Labels each component, so a failure tells which axis is off. The tolerance is absolute, not
// relative to the size of the vectors.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << "x";
    EXPECT_NEAR(a.y, b.y, tol) << "y";
    EXPECT_NEAR(a.z, b.z, tol) << "z";
}
} // namespace

TEST(Quaternion, EulerAxesTurnTheWayTheWorldAxesSay) {
    // +Y turns +Z toward +X; +X turns +Z toward -Y; +Z turns +X toward +Y.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The right operand acts on a vector first, so this product reads from right to left: 10 about
    // Z, 20 about X, 30 about Y.
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
}

TEST(Quaternion, EulerRoundTripNormalisesInto0To360) {
    // The pitches stay short of 90 degrees either way, where a triple reads back as itself apart
    // from wrapping: -10 returns as 350 and 400 as 40.
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 400, 0}, {0, 40, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, 0, 270}, {0, 0, 270}},
        {{80, 170, 5}, {80, 170, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 1e-3f);
        // The upper end is excluded: a full turn has to read as 0, so an angle that rounds up to
        // 360 fails here.
        EXPECT_GE(e.x, 0.0f); EXPECT_LT(e.x, 360.0f);
        EXPECT_GE(e.y, 0.0f); EXPECT_LT(e.y, 360.0f);
        EXPECT_GE(e.z, 0.0f); EXPECT_LT(e.z, 360.0f);
    }
    // Straight down the X axis (gimbal lock): the rotation still round-trips.
    for (Vector3 e : {Vector3(90, 30, 0), Vector3(90, 30, 20), Vector3(270, 40, 25), Vector3(89.99f, 10, 5)}) {
        Quaternion locked = Quaternion::Euler(e);
        // In gimbal lock Y and Z turn about the same line, so the angles themselves are not
        // unique. Only the rotation they rebuild is compared.
        EXPECT_TRUE(Quaternion::Euler(locked.eulerAngles()) == locked) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Quaternion, FromToRotationReadsBackAsPlaneAngles) {
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()).eulerAngles(), {0, 90, 0});
    // Right to down is a quarter turn of -90 about Z, read back as 270.
    EXPECT_NEAR(Quaternion::FromToRotation(Vector3::right(), Vector3::down()).eulerAngles().z, 270.0f, 1e-3f);
    // Opposite vectors have a zero cross product, which gives no axis to turn about, so one has to
    // be chosen. This and the next two lines check that a half turn still comes out.
    EXPECT_NEAR(Quaternion::FromToRotation(Vector3::right(), Vector3::left()).eulerAngles().z, 180.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()).eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::FromToRotation(Vector3::up(), Vector3::down()).eulerAngles().z, 180.0f, 1e-3f);
    // The inputs have lengths √2 and 3: only their directions matter.
    ExpectNear(Quaternion::FromToRotation({1, 1, 0}, {0, 0, 3}) * Vector3(1, 1, 0).normalized(), Vector3::forward());
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()) == Quaternion::identity());
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(q.eulerAngles(), {0, 45, 0}, 1e-3f);
    // The second argument says where up should point. Right is perpendicular to forward, so it can
    // be met exactly.
    Quaternion tilted = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(tilted * Vector3::up(), Vector3::right());
    // Forward along up: still points forward along it.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, SlerpLerpAndRotateTowardsKeepTheirEnds) {
    // Both ends turn about Y alone, 90 degrees apart, so a fraction can be read off the yaw: 0.5
    // gives 10 + 45 = 55 and an unclamped 1.5 gives 10 + 135 = 145.
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.0f) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1.0f) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 55, 0}, 1e-3f);
    ExpectNear(Quaternion::SlerpUnclamped(a, b, 1.5f).eulerAngles(), {0, 145, 0}, 1e-3f);
    EXPECT_TRUE(Quaternion::Lerp(a, b, 1.0f) == b);
    // The shortest arc is taken even when the second operand is the negated form.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // A quaternion and its negation are the same rotation. Without flipping the sign, the blend
    // would go the 270 degree way round and its middle would read 235.
    ExpectNear(Quaternion::Slerp(a, negB, 0.5f).eulerAngles(), {0, 55, 0}, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Compared exactly: a dot product rounded to just under 1 must not come out of acos as a small
    // angle.
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    // 10 + 30 = 40. A step of 500 below exceeds the 90 between the ends and stops at b.
    ExpectNear(Quaternion::RotateTowards(a, b, 30.0f).eulerAngles(), {0, 40, 0}, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 500.0f) == b);
}

TEST(Quaternion, AngleAxisInverseAndComposition) {
    Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::up());
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_TRUE(Quaternion::AngleAxis(45.0f, Vector3::zero()) == Quaternion::identity());
    float angle;
    Vector3 axis;
    // The axis is passed with length 2 and expected back with length 1.
    Quaternion::AngleAxis(60.0f, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward());
}

TEST(Matrix4x4, TrsMatchesTransformingByHandAndInverts) {
    Vector3 t(1, 2, 3);
    Quaternion r = Quaternion::Euler(10, 20, 30);
    Vector3 s(2, 3, 4);
    // TRS scales first, then rotates, then translates, which the expressions below spell out by
    // hand.
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p(0.5f, -1, 2);
    ExpectNear(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    // A direction takes scale and rotation but no translation.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    ExpectNear((m * m.inverse()).MultiplyPoint(p), p);
    // A matrix of zeros has no inverse; the element read here must be 0 rather than infinity or
    // NaN.
    EXPECT_EQ(Matrix4x4::zero().inverse().Get(0, 0), 0.0f);
    EXPECT_EQ(m.GetPosition(), t);
}
