/*
 * Checks the float vectors and their integer counterparts with small inputs whose results can be
 * worked out by hand. Zero vectors, opposite directions and over-long steps get cases of their
 * own, because there a plain formula would divide by zero or overshoot. Vector == forgives tiny
 * differences, so tests that need an exact zero look at the squared length instead.
 */
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// For results that pass through trigonometry; its tolerance is set here instead of being left to
// Vector3's own ==.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Vector3, NormalizeTurnsTinyVectorsToZero) {
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    // The cut-off lies between 0.000009, which becomes zero, and 0.00002, which is still scaled up
    // to full length.
    EXPECT_EQ(Vector3(0.000009f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(0.00002f, 0, 0).normalized(), Vector3::right());
    EXPECT_EQ(Vector2(0.000001f, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 0).normalized(), Vector4::zero());
}

TEST(Vector3, ProductsAndDistances) {
    // Swapping the operands would flip the sign: forward x up is -X, which fixes the order of the
    // terms.
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::up()), Vector3(-1, 0, 0));
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
}

TEST(Vector3, AnglesProjectionsAndReflection) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    // A zero vector has no direction; the angle is 0 instead of a NaN from dividing by its length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // The sign comes from the third argument: forward x right points along up, so the angle is
    // positive, and left gives the opposite.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    // The length of the target axis cancels out: 15 / 25 * 5 = 3.
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 5, 0}), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::Project({2, 3, 4}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), Vector3(2, 0, 4));
    // v - 2 * dot(v, n) * n, with a dot of -1, adds 2 to y.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
}

TEST(Vector3, InterpolationAndMovement) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4.0f), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4.0f), Vector3(1, 0, 0));
    ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f),
               Vector3(0.70710677f, 0, 0.70710677f));
    // Slerp blends length as well as direction, so at 1 the result has the length 4 of the second
    // vector.
    ExpectNear(Vector3::Slerp(Vector3::forward() * 2.0f, Vector3::right() * 4.0f, 1.0f), Vector3(4, 0, 0));
    // Between opposite vectors any perpendicular direction lies halfway, so only unit length and
    // the right angle are checked, not a particular vector.
    Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
}

TEST(VectorInt, WrapsAndRounds) {
    Vector3Int big(INT32_MAX, 0, 0);
    // Signed overflow is undefined for a plain int addition in C++, so the operator has to wrap
    // deliberately.
    EXPECT_EQ((big + Vector3Int(1, 0, 0)).x, INT32_MIN);
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -2.5f}), Vector3Int(2, 4, -2));
    // Floor goes down to -1, where a cast to int would cut -0.5 to 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
}
