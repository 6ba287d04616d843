/*
 * Computes angles, directions, roundings, index and number sums, digit texts and grid points from
 * its arguments alone, with no state kept between calls. Overloads funnel into one core: the side
 * tests end in the 2D IsBetween, the vector roundings in the scalar Round, the list GCD in the
 * pair GCD and the hexadecimal texts in HexDigits. Degrees are turned into radians just before a
 * standard trigonometric call and back right after it. Integer sums and products run in unsigned
 * arithmetic so that they wrap.
 */
#include "framework/utilities/MathHelper.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Zandu {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

// Both factors are rounded to single precision, so results at exact angles are only close:
// CosDeg(90) is a tiny non-zero number. Compare with a tolerance.
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

/// Whole turns are taken off a large angle at once, so the step-by-step loops below stay short and a huge
/// angle cannot hang them (subtracting 360 from 1e10 changes nothing in single precision).
float ReduceTurns(float pAngle) {
    // The limit is 64 turns, or 23040 degrees; 23500 becomes 100. fmod keeps the sign of the
    // angle, so the caller still has to bring the result into its own range. NaN fails the test
    // and passes through.
    if (std::fabs(pAngle) > 360.0f * 64.0f)
        return std::fmod(pAngle, 360.0f);
    return pAngle;
}

} // namespace

// ---- Angles and trigonometry --------------------------------------------------------------------------------

