/*
 * Fixes the numeric conventions of MathHelper: rounding, angle ranges and axes, index handling,
 * integer overflow, number text and grid layout. Each test passes literal inputs and compares with
 * worked results, using exact equality where a limit or special case matters and a tolerance where
 * trigonometry leaves rounding error. Several functions with similar names follow different
 * conventions, so changing one to match another would break the expectations here.
 */
#include "framework/utilities/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector3Int;
using Zandu::MathHelper;

namespace {

// Compares with an absolute tolerance because EXPECT_FLOAT_EQ is relative: a cosine of 90 degrees
// that comes out near 4e-8 would not equal 0.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(MathHelperRound, HalvesGoToEvenOnTheSinglePrecisionProduct) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // The value is scaled in single precision and a half goes to the even neighbour. 2.675f times
    // 100 rounds to exactly 267.5, then to 268, giving 2.68; in double precision the product would
    // stay below the half. 1.005f becomes 100.5, then 100. Negative decimals round left of the
    // point, so 1234 becomes 1200.
    const Case cases[] = {
        {2.5f, 0, 2.0f},    {3.5f, 0, 4.0f},    {-2.5f, 0, -2.0f},  {1234.0f, -2, 1200.0f}, {1.005f, 2, 1.0f},
        {2.675f, 2, 2.68f}, {0.125f, 2, 0.12f}, {-1.26f, 1, -1.3f}, {7.0f, 3, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MathHelper::Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    const Vector3 v = MathHelper::Round(Vector3(2.5f, 1.005f, -0.125f), 2);
    EXPECT_FLOAT_EQ(v.x, 2.5f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(v.z, -0.12f);
}

TEST(MathHelperAngles, WrapAndPositive) {
    // Both ends of the range are kept: 540 - 360 stays at 180 and -540 + 360 stays at -180.
    EXPECT_FLOAT_EQ(MathHelper::WrapAngle(540.0f), 180.0f);
    EXPECT_FLOAT_EQ(MathHelper::WrapAngle(-540.0f), -180.0f);
    EXPECT_FLOAT_EQ(MathHelper::WrapAngle(190.0f), -170.0f);
    // A huge angle is reduced by whole turns rather than looping forever.
    const float huge = MathHelper::WrapAngle(1e10f);
    // Neighbouring floats near 1e10 are 1024 apart, so subtracting 360 once would leave the value
    // unchanged. Only the range is checked, as the exact angle means little at that size.
    EXPECT_GE(huge, -180.0f);
    EXPECT_LE(huge, 180.0f);
    EXPECT_TRUE(std::isnan(MathHelper::WrapAngle(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(MathHelper::InsideAngle(30.0f, -45.0f, 45.0f));
    EXPECT_FALSE(MathHelper::InsideAngle(60.0f, -45.0f, 45.0f));
}

TEST(MathHelperAngles, CalcAngleIsClampedAndZeroSafe) {
    EXPECT_NEAR(MathHelper::CalcAngle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
    // Parallel vectors whose rounded cosine lands just above 1 must not give NaN.
    const Vector3 d(0.091f, 0.707f, 0.3f); // cosine with 3d rounds to just above 1
    // Exact equality works because the cosine is clamped to 1 before the arc cosine, which then
    // gives 0.
    EXPECT_EQ(MathHelper::CalcAngle(d, d * 3.0f), 0.0f);
    EXPECT_NEAR(MathHelper::CalcAngle(d, -d), 180.0f, 1e-3f);
    // A zero vector has no direction, and the answer is defined as 0 instead of NaN.
    EXPECT_EQ(MathHelper::CalcAngle(Vector3(), Vector3(1, 0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::CalcAngle(Vector2(-1, 0)), 180.0f);
    // The angle is that of the step from the first point to the second, here (0, 2), measured from
    // the x axis.
    EXPECT_FLOAT_EQ(MathHelper::AngleDeg(Vector2(1, 1), Vector2(1, 3)), 90.0f);
}

TEST(MathHelperAngles, DirectionsAndShortestRotations) {
    ExpectNear(MathHelper::DirOfYAngle(90.0f), Vector3(1, 0, 0));
    ExpectNear(MathHelper::DirOfXAngle(90.0f), Vector3(0, -1, 0));
    ExpectNear(MathHelper::DirOfZAngle(90.0f), Vector3(-1, 0, 0));
    ExpectNear(MathHelper::DirOfAngle(Vector3(0, 90, 0)), Vector3(1, 0, 0));
    const Vector2 p = MathHelper::GetPosOnCircle(90.0f, 2.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    // The 3D form moves in the XZ plane and measures from the z axis, so 90 degrees adds 2 to x.
    // The 2D form above measures from x and adds the radius to y.
    ExpectNear(MathHelper::GetPosOnCircle(Vector3(1, 2, 3), 90.0f, 2.0f), Vector3(3, 2, 3));
    EXPECT_NEAR(MathHelper::CalcAngle360Y(Vector3(), Vector3(1, 0, 0)), 90.0f, 1e-3f);
    // Downward reads as 270 here although DirOfXAngle(90) points down, so these two are not
    // inverses of each other.
    EXPECT_NEAR(MathHelper::CalcAngle360X(Vector3(), Vector3(0, -1, 0)), 270.0f, 1e-3f);
    EXPECT_NEAR(MathHelper::CalcAngle360Z(Vector3(), Vector3(-1, 0, 0)), 90.0f, 1e-3f);
    // For the same forward vector these forms give the opposite sign to the XZ forms below, so
    // they cannot be swapped freely.
    ExpectNear(MathHelper::RightDirection(Vector3(0, 0, 1), Vector3(0, 1, 0)), Vector3(-1, 0, 0));
    ExpectNear(MathHelper::LeftDirection(Vector3(0, 0, 1), Vector3(0, 1, 0)), Vector3(1, 0, 0));
    ExpectNear(MathHelper::RightDirectionXZ(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(MathHelper::LeftDirectionXZ(Vector3(0, 0, 1)), Vector3(-1, 0, 0));
    // The direction is normalised first: its length of 5 has no effect and the point moves 2 along
    // z.
    ExpectNear(MathHelper::CalcPosition(Vector3(1, 0, 0), 2.0f, Vector3(0, 0, 5)), Vector3(1, 0, 2));
}

TEST(MathHelperSides, IsBetweenAndCompare) {
    EXPECT_TRUE(MathHelper::IsBetween(Vector2(1, 1), Vector2(1, -1), Vector2(1, 0)));
    EXPECT_FALSE(MathHelper::IsBetween(Vector2(2, 0), Vector2(1, -1), Vector2(1, 0)));
    EXPECT_TRUE(MathHelper::IsBetween(Vector3(5, 1, 1), Vector3(5, 1, -1), Vector3(5, 1, 0)));
    // The heights 7, -3 and 0 differ widely, yet the XZ form ignores them.
    EXPECT_TRUE(MathHelper::IsBetweenXZ(Vector3(1, 7, 1), Vector3(1, -3, -1), Vector3(1, 0, 0)));
    // All three points lie on one line, but the third is beyond the second, so being collinear is
    // not enough.
    EXPECT_FALSE(MathHelper::IsBetween(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)));
    EXPECT_EQ(MathHelper::VectorCompareXYZ(Vector3(1, 2, 3), Vector3(1, 2, 4)), -1);
    // Components are compared in the order x, y, z: y decides here, and the smaller z is never
    // considered.
    EXPECT_EQ(MathHelper::VectorCompareXYZ(Vector3(1, 3, 0), Vector3(1, 2, 4)), 1);
    EXPECT_EQ(MathHelper::VectorCompareXYZ(Vector3(1, 2, 3), Vector3(1, 2, 3)), 0);
}

TEST(MathHelperNumbers, IndexesAndIntegerArithmetic) {
    EXPECT_EQ(MathHelper::ClampIndex(5, 3), 2);
    EXPECT_EQ(MathHelper::ClampIndex(-1, 3), 0);
    // An empty range gives -1 from ClampIndex but 0 from RepeatIndex, so callers must handle the
    // two differently.
    EXPECT_EQ(MathHelper::ClampIndex(0, 0), -1);
    EXPECT_EQ(MathHelper::RepeatIndex(-1, 3), 2);
    EXPECT_EQ(MathHelper::RepeatIndex(7, 3), 1);
    EXPECT_EQ(MathHelper::RepeatIndex(4, 0), 0);
    // The remainder of -2147483648 by 7 is -2, and adding 7 gives 5. Negating the input first
    // would overflow.
    EXPECT_EQ(MathHelper::RepeatIndex(std::numeric_limits<int32_t>::min(), 7), 5);
    EXPECT_EQ(MathHelper::GCD(12, 18), 6);
    EXPECT_EQ(MathHelper::GCD(7, 0), 7);
    // A list of one element answers 1, not the element itself, while an empty list throws.
    EXPECT_EQ(MathHelper::GCD(std::vector<int32_t>{12}), 1);
    EXPECT_EQ(MathHelper::GCD(std::vector<int32_t>{12, 18, 8}), 2);
    EXPECT_THROW(MathHelper::GCD(std::vector<int32_t>{}), std::out_of_range);
    EXPECT_EQ(MathHelper::Factorial(0), 1);
    EXPECT_EQ(MathHelper::Factorial(-3), 1);
    EXPECT_EQ(MathHelper::Factorial(12), 479001600);
    EXPECT_EQ(MathHelper::Factorial(13), 1932053504); // 13! modulo 2^32
    // An empty sum is 0, and a sum past the maximum wraps to the minimum.
    EXPECT_EQ(MathHelper::Sum(std::vector<int32_t>{}), 0);
    EXPECT_EQ(MathHelper::Sum(std::vector<int32_t>{std::numeric_limits<int32_t>::max(), 1}),
              std::numeric_limits<int32_t>::min());
    // The factor is not clamped, so 1.5 extrapolates past the end value.
    EXPECT_FLOAT_EQ(MathHelper::Lerp(0.0f, 10.0f, 1.5f), 15.0f);
}

TEST(MathHelperNumbers, LevelGrowth) {
    EXPECT_FLOAT_EQ(MathHelper::CalcBaseValue(1, 100.0f, 10.0f), 100.0f);
    EXPECT_NEAR(MathHelper::CalcBaseValue(2, 210.0f, 10.0f), 100.0f, 1e-3f);
    EXPECT_NEAR(MathHelper::CalcBaseValue(2, 210.0f, 10.0f, 50.0f), 50.0f, 1e-3f);
    // Level 1 is the starting value, so level 3 grows twice: 100 * 1.1 * 1.1 = 121. Level 0 gives
    // 0.
    EXPECT_NEAR(MathHelper::CalcCompoundingValue(100.0f, 10.0f, 3), 121.0f, 1e-3f);
    EXPECT_EQ(MathHelper::CalcCompoundingValue(100.0f, 10.0f, 0), 0.0f);
}

TEST(MathHelperText, BinaryAndHexadecimal) {
    EXPECT_EQ(MathHelper::IntToBinary(-1, 32), "11111111 11111111 11111111 11111111");
    EXPECT_EQ(MathHelper::IntToBinary(5, 0), "");
    // A space goes in before the last 8, 16 and 24 digits but not before the last 32. That is why
    // lengths 8 and 16 start with a space while 32 does not.
    EXPECT_EQ(MathHelper::IntToBinary(5, 8), " 00000101");
    EXPECT_EQ(MathHelper::IntToBinary(5, 16), " 00000000 00000101");
    EXPECT_EQ(MathHelper::IntToBinary(5, 3), "101");
    EXPECT_EQ(MathHelper::IntToBinary(1, 34), "0100000000 00000000 00000000 00000001"); // bits above 32 repeat
    // Letters past F read as 15, and in the other direction 16 is capped at F. There is no lower
    // cap: -1 gives the character just before 0 in ASCII.
    EXPECT_EQ(MathHelper::HexToDecimal('g'), 15);
    EXPECT_EQ(MathHelper::HexToDecimal('b'), 11);
    EXPECT_EQ(MathHelper::HexToDecimal('7'), 7);
    EXPECT_EQ(MathHelper::DecimalToHexChar(16), 'F');
    EXPECT_EQ(MathHelper::DecimalToHexChar(11), 'B');
    EXPECT_EQ(MathHelper::DecimalToHexChar(-1), '/');
    // Only the low byte is kept: 427 is 0x1AB, which leaves AB.
    EXPECT_EQ(MathHelper::DecimalToHex8(427), "AB");
    EXPECT_EQ(MathHelper::DecimalToHex24(0x1ABCDEF), "ABCDEF");
    EXPECT_EQ(MathHelper::DecimalToHex32(-1), "FFFFFFFF");
}

TEST(MathHelperGrid, CentresAndNodes) {
    ExpectNear(MathHelper::GetCenterVector(std::vector<Vector3>{}), Vector3());
    ExpectNear(MathHelper::GetCenterVector(std::vector<Vector3Int>{{1, 2, 3}, {2, 2, 2}}), Vector3(1.5f, 2, 2.5f));
    const std::vector<Vector3> nodes = MathHelper::CalcGridNodes(Vector3(), 2, 3, 1.0f);
    ASSERT_EQ(nodes.size(), 6u);
    ExpectNear(nodes[0], Vector3(0.5f, 0, 0.5f));
    // z runs fastest, so node (i, j) sits at index i * 3 + j, and each node is the middle of its
    // cell.
    ExpectNear(nodes[1], Vector3(0.5f, 0, 1.5f));
    ExpectNear(nodes[2], Vector3(0.5f, 0, 2.5f));
    ExpectNear(nodes[3], Vector3(1.5f, 0, 0.5f));
    // The last argument centres the grid on the root: half of 2 by 3 is (1, 1.5), which moves the
    // first node from (0.5, 0.5) to (-0.5, -1).
    ExpectNear(MathHelper::CalcGridNodes(Vector3(), 2, 3, 1.0f, true)[0], Vector3(-0.5f, 0, -1.0f));
    EXPECT_TRUE(MathHelper::CalcGridNodes(Vector3(), 0, 3, 1.0f).empty());
    EXPECT_TRUE(MathHelper::CalcGridNodes(Vector3(), 2, -1, 1.0f).empty());
}
