/*
 * Checks the scalar helpers: rounding, clamping and interpolation, angles in degrees, motion
 * towards a target, and tolerant comparison. The cases sit mostly on the edges where a simple
 * formula goes wrong, such as ties, negative input, equal ends, a half turn and integers out of
 * range.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

using Engine::Mathf;

TEST(Mathf, RoundingToIntegersGoesHalvesToEven) {
    struct Case { float in; int32_t round, floor, ceil; };
    // 0.49999997f is the float just below one half: adding 0.5 and taking the floor would round
    // the sum up to 1 and give the wrong answer.
    const Case cases[] = {
        {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-0.5f, 0, -1, 0}, {0.49999997f, 0, 0, 1},
        {1.0f, 1, 1, 1}, {-1.7f, -2, -2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
    EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
    EXPECT_EQ(Mathf::Round(1.5f), 2.0f);
}

// Casting an out-of-range float or a NaN to int is undefined in C++, so the helpers must settle
// the result themselves: INT32_MIN in each case here, even for 3e9.
TEST(Mathf, OutOfRangeIntegerConversionIsDefined) {
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT32_MIN);
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), INT32_MIN);
    EXPECT_EQ(Mathf::CeilToInt(-3e9f), INT32_MIN);
    // The largest float below 2^31, so it still has to convert exactly.
    EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Equal ends would divide by zero; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    // (25 - 20) / (10 - 20) is -0.5, clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 25.0f), 0.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // An exact half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // 350 plus half of the 20 degree difference; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The cycle is twice the length: 5 - 4 = 1 on the way up, while 3 above is on the way down, 4
    // - 3 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
}

TEST(Mathf, MoveTowardsAndSmoothDampReachWithoutOvershoot) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);

    float value = 0.0f, velocity = 0.0f, previous = 0.0f;
    // 600 steps of 1/60 s make 10 seconds, far beyond the 0.3 smooth time. The velocity carries
    // over from call to call through its reference.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // Cleared so that speed left from the loop does not enter the capped step.
    velocity = 0.0f;
    float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_LE(capped, 0.2f + 1e-4f);  // at most maxSpeed * deltaTime
}

TEST(Mathf, ApproximatelyAndSign) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // The tolerance near zero is far smaller than near 1, where a gap of about 1e-7 still passes.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // +2147483648 does not fit in int32_t, so the input comes back unchanged.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Mathf::NextPowerOfTwo(17), 32);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(23), 16);
}
