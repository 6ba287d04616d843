/*
 * Pins down how the ZVector types mix with the engine's vectors, how their integer forms behave at
 * the limits, what counts as equal, and how they are written to JSON and read back. The checks
 * lean on Equals, whose exactness has a test of its own.
 */
#include "framework/utilities/ZVector2.h"
#include "framework/utilities/ZVector2Int.h"
#include "framework/utilities/ZVector3.h"
#include "framework/utilities/ZVector3Int.h"
#include "framework/utilities/ZVector4.h"

#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zandu;

namespace {

// The member names become the JSON keys that the serialisation test expects.
struct Holder {
    ZVector2 a;
    ZVector3Int b;
    ZVector4 c;
    GULMORA_RECORD(a, b, c)
};

} // namespace

TEST(ZVector, MixedArithmeticKeepsTheLeftType) {
    const ZVector2 v2(1, 2);
    // The left side has no z, so the 5 is dropped.
    EXPECT_TRUE((v2 + Engine::Vector3(1, 1, 5)).Equals(ZVector2(2, 3)));
    EXPECT_EQ(static_cast<Engine::Vector3>(v2), Engine::Vector3(1, 2, 0));
    // The right side has no z, so 3 stays as it is instead of being multiplied by zero.
    EXPECT_TRUE((ZVector3(1, 2, 3) * Engine::Vector2(2, 2)).Equals(ZVector3(2, 4, 3)));
    EXPECT_TRUE((ZVector4(1, 2, 3, 4) - Engine::Vector3(1, 1, 1)).Equals(ZVector4(0, 1, 2, 4)));
    EXPECT_TRUE((ZVector4(1, 2, 3, 4) / Engine::Vector4(1, 2, 3, 4)).Equals(ZVector4(1, 1, 1, 1)));
    // Division truncates toward zero: -7 / 2 is -3, not -4.
    EXPECT_TRUE((ZVector3Int(7, -7, 9) / Engine::Vector3Int(2, 2, 2)).Equals(ZVector3Int(3, -3, 4)));
    EXPECT_TRUE((ZVector3Int(1, 2, 3) + Engine::Vector2Int(1, 1)).Equals(ZVector3Int(2, 3, 3)));
    EXPECT_TRUE((ZVector2Int(5, 6) * Engine::Vector3Int(2, 3, 100)).Equals(ZVector2Int(10, 18)));
    // Operands are values: neither changes.
    EXPECT_TRUE(v2.Equals(ZVector2(1, 2)));
}

TEST(ZVector, IntegerEdges) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    EXPECT_TRUE((ZVector2Int(max, 0) + Engine::Vector2Int(1, 0)).Equals(ZVector2Int(min, 0)));
    // The true quotient is one above the largest int32_t, so it wraps back to min; a plain C++
    // division here would be undefined.
    EXPECT_TRUE((ZVector2Int(min, 4) / Engine::Vector2Int(-1, 4)).Equals(ZVector2Int(min, 1)));
    EXPECT_THROW(ZVector2Int(1, 1) / Engine::Vector2Int(0, 1), std::domain_error);
}

TEST(ZVector, EqualityIsExact) {
    EXPECT_TRUE(ZVector3::zero().Equals(ZVector3()));
    EXPECT_TRUE(ZVector2(0.0f, 0.0f).Equals(ZVector2(-0.0f, 0.0f)));
    const ZVector2 nan(std::nanf(""), 0);
    EXPECT_FALSE(nan.Equals(nan));
    // The gap is several float steps wide near 1, so the two values really differ and a tolerance
    // would hide it.
    EXPECT_FALSE(ZVector2(1.0f, 0).Equals(ZVector2(1.0f + 1e-6f, 0)));
}

TEST(ZVector, SerialisesByFieldName) {
    Holder h;
    h.a = ZVector2(1.5f, -2);
    h.b = Engine::Vector3Int(1, 2, 3);
    h.c = ZVector4(0.1f, 0, 0, 1);
    const std::string json = Engine::JsonUtility::ToJson(h);
    // 0.1f has to appear in its short form and still parse to the same float, since the
    // comparisons below are exact.
    EXPECT_EQ(json, R"({"a":{"x":1.5,"y":-2},"b":{"x":1,"y":2,"z":3},"c":{"x":0.1,"y":0,"z":0,"w":1}})");
    Holder back;
    ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(json, back));
    EXPECT_TRUE(back.a.Equals(h.a));
    EXPECT_TRUE(back.b.Equals(h.b));
    EXPECT_TRUE(back.c.Equals(h.c));
}