float MathHelper::CalcAngle(Vector3 dir1, Vector3 dir2) {
    // Guards the division below. The product can also underflow to zero for two very short
    // vectors, which then count as zero vectors.
    const float denom = dir1.magnitude() * dir2.magnitude();
    if (denom == 0.0f)
        return 0.0f;
    // Rounding can push the cosine past ±1, where acos has no value.
    const float cosine = Mathf::Clamp(Vector3::Dot(dir1, dir2) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / Mathf::PI;
}

float MathHelper::CalcAngle(Vector2 direction) { return std::atan2(direction.y, direction.x) * kRad2Deg; }

// From (1, 1) to (1, 3) the differences are dx 0 and dy 2, giving 90. Equal points give 0, because
// atan2 of two positive zeros is 0.
float MathHelper::AngleDeg(Vector2 pFrom, Vector2 pTo) {
    return std::atan2(pTo.y - pFrom.y, pTo.x - pFrom.x) * kRad2Deg;
}

float MathHelper::AtanDeg(float dy, float dx) { return std::atan2(dy, dx) * kRad2Deg; }

float MathHelper::AtanRad(float dy, float dx) { return std::atan2(dy, dx); }

float MathHelper::CosDeg(float pDegree) { return std::cos(pDegree * kDeg2Rad); }

float MathHelper::SinDeg(float pDegree) { return std::sin(pDegree * kDeg2Rad); }

float MathHelper::TanDeg(float pDegree) { return std::tan(pDegree * kDeg2Rad); }

float MathHelper::SinRad(float pRadiant) { return std::sin(pRadiant); }

float MathHelper::CosRad(float pRadiant) { return std::cos(pRadiant); }

float MathHelper::Ded2Rad(float pDegree) { return pDegree * kDeg2Rad; }

float MathHelper::Tad2Deg(float pRadiant) { return pRadiant * kRad2Deg; }

float MathHelper::WrapAngle(float angle) {
    if (std::isinf(angle))
        return std::numeric_limits<float>::quiet_NaN();
    // After this the loops run at most about 64 times. Their strict comparisons leave both ends
    // alone: 540 ends at 180 and -540 at -180, while 190 becomes -170.
    angle = ReduceTurns(angle);
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

bool MathHelper::InsideAngle(float angle, float minAngle, float maxAngle) {
    const float c = std::cos(angle / 180.0f);
    return c >= std::cos(minAngle / 180.0f) && c >= std::cos(maxAngle / 180.0f);
}

// ---- Angles between points ----------------------------------------------------------------------------------

Vector3 MathHelper::CalcAngle360(Vector3 fromDir, Vector3 toDir) {
    // Both arguments act as points in spite of their names: only their difference counts, so
    // shifting both by the same offset keeps the angles, apart from rounding.
    return Quaternion::FromToRotation(Vector3::forward(), toDir - fromDir).eulerAngles();
}

float MathHelper::CalcAngle360X(Vector3 fromDir, Vector3 toDir) {
    // Reads z although the name ends in X: the X names the starting axis, and turning +X toward +Y
    // is a rotation about Z.
    return Quaternion::FromToRotation(Vector3::right(), toDir - fromDir).eulerAngles().z;
}

float MathHelper::CalcAngle360Y(Vector3 fromDir, Vector3 toDir) {
    return Quaternion::FromToRotation(Vector3::forward(), toDir - fromDir).eulerAngles().y;
}

float MathHelper::CalcAngle360Z(Vector3 fromDir, Vector3 toDir) {
    return Quaternion::FromToRotation(Vector3::up(), toDir - fromDir).eulerAngles().z;
}

// ---- Directions and positions -------------------------------------------------------------------------------

Vector3 MathHelper::DirOfYAngle(float pAngleInDegrees) {
    const float a = pAngleInDegrees * kDeg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

Vector3 MathHelper::DirOfXAngle(float pAngleInDegrees) {
    const float a = pAngleInDegrees * kDeg2Rad;
    return {0.0f, -std::sin(a), std::cos(a)};
}

Vector3 MathHelper::DirOfZAngle(float pAngleInDegrees) {
    const float a = pAngleInDegrees * kDeg2Rad;
    return {-std::sin(a), std::cos(a), 0.0f};
}

Vector3 MathHelper::DirOfAngle(Vector3 pAngle) { return Quaternion::Euler(pAngle) * Vector3::forward(); }

Vector2 MathHelper::GetPosOnCircle(float pAngleDeg, float pRadius) {
    const float a = pAngleDeg * kDeg2Rad;
    return {std::cos(a) * pRadius, std::sin(a) * pRadius};
}

Vector3 MathHelper::GetPosOnCircle(Vector3 pRoot, float pAngleDeg, float pRadius) {
    const float a = pAngleDeg * kDeg2Rad;
    return pRoot + Vector3(std::sin(a) * pRadius, 0.0f, std::cos(a) * pRadius);
}

Vector3 MathHelper::CalcPosition(Vector3 pRootPos, float pDistance, Vector3 pDir) {
    // Normalising takes the length of pDir out of the result: (0, 0, 5) with distance 2 moves the
    // point 2 along +Z. A negative distance moves it the other way.
    return pRootPos + pDir.normalized() * pDistance;
}

Vector3 MathHelper::RightDirection(Vector3 pForward, Vector3 pUp) { return Vector3::Cross(pForward, pUp); }

Vector3 MathHelper::LeftDirection(Vector3 pForward, Vector3 pUp) { return -Vector3::Cross(pForward, pUp); }

Vector3 MathHelper::RightDirectionXZ(Vector3 pForward) { return {pForward.z, pForward.y, -pForward.x}; }

Vector3 MathHelper::LeftDirectionXZ(Vector3 pForward) { return {-pForward.z, -pForward.y, pForward.x}; }

// ---- Side and ordering tests --------------------------------------------------------------------------------

bool MathHelper::IsBetween(Vector2 from, Vector2 to, Vector2 mid) {
    // Each bracket is a 2D cross product with mid, whose sign tells the side; a negative product
    // means opposite sides. For from (1, 0), to (0, 1) and mid (1, 1) they are -1 and 1, so the
    // result is true. Mid (-1, -1) gives true as well, as the line has no direction. A vector on
    // the line makes the product 0 and the result false.
    return (from.y * mid.x - from.x * mid.y) * (to.y * mid.x - to.x * mid.y) < 0.0f;
}

bool MathHelper::IsBetweenXZ(Vector3 from, Vector3 to, Vector3 mid) {
    return IsBetween(Vector2(from.x, from.z), Vector2(to.x, to.z), Vector2(mid.x, mid.z));
}

bool MathHelper::IsBetween(Vector3 from, Vector3 to, Vector3 mid) {
    // The shared coordinate must match exactly; values that differ by a rounding error fall
    // through to false. When several coordinates are shared, the first matching test, in the order
    // x, y, z, picks the plane.
    if (from.x == to.x && to.x == mid.x)
        return IsBetween(Vector2(from.y, from.z), Vector2(to.y, to.z), Vector2(mid.y, mid.z));
    if (from.y == to.y && to.y == mid.y)
        return IsBetween(Vector2(from.x, from.z), Vector2(to.x, to.z), Vector2(mid.x, mid.z));
    if (from.z == to.z && to.z == mid.z)
        return IsBetween(Vector2(from.x, from.y), Vector2(to.x, to.y), Vector2(mid.x, mid.y));
    return false;
}

int32_t MathHelper::VectorCompareXYZ(Vector3 value1, Vector3 value2) {
    // The first differing component decides. A NaN is neither less nor greater, so that component
    // counts as equal and the next one is compared.
    for (int i = 0; i < 3; ++i) {
        if (value1[i] < value2[i])
            return -1;
        if (value1[i] > value2[i])
            return 1;
    }
    return 0;
}

// ---- Rounding -----------------------------------------------------------------------------------------------

float MathHelper::Round(float pValue, int32_t pDecimal) {
    // A negative pDecimal makes p a fraction: Round(1234, -2) scales to about 12.34, rounds to 12
    // and divides back to 1200. Ties go to even because that is the default rounding mode, which
    // nearbyint follows.
    const float p = std::pow(10.0f, static_cast<float>(pDecimal));
    const float s = pValue * p;
    // The float widens to double exactly, so nearbyint's ties-to-even decides exactly the .5 cases.
    const float rounded = static_cast<float>(std::nearbyint(static_cast<double>(s)));
    return rounded / p;
}

Vector2 MathHelper::Round(Vector2 pValue, int32_t pDecimal) {
    return {Round(pValue.x, pDecimal), Round(pValue.y, pDecimal)};
}

Vector3 MathHelper::Round(Vector3 pValue, int32_t pDecimal) {
    return {Round(pValue.x, pDecimal), Round(pValue.y, pDecimal), Round(pValue.z, pDecimal)};
}

// ---- Numbers and indices ------------------------------------------------------------------------------------

float MathHelper::Lerp(float from, float to, float factor) { return (1.0f - factor) * from + to * factor; }

int32_t MathHelper::ClampIndex(int32_t val, int32_t max) {
    // The lower bound is tested first, so with max 0 a negative val gives 0, while 0 and above
    // give -1.
    if (val < 0)
        return 0;
    if (val >= max)
        return max - 1;
    return val;
}

int32_t MathHelper::RepeatIndex(int32_t val, int32_t max) {
    if (max < 1)
        return 0;
    // The same as adding max until val >= 0 and then subtracting it while val >= max, in one step.
    const int32_t r = val % max;
    // The remainder takes the sign of val: -1 % 5 is -1 and becomes 4, while -5 % 5 is 0 and stays
    // 0. The check on max above also keeps the division away from zero.
    return r < 0 ? r + max : r;
}

int32_t MathHelper::Sum(std::span<const int32_t> pNumbers) {
    // Signed overflow would be undefined, while unsigned addition wraps: 2147483647 plus 1 comes
    // back as -2147483648.
    uint32_t sum = 0;
    for (int32_t n : pNumbers)
        sum += static_cast<uint32_t>(n);
    return static_cast<int32_t>(sum);
}

int32_t MathHelper::GCD(int32_t a, int32_t b) {
    // A smaller first number is swapped by the first pass: (12, 18) becomes (18, 12), then (12,
    // 6), then (6, 0), giving 6.
    while (b > 0) {
        const int32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int32_t MathHelper::GCD(std::span<const int32_t> arr) {
    if (arr.empty())
        throw std::out_of_range("GCD needs at least one number");
    if (arr.size() == 1)
        return 1;
    int32_t result = arr[0];
    // Folding works because the divisor of a list is that of its parts: 12, 18, 8 gives 6 and then
    // 2.
    for (std::size_t i = 1; i < arr.size(); ++i)
        result = GCD(result, arr[i]);
    return result;
}

int32_t MathHelper::Factorial(int32_t pVal) {
    // Unsigned for the same reason as in Sum. 12! is the last that fits; 13! wraps to 1932053504.
    uint32_t product = 1;
    for (int32_t i = 2; i <= pVal; ++i)
        product *= static_cast<uint32_t>(i);
    return static_cast<int32_t>(product);
}

float MathHelper::CalcBaseValue(int32_t pMaxLevel, float pTotalValue, float pValueGrow, float pSurplus) {
    // The levels are base times 1, q, q^2 and so on, so the base is the total divided by the sum d
    // of these powers. Three levels, total 700 and growth 100 give q = 2, d = 7 and base 100, for
    // levels 100, 200 and 400. Adding the powers one by one also works for zero growth, where the
    // closed formula would divide by zero.
    const float q = 1.0f + pValueGrow / 100.0f;
    float d = 1.0f;
    for (int32_t k = 1; k < pMaxLevel; ++k)
        d += std::pow(q, static_cast<float>(k));
    return (1.0f - pSurplus / 100.0f) * pTotalValue / d;
}

float MathHelper::CalcCompoundingValue(float pBase, float pGrow, int32_t pLevel) {
    // The first pass sets the base without growth, so level 1 is pBase itself. With the base from
    // CalcBaseValue and the same growth, this gives the value of each level: 100 at 100 percent
    // gives 400 at level 3.
    float v = 0.0f;
    for (int32_t i = 1; i <= pLevel; ++i)
        v = i == 1 ? pBase : v * (1.0f + pGrow / 100.0f);
    return v;
}

// ---- Text forms ---------------------------------------------------------------------------------------------

std::string MathHelper::IntToBinary(int32_t val, int32_t bits) {
    std::string text;
    const uint32_t u = static_cast<uint32_t>(val);
    for (int32_t i = bits; i >= 1; --i) {
        // The spaces are placed by bit position, not by text length: 5 in 12 bits is "0000
        // 00000101", and in 8 bits the text starts with the space. With bits below 1 the text is
        // empty.
        if (i == 24 || i == 16 || i == 8)
            text += ' ';
        // The mask keeps the shift below 32, where a larger one would be undefined; positions
        // above 32 therefore repeat the low bits.
        text += ((u >> ((i - 1) & 31)) & 1u) ? '1' : '0';
    }
    return text;
}

int32_t MathHelper::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    // The same value as for 'F', so a caller that must tell a wrong character apart has to test it
    // beforehand.
    return 15;
}

char MathHelper::DecimalToHexChar(int32_t num) {
    if (num > 15)
        return 'F';
    if (num <= 9)
        return static_cast<char>(48 + num);
    return static_cast<char>('A' + (num - 10));
}

namespace {

// Fills the text from its right end, four bits at a time, so leading zeros stay and bits beyond
// the asked digits are dropped. digits must not be negative, as it is cast to an unsigned size.
std::string HexDigits(uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

} // namespace

// 300 is 0x12C, so the text is "2C".
std::string MathHelper::DecimalToHex8(int32_t num) { return HexDigits(static_cast<uint32_t>(num) & 0xFFu, 2); }

std::string MathHelper::DecimalToHex24(int32_t num) { return HexDigits(static_cast<uint32_t>(num) & 0xFFFFFFu, 6); }

std::string MathHelper::DecimalToHex32(int32_t num) { return HexDigits(static_cast<uint32_t>(num), 8); }

// ---- Centres and grids --------------------------------------------------------------------------------------

Vector3 MathHelper::GetCenterVector(std::span<const Vector3> vectors) {
    // Without this an empty set would divide by a zero count.
    if (vectors.empty())
        return Vector3::zero();
    Vector3 sum;
    for (const Vector3& v : vectors)
        sum = sum + v;
    return sum / static_cast<float>(vectors.size());
}

Vector3 MathHelper::GetCenterVector(std::span<const Vector3Int> vectors) {
    if (vectors.empty())
        return Vector3::zero();
    Vector3 sum;
    // Converted before adding, so large coordinates cannot overflow an integer sum and the mean
    // keeps its fraction: 0 and 1 average to 0.5.
    for (const Vector3Int& v : vectors)
        sum = sum + static_cast<Vector3>(v);
    return sum / static_cast<float>(vectors.size());
}

std::vector<Vector3> MathHelper::CalcGridNodes(Vector3 rootPos, int32_t width, int32_t length, float tileSize,
                                               bool pRootIsCenter) {
    std::vector<Vector3> nodes;
    // A negative size cast to an unsigned type would ask for a huge reservation. For sizes of zero
    // or less the loops do not run either, and the list stays empty.
    if (width > 0 && length > 0)
        nodes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(length));
    for (int32_t i = 0; i < width; ++i) {
        // The half tile moves the node from the tile's edge to its centre. With width 2, tile size
        // 2 and root x 10 the nodes are at 11 and 13; with pRootIsCenter half the grid's width, 2,
        // is taken off, giving 9 and 11 around the root.
        float x = tileSize * 0.5f + static_cast<float>(i) * tileSize + rootPos.x;
        if (pRootIsCenter)
            x -= static_cast<float>(width) * tileSize * 0.5f;
        for (int32_t j = 0; j < length; ++j) {
            float z = tileSize * 0.5f + static_cast<float>(j) * tileSize + rootPos.z;
            if (pRootIsCenter)
                z -= static_cast<float>(length) * tileSize * 0.5f;
            // The node of column i and row j ends up at index i * length + j; callers that index
            // the list depend on this loop order.
            nodes.emplace_back(x, rootPos.y, z);
        }
    }
    return nodes;
}

} // namespace Zandu
